/*
 * The comparing tests paint a vertex list twice on surfaces holding the same pattern, once through
 * SDL_RenderGeometry and once through fill_triangles_like_sdl. The lists come from the shape
 * helpers or from a generator with a fixed seed, so a failing list comes back on the next run.
 * Each painter makes its own renderer for the surface it is given and flushes it before the bytes
 * are read. The last test turns the question round: given a list, a renderer state or a layout it
 * cannot match, the fill must return false.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/shape_mesh.h"
#include "platform/sdl/software_triangles.h"
#include "same_bytes_as_sdl.h"

// Triangles the game paints itself on SDL's software renderer must give exactly SDL's bytes for
// the same list, whatever the shape, the winding, the colour and the blend mode.

namespace tarvolin {
namespace {

using testing::expect_sdls_bytes;
using testing::kSide;
using testing::SurfacePtr;

// One colour goes on every vertex, since the fill refuses a list of mixed colours. The texture
// coordinates stay zero because nothing here draws with a texture.
std::vector<SDL_Vertex> vertices_of(const std::vector<Vec2>& points, SDL_Color colour) {
    std::vector<SDL_Vertex> vertices;
    for (const Vec2 p : points) {
        vertices.push_back({{p.x, p.y}, colour, {0, 0}});
    }
    return vertices;
}

// Destroying the renderer leaves the surface to its owner, so a SurfacePtr must outlive the
// RendererPtr drawing on it; declaring the surface first gives that order.
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;

RendererPtr renderer_for(SDL_Surface* surface, SDL_BlendMode mode) {
    RendererPtr renderer(SDL_CreateSoftwareRenderer(surface));
    // A failure is only recorded here, because a gtest ASSERT cannot return from a function with a
    // result. Callers have to check for null themselves.
    EXPECT_NE(renderer, nullptr) << SDL_GetError();
    if (renderer) {
        SDL_SetRenderDrawBlendMode(renderer.get(), mode);
    }
    return renderer;
}

void sdl_geometry(SDL_Surface* surface, const std::vector<SDL_Vertex>& vertices,
                  SDL_BlendMode mode) {
    RendererPtr renderer = renderer_for(surface, mode);
    ASSERT_TRUE(renderer);
    SDL_RenderGeometry(renderer.get(), nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       nullptr, 0);
    // SDL may queue drawing; the flush puts it into the surface before the comparison reads it.
    SDL_RenderFlush(renderer.get());
}

void game_geometry(SDL_Surface* surface, const std::vector<SDL_Vertex>& vertices,
                   SDL_BlendMode mode) {
    RendererPtr renderer = renderer_for(surface, mode);
    ASSERT_TRUE(renderer);
    // A refusal has to fail here, or it would show only as rows left in the starting pattern. The
    // ASSERT leaves this function alone, so the comparison still runs after it.
    ASSERT_TRUE(fill_triangles_like_sdl(renderer.get(), surface, vertices.data(),
                                        static_cast<int>(vertices.size())));
    SDL_RenderFlush(renderer.get());
    // Drawing after this one must not find the renderer's state changed.
    SDL_BlendMode after = SDL_BLENDMODE_INVALID;
    // The starting value is invalid, so a query that fails cannot pass for an unchanged mode.
    SDL_GetRenderDrawBlendMode(renderer.get(), &after);
    EXPECT_EQ(after, mode);
}

void expect_same_as_sdl(const std::string& name, const std::vector<SDL_Vertex>& vertices,
                        SDL_BlendMode mode) {
    expect_sdls_bytes(
        name.c_str(), [&](SDL_Surface* s) { sdl_geometry(s, vertices, mode); },
        [&](SDL_Surface* s) { game_geometry(s, vertices, mode); });
}

TEST(SoftwareTriangles, ShapesAsTheCanvasCutsThemGiveSdlsOwnBytes) {
    struct Shape {
        const char* name;
        std::vector<Vec2> points;
    };
    std::vector<Shape> shapes(8);
    shapes[0].name = "circle off the pixel grid";
    append_ellipse(shapes[0].points, {31.3f, 30.8f}, 17.6f, 17.6f, 0);
    shapes[1].name = "turned ellipse over the top left corner";
    // The ellipse reaches past x = 0 and y = 0, and below zero rounding down and rounding towards
    // zero differ: -0.5 becomes -1 or 0.
    append_ellipse(shapes[1].points, {4.5f, 6.2f}, 21, 9.5f, 0.7f);
    shapes[2].name = "thick diagonal line";
    append_line(shapes[2].points, {-3.2f, 60.1f}, {58.7f, 2.4f}, 5.5f);
    shapes[3].name = "level line, a rectangle to SDL";
    append_line(shapes[3].points, {6, 20.5f}, {50, 20.5f}, 3);
    shapes[4].name = "clockwise triangle";
    append_triangle(shapes[4].points, {10.2f, 3.7f}, {60.9f, 40.1f}, {2.5f, 55.5f});
    shapes[5].name = "anticlockwise triangle past the right and bottom edges";
    append_triangle(shapes[5].points, {30, 10}, {20.5f, 70.25f}, {80.75f, 50});
    shapes[6].name = "outline, rectangles to SDL";
    append_outline(shapes[6].points, {8.5f, 9.5f, 40, 30}, 2.5f);
    shapes[7].name = "tiny ellipse, a pixel or two";
    append_ellipse(shapes[7].points, {40.6f, 12.4f}, 1.2f, 0.8f, 0.3f);

    struct Paint {
        SDL_Color colour;
        SDL_BlendMode mode;
    };
    // Opaque shapes go unblended from the canvas; blended opaque ones still happen within a
    // list, once SDL has met a rectangle in it.
    const Paint paints[] = {
        {{255, 214, 102, 97}, SDL_BLENDMODE_BLEND}, {{12, 200, 77, 1}, SDL_BLENDMODE_BLEND},
        {{250, 3, 128, 254}, SDL_BLENDMODE_BLEND},  {{90, 60, 30, 255}, SDL_BLENDMODE_NONE},
        {{90, 60, 30, 255}, SDL_BLENDMODE_BLEND},
    };
    for (const Shape& shape : shapes) {
        for (const Paint& paint : paints) {
            // Two paints share alpha 255, so the blend mode has to be in the name to tell their
            // failures apart.
            expect_same_as_sdl(std::string(shape.name) + ", alpha " +
                                   std::to_string(paint.colour.a) +
                                   (paint.mode == SDL_BLENDMODE_NONE ? ", unblended" : ""),
                               vertices_of(shape.points, paint.colour), paint.mode);
        }
    }
}

// Lists no shape of the game makes: shared corners that may or may not make rectangles, flat
// and repeated corners, corners on pixel centres and edges, and both windings.
TEST(SoftwareTriangles, ArbitraryTriangleListsGiveSdlsOwnBytes) {
    std::uint32_t state = 2024;
    const auto next = [&state](std::uint32_t below) {
        state = state * 1664525u + 1013904223u;
        // The low bits of this generator repeat soonest, the lowest merely alternating, so they
        // are dropped before the remainder. The result lies in 0 to below - 1, and below must not
        // be zero.
        return (state >> 8) % below;
    };
    // Half and whole pixels often, so edges pass through pixel centres and corners coincide.
    const auto coordinate = [&] {
        const float steps[] = {0.0f, 0.5f, 0.25f, 0.75f, 0.1f};
        // Runs from -18 to 81.75 against a surface 64 pixels a side, so corners can fall outside
        // past all four edges.
        return static_cast<float>(next(100)) - 18.0f + steps[next(5)];
    };
    const Uint8 alphas[] = {0, 1, 77, 128, 254, 255};
    for (int list = 0; list < 60; ++list) {
        const SDL_Color colour{static_cast<Uint8>(next(256)), static_cast<Uint8>(next(256)),
                               static_cast<Uint8>(next(256)), alphas[next(6)]};
        const SDL_BlendMode mode = next(3) == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        std::vector<SDL_Vertex> vertices;
        const int triangles = 1 + static_cast<int>(next(6));
        for (int t = 0; t < triangles; ++t) {
            for (int corner = 0; corner < 3; ++corner) {
                // Now and then a corner of the triangle before, or a rectangle's fourth corner.
                const std::uint32_t kind = next(6);
                if (t > 0 && kind == 0) {
                    // The size here is 3t + corner, so the index starts at the previous triangle's
                    // first corner. For t = 2 and corner 1 the size is 7, and 7 - 1 - 3 = 3 gives
                    // vertices 3 to 5. Without t > 0 it would run below zero.
                    vertices.push_back(vertices[vertices.size() - corner - 3 + next(3)]);
                } else if (t > 0 && kind == 1 && corner == 2) {
                    // At the third corner the last two vertices are this triangle's own. From (2,
                    // 3) and (10, 8) comes (2, 8), a right angle with level and upright sides,
                    // which can be half of a rectangle.
                    const SDL_FPoint a = vertices[vertices.size() - 2].position;
                    const SDL_FPoint b = vertices[vertices.size() - 1].position;
                    vertices.push_back({{a.x, b.y}, colour, {0, 0}});
                } else {
                    vertices.push_back({{coordinate(), coordinate()}, colour, {0, 0}});
                }
            }
        }
        // Rectangles written out as SDL pairs them: a, b, c then a, c, d.
        if (list % 4 == 0) {
            const float x0 = coordinate();
            const float y0 = coordinate();
            const float x1 = x0 + static_cast<float>(next(30));
            const float y1 = y0 + static_cast<float>(next(30));
            for (const SDL_FPoint p :
                 {SDL_FPoint{x0, y0}, SDL_FPoint{x1, y0}, SDL_FPoint{x1, y1}, SDL_FPoint{x0, y0},
                  SDL_FPoint{x1, y1}, SDL_FPoint{x0, y1}}) {
                vertices.push_back({p, colour, {0, 0}});
            }
        }
        expect_same_as_sdl("list " + std::to_string(list), vertices, mode);
    }
}

TEST(SoftwareTriangles, LeavesToSdlWhatItCannotPaintExactly) {
    const SDL_Color c{200, 100, 50, 128};
    const std::vector<SDL_Vertex> plain{{{2, 2}, c, {}}, {{40, 5}, c, {}}, {{20, 50}, c, {}}};
    std::vector<SDL_Vertex> two_colours = plain;
    two_colours[1].color.g = 101;
    std::vector<SDL_Vertex> far_away = plain;
    far_away[2].position.x = 5000;
    std::vector<SDL_Vertex> not_a_number = plain;
    // Ordered comparisons with NaN are all false, so a check that only looks for values past a
    // limit would let it through.
    not_a_number[0].position.y = std::numeric_limits<float>::quiet_NaN();

    // The vertices are held by reference, so the lists above must outlive the cases. The set-up is
    // a plain function pointer, which only lambdas without captures convert to.
    struct Case {
        const char* name;
        const std::vector<SDL_Vertex>& vertices;
        int count;
        void (*set_up)(SDL_Renderer*);
    };
    const auto nothing = [](SDL_Renderer*) {};
    const Case cases[] = {
        {"two colours", two_colours, 3, nothing},
        {"a corner far away", far_away, 3, nothing},
        {"a corner not a number", not_a_number, 3, nothing},
        {"not whole triangles", plain, 2, nothing},
        {"scaled", plain, 3, [](SDL_Renderer* r) { SDL_RenderSetScale(r, 2, 2); }},
        {"clipped", plain, 3,
         [](SDL_Renderer* r) {
             const SDL_Rect clip{0, 0, 10, 10};
             SDL_RenderSetClipRect(r, &clip);
         }},
        {"offset view", plain, 3,
         [](SDL_Renderer* r) {
             const SDL_Rect view{5, 5, 40, 40};
             SDL_RenderSetViewport(r, &view);
         }},
        {"added", plain, 3,
         [](SDL_Renderer* r) { SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_ADD); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurfacePtr untouched = testing::patterned(SDL_PIXELFORMAT_RGB888);
        SurfacePtr surface = testing::patterned(SDL_PIXELFORMAT_RGB888);
        RendererPtr renderer = renderer_for(surface.get(), SDL_BLENDMODE_BLEND);
        ASSERT_TRUE(renderer);
        c.set_up(renderer.get());
        EXPECT_FALSE(
            fill_triangles_like_sdl(renderer.get(), surface.get(), c.vertices.data(), c.count));
        // Anything a refused call had queued would reach the surface here and show in the
        // comparison.
        SDL_RenderFlush(renderer.get());
        EXPECT_EQ(testing::rows_differing(untouched.get(), surface.get()), 0);
    }
    // Nor a layout it does not know.
    SurfacePtr other(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ABGR8888));
    RendererPtr renderer = renderer_for(other.get(), SDL_BLENDMODE_BLEND);
    ASSERT_TRUE(renderer);
    EXPECT_FALSE(fill_triangles_like_sdl(renderer.get(), other.get(), plain.data(), 3));
}

}  // namespace
}  // namespace tarvolin
