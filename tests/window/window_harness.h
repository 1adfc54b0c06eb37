#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "temp_folder.h"

// Helpers for tests that run the built game in a real X display: start it as a child process,
// find its window, ask X tools about it, and always clean up.
namespace tarvolin::window_testing {

using std::chrono::milliseconds;

inline constexpr milliseconds kToolTimeout{10000};

// Every time-out of the harness, waits for a picture or a window included, is multiplied by the
// number in TARVOLIN_TEST_TIME_SCALE (1 when unset), so a loaded machine needs one setting. The
// page tests read the same variable.
milliseconds scaled_timeout(milliseconds timeout);

// Whether an X display is there to talk to (the tests run under xvfb-run).
bool have_display();

struct CommandResult {
    int exit_code = -1;  // the exit status, or -1 when it did not end normally or in time
    std::string output;  // standard output
};

// Runs a program to its end, for at most `timeout` (then it is killed), capturing its output.
CommandResult run_command(const std::vector<std::string>& argv,
                          milliseconds timeout = kToolTimeout);

using testing::TempFolder;  // from the test support library

// A started program that is killed and reaped at the latest when this goes.
class ChildProcess {
public:
    // Starts `argv` in `working_dir` with standard output and error written to the given files.
    ChildProcess(const std::vector<std::string>& argv, const std::string& working_dir,
                 const std::string& stdout_path, const std::string& stderr_path);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool started() const { return pid_ > 0; }
    // The exit status once it ends within `timeout`: the code, or 128 + signal when killed by one.
    std::optional<int> wait_for_exit(milliseconds timeout);
    bool running();
    // Freezes the program (SIGSTOP) and lets it go on (SIGCONT): what the display sends it
    // meanwhile waits in its queue, as behind a slow frame.
    bool suspend();
    bool resume();

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

std::string read_text_file(const std::string& path);

// A connection to the display held open while it lives, so the X server does not reset (and
// turn new clients away) between the steps of a test. `ready()` once connected.
class DisplayHold {
public:
    DisplayHold();
    bool ready() const { return ready_; }

private:
    TempFolder folder_;
    std::optional<ChildProcess> process_;
    bool ready_ = false;
};

// The game started from an empty working folder, with its standard error kept in a file of that
// folder. Unless another binary is given it is the test build of the game that knows no folder
// of pictures of its own, so it finds pictures only where a test puts them.
class GameSession {
public:
    GameSession();
    // Lets `prepare` fill the working folder (with pictures, say) before the game starts.
    explicit GameSession(const std::function<void(const std::string& folder)>& prepare,
                         const std::string& binary = TARVOLIN_GAME_BINARY);
    // The same for a game started by a command line (another program that runs it, say).
    GameSession(const std::function<void(const std::string& folder)>& prepare,
                const std::vector<std::string>& command);
    bool display_ready() const { return hold_.ready(); }
    ChildProcess& process() { return *process_; }
    const std::string& folder() const { return folder_.path(); }
    std::string standard_error() const;
    // The id of the game's top-level window titled `title`, once it is mapped; empty if it does
    // not show up within the timeout.
    std::string find_window(const std::string& title = "Tarvolin",
                            milliseconds timeout = kToolTimeout);

private:
    DisplayHold hold_;  // first in, last out: held before the game starts, until it is gone
    TempFolder folder_;
    std::optional<ChildProcess> process_;
};

// Asks the window to close as a window manager's close button does (WM_DELETE_WINDOW).
bool request_close(const std::string& window_id);

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

// Where the window's top-left corner is on the screen; nothing if X does not say.
std::optional<ScreenPoint> window_position(const std::string& window_id);
// The window's box on the screen, and the screen's own size; nothing if X does not say.
struct ScreenBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ScreenBox&) const = default;
};
std::optional<ScreenBox> window_box(const std::string& window_id);
std::optional<ScreenBox> screen_box();
// Moves the window (there is no window manager to object) and waits until X reports it there.
bool move_window(const std::string& window_id, ScreenPoint to);

std::optional<ScreenPoint> pointer_position();
// Moves the pointer to a screen point by relative motion through XTEST, as a real mouse does.
// (A warp would also put it there, but without the device motion that programs tracking the
// pointer outside their window listen for.)
bool move_pointer(ScreenPoint to);
// Puts the pointer at a screen point in one jump, as remote-control and accessibility tools do.
bool warp_pointer(ScreenPoint to);
// A full click of the left button wherever the pointer is.
bool click_left();
// Gives the window the keyboard focus and waits until X reports it there.
bool focus_window(const std::string& window_id);
// The id of the screen's root window, which holds the focus of nothing in particular.
std::string root_window();
// Gives the window the keyboard focus, then presses and releases the key (an X key name).
bool press_key(const std::string& window_id, const std::string& key);
// Whether the pointer, which must be inside the window, shows a visible cursor.
std::optional<bool> cursor_shown(const std::string& window_id);

// Asks `probe` again every `interval` until it answers true or `timeout` has passed; the last
// answer.
bool wait_until(const std::function<bool()>& probe, milliseconds timeout,
                milliseconds interval = milliseconds(100));

}  // namespace tarvolin::window_testing
