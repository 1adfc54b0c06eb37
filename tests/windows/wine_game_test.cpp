// The Windows build as a player gets it, run by Wine in the X display: the game from the zip and
// the game the installer put in place each open their window, show the title, take off on a
// click and end cleanly when the window is closed, saying nothing; without its pictures the game
// says so in its one line and plays with shapes; the uninstaller takes away all the installer
// put in place. scripts/build-windows must have made the zip and the installer first.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "screen_probes.h"
#include "screenshot.h"
#include "window_harness.h"

namespace tarvolin::window_testing {
namespace {

namespace fs = std::filesystem;

// Wine starts a program in a few seconds on an idle machine; these leave room for a busy one.
constexpr milliseconds kSettle{20000};
constexpr milliseconds kExitTimeout{15000};
constexpr milliseconds kInstallTimeout{60000};
// Wine makes a new prefix in half a minute on an idle machine, several under load.
constexpr milliseconds kPrefixTimeout{240000};
constexpr ScreenPoint kWindowPlace{128, 150};

const std::string kWindowsDir = TARVOLIN_WINDOWS_DIR;
const std::string kPackage = "Tarvolin-" TARVOLIN_VERSION "-windows-x86_64";
const std::string kZip = kWindowsDir + "/" + kPackage + ".zip";
const std::string kInstaller = kWindowsDir + "/Tarvolin-" TARVOLIN_VERSION "-setup.exe";
const std::string kPrefix = kWindowsDir + "/wine";
const std::string kUninstallKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tarvolin";

// The files under a folder (folders themselves left out), as paths relative to it. The folders
// the installer made of its own are checked by name: others, such as the user's Programs folder
// that Windows keeps for every per-user install, rightly stay.
std::set<std::string> files_under(const fs::path& folder) {
    std::set<std::string> found;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_directory(error)) {
            found.insert(fs::relative(it->path(), folder).string());
        }
    }
    return found;
}

// A command run by Wine to its end through the shell, with `redirections` after it, so that a
// wineserver it may start holds on to nothing of ours.
CommandResult run_through_shell(const std::vector<std::string>& argv,
                                const std::string& redirections, milliseconds timeout) {
    std::string line = "exec";
    for (const std::string& word : argv) {
        line += " '" + word + "'";
    }
    return run_command({"/bin/sh", "-c", line + " " + redirections}, timeout);
}

// Its output thrown away; the exit status.
int run_quietly(const std::vector<std::string>& argv, milliseconds timeout) {
    return run_through_shell(argv, ">/dev/null 2>&1", timeout).exit_code;
}

class WineGameTest : public ::testing::Test {
protected:
    // Wine's private prefix under build-windows, its own debug messages off, and never an offer
    // to fetch its .NET or browser add-ons: the game needs neither.
    static void SetUpTestSuite() {
        ::setenv("WINEPREFIX", kPrefix.c_str(), 1);
        ::setenv("WINEDEBUG", "-all", 1);
        ::setenv("WINEDLLOVERRIDES", "mscoree,mshtml=d", 1);
    }

    void SetUp() override {
        if (!have_display()) {
            GTEST_SKIP() << "needs an X display: run under xvfb-run (CTest label `wine`)";
        }
        ASSERT_TRUE(fs::is_regular_file(kZip)) << kZip << ": run scripts/build-windows first";
        ASSERT_TRUE(fs::is_regular_file(kInstaller)) << kInstaller;
        // One wineserver for the whole test, so a program that ends does not take it along,
        // and the next one does not start another that keeps the test's files open.
        if (!fs::exists(kPrefix + "/system.reg")) {
            ASSERT_EQ(run_quietly({TARVOLIN_WINE, "wineboot", "--init"}, kPrefixTimeout), 0);
            // No sound device, as on the machines the tests run on: Wine's ALSA driver would
            // print ALSA's complaints about the missing card into the game's standard error,
            // where a Windows machine without a device prints nothing.
            ASSERT_EQ(run_quietly({TARVOLIN_WINE, "reg", "add", "HKCU\\Software\\Wine\\Drivers",
                                   "/v", "Audio", "/d", "", "/f"},
                                  kInstallTimeout),
                      0);
        }
        server_.emplace(
            std::vector<std::string>{TARVOLIN_WINESERVER, "--foreground", "--persistent"},
            folder_.path(), folder_ / "server.out", folder_ / "server.err");
        ASSERT_TRUE(server_->started());
    }

    void TearDown() override {
        if (server_) {
            run_quietly({TARVOLIN_WINESERVER, "--kill"}, kExitTimeout);
            server_->wait_for_exit(kExitTimeout);
        }
    }

    // Whether the uninstall entry is in the registry of HKCU or HKLM.
    static bool listed_as_installed(const std::string& root) {
        return run_quietly({TARVOLIN_WINE, "reg", "query", root + "\\" + kUninstallKey},
                           kExitTimeout) == 0;
    }

