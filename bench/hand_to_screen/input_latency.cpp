#include "input_latency.h"

#include <time.h>

#include <functional>

#include "figures.h"
#include "still_ink.h"

namespace tarvolin::hand_to_screen {

namespace {

// Frames after an input within which its effect must show, or the sample fails.
constexpr int kMostFramesToEffect = 30;
// Frames for the goose to come to rest at a new height (it settles within about half a second).
constexpr int kSettleFrames = 50;
// Frames at rest that the still ink is taken from, and then frames it must stay unchanged over
// before the input is sent, so that nothing the input did not cause passes for its effect.
constexpr int kRestFrames = 3;
constexpr int kGuardFrames = 3;

// Where the pointer goes, in the window: two heights inside the goose's band, far enough apart
// that the goose's first frame toward the other one tilts it at full steering speed.
constexpr int kPointerX = 600;
constexpr int kHigh = 180;
constexpr int kLow = 380;
// The goose's head at rest: ahead of and above its centre (x 230, at the pointer's height).
constexpr Box head_box(int height) {
    return {250, height - 30, 55, 38};
}
// The title's big white letters, which the first frame of a flight no longer shows.
constexpr Box kTitleBox{360, 55, 310, 90};
constexpr Box square_box(int height) {
    return {kPointerX - 24, height - 24, 48, 48};
}
class LatencySession {
public:
    LatencySession(WindowWatch& watch, std::mt19937& moments) : watch_(watch), moments_(moments) {}

    bool wait_frames(int count) {
        for (int i = 0; i < count; ++i) {
            if (!watch_.next_frame(kFrameTimeoutMs)) {
                return false;
            }
        }
        return true;
    }

    // Waits until the probe's box is at rest, sends the input at a random moment of the
    // refresh, and gives the time from the input to the first frame without the still ink.
    std::optional<double> sample(const Probe& probe, const std::function<double()>& send) {
        for (int attempt = 0; attempt < 10; ++attempt) {
            StillInk still(probe.ink);
            for (int i = 0; i < kRestFrames; ++i) {
                if (!watch_.next_frame(kFrameTimeoutMs)) {
                    return std::nullopt;
                }
                still.rest(watch_.read(probe.box));
            }
            if (still.ink_pixels() < StillInk::kLeastInk) {
                continue;
            }
            bool at_rest = true;
            for (int i = 0; i < kGuardFrames && at_rest; ++i) {
                if (!watch_.next_frame(kFrameTimeoutMs)) {
                    return std::nullopt;
                }
                at_rest = !still.gone(watch_.read(probe.box));
            }
            if (!at_rest) {
                continue;
            }
            // Slept, not spun: a spinning benchmark would take a core from the program it times.
            std::uniform_real_distribution<double> moment(0, kRefreshMs);
            const auto nanoseconds = static_cast<long>(moment(moments_) * 1e6);
            const timespec pause{0, nanoseconds};
            nanosleep(&pause, nullptr);
            const double sent = send();
            for (int frame = 0; frame < kMostFramesToEffect; ++frame) {
                const std::optional<double> shown = watch_.next_frame(kFrameTimeoutMs, sent);
                if (!shown) {
                    return std::nullopt;
                }
                if (still.gone(watch_.read(probe.box))) {
                    return *shown - sent;
                }
            }
            return std::nullopt;
        }
        return std::nullopt;
    }

private:
    WindowWatch& watch_;
    std::mt19937& moments_;
};

}  // namespace

std::optional<LatencyRun> run_latency(WindowWatch& watch, const ChildKind& kind, bool game,
                                      int moves, std::mt19937& moments) {
    LatencyRun run;
    run.load_before = load_average();
    ChildProcess child(kind);
    if (!child.started() || !watch.watch_window_of(child.pid(), kWindowTimeoutMs)) {
        return std::nullopt;
    }
    LatencySession session(watch, moments);
    // The title settles (the pictures are in) before anything is timed. The window shows before
    // the pictures are loaded, which on a busy machine takes seconds.
    watch.move_pointer(kPointerX, kHigh);
    if (!watch.next_frame(kWindowTimeoutMs) || !session.wait_frames(30)) {
        return std::nullopt;
    }
    const Probe click{game ? kTitleBox : square_box(kHigh), InkTest::White};
    if (const auto took = session.sample(click, [&] { return watch.press_button(true); })) {
        run.clicks.push_back(*took);
    } else {
        ++run.failed;
    }
    watch.press_button(false);
    int height = kHigh;
    for (int m = 0; m < moves; ++m) {
        if (!session.wait_frames(kSettleFrames)) {
            return std::nullopt;
        }
        const int to = height == kHigh ? kLow : kHigh;
        const Probe at_rest{game ? head_box(height) : square_box(height),
                            game ? InkTest::Dark : InkTest::White};
        if (const auto took =
                session.sample(at_rest, [&] { return watch.move_pointer(kPointerX, to); })) {
            run.moves.push_back(*took);
        } else {
            ++run.failed;
        }
        height = to;
    }
    watch.let_go();
    child.end();
    run.load_after = load_average();
    return run;
}


}  // namespace tarvolin::hand_to_screen
