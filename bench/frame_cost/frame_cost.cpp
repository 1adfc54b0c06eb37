// Frame cost in a real window: the game's busiest stretches flown in both looks, side by side with
// an empty window that only clears, all in one run, so the ratios hold on any machine. The built-in
// look over Chicago is flown twice more in a window with a sound device (SDL's disk audio driver
// writing to /dev/null, there on any machine, sound card or not): without the game's sound, then
// with it.
//
//   frame_cost [--assets DIR] [--seconds S] [--repetitions N] [--driver NAME]
//
// Run it under an X display that outlives its clients (scripts/run-benchmarks uses xvfb-run with
// Xvfb -noreset): it opens a window of its own for every repetition. Without --assets only the
// built-in look is flown. --driver asks SDL for a renderer by name (opengl, opengles2, software).

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "art/load_art.h"
#include "busy_flight.h"
#include "common/window_size.h"
#include "platform/platform.h"
#include "process_cpu.h"
#include "render/draw_frame.h"
#include "shell/game_sound.h"
#include "sim/sprite_variant.h"
#include "sim/update_game.h"

namespace tarvolin {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kDisplayPeriod = 1.0 / 60.0;  // Xvfb's screen refreshes at 60 Hz
constexpr double kWarmUpSeconds = 1.0;

// The reference is the yardstick: an empty window on SDL's accelerated renderer (GL),
// whatever the game itself draws with.
enum class Look { Reference, Empty, BuiltIn, Pictures, BuiltInSoundOff, BuiltInSoundOn };
enum class Stretch { None, Chicago, GulfCoast };

struct Options {
    std::string assets;
    double seconds = 4;
    int repetitions = 5;
    std::string driver;
};

struct Segment {
    Look look;
    Stretch stretch;
    int repetition;
    int window;  // segments of one window run one after another in it
};

// What one segment measured, after its warm-up.
struct Sample {
    double wall = 0;
    double cpu = 0;
    std::optional<double> server_cpu;
    int frames = 0;
    int missed_refreshes = 0;
    // How busy the flight was, so a change in the script shows in the figures' company.
    int flash_frames = 0;
    std::uint32_t best_combo = 0;
    std::size_t most_sparks = 0;
};

std::string row_name(Look look, Stretch stretch) {
    std::string name = look == Look::Reference         ? "reference: empty window, GL"
                       : look == Look::Empty           ? "empty window, game's renderer"
                       : look == Look::BuiltIn         ? "built-in look"
                       : look == Look::Pictures        ? "picture look"
                       : look == Look::BuiltInSoundOff ? "built-in look, sound off"
                                                       : "built-in look, sound on";
    if (stretch == Stretch::Chicago) {
        name += ", Chicago";
    } else if (stretch == Stretch::GulfCoast) {
        name += ", Gulf Coast";
    }
    return name;
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return std::nan("");
    }
    std::ranges::sort(values);
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 == 1 ? values[mid] : 0.5 * (values[mid - 1] + values[mid]);
}

class FrameCostRun : public FrameRoutine {
public:
    explicit FrameCostRun(const Options& options) : options_(options) {
        // Interleaved, so a neighbour's load on the machine falls on every look alike.
        for (int r = 0; r < options_.repetitions; ++r) {
            schedule_.push_back({Look::Reference, Stretch::None, r, 3 * r});
            schedule_.push_back({Look::Empty, Stretch::None, r, 3 * r + 1});
            for (const Look look : {Look::BuiltIn, Look::Pictures}) {
                if (look == Look::Pictures && options_.assets.empty()) {
                    continue;
                }
                schedule_.push_back({look, Stretch::Chicago, r, 3 * r + 1});
                schedule_.push_back({look, Stretch::GulfCoast, r, 3 * r + 1});
            }
            // A window of its own: only this one opens a sound device.
            schedule_.push_back({Look::BuiltInSoundOff, Stretch::Chicago, r, 3 * r + 2});
            schedule_.push_back({Look::BuiltInSoundOn, Stretch::Chicago, r, 3 * r + 2});
        }
        samples_.resize(schedule_.size());
        server_ = find_sibling_x_server();
    }