    // Starts the Windows program `exe` from an empty working folder (after `prepare`), waits
    // for its title screen to pass `look`, clicks it and waits for a flight, then closes it.
    // Returns its standard error.
    std::string play(
        const std::string& exe, const std::function<bool(const Screenshot&)>& look,
        const std::function<void(const std::string&)>& prepare = [](const std::string&) {}) {
        GameSession game(prepare, std::vector<std::string>{TARVOLIN_WINE, exe});
        EXPECT_TRUE(game.display_ready());
        const std::string window = game.find_window("Tarvolin", kSettle);
        if (window.empty()) {
            ADD_FAILURE() << "no window titled Tarvolin; stderr: " << game.standard_error();
            return game.standard_error();
        }
        EXPECT_TRUE(move_window(window, kWindowPlace));
        std::optional<Screenshot> shot;
        EXPECT_TRUE(wait_until(
            [&] {
                shot = take_screenshot(window, "wine-title");
                return shot && shows_title(*shot) && look(*shot);
            },
            kSettle, milliseconds(200)))
            << "no title screen in the expected look";

        EXPECT_TRUE(move_pointer({kWindowPlace.x + 512, kWindowPlace.y + 400}));
        EXPECT_TRUE(click_left());
        EXPECT_TRUE(wait_until(
            [&] {
                shot = take_screenshot(window, "wine-flight");
                // Not "and no title": a cloud's white may pass where the title's name was.
                return shot && shows_flight(*shot);
            },
            kSettle, milliseconds(200)))
            << "the click on the title did not take off";

        EXPECT_TRUE(request_close(window));
        EXPECT_EQ(game.process().wait_for_exit(kExitTimeout), std::optional<int>(0));
        return game.standard_error();
    }

    TempFolder folder_;
    std::optional<ChildProcess> server_;
};

// The zip unpacked into `folder`; the path of the program in it.
std::string unzip(const std::string& folder) {
    EXPECT_EQ(
        run_command({"cmake", "-E", "chdir", folder, "cmake", "-E", "tar", "xf", kZip}).exit_code,
        0);
    return folder + "/" + kPackage + "/Tarvolin.exe";
}

TEST_F(WineGameTest, TheGameFromTheZipFindsItsPicturesBesideItAndPlays) {
    const std::string exe = unzip(folder_.path());
    ASSERT_TRUE(fs::is_regular_file(exe));
    // Started from an empty folder: the pictures are found beside the program.
    EXPECT_EQ(play(exe, shows_pictured_ground), "");
}

TEST_F(WineGameTest, WithoutItsPicturesTheGameSaysSoAndPlaysWithShapes) {
    const std::string exe = unzip(folder_.path());
    fs::remove_all(fs::path(exe).parent_path() / "assets");
    // Standard error is a text stream, whose line end on Windows is CR LF.
    EXPECT_EQ(play(exe, shows_builtin_ground),
              "Art not loaded (assets folder not found); using built-in shapes.\r\n");
}

// Windows' display scale for the tests in its scope, as its display settings set it (LogPixels:
// 96 dots an inch is 100 %); the prefix's own again afterwards.
class DesktopScale {
public:
    explicit DesktopScale(int dots_per_inch) {
        EXPECT_EQ(run_quietly({TARVOLIN_WINE, "reg", "add", kKey, "/v", "LogPixels", "/t",
                               "REG_DWORD", "/d", std::to_string(dots_per_inch), "/f"},
                              kInstallTimeout),
                  0);
    }
    ~DesktopScale() {
        run_quietly({TARVOLIN_WINE, "reg", "delete", kKey, "/v", "LogPixels", "/f"},
                    kInstallTimeout);
    }
    DesktopScale(const DesktopScale&) = delete;
    DesktopScale& operator=(const DesktopScale&) = delete;

private:
    static constexpr const char* kKey = "HKCU\\Control Panel\\Desktop";
};

// Most laptops scale their desktop by 125 to 200 %. The game declares itself aware of that, so
// Windows does not stretch its window's pixels: the window is 1024x640 in the desktop's units,
// and the game draws every one of the pixels that makes. Run in a display of its own large
// enough for that window (tests/windows/CMakeLists.txt).
TEST_F(WineGameTest, OnADesktopScaledByHalfAgainTheGameDrawsAllItsWindowsPixels) {
    const std::optional<ScreenBox> screen = screen_box();
    if (!screen || screen->width < kWindowPlace.x + 1536 || screen->height < kWindowPlace.y + 960) {
        GTEST_SKIP() << "needs a screen that holds a 1536x960 window";
    }
    const DesktopScale scale(144);
    const std::string exe = unzip(folder_.path());
    // The picture fills the window to its far corner: the ground runs along all its foot.
    EXPECT_EQ(play(exe,
                   [](const Screenshot& shot) {
                       return shot.width == 1536 && shot.height == 960 &&
                              shows_pictured_ground(shot);
                   }),
              "");
}

struct InstallMode {
    const char* option;    // the installer's and uninstaller's command-line switch
    const char* registry;  // where the programs list keeps its entry
    fs::path (*folder)();  // where the game goes
    fs::path (*start_menu)();
};

