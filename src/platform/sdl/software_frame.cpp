/*
 * Holds back a frame's background, a colour or a solid picture, until something needs the pixels
 * beneath it. Opaque boxes reported through cover_rows shrink what is left to paint, and settle
 * paints the remaining rows. A fade over an untouched picture goes through fade_in instead, which
 * paints the whole surface from a kept blend. Either way the background then stops pending, while
 * the kept blend survives from frame to frame until forget or release drops it.
 */
#include "platform/sdl/software_frame.h"

#include <algorithm>

#include "platform/sdl/software_veil.h"

namespace tarvolin {

void SoftwareFrame::reset_background() {
    colour_.reset();
    picture_id_ = 0;
    picture_ = nullptr;
    rows_covered_ = 0;
}

void SoftwareFrame::clear(SDL_Color colour) {
    reset_background();
    colour_ = colour;
}

void SoftwareFrame::cover(std::uint32_t id, const ArgbPicture& picture) {
    reset_background();
    picture_id_ = id;
    picture_ = &picture;
}

bool SoftwareFrame::cover_rows(const SDL_Surface* surface, SDL_Rect box) {
    // A box starting below the covered rows would leave a gap: with 40 rows covered, a box from 30
    // to 80 extends them to 80, but one starting at 41 is refused.
    if (!pending() || surface == nullptr || box.x > 0 || box.x + box.w < surface->w ||
        box.y > rows_covered_) {
        return false;
    }
    rows_covered_ = std::max(rows_covered_, box.y + box.h);
    return true;
}

void SoftwareFrame::settle(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!pending()) {
        return;
    }
    if (surface != nullptr && rows_covered_ < surface->h) {
        SDL_RenderFlush(renderer);
        SDL_Rect rows{0, rows_covered_, surface->w, surface->h - rows_covered_};
        if (colour_ && can_blend_veil(surface)) {
            fill_box(surface, rows, *colour_);
        } else if (colour_) {
            // SDL's software renderer clears with the same fill.
            SDL_FillRect(
                surface, &rows,
                SDL_MapRGBA(surface->format, colour_->r, colour_->g, colour_->b, colour_->a));
        } else {
            copy_picture(surface, {rows.x, rows.y}, *picture_, rows);
        }
    }
    reset_background();
}

bool SoftwareFrame::fade_in(SDL_Surface* surface, std::uint32_t over_id, const ArgbPicture& over,
                            Uint8 alpha) {
    if (picture_ == nullptr || rows_covered_ != 0 || !can_blend_veil(surface)) {
        return false;
    }
    const bool fits = fade_.pixels && fade_.pixels->format->format == surface->format->format &&
                      fade_.pixels->w == surface->w && fade_.pixels->h == surface->h;
    if (!fits) {
        fade_.pixels.reset(
            SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, surface->format->format));
        if (!fade_.pixels) {
            return false;
        }
        // The new surface holds no fade yet; under 0 forces the rebuild below, so a pending
        // picture's id must not be 0.
        fade_.under = 0;
    }
    if (fade_.under != picture_id_ || fade_.over != over_id || fade_.alpha != alpha) {
        fade_.under = picture_id_;
        fade_.over = over_id;
        fade_.alpha = alpha;
        const SDL_Rect whole{0, 0, surface->w, surface->h};
        // Each new alpha starts again from the bare picture, since blending onto the last fade
        // would compound the two.
        copy_picture(fade_.pixels.get(), {0, 0}, *picture_, whole);
        blend_solid_picture(fade_.pixels.get(), {0, 0}, over, whole, alpha);
    }
    // Surfaces with an alpha channel blend by default; this makes the blit a plain copy.
    SDL_SetSurfaceBlendMode(fade_.pixels.get(), SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(fade_.pixels.get(), nullptr, surface, nullptr) != 0) {
        // The background stays pending, so settle can still paint it.
        return false;
    }
    reset_background();
    return true;
}

void SoftwareFrame::forget(std::uint32_t id) {
    if (picture_id_ == id) {
        reset_background();
    }
    if (fade_.under == id || fade_.over == id) {
        fade_.pixels.reset();
        fade_.under = 0;
        fade_.over = 0;
    }
}

void SoftwareFrame::release() {
    reset_background();
    fade_.pixels.reset();
    fade_.under = 0;
    fade_.over = 0;
}

}  // namespace tarvolin
