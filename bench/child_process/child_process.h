#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

// A program a benchmark starts as a process of its own and watches: the game, or the minimal SDL
// program it is measured against.
namespace tarvolin {

struct ChildKind {
    std::string program;
    std::vector<std::string> arguments;
    std::string folder;  // where it starts (empty: the parent's); the game finds its pictures
                         // from there
};

class ChildProcess {
public:
    // Starts the program with its standard error thrown away (the game's line about its
    // pictures would break up the table) and its standard output kept to read at its end.
    explicit ChildProcess(const ChildKind& kind);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // Asks it to end as a desktop's log-out does (SIGTERM, which SDL turns into a quit), and
    // gives what it printed; it is killed if it has not ended within a few seconds.
    std::string end();
    // Waits for it to end by itself and gives what it printed, or nothing if it failed.
    std::optional<std::string> wait();

private:
    // Reads what it prints until it closes its output; it is killed if nothing comes for
    // `patience_ms` (-1: wait as long as it takes).
    std::string read_to_end(int patience_ms);
    // Closes its output, waits for its end and gives its wait status.
    int reap();

    pid_t pid_ = -1;
    int output_ = -1;
};

}  // namespace tarvolin
