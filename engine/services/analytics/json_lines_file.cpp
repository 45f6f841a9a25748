/*
 * Appends single lines to a file, and supplies the file-name check and the timestamp that go with
 * such records. Append gathers any failure into one reason text, which decides both its result and
 * whether to log.
 */
#include "engine/services/analytics/json_lines_file.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "engine/platform/file_preferences.h"
#include "engine/platform/log.h"

namespace engine {

bool JsonLinesFile::Append(std::string_view line) {
    // Guards the write and failing_ for threads sharing this object; it does not hold back other
    // objects or processes writing the same path.
    std::lock_guard lock(mutex_);
    std::string reason;
    std::error_code error;
    std::error_code linkError;
    const std::filesystem::path folder = file_.parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    // Looks at the link itself, not its target. linkError is not read: a file that does not exist
    // yet is simply no symlink, and the open below creates it.
    const std::filesystem::file_status status = std::filesystem::symlink_status(file_, linkError);
    if (error) {
        reason = "its folder could not be made";
    } else if (std::filesystem::is_symlink(status)) {
        reason = "it is a link, which is not followed out of the data folder";
    } else {
        std::ofstream out(file_, std::ios::binary | std::ios::app);
        if (!out) {
            reason = "it could not be opened";
        } else {
            out.write(line.data(), static_cast<std::streamsize>(line.size()));
            out.put('\n');
            // Closing flushes buffered bytes, so an error such as a full disk may show in the
            // stream state only after this.
            out.close();
            if (!out) reason = "writing failed";
        }
    }
    if (reason.empty()) {
        failing_ = false;
        return true;
    }
    if (!failing_) Log::Error("Could not append to " + QuoteForLog(file_.string()) + ": " + reason);
    failing_ = true;
    return false;
}

std::filesystem::path JsonLinesFile::InFolder(const std::filesystem::path& folder, std::string_view name) {
    // Both separators are refused on every platform, so "a/b" and "a\b" each give an empty path.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
        name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos)
        return {};
    const std::filesystem::path file = folder / std::filesystem::path(std::string(name));
    // Appending into the saved preferences (or a name the store deletes) would lose the record.
    if (FilePreferences::IsStoreFile(folder, file)) return {};
    return file;
}

std::string UtcTimestampNow() {
    using namespace std::chrono;
    // The time of day is what is left after flooring to days: 90,061,250 ms after the epoch is day
    // 1 plus 3,661,250 ms, giving 1970-01-02T01:01:01.250Z.
    const auto now = floor<milliseconds>(system_clock::now());
    const auto day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss<milliseconds> clock{now - day};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
    return text;
}

}  // namespace engine
