#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "engine/assets/byte_source.h"
#include "engine/platform/result.h"

namespace engine {

// A WAV file's format and length, read from its RIFF chunks without touching the samples.
struct WavInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    bool isFloat = false;
    std::uint64_t frameCount = 0;  // samples per channel
    double lengthSeconds = 0.0;
};

// Accepts uncompressed PCM (8/16/24/32 bit) and IEEE float (32/64 bit) files, plain or in the
// extensible form. Rejects, with the reason: missing RIFF/WAVE tags, missing or short "fmt "
// chunk, inconsistent block size, missing "data" chunk, any chunk running past the file.
Result<WavInfo> ReadWavInfo(ByteSource& source);
Result<WavInfo> ReadWavInfo(std::span<const std::uint8_t> bytes);
Result<WavInfo> ReadWavInfoFile(const std::filesystem::path& path);

}  // namespace engine