    bool done() const { return failed_ || current_ >= schedule_.size(); }
    bool next_window_is_reference() const {
        return !done() && schedule_[current_].look == Look::Reference;
    }
    bool next_window_has_sound() const {
        return !done() && (schedule_[current_].look == Look::BuiltInSoundOff ||
                           schedule_[current_].look == Look::BuiltInSoundOn);
    }

    void start(Platform& platform) override {
        window_ = schedule_[current_].window;
        bool builtin = false, pictures = false;
        for (std::size_t i = current_; i < schedule_.size() && schedule_[i].window == window_;
             ++i) {
            builtin = builtin || schedule_[i].look == Look::BuiltIn ||
                      schedule_[i].look == Look::BuiltInSoundOff ||
                      schedule_[i].look == Look::BuiltInSoundOn;
            pictures = pictures || schedule_[i].look == Look::Pictures;
        }
        // The pictures belong to this window's renderer: loaded anew for every window.
        if (pictures) {
            auto loaded = load_art_from(options_.assets, platform.textures());
            if (!loaded) {
                std::fprintf(stderr, "frame_cost: pictures not loaded: %s\n",
                             loaded.error().c_str());
                failed_ = true;
            } else {
                art_ = std::move(*loaded);
            }
        }
        if (builtin && !reach_busy_stretches(builtin_variants(), builtin_)) {
            std::fprintf(stderr, "frame_cost: the autopilot did not reach the busy stretches\n");
            failed_ = true;
        }
        if (art_ && !reach_busy_stretches(art_->variants, pictures_)) {
            std::fprintf(stderr,
                         "frame_cost: the autopilot did not reach the busy stretches "
                         "with the pictures' looks\n");
            failed_ = true;
        }
        if (next_window_has_sound() && platform.audio() == nullptr) {
            std::fprintf(stderr, "frame_cost: SDL's disk audio driver did not open\n");
            failed_ = true;
        }
        audio_ = platform.audio();
        begin_segment();
    }

    void frame(Platform& platform) override {
        if (failed_ || current_ >= schedule_.size()) {
            platform.close_window();
            return;
        }
        const double now = seconds_since(segment_start_);
        if (measuring_) {
            Sample& sample = samples_[current_];
            ++sample.frames;
            const double interval = platform.frame_time();
            if (interval > 1.5 * kDisplayPeriod) {
                sample.missed_refreshes +=
                    static_cast<int>(std::lround(interval / kDisplayPeriod)) - 1;
            }
        }
        if (!measuring_ && now >= kWarmUpSeconds) {
            start_measuring();
        } else if (measuring_ && now >= kWarmUpSeconds + options_.seconds) {
            finish_measuring();
            ++current_;
            if (current_ >= schedule_.size() || schedule_[current_].window != window_) {
                platform.close_window();
                return;
            }
            begin_segment();
        }
        paint(platform.canvas());
    }

    void stop(Platform&) override {
        sound_.stop();
        art_.reset();
    }

