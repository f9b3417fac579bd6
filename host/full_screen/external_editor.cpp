/*
 * Splits the editor's command into words, runs it as a child process while the screen is
 * suspended, and takes and compares file stamps. RunEditor has Spawn fork and exec, waits for the
 * child, and resumes the screen whether or not the start worked. Spawn hands back an errno value,
 * which RunEditor turns into the error text. On Windows the command is empty and RunEditor only
 * fails with a message.
 */
#include "host/full_screen/external_editor.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "host/texts/host_texts.h"
#include "host/run/stop_request.h"

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

std::vector<std::string> EditorCommand() {
    std::vector<std::string> words;
#ifndef _WIN32
    const char* named = std::getenv("VISUAL");
    if (named == nullptr || *named == '\0') named = std::getenv("EDITOR");
    if (named == nullptr) return words;
    std::string word;
    // The closing zero ends a word just as a blank does, so the last word is not lost, and a run
    // of blanks adds no empty word: "vi  -n" gives "vi" and "-n".
    for (const char* c = named;; ++c) {
        if (*c == ' ' || *c == '\t' || *c == '\0') {
            if (!word.empty()) words.push_back(word);
            word.clear();
            if (*c == '\0') break;
        } else {
            word += *c;
        }
    }
#endif
    return words;
}

#ifndef _WIN32

namespace {

// The child's exec failure comes back through a pipe that closes on a successful exec, so that
// an editor that cannot start is told from one that ended badly.
bool Spawn(const std::vector<std::string>& command, const std::string& path, pid_t& child,
           int& startError) {
    std::vector<std::string> words = command;
    words.push_back(path);
    // These pointers lead into the strings of words, which must stay unchanged until the exec;
    // execvp finds the end of the list by the null.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(&word[0]);
    argv.push_back(nullptr);
    int report[2];
    if (pipe(report) != 0) {
        startError = errno;
        return false;
    }
    fcntl(report[1], F_SETFD, FD_CLOEXEC);
    child = fork();
    if (child < 0) {
        startError = errno;
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        // The host keeps Ctrl+C blocked for its break thread; the editor gets its own way.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        close(report[0]);
        execvp(argv[0], argv.data());
        const int failure = errno;
        ssize_t ignored = write(report[1], &failure, sizeof failure);
        (void)ignored;
        // _exit rather than exit: the child is a copy of the host and must not run the host's exit
        // handlers or flush its buffers a second time.
        _exit(127);
    }
    // The parent's copy of the write end has to be closed before the read, or the pipe would never
    // come to its end and the host would hang after a good start.
    close(report[1]);
    int failure = 0;
    ssize_t got;
    do {
        got = read(report[0], &failure, sizeof failure);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    startError = got == static_cast<ssize_t>(sizeof failure) ? failure : 0;
    return true;
}

}  // namespace

bool RunEditor(ScreenIo& io, const std::vector<std::string>& command,
               const std::filesystem::path& file, std::string& error) {
    if (command.empty()) {
        error = HostSays(HostText::NoEditorNamed);
        return false;
    }
    io.Suspend();
    pid_t child = -1;
    int startError = 0;
    const bool spawned = Spawn(command, file.string(), child, startError);
    if (spawned) {
        int status = 0;
        bool passedOn = false;
        // A signal breaks waitpid off with EINTR, so the wait is taken up again until the child is
        // reaped; passedOn keeps the stop signal from being sent twice.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            // The editor is asked to end with the host (it saves what it must its own way).
            if (StopRequested() && !passedOn) kill(child, StopSignal());
            passedOn = passedOn || StopRequested();
        }
    }
    io.Resume();
    // startError can be set although the fork worked: that child ended with 127 and has already
    // been waited for above.
    if (!spawned || startError != 0) {
        error = HostSaysWith(HostText::CannotRunEditor, {command[0], std::strerror(startError)});
        return false;
    }
    return true;
}

#else

bool RunEditor(ScreenIo&, const std::vector<std::string>&, const std::filesystem::path&,
               std::string& error) {
    error = HostSays(HostText::NoEditorOnWindows);
    return false;
}

#endif

FileStamp StampOf(const std::filesystem::path& file) {
    FileStamp stamp;
    std::error_code error;
    stamp.size = std::filesystem::file_size(file, error);
    // For a missing file size holds file_size's error value and exists stays false, so two stamps
    // of a missing file compare equal.
    if (error) return stamp;
    stamp.written = std::filesystem::last_write_time(file, error);
    stamp.exists = !error;
    return stamp;
}

bool SameStamp(const FileStamp& a, const FileStamp& b) {
    return a.exists == b.exists && a.size == b.size && a.written == b.written;
}
