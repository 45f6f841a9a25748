#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Small PNG and WAV files made byte by byte for tests, and a scratch folder to put them in.
namespace engine::test {

using Bytes = std::vector<std::uint8_t>;

// A PNG signature, IHDR chunk (with a correct CRC) and IEND: enough for header readers.
Bytes MakePng(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth = 8, std::uint8_t colorType = 6);

struct WavShape {
    std::uint16_t format = 1;  // 1 PCM, 3 float
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 8000;
    std::uint16_t bits = 16;
    std::uint32_t frames = 8000;
    bool extensible = false;     // write the format in its extensible form
    bool oddChunkFirst = false;  // an odd-sized chunk before "fmt " (tests padding)
};
// A RIFF/WAVE file with silent samples.
Bytes MakeWav(const WavShape& shape);

void PutU32LE(Bytes& out, std::size_t at, std::uint32_t value);
void PutU16LE(Bytes& out, std::size_t at, std::uint16_t value);

// A fresh folder under the system's temporary folder, removed with its contents at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Writes a file (making its folders) and gives its full path.
    std::filesystem::path Write(std::string_view relative, const Bytes& bytes) const;
    std::filesystem::path WriteText(std::string_view relative, std::string_view text) const;

private:
    std::filesystem::path path_;
};

}  // namespace engine::test
