#pragma once

namespace tarvolin {

// A canvas's backing store in device pixels.
struct BackingSize {
    int width = 0;
    int height = 0;
    bool operator==(const BackingSize&) const = default;
};

// The backing store the page asks for: the picture's size on the page times the device's pixel
// ratio, which the page works out again whenever either changes (a resize, fullscreen, zoom, a
// screen of another density).
BackingSize wanted_backing_store();

// What the CPU paints of that: the whole of it up to kCpuMostScale device pixels to one of the
// game's, and past that the largest store of the same shape at kCpuMostScale, which the browser
// stretches to the picture's size on the page.
BackingSize cpu_backing_store(BackingSize wanted);

// Measured with bench/web/frame_rate.py --ratios (docs/web.md): the most the pixman canvas paints
// a frame at and still keeps the display's rate. Past one device pixel to a game pixel every
// picture is sampled bilinearly instead of copied: at 2048x1280 the page's CPU took 78 ms a frame
// against 6.8 ms at 1024x640.
inline constexpr float kCpuMostScale = 1.0f;

// Gives the page's canvas a backing store of this size; the 2D canvas's own, as SDL sets the
// WebGL canvas's.
void set_page_backing_store(BackingSize size);

}  // namespace tarvolin
