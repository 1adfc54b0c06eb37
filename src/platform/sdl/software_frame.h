#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/sdl/software_picture.h"

namespace tarvolin {

// The bottom of a frame on the surface SDL's software renderer paints into, painted late. A
// frame starts with a clear and then covers all of it with its sky: the built-in look with opaque
// bands across the whole width from the top down, the picture look with a solid picture and the
// southern sky faded in over it. So the clear (or the picture) waits until a drawing call needs
// what lies underneath, and then paints only the rows not yet covered; and the last fade of one
// solid picture over another is kept, since its alpha steps only a few hundred times a flight.
class SoftwareFrame {
public:
    // The frame's background becomes a colour.
    void clear(SDL_Color colour);
    // The frame's background becomes the solid picture `id`, which covers the whole surface. The
    // picture must stay alive while it is pending (forget releases it).
    void cover(std::uint32_t id, const ArgbPicture& picture);

    // Whether a background is waiting to be painted.
    bool pending() const { return colour_.has_value() || picture_ != nullptr; }

    // For an opaque box about to be filled over a pending background: true when it covers the
    // whole width from the rows covered so far down, so the background need not be painted yet.
    bool cover_rows(const SDL_Surface* surface, SDL_Rect box);

    // Paints what is pending of the background onto `surface`, after what `renderer` has queued.
    void settle(SDL_Renderer* renderer, SDL_Surface* surface);

    // The solid picture `over` (id `over_id`) faded in at `alpha` over the whole surface, when
    // the pending background is a solid picture that nothing has covered yet: painted from the
    // fade kept for the two, and the background is no longer pending. False, with nothing
    // painted, otherwise.
    bool fade_in(SDL_Surface* surface, std::uint32_t over_id, const ArgbPicture& over, Uint8 alpha);

    // The picture `id` is going away: nothing kept may refer to it.
    void forget(std::uint32_t id);
    // Lets go of everything kept.
    void release();

private:
    std::optional<SDL_Color> colour_;
    std::uint32_t picture_id_ = 0;
    const ArgbPicture* picture_ = nullptr;
    int rows_covered_ = 0;

    struct Fade {
        std::uint32_t under = 0;
        std::uint32_t over = 0;
        Uint8 alpha = 0;
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> pixels{nullptr, SDL_FreeSurface};
    } fade_;

    void reset_background();
};

}  // namespace tarvolin
