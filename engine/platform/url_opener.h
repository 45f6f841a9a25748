#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens web pages for the game (store page, privacy policy). Every URL is recorded, for tests
// to read, then passed to the handler if one is set; the desktop front end sets one that
// starts a browser (see MakeLaunchHandler; never a shell command). Safe from any thread.
class UrlOpener {
public:
    using Handler = std::function<void(const std::string& url)>;

    // A handler that throws is logged, not passed on.
    void OpenURL(std::string_view url);

    std::vector<std::string> OpenedUrls() const;
    void ClearOpenedUrls();
    // Empty: only record.
    void SetHandler(Handler handler);

    // The innermost ScopedUrlOpener, else the process-wide opener.
    static UrlOpener& Current();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> opened_;
    Handler handler_;
};

// UrlOpener::Current().OpenURL(url).
void OpenURL(std::string_view url);

// Makes `opener` current for its lifetime (tests); nests.
class ScopedUrlOpener {
public:
    explicit ScopedUrlOpener(UrlOpener& opener);
    ~ScopedUrlOpener();
    ScopedUrlOpener(const ScopedUrlOpener&) = delete;
    ScopedUrlOpener& operator=(const ScopedUrlOpener&) = delete;

private:
    UrlOpener* previous_;
};

}  // namespace engine
