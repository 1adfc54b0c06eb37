// Plays a scripted flight without a window and prints the state as JSON lines.
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "art/load_art.h"
#include "fake_texture_store.h"
#include "frame_shot.h"
#include "run_scenario.h"
#include "scenario_script.h"
#include "sim/game.h"
#include "sim/random.h"

namespace {

// Goes to standard error after a bad command line and to standard output as the head of the help.
constexpr const char* kUsage =
    "usage: scenario_runner [--seed N] [--assets DIR] [--scale S] SCRIPT\n";

// The script section comes from the parser's own help text, but the list of printed fields is
// written out by hand and has to follow game_json when a field is added or renamed.
void print_help() {
    std::cout << kUsage
              << "\nPlays the game's rules without a window, frame by frame as the script says,\n"
                 "and prints the state as one JSON object per line at every 'print'.\n\n"
                 "  --seed N      seed of the random generator (default 1); the game itself\n"
                 "                seeds from the clock\n"
                 "  --assets DIR  load the pictures from DIR and fly with their obstacle shapes\n"
                 "                (exit 1 when they cannot be loaded); shots then use them too\n"
                 "  --scale S     shots of 1024x640 times S device pixels (default 1), drawn as\n"
                 "                on a screen of that pixel density\n"
                 "  SCRIPT        script file, or - for standard input\n\n"
              << tarvolin::kScenarioScriptHelp
              << "\nPrinted fields: phase, phase_time, clock, goose_y, goose_vy, stamina, miles,\n"
                 "region_name, banner_time, scroll, score, best_score, bugs_caught, combo,\n"
                 "best_combo, combo_timer, crashes, immunity, flash, bug_timer, plane_timer,\n"
                 "building_gap, kite_gap, the counts bugs, obstacles, popups, particles, and\n"
                 "popup_texts.\n\n"
                 "Shots need no display: they are painted by the pixman canvas into memory. A shot\n"
                 "that cannot be written stops the run with exit 1.\n";
}

// The initial values are the defaults named in the help; an empty assets means the option was not
// given, and a script of "-" means standard input.
struct Options {
    std::uint64_t seed = 1;
    std::optional<std::string> assets;
    float scale = 1;
    std::string script;
};

// Options may stand before or after the script name, and a repeated option overwrites the earlier
// value. An option that needs a value but comes last fails its i + 1 test and ends in the
// unexpected argument branch. Each failure prints its own message, so the caller only has to exit.
std::optional<Options> parse_options(int argc, char** argv) {
    Options options;
    bool have_script = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seed" && i + 1 < argc) {
            const char* text = argv[++i];
            const char* end = text + std::strlen(text);
            // The whole word must be the number: "12x" stops at the x and leaves ptr short of end,
            // while "-1" and values too large for 64 bits set ec.
            const auto [ptr, ec] = std::from_chars(text, end, options.seed);
            if (ec != std::errc() || ptr != end) {
                std::cerr << "scenario_runner: bad seed '" << text << "'\n";
                return std::nullopt;
            }
        } else if (arg == "--scale" && i + 1 < argc) {
            const char* text = argv[++i];
            const char* end = text + std::strlen(text);
            const auto [ptr, ec] = std::from_chars(text, end, options.scale);
            if (ec != std::errc() || ptr != end) {
                std::cerr << "scenario_runner: bad scale '" << text << "'\n";
                return std::nullopt;
            }
        } else if (arg == "--assets" && i + 1 < argc) {
            options.assets = argv[++i];
        } else if (!have_script && (arg == "-" || !arg.starts_with("-"))) {
            // Only the first plain word becomes the script; a second one fails the have_script
            // test and is reported as unexpected.
            options.script = arg;
            have_script = true;
        } else {
            std::cerr << "scenario_runner: unexpected argument '" << arg << "'\n" << kUsage;
            return std::nullopt;
        }
    }
    if (!have_script) {
        std::cerr << kUsage;
        return std::nullopt;
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    // Help is looked for before anything is parsed, so it wins over mistakes elsewhere on the
    // command line.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            print_help();
            return 0;
        }
    }
    const auto options = parse_options(argc, argv);
    if (!options) {
        // Status 2 is for a wrong command line; the failures after this point return 1.
        return 2;
    }

    // Declared out here so that the file is still open when the parser reads through the pointer,
    // which stays on standard input for "-".
    std::ifstream file;
    std::istream* in = &std::cin;
    if (options->script != "-") {
        file.open(options->script);
        if (!file) {
            std::cerr << "scenario_runner: cannot read " << options->script << '\n';
            return 1;
        }
        in = &file;
    }
    // The whole script is parsed before the first frame, so a mistake on its last line stops the
    // run before any state is printed.
    const auto commands = tarvolin::parse_scenario(*in);
    if (!commands) {
        std::cerr << "scenario_runner: " << commands.error() << '\n';
        return 1;
    }

    // One generator serves new_game and then the flight, so the order of these uses is part of
    // what a seed reproduces.
    tarvolin::Rng rng = tarvolin::make_rng(options->seed);
    tarvolin::Game game = tarvolin::new_game(rng);

    // A renderer is made only for scripts that take shots; the pictures then go into its own
    // texture store, because only the renderer that made a texture can draw it.
    std::optional<tarvolin::FrameShot> shots;
    if (tarvolin::takes_shots(*commands)) {
        // The scale is used only here; a script without shots ignores it.
        auto made = tarvolin::FrameShot::create(options->scale);
        if (!made) {
            std::cerr << "scenario_runner: no canvas for shots (" << made.error() << ")\n";
            return 1;
        }
        shots.emplace(std::move(*made));
    }
    // Lives outside the block below so that it outlasts the art, whose textures are made in it.
    tarvolin::testing::FakeTextureStore textures;
    if (options->assets) {
        if (shots) {
            if (auto loaded = shots->load_art(*options->assets); !loaded) {
                std::cerr << "scenario_runner: art not loaded (" << loaded.error() << ")\n";
                return 1;
            }
            // Set before the run, so the flight uses the variants of the same art that the shots
            // draw.
            game.variants = shots->art()->variants;
        } else {
            auto art = tarvolin::load_art_from(*options->assets, textures);
            if (!art) {
                std::cerr << "scenario_runner: art not loaded (" << art.error() << ")\n";
                return 1;
            }
            game.variants = art->variants;  // the game keeps its own copy, masks included
        }
    }
    // Stays empty when the script has no shots, and then run_scenario has no Shot command that
    // would ask for it.
    tarvolin::ShotWriter writer;
    if (shots) {
        // Holds a reference to the optional, which lives until main returns and so outlasts the
        // run.
        writer = [&shots](const tarvolin::Game& shown, const std::string& path) {
            return shots->write(shown, path);
        };
    }
    const auto ran = tarvolin::run_scenario(*commands, game, rng, std::cout, writer);
    // Flushing here puts the printed states out ahead of an error message, and lets a failed write
    // show in the stream state that the last line turns into the exit status.
    std::cout.flush();
    if (!ran) {
        std::cerr << "scenario_runner: " << ran.error() << '\n';
        return 1;
    }
    return std::cout ? 0 : 1;
}
