/*
 * Implements range-checked reads over a borrowed buffer and over a file whose size is taken once
 * at opening; a file that fails an opening step stays closed and refuses reads.
 */
#include "engine/assets/byte_source.h"

#include <algorithm>
#include <limits>
#include <system_error>

namespace engine {

bool MemoryByteSource::Read(std::uint64_t offset, std::span<std::uint8_t> out) {
    // Subtracting after the first test avoids the wrap that offset + length could suffer: with 10
    // bytes, offset 8 and length 3 fail because 3 > 2.
    if (offset > bytes_.size() || out.size() > bytes_.size() - offset) return false;
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), out.size(), out.begin());
    return true;
}

FileByteSource::FileByteSource(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || ec) return;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return;
    stream_.open(path, std::ios::binary);
    if (!stream_) return;
    size_ = size;
    open_ = true;
}

bool FileByteSource::Read(std::uint64_t offset, std::span<std::uint8_t> out) {
    if (!open_ || offset > size_ || out.size() > size_ - offset) return false;
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<std::streamoff>::max())) return false;
    // Drops an end-of-file or fail state left by an earlier read, which would otherwise make this
    // seek fail too.
    stream_.clear();
    stream_.seekg(static_cast<std::streamoff>(offset));
    if (!stream_) return false;
    stream_.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return stream_.gcount() == static_cast<std::streamsize>(out.size());
}

}  // namespace engine
