#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/canvas.h"
#include "platform/texture.h"

// Kept free of SDL's headers so tools and tests can include it without SDL's include paths.
struct SDL_Renderer;

namespace tarvolin {

// Canvas and texture store on one SDL renderer, for a GPU behind GL (or WebGL). Every shape is
// cut into triangles and blended by its alpha; text comes from per-size glyph atlases. The
// renderer is borrowed and must outlive this object.
class SdlCanvas : public Canvas, public TextureStore {
public:
    explicit SdlCanvas(SDL_Renderer* renderer);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    void clear(Colour colour) override;
    void fill_rect(Rect rect, Colour colour) override;
    void outline_rect(Rect rect, float thickness, Colour colour) override;
    void fill_circle(Vec2 centre, float radius, Colour colour) override;
    void fill_ellipse(Vec2 centre, float radius_x, float radius_y, float rotation_degrees,
                      Colour colour) override;
    void fill_triangle(Vec2 a, Vec2 b, Vec2 c, Colour colour) override;
    void draw_line(Vec2 from, Vec2 to, float thickness, Colour colour) override;

    void draw_texture(const Texture& texture, Vec2 top_left, Colour tint) override;
    void draw_texture_ex(const Texture& texture, const TextureDraw& how) override;
    TextureSize texture_size(const Texture& texture) const override;

    void draw_text(std::string_view text, Vec2 baseline_left, int size, Colour colour) override;
    float text_width(std::string_view text, int size) override;

    expected<Texture, std::string> make_texture(RgbaImage image) override;
    TextureSize texture_size(std::uint32_t id) const override;

    // How many textures made here are still alive (for tests and leak checks).
    std::size_t live_textures() const;

    // Destroys every texture and glyph atlas now. An owner that destroys the renderer calls this
    // first; handles still held afterwards release nothing.
    void release_all_textures();

protected:
    void release_texture(std::uint32_t id) override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace tarvolin
