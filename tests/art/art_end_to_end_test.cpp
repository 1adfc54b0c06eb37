// From a folder of pictures to crashes: the picture tool writes a complete set, the loader reads
// it, the game takes its own copy of the obstacle looks the way start-up does, and the goose
// then crashes only where a picture is solid.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "art/load_art.h"
#include "art_fixtures.h"
#include "fake_texture_store.h"
#include "picture/files.h"
#include "picture/png_codec.h"
#include "sim/game.h"
#include "sim/goose.h"
#include "sim/obstacles.h"
#include "sim/random.h"

namespace tarvolin {
namespace {

using testing::FakeTextureStore;
using testing::TempFolder;

struct Kind {
    const char* name;
    std::vector<SpriteVariant> VariantLists::*looks;
    std::vector<std::string> files;
};

const std::vector<Kind>& obstacle_kinds() {
    static const std::vector<Kind> kinds{
        {"buildings",
         &VariantLists::buildings,
         {"building_0.png", "building_1.png", "building_2.png", "building_3.png"}},
        {"planes", &VariantLists::planes, {"plane_jet.png", "plane_prop.png"}},
        {"kites", &VariantLists::kites, {"kite_0.png", "kite_1.png", "kite_2.png", "kite_3.png"}},
    };
    return kinds;
}

std::vector<std::uint8_t> read_bytes(const std::string& path) {
    auto bytes = read_whole_file(path);
    return bytes ? std::move(*bytes) : std::vector<std::uint8_t>{};
}

class ArtEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string command =
            std::string("\"") + TARVOLIN_PAINT_ART + "\" \"" + (folder / "assets") + "\"";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        auto loaded = load_art_from(folder / "assets", textures);
        ASSERT_TRUE(loaded) << loaded.error();
        art.emplace(std::move(*loaded));
        // As start-up does: a fresh game, then its own copy of the pictures' looks.
        game = new_game(rng);
        game.variants = art->variants;
    }

    RgbaImage picture(const std::string& name) {
        auto image = decode_png(read_bytes(folder / "assets/" + name));
        EXPECT_TRUE(image) << name;
        return image ? std::move(*image) : RgbaImage{};
    }

    TempFolder folder;
    FakeTextureStore textures;
    Rng rng = make_rng(7);
    std::optional<ArtSet> art;
    Game game;
};

TEST_F(ArtEndToEndTest, TheGameTakesThePicturesSizesAndMasksAndSharesNothingWithTheArt) {
    for (const Kind& kind : obstacle_kinds()) {
        const std::vector<SpriteVariant>& looks = game.variants.*kind.looks;
        ASSERT_EQ(looks.size(), kind.files.size()) << kind.name;
        for (std::size_t i = 0; i < looks.size(); ++i) {
            SCOPED_TRACE(kind.files[i]);
            const RgbaImage image = picture(kind.files[i]);
            EXPECT_EQ(looks[i].width, image.width);
            EXPECT_EQ(looks[i].height, image.height);
            ASSERT_TRUE(looks[i].opaque.has_value());
            ASSERT_EQ(looks[i].opaque->size(), std::size_t{image.width} * image.height);
            std::size_t solid = 0;
            std::size_t wrong = 0;
            for (std::size_t p = 0; p < looks[i].opaque->size(); ++p) {
                const bool opaque = image.pixels[p * 4 + 3] > 128;
                solid += opaque ? 1 : 0;
                wrong += ((*looks[i].opaque)[p] != 0) != opaque ? 1 : 0;
            }
            EXPECT_EQ(wrong, 0u) << "mask entries that disagree with the picture's alpha";
            EXPECT_GT(solid, 0u) << "a picture with nothing solid tests nothing";
            // The game's mask is a list of its own, not the art's.
            EXPECT_NE(looks[i].opaque->data(), (art->variants.*kind.looks)[i].opaque->data());
        }
    }

    // Spoil the art's looks, then release the whole art set: the game's copy stays as it was.
    const VariantLists before = game.variants;
    for (const Kind& kind : obstacle_kinds()) {
        for (SpriteVariant& look : art->variants.*kind.looks) {
            look.width += 5;
            for (std::uint8_t& entry : *look.opaque) {
                entry = entry != 0 ? 0 : 1;
            }
        }
    }
    art.reset();
    EXPECT_EQ(textures.alive(), 0u) << "releasing the art set releases every texture";
    for (const Kind& kind : obstacle_kinds()) {
        const std::vector<SpriteVariant>& now = game.variants.*kind.looks;
        const std::vector<SpriteVariant>& then = before.*kind.looks;
        ASSERT_EQ(now.size(), then.size());
        for (std::size_t i = 0; i < now.size(); ++i) {
            EXPECT_EQ(now[i].width, then[i].width) << kind.files[i];
            EXPECT_EQ(now[i].height, then[i].height) << kind.files[i];
            EXPECT_EQ(now[i].opaque, then[i].opaque) << kind.files[i];
        }
    }
}