    int report() const {
        if (failed_) {
            std::fprintf(stderr, "frame_cost: the run did not finish\n");
            return 1;
        }
        std::printf("frame_cost: %d repetitions of %.1f s per row, renderer %s, X server %s\n",
                    options_.repetitions, options_.seconds,
                    options_.driver.empty() ? "the game's choice" : options_.driver.c_str(),
                    server_ ? "measured" : "not found");
        std::printf("| %-30s | %9s | %8s | %9s | %7s | %9s | %8s |\n", "medians", "CPU", "x ref",
                    "X server", "fps", "missed", "ms/frame");
        std::printf("|%s|%s|%s|%s|%s|%s|%s|\n", std::string(32, '-').c_str(),
                    std::string(11, '-').c_str(), std::string(10, '-').c_str(),
                    std::string(11, '-').c_str(), std::string(9, '-').c_str(),
                    std::string(11, '-').c_str(), std::string(10, '-').c_str());
        std::vector<std::pair<Look, Stretch>> rows;
        for (const Segment& s : schedule_) {
            if (std::ranges::find(rows, std::pair{s.look, s.stretch}) == rows.end()) {
                rows.emplace_back(s.look, s.stretch);
            }
        }
        for (const auto& [look, stretch] : rows) {
            std::vector<double> cpu, ratio, server, fps, missed, per_frame;
            for (std::size_t i = 0; i < schedule_.size(); ++i) {
                const Segment& s = schedule_[i];
                if (s.look != look || s.stretch != stretch) {
                    continue;
                }
                const Sample& m = samples_[i];
                const Sample& empty = samples_[reference_of(s.repetition)];
                cpu.push_back(100 * m.cpu / m.wall);
                ratio.push_back((m.cpu / m.wall) / (empty.cpu / empty.wall));
                if (m.server_cpu) {
                    server.push_back(100 * *m.server_cpu / m.wall);
                }
                fps.push_back(m.frames / m.wall);
                missed.push_back(100.0 * m.missed_refreshes / (m.wall / kDisplayPeriod));
                per_frame.push_back(1000 * m.cpu / std::max(m.frames, 1));
            }
            std::printf("| %-30s | %8.1f%% | %7.1fx | %8.1f%% | %7.1f | %8.1f%% | %8.2f |\n",
                        row_name(look, stretch).c_str(), median(cpu), median(ratio), median(server),
                        median(fps), median(missed), median(per_frame));
        }
        std::printf(
            "CPU: this process, all threads, 100%% = one core; x ref: ratio to the reference "
            "(an empty window on SDL's accelerated renderer, as a minimal SDL program makes it) "
            "of the same repetition; missed: display refreshes without a new frame\n");
        return 0;
    }

private:
    static double seconds_since(Clock::time_point t) {
        return std::chrono::duration<double>(Clock::now() - t).count();
    }

    std::size_t reference_of(int repetition) const {
        for (std::size_t i = 0; i < schedule_.size(); ++i) {
            if (schedule_[i].look == Look::Reference && schedule_[i].repetition == repetition) {
                return i;
            }
        }
        return 0;
    }

    void begin_segment() {
        const Segment& s = schedule_[current_];
        segment_start_ = Clock::now();
        measuring_ = false;
        flown_ = 0;
        if (s.look == Look::Reference || s.look == Look::Empty) {
            return;
        }
        const BusyStretches& stretches = s.look == Look::Pictures ? pictures_ : builtin_;
        const FlightMoment& moment =
            s.stretch == Stretch::Chicago ? stretches.chicago : stretches.gulf_coast;
        game_ = moment.game;
        rng_ = moment.rng;
        // The sounds are made when the first segment with sound begins, before its warm-up.
        if (s.look == Look::BuiltInSoundOn && !sound_.playing()) {
            sound_.start(audio_);
        }
    }

    void start_measuring() {
        measuring_ = true;
        measure_start_ = Clock::now();
        cpu_start_ = own_cpu_seconds();
        server_start_ = server_ ? process_cpu_seconds(*server_) : std::nullopt;
    }

    void finish_measuring() {
        Sample& sample = samples_[current_];
        sample.wall = seconds_since(measure_start_);
        sample.cpu = own_cpu_seconds() - cpu_start_;
        if (server_start_) {
            if (const auto server_end = process_cpu_seconds(*server_)) {
                sample.server_cpu = *server_end - *server_start_;
            }
        }
        measuring_ = false;
        const Segment& s = schedule_[current_];
        std::fprintf(stderr,
                     "  %-30s rep %d: cpu %5.1f%%  fps %5.1f  missed %d  flash frames %d  best "
                     "combo %u  most sparks %zu\n",
                     row_name(s.look, s.stretch).c_str(), s.repetition + 1,
                     100 * sample.cpu / sample.wall, sample.frames / sample.wall,
                     sample.missed_refreshes, sample.flash_frames, sample.best_combo,
                     sample.most_sparks);
    }

