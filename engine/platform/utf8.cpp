/*
 * Checks UTF-8 by reading each lead byte, which sets the sequence length and the range allowed for
 * the second byte, and stepping over whole sequences; empty text is valid.
 */
#include "engine/platform/utf8.h"

namespace engine {

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    // The bounds test comes first, so a sequence cut off at the end fails without reading past it.
    const auto inRange = [&](std::size_t at, unsigned char low, unsigned char high) {
        return at < n && byte(at) >= low && byte(at) <= high;
    };
    while (i < n) {
        const unsigned char lead = byte(i);
        if (lead < 0x80) {
            i += 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            if (!inRange(i + 1, 0x80, 0xBF)) return false;
            i += 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            // E0 excludes overlongs, ED excludes surrogates.
            const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
            // ED A0 80 would encode the surrogate U+D800; the 9F limit rejects it at A0.
            const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
            if (!inRange(i + 1, low, high) || !inRange(i + 2, 0x80, 0xBF)) return false;
            i += 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            // F0 excludes overlongs, F4 stops at U+10FFFF.
            const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
            const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
            if (!inRange(i + 1, low, high) || !inRange(i + 2, 0x80, 0xBF) || !inRange(i + 3, 0x80, 0xBF)) return false;
            i += 4;
        } else {
            // Stray continuation bytes 80 to BF, the overlong leads C0 and C1, and F5 to FF end
            // here.
            return false;
        }
    }
    return true;
}

}  // namespace engine
