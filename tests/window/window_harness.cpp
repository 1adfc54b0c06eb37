/*
 * Starts programs with fork and exec, holds them to deadlines, and acts on X windows by running
 * xdotool, xwininfo and a probe program and reading what they print. Short commands go through
 * run_command, which collects output from a pipe; long-lived programs are ChildProcess objects
 * that write to files, which can be read while they run. A GameSession first needs its DisplayHold
 * to be ready, then lets the caller fill the folder, then starts the game. The id that find_window
 * returns is what the window helpers further down take. Deadlines are measured on the steady clock
 * after scaled_timeout has stretched them.
 */
#include "window_harness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace tarvolin::window_testing {

namespace {

using Clock = std::chrono::steady_clock;

// The result points into the strings of `argv`, so `argv` must outlive it unchanged. The closing
// null is how exec finds the end of the list.
std::vector<char*> c_argv(const std::vector<std::string>& argv) {
    std::vector<char*> out;
    for (const std::string& a : argv) {
        out.push_back(const_cast<char*>(a.c_str()));
    }
    out.push_back(nullptr);
    return out;
}

// An exit with status 3 gives 3; a death by SIGKILL (signal 9) gives 128 + 9 = 137.
int decode_status(int status) {
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return -1;
}

void kill_and_reap(pid_t pid) {
    ::kill(pid, SIGKILL);
    int status = 0;
    // A signal handled by this process can interrupt the wait, so it is repeated; otherwise the
    // child would stay behind as a zombie. SIGKILL also ends a child frozen by suspend(), so the
    // wait does not hang on one.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

milliseconds scaled_timeout(milliseconds timeout) {
    const char* text = std::getenv("TARVOLIN_TEST_TIME_SCALE");
    if (text == nullptr || *text == '\0') {
        return timeout;
    }
    char* end = nullptr;
    const double scale = std::strtod(text, &end);
    // `end` must have reached the end of the text, so "2x" is refused as a whole. Writing !(scale
    // > 0) rather than scale <= 0 also refuses NaN. With "2.5", 10000 ms becomes 25000 ms.
    if (*end != '\0' || !(scale > 0)) {
        return timeout;  // not a positive number: no scaling rather than no waiting
    }
    return milliseconds(
        static_cast<milliseconds::rep>(static_cast<double>(timeout.count()) * scale));
}

bool have_display() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

// The exit code stays -1 if the pipe or fork fails, time runs out or a signal ends the program. A
// program that cannot be executed gives 127 instead. Output read before a time-out is kept.
CommandResult run_command(const std::vector<std::string>& argv, milliseconds timeout) {
    CommandResult result;
    int fds[2];
    if (::pipe(fds) != 0) {
        return result;
    }
    // Built before the fork, so that the child allocates no memory between fork and exec.
    std::vector<char*> args = c_argv(argv);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    // The parent's write end is closed by now. Left open, it would keep the read below from ever
    // reporting the end of the output.
    if (pid < 0) {
        ::close(fds[0]);
        return result;
    }
    const auto deadline = Clock::now() + scaled_timeout(timeout);
    bool finished_output = false;
    char buffer[4096];
    while (!finished_output && Clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
        // The deadline may pass between the loop's check and this line; a negative time-out would
        // make poll wait without limit, hence the floor of 0.
        if (::poll(&p, 1, static_cast<int>(std::max<long long>(left, 0))) <= 0) {
            continue;
        }
        // End of file (0) comes once every process holding the write end has closed it, so a
        // background process that inherited standard output can delay it past the program's own
        // exit.
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n > 0) {
            result.output.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            finished_output = true;
        }
    }
    ::close(fds[0]);
    if (!finished_output) {
        kill_and_reap(pid);
        return result;
    }
    // The output is complete; give the program the rest of the time to exit.
    while (Clock::now() < deadline) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            // Unlike decode_status, this turns a death by signal into -1.
            result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return result;
        }
        std::this_thread::sleep_for(milliseconds(10));
    }
    kill_and_reap(pid);
    return result;
}

// Both output files are opened before the chdir, so relative paths to them start from the caller's
// directory. execv does not search PATH, and a relative program path starts from `working_dir`.
// Failures in the child show up as exit statuses: 126 for the files or folder, 127 for exec;
// started() is true even then.
ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& working_dir,
                           const std::string& stdout_path, const std::string& stderr_path) {
    std::vector<char*> args = c_argv(argv);
    pid_ = ::fork();
    if (pid_ == 0) {
        const int out = ::open(stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || ::chdir(working_dir.c_str()) != 0) {
            ::_exit(126);
        }
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
}

ChildProcess::~ChildProcess() {
    // Once the child is reaped its pid may belong to another process, so a known status must
    // prevent the kill.
    if (pid_ > 0 && !status_) {
        kill_and_reap(pid_);
    }
}

std::optional<int> ChildProcess::wait_for_exit(milliseconds timeout) {
    // waitpid hands out a child's status once, so later calls answer from the stored one. After a
    // failed fork this is empty at once.
    if (status_ || pid_ <= 0) {
        return status_;
    }
    const auto deadline = Clock::now() + scaled_timeout(timeout);
    // The check comes before the clock, so a time-out of 0 still looks once; running() relies on
    // that. If the child is still alive, such a call costs one 10 ms sleep.
    do {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = decode_status(status);
            return status_;
        }
        std::this_thread::sleep_for(milliseconds(10));
    } while (Clock::now() < deadline);
    return std::nullopt;
}

