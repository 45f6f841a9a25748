/*
 * Builds minimal PNG and WAV files in memory and writes files to a scratch folder for tests. The
 * two makers append field after field through the small helpers, big-endian for PNG and
 * little-endian for WAV, so the result does not depend on the machine's byte order. Chunk sizes
 * and checksums are worked out from the data. TempDir creates its folder in the constructor and
 * deletes it in the destructor.
 */
#include "tests/engine/assets/asset_fixtures.h"

#include <atomic>
#include <fstream>
#include <random>
#include <stdexcept>
#include <unistd.h>

#include "engine/assets/png_info.h"

namespace engine::test {

namespace {

void Append(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

// The highest byte goes first, so 258 becomes 0, 0, 1, 2.
void AppendU32BE(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The lowest byte goes first, so 258 becomes 2, 1, 0, 0.
void AppendU32LE(Bytes& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void AppendU16LE(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// The length counts the data alone, while the CRC covers type and data, which is why those two are
// joined before it is taken.
void AppendChunk(Bytes& png, std::string_view type, const Bytes& data) {
    AppendU32BE(png, static_cast<std::uint32_t>(data.size()));
    Bytes typed;
    Append(typed, type);
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    AppendU32BE(png, Crc32(typed));
}

}  // namespace

// Overwrites bytes that must already exist; at() throws std::out_of_range and never grows the
// vector.
void PutU32LE(Bytes& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.at(at + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(value >> (8 * i));
}

void PutU16LE(Bytes& out, std::size_t at, std::uint16_t value) {
    out.at(at) = static_cast<std::uint8_t>(value);
    out.at(at + 1) = static_cast<std::uint8_t>(value >> 8);
}

Bytes MakePng(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth, std::uint8_t colorType) {
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    AppendU32BE(ihdr, width);
    AppendU32BE(ihdr, height);
    // With the two sizes these make up the 13 bytes of IHDR. The zeros are the compression, filter
    // and interlace methods.
    ihdr.insert(ihdr.end(), {bitDepth, colorType, 0, 0, 0});
    AppendChunk(png, "IHDR", ihdr);
    AppendChunk(png, "IEND", {});
    return png;
}

Bytes MakeWav(const WavShape& shape) {
    // Bytes in one frame over all channels: 2 channels of 24 bits give 2 * 3 = 6. The division
    // drops a remainder, so bits should be a multiple of 8.
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(shape.channels * (shape.bits / 8));
    Bytes wav;
    Append(wav, "RIFF");
    AppendU32LE(wav, 0);  // patched below
    Append(wav, "WAVE");
    if (shape.oddChunkFirst) {
        Append(wav, "LIST");
        // The size stays 3 although four bytes follow, because RIFF does not count the pad byte.
        AppendU32LE(wav, 3);
        wav.insert(wav.end(), {'a', 'b', 'c', 0});  // three bytes and the pad byte
    }
    Append(wav, "fmt ");
    // The 40 bytes are the 16 basic ones, 2 for the extension size and 22 of extension. In that
    // form the format field holds a marker and the real code moves to the sub-format.
    AppendU32LE(wav, shape.extensible ? 40 : 16);
    AppendU16LE(wav, shape.extensible ? 0xFFFE : shape.format);
    AppendU16LE(wav, shape.channels);
    AppendU32LE(wav, shape.sampleRate);
    AppendU32LE(wav, shape.sampleRate * blockAlign);
    AppendU16LE(wav, blockAlign);
    AppendU16LE(wav, shape.bits);
    if (shape.extensible) {
        AppendU16LE(wav, 22);
        AppendU16LE(wav, shape.bits);
        AppendU32LE(wav, 0);
        AppendU16LE(wav, shape.format);  // sub-format GUID: code, then the fixed tail
        wav.insert(wav.end(), {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71});
    }
    Append(wav, "data");
    const std::uint32_t dataSize = shape.frames * blockAlign;
    AppendU32LE(wav, dataSize);
    wav.resize(wav.size() + dataSize, 0);
    if (dataSize % 2 != 0) wav.push_back(0);
    // The RIFF size leaves out the tag and the size field itself, 8 bytes, and is known only once
    // everything is appended.
    PutU32LE(wav, 4, static_cast<std::uint32_t>(wav.size() - 8));
    return wav;
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device random;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("vs-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                                 std::to_string(random()));
        // False means that the name is taken. Trying another keeps the destructor from deleting a
        // folder this object did not make.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir() {
    // With an error code remove_all does not report failure by throwing, which would end the
    // program in a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::Write(std::string_view relative, const Bytes& bytes) const {
    const auto full = path_ / relative;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write test file " + full.string());
    return full;
}

std::filesystem::path TempDir::WriteText(std::string_view relative, std::string_view text) const {
    return Write(relative, Bytes(text.begin(), text.end()));
}

}  // namespace engine::test