// The user's profile in the prefix: Wine names it after the account that runs it.
fs::path profile() {
    const passwd* account = ::getpwuid(::getuid());
    return fs::path(kPrefix) / "drive_c" / "users" / (account ? account->pw_name : "");
}
fs::path per_user_folder() {
    return profile() / "AppData" / "Local" / "Programs" / "Tarvolin";
}
fs::path per_user_start_menu() {
    return profile() / "AppData" / "Roaming" / "Microsoft" / "Windows" / "Start Menu" / "Programs";
}
// The user's temporary folder, as Wine sets it: Wine 8 keeps it in the profile's Temp, later
// versions in AppData/Local/Temp, as Windows does. Empty when Wine does not say.
fs::path temporary_folder() {
    const CommandResult said = run_through_shell({TARVOLIN_WINE, "cmd", "/c", "echo", "%TEMP%"},
                                                 "2>/dev/null", kExitTimeout);
    std::string windows_path = said.output.substr(0, said.output.find_first_of("\r\n"));
    // A path on drive C:, which is the prefix's drive_c.
    if (said.exit_code != 0 || windows_path.size() < 3 || windows_path.substr(1, 2) != ":\\" ||
        (windows_path[0] != 'C' && windows_path[0] != 'c')) {
        return {};
    }
    std::replace(windows_path.begin(), windows_path.end(), '\\', '/');
    return fs::path(kPrefix) / "drive_c" / windows_path.substr(3);
}
fs::path all_users_folder() {
    return fs::path(kPrefix) / "drive_c" / "Program Files" / "Tarvolin";
}
fs::path all_users_start_menu() {
    return fs::path(kPrefix) / "drive_c" / "ProgramData" / "Microsoft" / "Windows" / "Start Menu" /
           "Programs";
}

// Named by its switch in the tests' listing.
void PrintTo(const InstallMode& mode, std::ostream* out) {
    *out << mode.option;
}

class WineInstallTest : public WineGameTest, public ::testing::WithParamInterface<InstallMode> {};

TEST_P(WineInstallTest, TheInstalledGamePlaysAndTheUninstallerLeavesNothingBehind) {
    const InstallMode mode = GetParam();
    const fs::path drive = fs::path(kPrefix) / "drive_c";
    ASSERT_FALSE(fs::exists(mode.folder())) << "installed before the test: " << mode.folder();
    const std::set<std::string> before = files_under(drive);

    ASSERT_EQ(run_quietly({TARVOLIN_WINE, kInstaller, "/S", mode.option}, kInstallTimeout), 0);
    const fs::path exe = mode.folder() / "Tarvolin.exe";
    ASSERT_TRUE(fs::is_regular_file(exe)) << "not installed where expected: " << exe;
    EXPECT_EQ(files_under(mode.folder() / "assets").size(), 35u);
    EXPECT_TRUE(fs::is_regular_file(mode.start_menu() / "Tarvolin.lnk"));
    EXPECT_TRUE(listed_as_installed(mode.registry));

    EXPECT_EQ(play(exe.string(), shows_pictured_ground), "");

    // The uninstaller runs from a copy of itself in the temporary folder, and its first copy
    // ends at once: what it leaves is waited for.
    ASSERT_EQ(
        run_quietly({TARVOLIN_WINE, (mode.folder() / "Uninstall.exe").string(), "/S", mode.option},
                    kInstallTimeout),
        0);
    const fs::path shortcut = mode.start_menu() / "Tarvolin.lnk";
    EXPECT_TRUE(wait_until(
        [&] {
            return !fs::exists(mode.folder()) && !fs::exists(shortcut) &&
                   !listed_as_installed(mode.registry);
        },
        kInstallTimeout));
    EXPECT_FALSE(fs::exists(mode.folder()))
        << "left behind: " << ::testing::PrintToString(files_under(mode.folder()));
    EXPECT_FALSE(fs::exists(shortcut));
    EXPECT_FALSE(listed_as_installed(mode.registry));
    // Nothing else new anywhere on the drive but in the user's temporary folder, where the
    // uninstaller runs a copy of itself that Windows removes at its next start (as it does for
    // every NSIS uninstaller).
    const fs::path temp = temporary_folder();
    ASSERT_FALSE(temp.empty()) << "Wine did not say where %TEMP% is";
    const std::string temporary = fs::relative(temp, drive).string();
    std::set<std::string> added;
    for (const std::string& path : files_under(drive)) {
        if (!before.contains(path) && !path.starts_with(temporary)) {
            added.insert(path);
        }
    }
    EXPECT_TRUE(added.empty()) << "left behind: " << ::testing::PrintToString(added);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, WineInstallTest,
    ::testing::Values(InstallMode{"/CurrentUser", "HKCU", per_user_folder, per_user_start_menu},
                      InstallMode{"/AllUsers", "HKLM", all_users_folder, all_users_start_menu}),
    [](const ::testing::TestParamInfo<InstallMode>& info) {
        return std::string(info.param.option + 1);
    });

}  // namespace
}  // namespace tarvolin::window_testing
