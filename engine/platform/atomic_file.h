#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Steps of an atomic file write, in order.
enum class AtomicWriteStep {
    TempCreated,      // an empty temp file exists next to the target
    HalfWritten,      // half of the bytes are in the temp file
    Written,          // all bytes written, not yet on disk
    Synced,           // temp file flushed to disk
    Renamed,          // temp file now is the target
};

// Test hook called after each step; returning false stops the write right there and leaves
// everything as it is, the way a crash at that moment would.
using AtomicWriteProbe = std::function<bool(AtomicWriteStep)>;

// Replaces `target` with `bytes` so that at any moment the file holds either the old or the
// new content: writes "<name>.tmp-XXXXXX" in the same folder, syncs it, renames it over the
// target and syncs the folder. The folder must exist. On failure the temp file is removed, the
// target is untouched, `error` (if given) says why and the result is false.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string* error = nullptr,
                         const AtomicWriteProbe& probe = {});

// Whether a file name in the target's folder is one of WriteFileAtomically's temp files.
bool IsAtomicWriteTempName(const std::filesystem::path& target, const std::string& fileName);

}  // namespace engine
