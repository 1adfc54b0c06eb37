// The game's sound as it leaves for the sound card. SDL's disk audio driver stands in for the
// card: it takes the device as SDL opens it and writes every sample the device is given to a
// file, at the pace a card plays them. The sounds themselves are judged before the device by the
// sound tests; here what is judged is what the device makes of them: the rate the notes are
// played at (their pitch and their speed) and how many samples a second of sound takes (a device
// opened for two channels, or for 16-bit samples, while the game writes one channel of floats,
// plays everything an octave low and at half speed, or as noise). No display needed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/shared/sdl_audio.h"
#include "shell/game_sound.h"
#include "disk_audio_capture.h"
#include "scoped_environment.h"
#include "signal_measures.h"
#include "sim/game.h"
#include "sim/random.h"
#include "sound/synthesis.h"
#include "temp_folder.h"

namespace tarvolin {
namespace {

using Clock = std::chrono::steady_clock;
using testing::audible_length;
using testing::read_capture;
using testing::samples_written;
using testing::ScopedEnvironment;
using testing::notes_heard;

// What the game asks of the device, which the disk driver takes as it is: one channel of 32-bit
// floats, 48000 a second.
constexpr int kDeviceRate = 48000;

double time_scale() {
    const char* text = std::getenv("TARVOLIN_TEST_TIME_SCALE");
    const double scale = text != nullptr ? std::atof(text) : 1.0;
    return scale > 0 ? scale : 1.0;
}

// Polls until the device has written at least `count` samples or the time is up; gives whether
// it got there. Waits on the device, never for a set time.
bool wait_for_samples(const std::string& path, std::size_t count, std::chrono::seconds timeout) {
    const auto until = Clock::now() + timeout * time_scale();
    while (samples_written(path) < count) {
        if (Clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class DeviceSound : public ::testing::Test {
protected:
    void SetUp() override { capture = folder / "device.raw"; }
    // SdlAudio starts SDL's audio alone; SDL as a whole is let go here, as the game's window does.
    void TearDown() override { SDL_Quit(); }

    testing::TempFolder folder;
    std::string capture;
};

// The chime of a new region through the game's own sound path and the real device code: the
// sounds rendered at the rate the device reports, mixed on the device's thread.
TEST_F(DeviceSound, TheChimeLeavesTheDeviceAtItsPitchAndSpeedOneChannelOfFloats) {
    const ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
    const ScopedEnvironment file("SDL_DISKAUDIOFILE", capture);
    std::unique_ptr<SdlAudio> audio = SdlAudio::open();
    ASSERT_TRUE(audio) << "no device from SDL's disk driver: " << SDL_GetError();
    GameSound sound;
    sound.start(audio.get());
    ASSERT_TRUE(sound.playing());
    Rng rng = make_rng(7);
    Game game = new_game(rng);
    // One frame for each sound the bank still has to render, as on the title screen.
    for (int frame = 0; frame < 4 * kCatchSteps + 6; ++frame) {
        sound.after_frame(game, false);
    }
    // A quarter of a second of the device running before the sound, so it has settled.
    ASSERT_TRUE(wait_for_samples(capture, kDeviceRate / 4, std::chrono::seconds(10)))
        << "the disk driver writes nothing";

    record_event(game, {.kind = EventKind::EnteredRegion, .region = game.region_name});
    const std::size_t before = samples_written(capture);
    const Clock::time_point started = Clock::now();
    sound.after_frame(game, false);
    // A second and a half of the device's time: the chime and the silence after it.
    const std::size_t enough = before + kDeviceRate * 3 / 2;
    ASSERT_TRUE(wait_for_samples(capture, enough, std::chrono::seconds(20)));
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    const std::size_t taken = samples_written(capture) - before;
    sound.stop();
    audio.reset();

    // A card takes the samples of a second in a second. Taken as one channel of floats, the
    // device here may take them a little late on a busy machine, never twice as fast: it would
    // if it had been opened for two channels, and half as fast for 16-bit samples.
    const double per_second = static_cast<double>(taken) / seconds;
    EXPECT_GT(per_second, 0.4 * kDeviceRate) << taken << " samples in " << seconds << " s";
    EXPECT_LT(per_second, 1.25 * kDeviceRate) << taken << " samples in " << seconds << " s";

    const std::vector<float> all = read_capture(capture);
    ASSERT_GE(all.size(), enough);
    const std::span<const float> heard = std::span<const float>(all).subspan(before);
    // The notes as a musician names them: the rate the device plays at is the rate the sounds
    // were rendered at, or every note would be off.
    EXPECT_EQ(notes_heard(heard, kDeviceRate, 200, 3000), (std::vector<std::string>{"D6", "G6"}));
    // And it lasts as long as the game made it: the chime at the device's rate against the same
    // chime rendered for a device at 48 kHz.
    const std::vector<float> made = render_effect({SoundEffect::RegionChime, 0}, kDeviceRate);
    const double heard_s = static_cast<double>(audible_length(heard, 40)) / kDeviceRate;
    const double made_s = static_cast<double>(audible_length(made, 40)) / kDeviceRate;
    EXPECT_NEAR(heard_s, made_s, 0.03 * made_s);
    EXPECT_NEAR(testing::peak_dbfs(heard), testing::peak_dbfs(made), 1.0f);
}

}  // namespace
}  // namespace tarvolin