    // One frame of the segment's look: nothing but the clear for the empty window, otherwise a
    // fixed step of the scripted flight and the game's own drawing.
    void paint(Canvas& canvas) {
        canvas.clear(kBlack);
        const Segment& s = schedule_[current_];
        if (s.look == Look::Reference || s.look == Look::Empty) {
            return;
        }
        const float cycle_before = std::floor(flown_ / kPilotCycleSeconds);
        if (flown_ == 0 || std::floor((flown_ + kFrame) / kPilotCycleSeconds) > cycle_before) {
            release_swarm(game_);
        }
        update_game(game_, kFrame, busy_pilot(game_, flown_), rng_);
        if (s.look == Look::BuiltInSoundOn) {
            sound_.after_frame(game_, false);
        }
        flown_ += kFrame;
        if (measuring_) {
            Sample& sample = samples_[current_];
            sample.flash_frames += game_.flash > 0 ? 1 : 0;
            sample.best_combo = std::max(sample.best_combo, game_.combo);
            sample.most_sparks = std::max(sample.most_sparks, game_.particles.size());
        }
        draw_frame(canvas, game_, s.look == Look::Pictures && art_ ? &*art_ : nullptr);
    }

    Options options_;
    std::optional<ArtSet> art_;
    BusyStretches builtin_;
    BusyStretches pictures_;
    std::vector<Segment> schedule_;
    std::vector<Sample> samples_;
    std::size_t current_ = 0;
    int window_ = 0;
    bool failed_ = false;
    std::optional<pid_t> server_;

    Clock::time_point segment_start_;
    Clock::time_point measure_start_;
    bool measuring_ = false;
    double cpu_start_ = 0;
    std::optional<double> server_start_;

    Game game_;
    Rng rng_;
    float flown_ = 0;
    GameSound sound_;
    AudioOutput* audio_ = nullptr;
};

int usage() {
    std::fprintf(stderr,
                 "usage: frame_cost [--assets DIR] [--seconds S] [--repetitions N] "
                 "[--driver opengl|opengles2|software]\n");
    return 2;
}

}  // namespace
}  // namespace tarvolin

int main(int argc, char** argv) {
    using namespace tarvolin;
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "--assets" && has_value) {
            options.assets = argv[++i];
        } else if (arg == "--seconds" && has_value) {
            options.seconds = std::atof(argv[++i]);
        } else if (arg == "--repetitions" && has_value) {
            options.repetitions = std::atoi(argv[++i]);
        } else if (arg == "--driver" && has_value) {
            options.driver = argv[++i];
        } else {
            return usage();
        }
    }
    if (!(options.seconds > 0) || options.repetitions < 1) {
        return usage();
    }
    FrameCostRun run(options);
    const WindowConfig config{"Tarvolin frame cost", static_cast<int>(kWindowWidth),
                              static_cast<int>(kWindowHeight), false};
    while (!run.done()) {
        // SDL reads its hints from the environment. Naming a driver turns SDL's command batching
        // off unless asked for, which would measure something the game never does.
        const std::string driver = run.next_window_is_reference() ? "opengl" : options.driver;
        if (driver.empty()) {
            unsetenv("SDL_RENDER_DRIVER");
            unsetenv("SDL_RENDER_BATCHING");
        } else {
            setenv("SDL_RENDER_DRIVER", driver.c_str(), 1);
            setenv("SDL_RENDER_BATCHING", "1", 1);
        }
        if (run.next_window_has_sound()) {
            setenv("SDL_AUDIODRIVER", "disk", 1);
            setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        } else {
            // No sound device at all for the other windows, sound card or not: SDL knows no
            // driver of this name.
            setenv("SDL_AUDIODRIVER", "none", 1);
            unsetenv("SDL_DISKAUDIOFILE");
        }
        if (run_window(config, run) != 0) {
            return 1;
        }
    }
    return run.report();
}
