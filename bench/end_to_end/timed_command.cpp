/*
 * Starts a program directly, without a shell, and measures wall time until it has been waited for,
 * so the cost of starting it is included.
 */
#include "bench/end_to_end/timed_command.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstring>

extern char** environ;

bool RunTimed(const std::vector<std::string>& arguments, double& milliseconds, std::string& error) {
    // The pointers borrow from the arguments, which must hold at least the program's name. The
    // closing null marks the end of the list.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const auto started = std::chrono::steady_clock::now();
    pid_t child = 0;
    int spawned = posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns the error number itself, so errno is not consulted here.
    if (spawned != 0) {
        error = "cannot start " + arguments[0] + ": " + std::strerror(spawned);
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR means wait again.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            error = "lost " + arguments[0] + ": " + std::strerror(errno);
            return false;
        }
    }
    milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = arguments[0] + " failed";
        return false;
    }
    return true;
}
