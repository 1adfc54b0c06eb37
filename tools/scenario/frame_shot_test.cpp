// Screenshots from scenario scripts: the runner's command line and the shot pipeline in-process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "frame_shot.h"
#include "picture/files.h"
#include "picture/png_codec.h"
#include "run_scenario.h"
#include "scenario_script.h"
#include "sim/random.h"

namespace tarvolin {
namespace {

namespace fs = std::filesystem;

// The tests place this folder between single quotes in shell commands and inside shot lines, which
// are split at whitespace, so its path must contain neither quotes nor spaces.
const std::string kWorkDir = TARVOLIN_SHOT_WORK_DIR;

// A failed read or decode is recorded as a test failure and gives an empty image, so the caller
// keeps running; in expect_full_frame that image then stops at the width check.
RgbaImage read_png(const std::string& path) {
    auto bytes = read_whole_file(path);
    EXPECT_TRUE(bytes) << path;
    if (!bytes) {
        return {};
    }
    auto image = decode_png(*bytes);
    // gtest evaluates the streamed text only when the check fails, so error() is not asked of a
    // good result.
    EXPECT_TRUE(image) << path << ": " << image.error();
    return image ? *image : RgbaImage{};
}

// Pixels that are not plain black, and whether every pixel is opaque.
struct PixelSummary {
    std::size_t coloured = 0;
    bool all_opaque = true;
};

// Walks the bytes four at a time, with alpha last; an incomplete pixel at the end is left out. The
// pixels (0,0,0,255) and (10,0,0,255) give coloured 1 and all_opaque true. An empty image also
// counts as opaque, so the size has to be checked separately.
PixelSummary summarise(const RgbaImage& image) {
    PixelSummary summary;
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        if (image.pixels[i] != 0 || image.pixels[i + 1] != 0 || image.pixels[i + 2] != 0) {
            ++summary.coloured;
        }
        summary.all_opaque = summary.all_opaque && image.pixels[i + 3] == 255;
    }
    return summary;
}

// ASSERT_EQ returns from this helper only, and the calling test goes on. A 1024x640 frame has
// 655360 pixels, so more than 327680 of them must be coloured.
void expect_full_frame(const RgbaImage& image) {
    ASSERT_EQ(image.width, 1024u);
    ASSERT_EQ(image.height, 640u);
    const PixelSummary summary = summarise(image);
    EXPECT_TRUE(summary.all_opaque);
    // The sky alone covers well over half of the window.
    EXPECT_GT(summary.coloured, image.pixels.size() / 4 / 2);
}

// A script that does not parse marks the test as failed and yields no commands, so the run after
// it plays nothing.
std::vector<ScenarioCommand> parse(const std::string& text) {
    std::istringstream in(text);
    auto commands = parse_scenario(in);
    EXPECT_TRUE(commands) << commands.error();
    return commands ? *commands : std::vector<ScenarioCommand>{};
}

// Runs a script on a fresh game with the given seed, shots going through `shots`.
expected<void, std::string> run(const std::string& text, FrameShot& shots, std::uint64_t seed = 1) {
    // Generator and game are made anew on each call, so runs with equal seeds start alike; only
    // the FrameShot carries over from one run to the next.
    Rng rng = make_rng(seed);
    Game game = new_game(rng);
    // Without loaded art the pointer is null and the game keeps the variants new_game gave it. The
    // assignment has to come before the first frame, or part of the flight would use other shapes
    // than the rest.
    if (const ArtSet* art = shots.art()) {
        game.variants = art->variants;
    }
    std::ostringstream out;
    return run_scenario(
        parse(text), game, rng, out,
        [&shots](const Game& shown, const std::string& path) { return shots.write(shown, path); });
}

TEST(ScenarioShot, RunnerWritesTheShotNextToWhereItIsStarted) {
    const fs::path png = fs::path(kWorkDir) / "title_shot.png";
    // A picture left by an earlier run would otherwise satisfy the exists check below.
    fs::remove(png);
    // The script's relative shot path and the redirected output both resolve against the folder
    // entered by cd; the && makes a failed cd fail the whole command.
    const std::string command = "cd '" + kWorkDir +
                                "' && '" TARVOLIN_SCENARIO_RUNNER
                                "' --seed 3 '" TARVOLIN_SHOT_SCRIPT "' > title_shot.jsonl";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    ASSERT_TRUE(fs::exists(png));
    expect_full_frame(read_png(png.string()));
    // The shot prints nothing; the script's one print still does.
    const auto json = read_whole_file(kWorkDir + "/title_shot.jsonl");
    ASSERT_TRUE(json);
    // Newlines inside texts are escaped by json_string, so the number of line ends equals the
    // number of prints.
    EXPECT_EQ(std::count(json->begin(), json->end(), '\n'), 1);
}

TEST(ScenarioShot, RunnerFailsWhenTheShotCannotBeWritten) {
    const std::string script = kWorkDir + "/unwritable_shot.txt";
    { std::ofstream(script) << "repeat 2 0.02 300\nshot no-such-folder/x.png\n"; }
    // The stream above is a temporary that closes at the end of its statement, so the script is
    // complete on disk before the runner opens it.
    const std::string command = "cd '" + kWorkDir + "' && '" TARVOLIN_SCENARIO_RUNNER "' '" +
                                script + "' 2> unwritable_shot.err";
    EXPECT_NE(std::system(command.c_str()), 0);
    const auto error = read_whole_file(kWorkDir + "/unwritable_shot.err");
    ASSERT_TRUE(error);
    // The runner puts its own name before the message, so the line number is searched for and not
    // expected at the start.
    EXPECT_NE(std::string(error->begin(), error->end()).find("line 2:"), std::string::npos);
}

TEST(ScenarioShot, EachShotShowsTheFrameAtItsPlaceInTheScript) {
    auto shots = FrameShot::create();
    ASSERT_TRUE(shots) << shots.error();
    const std::string title = kWorkDir + "/order_title.png";
    const std::string flying = kWorkDir + "/order_flying.png";
    const std::string paused = kWorkDir + "/order_paused.png";
    // About one second of frames comes before the first shot (60 of 1/60 s), then a click and 1.5
    // seconds with the mouse at 200 before the second, then a single frame with p before the
    // third.
    ASSERT_TRUE(run("repeat 60 0.0166667 300\nshot " + title +
                        "\nframe 0.0166667 300 click\nrepeat 90 0.0166667 200\nshot " + flying +
                        "\nframe 0.0166667 200 p\nshot " + paused + "\n",
                    *shots));
    const RgbaImage images[] = {read_png(title), read_png(flying), read_png(paused)};
    for (const RgbaImage& image : images) {
        expect_full_frame(image);
    }
    EXPECT_NE(images[0].pixels, images[1].pixels);
    EXPECT_NE(images[1].pixels, images[2].pixels);
}

TEST(ScenarioShot, SameScriptAndSeedGiveTheSamePicture) {
    auto shots = FrameShot::create();
    ASSERT_TRUE(shots) << shots.error();
    const std::string first = kWorkDir + "/same_a.png";
    const std::string second = kWorkDir + "/same_b.png";
    const std::string flight = "frame 0.0166667 300 click\nautopilot 200 0.0166667\nshot ";
    // Both runs share one FrameShot, so anything the first picture left behind in it would show as
    // a difference in the second.
    ASSERT_TRUE(run(flight + first + "\n", *shots, 9));
    ASSERT_TRUE(run(flight + second + "\n", *shots, 9));
    // Whole files are compared, which makes the PNG encoding part of what must repeat, not just
    // the pixels.
    EXPECT_EQ(read_whole_file(first), read_whole_file(second));
}

// The pictures must be textures of the canvas that draws them, or they would not show at all.
TEST(ScenarioShot, PicturesLoadedIntoTheShotCanvasAreDrawn) {
    const std::string art = kWorkDir + "/shot_test_art";
    // Starts from no folder, so pictures from an earlier run cannot stand in for ones paint_art
    // did not write.
    fs::remove_all(art);
    const std::string make = "'" TARVOLIN_PAINT_ART "' '" + art + "' > /dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0);

    // Two separate canvases are needed because art is loaded into one of them and the other must
    // keep drawing the built-in shapes.
    auto plain = FrameShot::create();
    auto pictured = FrameShot::create();
    ASSERT_TRUE(plain && pictured);
    ASSERT_TRUE(pictured->load_art(art)) << "art from paint_art";
    ASSERT_NE(pictured->art(), nullptr);
    const std::string script = "repeat 60 0.0166667 300\nshot ";
    ASSERT_TRUE(run(script + kWorkDir + "/look_shapes.png\n", *plain));
    ASSERT_TRUE(run(script + kWorkDir + "/look_pictures.png\n", *pictured));
    const RgbaImage shapes = read_png(kWorkDir + "/look_shapes.png");
    const RgbaImage pictures = read_png(kWorkDir + "/look_pictures.png");
    expect_full_frame(pictures);
    ASSERT_EQ(shapes.pixels.size(), pictures.pixels.size());
    // Each comparison adds 0 or 1, so a pixel counts once however many of its colours differ;
    // alpha is ignored. Of 655360 pixels at least 218454 must differ.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < shapes.pixels.size(); i += 4) {
        differing += shapes.pixels[i] != pictures.pixels[i] ||
                     shapes.pixels[i + 1] != pictures.pixels[i + 1] ||
                     shapes.pixels[i + 2] != pictures.pixels[i + 2];
    }
    // Sky and landscape pictures replace most of the built-in shapes.
    EXPECT_GT(differing, shapes.pixels.size() / 4 / 3);
}

TEST(ScenarioShot, ScriptErrorsNameTheLine) {
    std::istringstream missing("print\nshot\n");
    const auto parsed = parse_scenario(missing);
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.error(), "line 2: shot needs a file PATH");

    std::istringstream extra("shot a.png b.png\n");
    EXPECT_FALSE(parse_scenario(extra));

    // Without a writer (a caller that cannot paint) a shot is refused, not silently skipped.
    Rng rng = make_rng(1);
    Game game = new_game(rng);
    std::ostringstream out;
    const auto ran = run_scenario(parse("print\n\nshot x.png\n"), game, rng, out);
    ASSERT_FALSE(ran);
    // rfind with position 0 can match only at the very start, so this checks the prefix.
    EXPECT_EQ(ran.error().rfind("line 3:", 0), 0u) << ran.error();
    EXPECT_FALSE(fs::exists("x.png"));
}

}  // namespace
}  // namespace tarvolin
