/*
 * Walks the chunks of a RIFF/WAVE source until it has both a format and a data chunk, then
 * validates the format and derives the frame count and duration. The two chunks may come in either
 * order, because the format's values are judged only after the walk. Of the data chunk only the
 * declared size is used. Buffer and file overloads feed the same parser.
 */
#include "engine/assets/wav_info.h"

#include <array>
#include <cstring>
#include <optional>

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxChunks = 4096;  // generous; stops pathological files of tiny chunks

struct Format {
    std::uint16_t code = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

Result<WavInfo> Fail(const char* why) { return Result<WavInfo>::Failure(std::string("bad WAV: ") + why); }

}  // namespace

Result<WavInfo> ReadWavInfo(ByteSource& source) {
    const std::uint64_t fileSize = source.Size();
    std::array<std::uint8_t, 12> riff{};
    if (fileSize < riff.size() || !source.Read(0, riff)) return Fail("shorter than its RIFF header");
    if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(&riff[8], "WAVE", 4) != 0)
        return Fail("missing RIFF/WAVE tags");
    // Chunks end where the RIFF size says, or at the end of the file if that comes first.
    const std::uint64_t riffEnd = 8ull + ReadU32LE(&riff[4]);
    // A RIFF size too small to hold a chunk leaves the loop nothing to visit, and the result is
    // "no format chunk".
    const std::uint64_t end = riffEnd < fileSize ? riffEnd : fileSize;

    std::optional<Format> format;
    std::optional<std::uint64_t> dataSize;
    std::uint64_t offset = 12;
    // Needs 8 bytes for a chunk header, so a shorter tail is ignored. The walk stops once both
    // chunks are known, and whatever follows is not examined.
    for (int i = 0; i < kMaxChunks && offset + 8 <= end && !(format && dataSize); ++i) {
        std::array<std::uint8_t, 8> header{};
        if (!source.Read(offset, header)) return Fail("unreadable chunk header");
        const std::uint64_t size = ReadU32LE(&header[4]);
        const std::uint64_t body = offset + 8;
        // The loop condition guarantees body <= end, so the subtraction cannot wrap.
        if (size > end - body) return Fail("a chunk runs past the end of the file (truncated?)");
        if (std::memcmp(header.data(), "fmt ", 4) == 0) {
            if (size < 16) return Fail("format chunk too short");
            std::array<std::uint8_t, 40> f{};
            // The common fields fill the first 16 bytes; the sub-format code at offset 24 is read
            // only from a chunk of at least 40.
            const std::size_t want = size >= 40 ? 40 : 16;
            if (!source.Read(body, std::span<std::uint8_t>(f.data(), want))) return Fail("unreadable format chunk");
            Format fmt;
            fmt.code = ReadU16LE(&f[0]);
            fmt.channels = ReadU16LE(&f[2]);
            fmt.sampleRate = ReadU32LE(&f[4]);
            fmt.blockAlign = ReadU16LE(&f[12]);
            fmt.bits = ReadU16LE(&f[14]);
            if (fmt.code == kFormatExtensible) {
                if (want < 40) return Fail("extensible format chunk too short");
                fmt.code = ReadU16LE(&f[24]);  // first bytes of the sub-format GUID
            }
            // A repeated format chunk met before the data chunk replaces the earlier one.
            format = fmt;
        } else if (std::memcmp(header.data(), "data", 4) == 0) {
            dataSize = size;
        }
        // A 5-byte chunk whose body starts at 44 is followed by one pad byte, so the next header
        // is at 44 + 5 + 1 = 50.
        offset = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    if (!format) return Fail("no format chunk");
    if (!dataSize) return Fail("no data chunk");

    const Format& f = *format;
    const bool isFloat = f.code == kFormatFloat;
    if (f.code != kFormatPcm && !isFloat) return Fail("unsupported encoding (only PCM and float)");
    const bool bitsOk = isFloat ? (f.bits == 32 || f.bits == 64)
                                : (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    if (!bitsOk) return Fail("unsupported sample size");
    if (f.channels == 0) return Fail("no channels");
    // The upper bound also lets the rate fit the int field below.
    if (f.sampleRate == 0 || f.sampleRate > 1'000'000) return Fail("sample rate out of range");
    // For 16-bit stereo this expects 2 * 2 = 4. With channels and bits already known to be
    // nonzero, a match also rules out a zero divisor in the frame count.
    if (std::uint32_t{f.blockAlign} != std::uint32_t{f.channels} * (f.bits / 8u))
        return Fail("block size does not match channels and sample size");

    WavInfo info;
    info.channels = f.channels;
    info.sampleRate = static_cast<int>(f.sampleRate);
    info.bitsPerSample = f.bits;
    info.isFloat = isFloat;
    // Integer division drops an incomplete last frame. At 4 bytes a frame, 176400 bytes give 44100
    // frames, which is 1 second at 44100 Hz.
    info.frameCount = *dataSize / f.blockAlign;
    info.lengthSeconds = static_cast<double>(info.frameCount) / static_cast<double>(f.sampleRate);
    return Result<WavInfo>::Success(info);
}

Result<WavInfo> ReadWavInfo(std::span<const std::uint8_t> bytes) {
    MemoryByteSource source(bytes);
    return ReadWavInfo(source);
}

Result<WavInfo> ReadWavInfoFile(const std::filesystem::path& path) {
    FileByteSource source(path);
    if (!source.IsOpen()) return Result<WavInfo>::Failure("cannot open file");
    return ReadWavInfo(source);
}

}  // namespace engine
