/*
 * Runs other programs through posix_spawnp and collects their exit codes. The handler that
 * MakeLaunchHandler returns screens each URL, hands it to SpawnProcess as a single argument, then
 * leaves WaitForProcess to a detached thread, so the caller is held only for the spawn itself.
 */
#include "engine/platform/process_launch.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/platform/log.h"

extern char** environ;

namespace engine {

std::optional<int> SpawnProcess(const std::string& program, const std::vector<std::string>& args, std::string* error) {
    std::vector<std::string> owned;
    owned.reserve(args.size() + 1);
    owned.push_back(program);
    owned.insert(owned.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(owned.size() + 1);
    // argv borrows the strings' buffers, so owned must be complete before this loop and outlive
    // the spawn call.
    for (std::string& arg : owned) argv.push_back(arg.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    // posix_spawnp returns the error number itself instead of reporting through errno.
    const int status = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (status != 0) {
        if (error) *error = "could not start " + QuoteForLog(program) + ": " + std::strerror(status);
        return std::nullopt;
    }
    return static_cast<int>(pid);
}

int WaitForProcess(int pid) {
    int status = 0;
    pid_t done = 0;
    do {
        // A signal can interrupt waitpid before the child ends; only that case is retried.
        done = ::waitpid(static_cast<pid_t>(pid), &status, 0);
    } while (done < 0 && errno == EINTR);
    // A child that exits with 3 gives 3; one killed by a signal gives -1, as does a failed
    // waitpid.
    if (done < 0 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

UrlOpener::Handler MakeLaunchHandler(std::string program) {
    return [program = std::move(program)](const std::string& url) {
        bool refused = url.empty() || url.front() == '-';
        for (const char c : url)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) refused = true;
        if (refused) {
            Log::Error("OpenURL: refused to open " + QuoteForLog(url));
            return;
        }
        std::string error;
        const std::optional<int> pid = SpawnProcess(program, {url}, &error);
        if (!pid) {
            Log::Error("OpenURL: " + error);
            return;
        }
        // Reap the child so it does not linger as a zombie; the game does not wait for it.
        std::thread([child = *pid] { WaitForProcess(child); }).detach();
    };
}

}  // namespace engine