// Asking also reaps a child that has ended and keeps its status. A suspended child counts as
// running, since waitpid is not asked to report stops.
bool ChildProcess::running() {
    return pid_ > 0 && !wait_for_exit(milliseconds(0));
}

bool ChildProcess::suspend() {
    return running() && ::kill(pid_, SIGSTOP) == 0;
}

bool ChildProcess::resume() {
    return running() && ::kill(pid_, SIGCONT) == 0;
}

// A file that cannot be opened reads as empty, so a caller may poll for it before the child has
// created it.
std::string read_text_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

DisplayHold::DisplayHold() {
    const std::string out = folder_.path() + "/hold.txt";
    process_.emplace(std::vector<std::string>{TARVOLIN_WINDOW_PROBE, "hold"}, folder_.path(), out,
                     folder_.path() + "/hold-errors.txt");
    const auto deadline = Clock::now() + scaled_timeout(kToolTimeout);
    // If the probe gives up early, the loop ends without waiting out the deadline, and ready_
    // stays false.
    while (Clock::now() < deadline && process_->running()) {
        if (read_text_file(out) == "holding\n") {
            ready_ = true;
            return;
        }
        std::this_thread::sleep_for(milliseconds(20));
    }
}

GameSession::GameSession() : GameSession([](const std::string&) {}) {}

GameSession::GameSession(const std::function<void(const std::string& folder)>& prepare,
                         const std::string& binary)
    : GameSession(prepare, std::vector<std::string>{binary}) {}

// Without a display `prepare` is not called and process_ stays empty, so check display_ready()
// before using process().
GameSession::GameSession(const std::function<void(const std::string& folder)>& prepare,
                         const std::vector<std::string>& command) {
    if (!hold_.ready()) {
        return;  // no display to start the game on
    }
    prepare(folder_.path());
    process_.emplace(command, folder_.path(), folder_.path() + "/stdout.txt",
                     folder_.path() + "/stderr.txt");
}

std::string GameSession::standard_error() const {
    return read_text_file(folder_.path() + "/stderr.txt");
}

std::string GameSession::find_window(const std::string& title, milliseconds timeout) {
    if (!process_) {
        return {};
    }
    const auto deadline = Clock::now() + scaled_timeout(timeout);
    const std::string pid = std::to_string(process_->pid());
    while (Clock::now() < deadline && process_->running()) {
        // The anchors make the whole title match, so "Tarvolin" does not find "Tarvolin Setup".
        // The title is read as a regular expression, so special characters in it need escaping. A
        // search begun just before the deadline still has its own full tool time-out.
        const CommandResult found = run_command(
            {"xdotool", "search", "--onlyvisible", "--pid", pid, "--name", "^" + title + "$"});
        std::istringstream lines(found.output);
        std::string first;
        if (found.exit_code == 0 && std::getline(lines, first) && !first.empty()) {
            return first;
        }
        std::this_thread::sleep_for(milliseconds(100));
    }
    return {};
}

// True means the message was sent, not that the window has closed; wait for the process to learn
// that.
bool request_close(const std::string& window_id) {
    return run_command({TARVOLIN_WINDOW_PROBE, "close", window_id}).exit_code == 0;
}

}  // namespace tarvolin::window_testing

