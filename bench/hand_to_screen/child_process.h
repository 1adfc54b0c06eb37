#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// A program the benchmark starts, watches and ends: the game, or the minimal program.
namespace tarvolin::hand_to_screen {

struct ChildKind {
    std::string program;
    std::vector<std::string> arguments;
    std::string folder;  // where it starts: the game finds its pictures from there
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

private:
    pid_t pid_ = -1;
    int output_ = -1;
};

}  // namespace tarvolin::hand_to_screen
