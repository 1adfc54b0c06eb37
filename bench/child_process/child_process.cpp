/*
 * Runs a program with its standard output going into a pipe, collects what it prints and reaps it.
 * The constructor leaves `pid_` positive only when the spawn succeeded, and both ways of finishing
 * give up at once without that. `end()` signals first and `wait()` just waits; each then drains
 * the pipe before reaping, so a child with much to print cannot block on a full pipe.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace tarvolin {

namespace {

// The longest silence, not the total: output after 4 s and again after 8 s lets the child run
// until 13 s.
constexpr int kEndWaitMs = 5000;

}  // namespace

ChildProcess::ChildProcess(const ChildKind& kind) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) {
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in this order in the child, so the write end is copied before it is closed.
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (!kind.folder.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, kind.folder.c_str());
    }
    std::vector<char*> argv{const_cast<char*>(kind.program.c_str())};
    for (const std::string& argument : kind.arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, kind.program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent holds this end too, the pipe never reports its end and `wait()` would block
    // forever.
    close(pipe_ends[1]);
    if (spawned != 0) {
        close(pipe_ends[0]);
        return;
    }
    pid_ = child;
    output_ = pipe_ends[0];
}

ChildProcess::~ChildProcess() {
    end();
}

std::string ChildProcess::end() {
    if (pid_ <= 0) {
        return {};
    }
    kill(pid_, SIGTERM);
    // It prints once it has stopped.
    std::string output = read_to_end(kEndWaitMs);
    reap();
    return output;
}

std::optional<std::string> ChildProcess::wait() {
    if (pid_ <= 0) {
        return std::nullopt;
    }
    std::string output = read_to_end(-1);
    const int status = reap();
    // An exit code of 1 or death by a signal discards the output already read.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return output;
}

std::string ChildProcess::read_to_end(int patience_ms) {
    std::string output;
    char buffer[256];
    for (;;) {
        pollfd readable{output_, POLLIN, 0};
        if (poll(&readable, 1, patience_ms) <= 0) {
            kill(pid_, SIGKILL);
            break;
        }
        const ssize_t got = read(output_, buffer, sizeof buffer);
        if (got > 0) {
            output.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    return output;
}

int ChildProcess::reap() {
    close(output_);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // Makes a later `end()`, the destructor's included, do nothing instead of signalling a reused
    // process id.
    pid_ = -1;
    output_ = -1;
    return status;
}

}  // namespace tarvolin