namespace tarvolin::window_testing {

namespace {

// The value of `NAME=value` in xdotool's --shell output.
std::optional<int> shell_value(const std::string& text, const std::string& name) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // The match must start the line and include the "=": for X, "X=128" leaves "128" and gives
        // 128. Text that is no number, or one too large for int, gives nothing.
        if (line.rfind(name + "=", 0) == 0) {
            try {
                return std::stoi(line.substr(name.size() + 1));
            } catch (const std::exception&) {
                return std::nullopt;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<ScreenPoint> window_position(const std::string& window_id) {
    const CommandResult r = run_command({"xdotool", "getwindowgeometry", "--shell", window_id});
    const std::optional<int> x = shell_value(r.output, "X");
    const std::optional<int> y = shell_value(r.output, "Y");
    if (r.exit_code != 0 || !x || !y) {
        return std::nullopt;
    }
    return ScreenPoint{*x, *y};
}

std::optional<ScreenBox> window_box(const std::string& window_id) {
    // One query supplies all four numbers, so position and size belong together.
    const CommandResult r = run_command({"xdotool", "getwindowgeometry", "--shell", window_id});
    const std::optional<int> x = shell_value(r.output, "X");
    const std::optional<int> y = shell_value(r.output, "Y");
    const std::optional<int> width = shell_value(r.output, "WIDTH");
    const std::optional<int> height = shell_value(r.output, "HEIGHT");
    if (r.exit_code != 0 || !x || !y || !width || !height) {
        return std::nullopt;
    }
    return ScreenBox{*x, *y, *width, *height};
}

std::optional<ScreenBox> screen_box() {
    const CommandResult r = run_command({"xdotool", "getdisplaygeometry", "--shell"});
    const std::optional<int> width = shell_value(r.output, "WIDTH");
    const std::optional<int> height = shell_value(r.output, "HEIGHT");
    if (r.exit_code != 0 || !width || !height) {
        return std::nullopt;
    }
    return ScreenBox{0, 0, *width, *height};
}

bool move_window(const std::string& window_id, ScreenPoint to) {
    if (run_command({"xdotool", "windowmove", "--sync", window_id, std::to_string(to.x),
                     std::to_string(to.y)})
            .exit_code != 0) {
        return false;
    }
    return wait_until(
        [&] {
            // A query that fails counts as not there yet and is tried again until the time-out.
            const std::optional<ScreenPoint> at = window_position(window_id);
            return at && at->x == to.x && at->y == to.y;
        },
        kToolTimeout);
}

std::optional<ScreenPoint> pointer_position() {
    const CommandResult r = run_command({"xdotool", "getmouselocation", "--shell"});
    const std::optional<int> x = shell_value(r.output, "X");
    const std::optional<int> y = shell_value(r.output, "Y");
    if (r.exit_code != 0 || !x || !y) {
        return std::nullopt;
    }
    return ScreenPoint{*x, *y};
}

bool move_pointer(ScreenPoint to) {
    // A relative step may miss, for instance through pointer acceleration or at a screen edge, so
    // each try measures again. From (100, 100) to (640, 550) the step is (540, 450); if that lands
    // on (650, 550), the next is (-10, 0).
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::optional<ScreenPoint> from = pointer_position();
        if (!from) {
            return false;
        }
        if (from->x == to.x && from->y == to.y) {
            return true;
        }
        // "--" so that a negative step is not read as an option.
        run_command({"xdotool", "mousemove_relative", "--", std::to_string(to.x - from->x),
                     std::to_string(to.y - from->y)});
    }
    // The loop checks before each step, so the third step's result is checked here.
    const std::optional<ScreenPoint> at = pointer_position();
    return at && at->x == to.x && at->y == to.y;
}

bool warp_pointer(ScreenPoint to) {
    // The exit status is ignored because the position read back decides.
    run_command({"xdotool", "mousemove", "--sync", std::to_string(to.x), std::to_string(to.y)});
    const std::optional<ScreenPoint> at = pointer_position();
    return at && at->x == to.x && at->y == to.y;
}

bool click_left() {
    return run_command({"xdotool", "click", "1"}).exit_code == 0;
}

bool focus_window(const std::string& window_id) {
    return run_command({"xdotool", "windowfocus", "--sync", window_id}).exit_code == 0;
}

std::string root_window() {
    // xwininfo: Window id: 0x50d (the root window) (has no name)
    const CommandResult r = run_command({"xwininfo", "-root"});
    const std::string label = "Window id: ";
    const std::size_t at = r.output.find(label);
    if (r.exit_code != 0 || at == std::string::npos) {
        return {};
    }
    // In the sample line the rest starts with "0x50d (the root window)"; reading one word stops at
    // the blank and leaves "0x50d".
    std::istringstream id(r.output.substr(at + label.size()));
    std::string word;
    id >> word;
    return word;
}

bool press_key(const std::string& window_id, const std::string& key) {
    // Without a window manager nothing gives the game the focus; keys would go elsewhere.
    return focus_window(window_id) && run_command({"xdotool", "key", key}).exit_code == 0;
}

// Empty means no answer, for example because the pointer is outside the window. Callers must tell
// that apart from false, which means hidden.
std::optional<bool> cursor_shown(const std::string& window_id) {
    const CommandResult r = run_command({TARVOLIN_WINDOW_PROBE, "cursor", window_id});
    if (r.exit_code != 0) {
        return std::nullopt;
    }
    if (r.output == "shown\n") {
        return true;
    }
    if (r.output == "hidden\n") {
        return false;
    }
    return std::nullopt;
}

// The probe runs at least once, even with no time left, and is not interrupted if it is slow. With
// a 250 ms time-out, a 100 ms interval and a quick probe, it runs at about 0, 100, 200 and 300 ms
// before giving up. Scaling stretches the time-out but not the interval.
bool wait_until(const std::function<bool()>& probe, milliseconds timeout, milliseconds interval) {
    const auto deadline = Clock::now() + scaled_timeout(timeout);
    for (;;) {
        if (probe()) {
            return true;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(interval);
    }
}

}  // namespace tarvolin::window_testing
