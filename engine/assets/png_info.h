#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "engine/assets/byte_source.h"
#include "engine/platform/result.h"

namespace engine {

// What the engine needs of a PNG without decoding it: the header chunk's fields.
struct PngInfo {
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colorType = 0;
    bool interlaced = false;
};

// Reads the signature and the IHDR chunk (length, type, field ranges and CRC are checked).
// Anything else gives a failure that says what is wrong; nothing past the source is read.
Result<PngInfo> ReadPngInfo(ByteSource& source);
Result<PngInfo> ReadPngInfo(std::span<const std::uint8_t> bytes);
Result<PngInfo> ReadPngInfoFile(const std::filesystem::path& path);

// CRC-32 as PNG chunks use it (also handy for tests that build PNG bytes).
std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

}  // namespace engine
