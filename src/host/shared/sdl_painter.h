#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "drawing/painter.h"

// Kept free of SDL's headers so tools and tests can include it without SDL's include paths.
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace tarvolin {

// The GPU backend: one SDL renderer, for a GPU behind GL (or WebGL). Boxes and convex rims go as
// triangles, pictures as textures copied with SDL's own scaling and turning, glyphs from one
// texture per atlas. The renderer is borrowed and must outlive the painter.
class SdlPainter : public Painter {
public:
    explicit SdlPainter(SDL_Renderer* renderer);
    ~SdlPainter() override;
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Destroys the glyph textures now (the Canvas lets go of the pictures).
    void release_glyph_textures();

    // Pictures are textures of the renderer, as large as it allows, drawn with SDL's own copy:
    // scaled, turned and flipped, tinted by colour and alpha modulation.
    TextureSize largest_picture() const override;
    expected<void, std::string> add_picture(std::uint32_t id, RgbaImage image,
                                            bool opaque) override;
    void remove_picture(std::uint32_t id) override;
    void draw_picture(const PictureDraw& draw) override;

    // The clear, and shapes as triangles: boxes two each, rims zig-zagged, one geometry call a
    // shape.
    void clear(ColourBytes colour) override;
    void fill_boxes(std::span<const Rect> boxes, ColourBytes colour) override;
    void fill_convex(std::span<const Vec2> rim, ColourBytes colour) override;

    // Text: one texture an atlas, white with the coverage as alpha, copied glyph by glyph.
    void draw_glyphs(const GlyphAtlas& atlas, std::span<const GlyphPlace> glyphs,
                     ColourBytes colour) override;

private:
    // Sends `points_` (a triangle list) in one colour, then empties it.
    void send_triangles(ColourBytes colour);

    SDL_Renderer* renderer_;
    std::unordered_map<std::uint32_t, SDL_Texture*> textures_;
    std::unordered_map<const GlyphAtlas*, SDL_Texture*> glyph_textures_;
    // Reused every draw so a steady frame allocates nothing.
    std::vector<Vec2> points_;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace tarvolin
