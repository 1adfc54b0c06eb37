/*
 * Runs the art loader against temporary folders of pictures and a fake texture store, checking
 * both the finished set and what a failed load leaves behind. A test writes a complete folder,
 * spoils or replaces some pictures, loads, and reads the result; failures go through
 * expect_failed_on. That helper counts every living texture in the store, so a test that loads
 * twice into one store must let the earlier set die before it expects a failure. Texture widths
 * and the made() count tie results to positions in art_load_order().
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "art/load_art.h"
#include "art/load_image.h"
#include "art_fixtures.h"
#include "fake_texture_store.h"

namespace tarvolin {
namespace {

namespace fs = std::filesystem;
using testing::art_load_order;
using testing::FakeTextureStore;
using testing::TempFolder;

// Refuses the n-th texture it is asked for (counting from 1).
class RefusingStore : public FakeTextureStore {
public:
    explicit RefusingStore(std::size_t refuse_at) : refuse_at_(refuse_at) {}
    // Counts the request first, then arms the base store's own failure just before handing the
    // image on, so the refusal carries the base's message. Since counting starts at 1, a refuse_at
    // of 0 refuses nothing.
    expected<Texture, std::string> make_texture(RgbaImage image) override {
        if (++asked_ == refuse_at_) {
            fail_next_texture();
        }
        return FakeTextureStore::make_texture(std::move(image));
    }

private:
    std::size_t refuse_at_;
    std::size_t asked_ = 0;
};

// Counts from 0. A name the list lacks gives the list's length and no error, so a misspelt name
// shows up later as a wrong width or a refusal that never comes.
std::size_t load_index(const std::string& name) {
    const auto& names = art_load_order();
    return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

// A failed load names the picture first, holds no path, and leaves no texture behind.
void expect_failed_on(const expected<ArtSet, std::string>& art, const std::string& name,
                      const FakeTextureStore& store) {
    // ASSERT ends this helper alone; the calling test goes on. It stands first because the lines
    // below read the error, which exists only after a failed load.
    ASSERT_FALSE(art.has_value());
    EXPECT_EQ(art.error().rfind(name + ": ", 0), 0u) << art.error();
    // The 2 is the colon and space after the name.
    EXPECT_GT(art.error().size(), name.size() + 2) << "a reason should follow the name";
    EXPECT_EQ(art.error().find('/'), std::string::npos) << art.error();
    EXPECT_EQ(store.alive(), 0u);
}

// Each test gets its own folder and store, so made() starts from nothing. An ArtSet held in a test
// body is destroyed before these members, so its textures go while the store still exists.
class LoadArt : public ::testing::Test {
protected:
    std::string picture(const std::string& name) const { return folder_ / name; }
    TempFolder folder_;
    FakeTextureStore store_;
};

// No two fixture pictures share a width, so files loaded into each other's fields would both show
// a wrong number. near_beach.png, the last, has index 34 and is 35 pixels wide.
TEST_F(LoadArt, ACompleteFolderFillsEveryFieldFromTheRightFile) {
    testing::write_complete_art(folder_.path());
    const auto art = load_art_from(folder_.path(), store_);
    ASSERT_TRUE(art.has_value()) << art.error();
    // 1 goose, 4 bugs, 2 skies, 15 zone layers, 3 clouds, 4 buildings, 4 kites and 2 planes make
    // 35.
    EXPECT_EQ(store_.alive(), 35u);

    // Picture i of the load order is i + 1 pixels wide.
    auto expect_from = [&](const Texture& texture, const std::string& name) {
        EXPECT_EQ(store_.texture_size(texture.id()).width, static_cast<int>(load_index(name)) + 1)
            << name;
    };
    auto expect_look = [&](const SpriteVariant& look, const std::string& name) {
        EXPECT_EQ(look.width, load_index(name) + 1) << name;
        EXPECT_EQ(look.height, 2u) << name;
        ASSERT_TRUE(look.opaque.has_value()) << name;
        // The fixture pictures are opaque and two rows high, so the mask is width times 2 ones.
        EXPECT_EQ(*look.opaque, std::vector<std::uint8_t>(look.width * 2, 1)) << name;
    };
    expect_from(art->goose, "goose.png");
    const char* bugs[] = {"bug_gnat.png", "bug_beetle.png", "bug_dragonfly.png", "bug_firefly.png"};
    for (std::size_t i = 0; i < 4; ++i) {
        expect_from(art->bugs[i], bugs[i]);
    }
    expect_from(art->sky_north, "sky_north.png");
    expect_from(art->sky_south, "sky_south.png");
    const char* zones[] = {"north", "farm", "city", "south", "beach"};
    ASSERT_EQ(art->zone_layers.size(), 5u);
    for (std::size_t z = 0; z < 5; ++z) {
        expect_from(art->zone_layers[z].far, std::string("far_") + zones[z] + ".png");
        expect_from(art->zone_layers[z].mid, std::string("mid_") + zones[z] + ".png");
        expect_from(art->zone_layers[z].near, std::string("near_") + zones[z] + ".png");
    }
    ASSERT_EQ(art->clouds.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        expect_from(art->clouds[i], "cloud_" + std::to_string(i) + ".png");
    }
    ASSERT_EQ(art->building_textures.size(), 4u);
    ASSERT_EQ(art->variants.buildings.size(), 4u);
    ASSERT_EQ(art->kite_textures.size(), 4u);
    ASSERT_EQ(art->variants.kites.size(), 4u);
    // Texture i and look i must come from the same file, so both are checked against one name.
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string building = "building_" + std::to_string(i) + ".png";
        const std::string kite = "kite_" + std::to_string(i) + ".png";
        expect_from(art->building_textures[i], building);
        expect_look(art->variants.buildings[i], building);
        expect_from(art->kite_textures[i], kite);
        expect_look(art->variants.kites[i], kite);
    }
    ASSERT_EQ(art->plane_textures.size(), 2u);
    ASSERT_EQ(art->variants.planes.size(), 2u);
    expect_from(art->plane_textures[0], "plane_jet.png");
    expect_look(art->variants.planes[0], "plane_jet.png");
    expect_from(art->plane_textures[1], "plane_prop.png");
    expect_look(art->variants.planes[1], "plane_prop.png");
}

TEST_F(LoadArt, ObstacleLooksCarryTheirPicturesMasks) {
    testing::write_complete_art(folder_.path());
    // The alphas are 255, 128, 129, 0, 200 and 1. Above 128 counts as solid, so the mask is 1, 0,
    // 1 for the top row and 0, 1, 0 for the bottom one.
    const RgbaImage holes{
        3, 2, {9, 9, 9, 255, 9, 9, 9, 128, 9, 9, 9, 129, 9, 9, 9, 0, 9, 9, 9, 200, 9, 9, 9, 1}};
    testing::write_picture(folder_.path(), "kite_3.png", holes);
    // The jet is always look 0, even when it is the smaller picture.
    testing::write_picture(folder_.path(), "plane_jet.png", testing::solid_image(2, 1, 0, 0, 0, 0));
    testing::write_picture(folder_.path(), "plane_prop.png",
                           testing::solid_image(7, 3, 0, 0, 0, 255));
    const auto art = load_art_from(folder_.path(), store_);
    ASSERT_TRUE(art.has_value()) << art.error();
    const SpriteVariant& kite = art->variants.kites[3];
    EXPECT_EQ(kite.width, 3u);
    EXPECT_EQ(kite.height, 2u);
    EXPECT_EQ(kite.opaque, (std::vector<std::uint8_t>{1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(art->variants.planes[0].width, 2u);
    // Two transparent pixels give a mask of two zeros, not a missing mask.
    EXPECT_EQ(art->variants.planes[0].opaque, (std::vector<std::uint8_t>{0, 0}));
    EXPECT_EQ(art->variants.planes[1].width, 7u);
    EXPECT_EQ(art->variants.planes[1].height, 3u);
    EXPECT_EQ(store_.texture_size(art->plane_textures[0].id()).width, 2);
    EXPECT_EQ(store_.texture_size(art->plane_textures[1].id()).width, 7);
}

TEST_F(LoadArt, TheFirstMissingPictureInLoadOrderNamesTheFailure) {
    // Taking the pictures away from the back: each time the earliest missing one must be the
    // one named, which pins down the whole order in which the pictures are opened.
    testing::write_complete_art(folder_.path());
    const auto& names = art_load_order();
    // i is compared before it is lowered, so the body sees 34 down to 0 and never a wrapped index.
    // Files removed in earlier rounds stay gone, which makes the newest gap the earliest one.
    for (std::size_t i = names.size(); i-- > 0;) {
        SCOPED_TRACE(names[i]);
        fs::remove(picture(names[i]));
        // store_ is shared by all rounds and made() keeps counting, hence the difference.
        const std::size_t made_before = store_.made();
        const auto art = load_art_from(folder_.path(), store_);
        expect_failed_on(art, names[i], store_);
        // A missing file gives the system's text straight after the name, without the "error: "
        // that decoder failures carry.
        EXPECT_EQ(art.error(), names[i] + ": " + std::strerror(ENOENT));
        // Every picture before the missing one became a texture, and nothing after it.
        EXPECT_EQ(store_.made() - made_before, i);
    }
}

TEST_F(LoadArt, AFailureAtTheLastPictureLeavesNothingBehind) {
    testing::write_complete_art(folder_.path());
    // The file can be read but departs from the PNG signature at its fifth byte, so the failure
    // comes from decoding.
    testing::write_file(picture("near_beach.png"), {0x89, 'P', 'N', 'G', 1, 2, 3});
    const auto art = load_art_from(folder_.path(), store_);
    expect_failed_on(art, "near_beach.png", store_);
    EXPECT_EQ(art.error().rfind("near_beach.png: error: ", 0), 0u) << art.error();
    EXPECT_EQ(store_.made(), 34u);
}

TEST_F(LoadArt, UndecodablePicturesFailWithTheDecodersReason) {
    testing::write_complete_art(folder_.path());
    const auto good = testing::png_of(testing::solid_image(3, 3, 1, 2, 3, 4));
    struct BadFile {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // Plain text, a picture cut short, an empty file and a header claiming 60000 by 60000. The cut
    // of 20 bytes takes the 12-byte end marker and 8 bytes before it.
    const BadFile bad_files[] = {
        {"kite_2.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}},
        {"goose.png", std::vector<std::uint8_t>(good.begin(), good.end() - 20)},
        {"cloud_1.png", {}},
        {"sky_south.png", testing::with_header_size(good, 60000, 60000)},
    };
    for (const BadFile& bad : bad_files) {
        SCOPED_TRACE(bad.name);
        // A fresh folder per round: in a shared one, a bad file from an earlier round could fail
        // the load first.
        TempFolder folder;
        testing::write_complete_art(folder.path());
        testing::write_file(folder / bad.name, bad.bytes);
        const auto art = load_art_from(folder.path(), store_);
        expect_failed_on(art, bad.name, store_);
        EXPECT_EQ(art.error().rfind(std::string(bad.name) + ": error: ", 0), 0u) << art.error();
        EXPECT_EQ(art.error().find(folder.path()), std::string::npos);
    }
}

TEST_F(LoadArt, ATextureTheRendererRefusesFailsThatPicture) {
    for (const char* name : {"building_0.png", "plane_prop.png", "goose.png", "cloud_2.png",
                             "sky_north.png", "near_beach.png"}) {
        SCOPED_TRACE(name);
        testing::write_complete_art(folder_.path());
        // Indices count from 0 and the store from 1, so near_beach.png at index 34 is request 35.
        // The store is new in each round because its count does not restart.
        RefusingStore store(load_index(name) + 1);
        const auto art = load_art_from(folder_.path(), store);
        expect_failed_on(art, name, store);
        EXPECT_EQ(art.error(), std::string(name) + ": texture refused");
    }
}

TEST_F(LoadArt, OnlyTheFourNumberedBuildingsAreEverRead) {
    testing::write_complete_art(folder_.path());
    testing::write_file(picture("building_4.png"), {'j', 'u', 'n', 'k'});
    {
        // The inner block destroys this set, giving its 35 textures back before expect_failed_on
        // demands that none is alive.
        const auto art = load_art_from(folder_.path(), store_);
        ASSERT_TRUE(art.has_value()) << art.error();
        EXPECT_EQ(art->building_textures.size(), 4u);
    }

    // building_4.png is still there and must not step in for the missing one.
    fs::remove(picture("building_3.png"));
    expect_failed_on(load_art_from(folder_.path(), store_), "building_3.png", store_);
}

TEST_F(LoadArt, PicturesThatAreNoOrdinaryFilesFailWithoutHanging) {
    testing::write_complete_art(folder_.path());
    // A folder in a picture's place gives the system's reason.
    fs::remove(picture("sky_north.png"));
    fs::create_directory(picture("sky_north.png"));
    auto art = load_art_from(folder_.path(), store_);
    expect_failed_on(art, "sky_north.png", store_);
    EXPECT_EQ(art.error(), std::string("sky_north.png: ") + std::strerror(EISDIR));
    // Puts a loadable picture back, or this gap could be the failure named below instead of
    // mid_farm.png.
    fs::remove(picture("sky_north.png"));
    testing::write_picture(folder_.path(), "sky_north.png", testing::solid_image(1, 1, 0, 0, 0, 0));

    // A pipe with nobody writing to it would block a plain read for ever.
    fs::remove(picture("mid_farm.png"));
    // Asserted because without the pipe the file would simply be missing, and the check below
    // would pass for the wrong reason.
    ASSERT_EQ(::mkfifo(picture("mid_farm.png").c_str(), 0600), 0);
    expect_failed_on(load_art_from(folder_.path(), store_), "mid_farm.png", store_);

    // So would an endless device.
    fs::remove(picture("mid_farm.png"));
    fs::create_symlink("/dev/zero", picture("mid_farm.png"));
    expect_failed_on(load_art_from(folder_.path(), store_), "mid_farm.png", store_);
}

TEST_F(LoadArt, AHugeFileIsRefusedBeforeItIsRead) {
    testing::write_complete_art(folder_.path());
    // Sparse, so the test costs no disk space.
    fs::resize_file(picture("bug_beetle.png"), kMaxPictureFileBytes + 1);
    const auto art = load_art_from(folder_.path(), store_);
    expect_failed_on(art, "bug_beetle.png", store_);
    EXPECT_EQ(art.error(), "bug_beetle.png: error: file too large");

    // A file of exactly the cap is read; what follows the picture's end marker is ignored.
    fs::resize_file(picture("bug_beetle.png"), kMaxPictureFileBytes);
    // Shrinking cut one byte; the original picture is still at the front, with zeros behind it.
    const auto at_the_cap = load_art_from(folder_.path(), store_);
    EXPECT_TRUE(at_the_cap.has_value()) << at_the_cap.error();
}

// Runs from inside a temporary working folder and comes back afterwards.
class LoadArtFromWorkingFolder : public LoadArt {
protected:
    // The working folder belongs to the whole process, so the old one is saved before the move.
    void SetUp() override {
        previous_ = fs::current_path();
        fs::current_path(folder_.path());
    }
    // Runs before the members are destroyed, so the process has left the folder by the time
    // folder_ goes.
    void TearDown() override { fs::current_path(previous_); }
    fs::path previous_;
};

TEST_F(LoadArtFromWorkingFolder, TheChosenFolderIsUsedEvenWhenItLacksPictures) {
    // The working folder's assets hold the goose and nothing else; whatever the later
    // candidates hold, the load stays with this folder and fails on its first missing picture.
    fs::create_directory("assets");
    testing::write_picture("assets", "goose.png", testing::solid_image(1, 1, 0, 0, 0, 255));
    const auto art = load_art(store_);
    expect_failed_on(art, "building_0.png", store_);

    // Fills the same folder, overwriting the goose. The failed result above holds no textures, so
    // the 35 belong to this load alone.
    testing::write_complete_art("assets");
    const auto complete = load_art(store_);
    ASSERT_TRUE(complete.has_value()) << complete.error();
    EXPECT_EQ(store_.alive(), 35u);
}

}  // namespace
}  // namespace tarvolin