// Where to put a building so that crash point `point` of the goose lies over the centre of
// pixel (px, py) of the building's picture.
Obstacle building_under(Vec2 point, std::uint32_t variant, std::size_t px, std::size_t py) {
    Obstacle building;
    building.kind = ObstacleKind::Building;
    building.variant = variant;
    building.x = point.x - static_cast<float>(px) - 0.5f;
    building.y = point.y - static_cast<float>(py) - 0.5f;
    return building;
}

struct Placement {
    Obstacle building;
    std::size_t point = 0;  // which crash point lies over the chosen pixel
};

// Looks, over every building picture, every crash point and every pixel, for a placement
// where that crash point lies over a pixel that is solid (or clear, as asked) and, when clear,
// no other crash point touches the picture's solid pixels either.
std::optional<Placement> find_placement(const Game& game, bool over_solid) {
    const CrashPoints points = crash_points(game);
    for (std::uint32_t v = 0; v < game.variants.buildings.size(); ++v) {
        const SpriteVariant& look = game.variants.buildings[v];
        for (std::size_t k = 0; k < points.size(); ++k) {
            for (std::size_t py = 0; py < look.height; ++py) {
                for (std::size_t px = 0; px < look.width; ++px) {
                    if (((*look.opaque)[py * look.width + px] != 0) != over_solid) {
                        continue;
                    }
                    const Obstacle building = building_under(points[k], v, px, py);
                    bool other_hit = false;
                    for (const Vec2 p : points) {
                        other_hit = other_hit || point_hits(building, look, p);
                    }
                    if (over_solid || !other_hit) {
                        return Placement{building, k};
                    }
                }
            }
        }
    }
    return std::nullopt;
}

TEST_F(ArtEndToEndTest, TheGooseCrashesOnlyWhereTheBuildingPictureIsSolid) {
    art.reset();  // the game flies on its own copy of the looks
    start_flight(game);
    game.goose_y = 300;
    game.goose_vy = 0;  // level, so the crash points sit at their plain offsets

    const std::optional<Placement> clear = find_placement(game, false);
    ASSERT_TRUE(clear) << "no building picture has a clear pixel inside its rectangle";
    const std::optional<Placement> solid = find_placement(game, true);
    ASSERT_TRUE(solid);

    struct Case {
        const char* what;
        Obstacle building;
        bool crashes;
    };
    const Case cases[] = {
        {"a crash point inside the rectangle, over a clear pixel", clear->building, false},
        {"a crash point over a solid pixel", solid->building, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g = game;
        g.obstacles = {c.building};
        test_crash(g, rng);
        EXPECT_EQ(g.crashes, c.crashes ? 1u : 0u);
        EXPECT_FLOAT_EQ(g.stamina, c.crashes ? 80.0f : 100.0f);
        EXPECT_EQ(g.immunity > 0, c.crashes);
    }

    // The clear placement does lie inside the rectangle: without the mask it is a crash.
    Game maskless = game;
    maskless.obstacles = {clear->building};
    maskless.variants.buildings[clear->building.variant].opaque.reset();
    const auto hit = find_crash(maskless);
    ASSERT_TRUE(hit);
}

}  // namespace
}  // namespace tarvolin
