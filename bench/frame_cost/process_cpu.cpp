/*
 * Gives CPU time as user plus kernel seconds, from getrusage for this process and from
 * /proc/PID/stat for another. Both /proc lookups go through stat_fields: one compares parent pids,
 * the other adds up clock ticks.
 */
#include "process_cpu.h"

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tarvolin {

namespace {

double seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

// The fields of /proc/PID/stat after the command name, which may itself hold spaces.
std::optional<std::istringstream> stat_fields(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(file, line)) {
        return std::nullopt;
    }
    // The name may hold a ')' as well, so the last one ends it: "7 (a) b) S 1" leaves " S 1".
    const auto close = line.rfind(')');
    if (close == std::string::npos) {
        return std::nullopt;
    }
    return std::istringstream(line.substr(close + 1));
}

}  // namespace

double own_cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::optional<pid_t> find_sibling_x_server() {
    const pid_t parent = getppid();
    std::error_code error;
    // With the error code, a /proc that cannot be opened gives no entries instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        // Skipping names such as "self" also keeps std::stol below from throwing on them.
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream comm(entry.path() / "comm");
        std::string command;
        std::getline(comm, command);
        if (command != "Xvfb") {
            continue;
        }
        const pid_t pid = static_cast<pid_t>(std::stol(name));
        auto fields = stat_fields(pid);
        std::string state;
        pid_t its_parent = 0;
        // A process that ended after its name was read has no fields and is passed over.
        if (fields && (*fields >> state >> its_parent) && its_parent == parent) {
            return pid;
        }
    }
    return std::nullopt;
}

std::optional<double> process_cpu_seconds(pid_t pid) {
    auto fields = stat_fields(pid);
    if (!fields) {
        return std::nullopt;
    }
    // After the name: state is field 3 of the file; utime and stime are fields 14 and 15.
    std::string skip;
    // Skips eleven words, fields 3 to 13.
    for (int field = 3; field < 14; ++field) {
        *fields >> skip;
    }
    double user = 0, system = 0;
    if (!(*fields >> user >> system)) {
        return std::nullopt;
    }
    // At 100 ticks a second, 250 user and 50 system ticks make 3.0 seconds.
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace tarvolin
