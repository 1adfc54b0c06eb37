#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "art/asset_folder.h"
#include "art_fixtures.h"

namespace tarvolin {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Three candidate folders under one temporary folder.
struct Candidates {
    TempFolder root;
    std::vector<std::string> folders;
    Candidates() {
        for (const char* name : {"first", "second", "third"}) {
            folders.push_back(root / name);
            fs::create_directory(folders.back());
        }
    }
    void put_goose(int i) const {
        testing::write_picture(folders[i], "goose.png", testing::solid_image(1, 1, 0, 0, 0, 255));
    }
};

TEST(FirstAssetsFolder, TakesTheFirstCandidateThatHoldsTheGoose) {
    Candidates c;
    EXPECT_EQ(first_assets_folder(c.folders), std::nullopt);
    c.put_goose(2);
    EXPECT_EQ(first_assets_folder(c.folders), c.folders[2]);
    c.put_goose(1);
    EXPECT_EQ(first_assets_folder(c.folders), c.folders[1]);
    // The earlier folder wins even when the later one holds a complete set.
    testing::write_complete_art(c.folders[2]);
    c.put_goose(0);
    EXPECT_EQ(first_assets_folder(c.folders), c.folders[0]);
}

TEST(FirstAssetsFolder, PassesOverFoldersWithoutAGooseFile) {
    Candidates c;
    // Everything but the goose: not an assets folder.
    testing::write_complete_art(c.folders[0]);
    fs::remove(fs::path(c.folders[0]) / "goose.png");
    // A folder that is called goose.png is no goose picture either.
    fs::create_directory(fs::path(c.folders[1]) / "goose.png");
    EXPECT_EQ(first_assets_folder(c.folders), std::nullopt);
    c.put_goose(2);
    EXPECT_EQ(first_assets_folder(c.folders), c.folders[2]);
}

TEST(FirstAssetsFolder, FollowsALinkToAGoosePicture) {
    Candidates c;
    c.put_goose(2);
    fs::create_symlink(fs::path(c.folders[2]) / "goose.png", fs::path(c.folders[0]) / "goose.png");
    fs::create_symlink(fs::path(c.folders[2]) / "missing.png",
                       fs::path(c.folders[1]) / "goose.png");
    EXPECT_EQ(first_assets_folder({c.folders[1], c.folders[0]}), c.folders[0]);
}

TEST(AssetsCandidates, WorkingFolderThenProgramFolderThenProjectFolder) {
    const std::vector<std::string> candidates = assets_candidates();
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(candidates[0], "assets");
    const fs::path program = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(fs::path(candidates[1]), program.parent_path() / "assets");
    EXPECT_EQ(fs::path(candidates[2]), fs::path(TARVOLIN_TEST_PROJECT_DIR) / "assets");
}

// Runs the search from inside a temporary working folder and comes back afterwards.
class InWorkingFolder : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = fs::current_path();
        fs::current_path(root_.path());
    }
    void TearDown() override { fs::current_path(previous_); }
    TempFolder root_;
    fs::path previous_;
};

TEST_F(InWorkingFolder, AnAssetsFolderInTheWorkingFolderWins) {
    fs::create_directory("assets");
    testing::write_picture("assets", "goose.png", testing::solid_image(1, 1, 0, 0, 0, 255));
    EXPECT_EQ(find_assets_folder(), std::optional<std::string>("assets"));
}

TEST_F(InWorkingFolder, WithoutOneTheSearchMovesOnToTheProjectFolder) {
    fs::create_directory("assets");
    // Nothing beside this test program holds pictures, and the source tree ships its own: the
    // search must pass over two candidates and end at the third.
    ASSERT_FALSE(fs::exists(fs::read_symlink("/proc/self/exe").parent_path() / "assets"));
    ASSERT_TRUE(fs::is_regular_file(fs::path(TARVOLIN_TEST_PROJECT_DIR) / "assets" / "goose.png"));
    const std::optional<std::string> found = find_assets_folder();
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(fs::path(*found), fs::path(TARVOLIN_TEST_PROJECT_DIR) / "assets");
}

}  // namespace
}  // namespace tarvolin
