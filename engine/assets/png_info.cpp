/*
 * Checks the fixed 33-byte start of a PNG and turns its fields into a PngInfo, leaving the pixels
 * undecoded. The buffer and file overloads wrap their input in a byte source and pass it to the
 * one parser. Checks run from signature to chunk identity to CRC, so the image fields are
 * interpreted only once the checksum matches.
 */
#include "engine/assets/png_info.h"

#include <array>
#include <cstring>

namespace engine {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kMaxDimension = 0x7FFFFFFFu;  // the format's own limit

// Legal depths differ by colour type: 16 bits passes for greyscale (0) but not for palette images
// (3), whose indices stop at 8 bits.
bool ValidDepth(int colorType, int depth) {
    switch (colorType) {
        case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6: return depth == 8 || depth == 16;
        default: return false;
    }
}

}  // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    // Built on the first call and reused by later ones.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            // Works from the low bit up, as the reflected polynomial requires. For n = 128, seven
            // steps only shift, leaving 1; the eighth shifts that out and gives 0xEDB88320.
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) crc = table[(crc ^ b) & 0xFFu] ^ (crc >> 8);
    // The final inversion mirrors the starting value, so empty input gives 0.
    return crc ^ 0xFFFFFFFFu;
}

Result<PngInfo> ReadPngInfo(ByteSource& source) {
    // Signature (8) + chunk length (4) + type (4) + IHDR data (13) + CRC (4).
    std::array<std::uint8_t, 33> head{};
    if (source.Size() < head.size() || !source.Read(0, head))
        return Result<PngInfo>::Failure("not a PNG: shorter than its header");
    if (std::memcmp(head.data(), kSignature.data(), kSignature.size()) != 0)
        return Result<PngInfo>::Failure("not a PNG: bad signature");
    if (ReadU32BE(&head[8]) != 13) return Result<PngInfo>::Failure("bad PNG: header chunk length is not 13");
    if (std::memcmp(&head[12], "IHDR", 4) != 0) return Result<PngInfo>::Failure("bad PNG: first chunk is not IHDR");
    // The CRC covers the type and data but not the length field: 4 + 13 = 17 bytes from offset 12,
    // with the stored value right after them at 29.
    if (Crc32(std::span<const std::uint8_t>(&head[12], 17)) != ReadU32BE(&head[29]))
        return Result<PngInfo>::Failure("bad PNG: header chunk CRC mismatch");

    const std::uint32_t width = ReadU32BE(&head[16]);
    const std::uint32_t height = ReadU32BE(&head[20]);
    // The upper bound also keeps the casts to int below from changing the value.
    if (width == 0 || height == 0 || width > kMaxDimension || height > kMaxDimension)
        return Result<PngInfo>::Failure("bad PNG: size out of range");
    PngInfo info;
    info.width = static_cast<int>(width);
    info.height = static_cast<int>(height);
    info.bitDepth = head[24];
    info.colorType = head[25];
    if (!ValidDepth(info.colorType, info.bitDepth))
        return Result<PngInfo>::Failure("bad PNG: invalid colour type / bit depth");
    if (head[26] != 0 || head[27] != 0 || head[28] > 1)
        return Result<PngInfo>::Failure("bad PNG: unknown compression, filter or interlace method");
    info.interlaced = head[28] == 1;
    return Result<PngInfo>::Success(info);
}

Result<PngInfo> ReadPngInfo(std::span<const std::uint8_t> bytes) {
    MemoryByteSource source(bytes);
    return ReadPngInfo(source);
}

Result<PngInfo> ReadPngInfoFile(const std::filesystem::path& path) {
    FileByteSource source(path);
    if (!source.IsOpen()) return Result<PngInfo>::Failure("cannot open file");
    return ReadPngInfo(source);
}

}  // namespace engine
