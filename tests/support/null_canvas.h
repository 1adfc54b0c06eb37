#pragma once

#include <vector>

#include "recording_canvas.h"

namespace tarvolin::testing {

// A canvas that paints nothing, for tests that look at who calls the drawing, not at the picture.
// It remembers only the clears; a text is one pixel wide per byte.
class NullCanvas : private detail::DoubleParts, public Canvas {
public:
    NullCanvas() : DoubleParts(RecordingPainter::Keep::Clears, 1, 0), Canvas(painter, font) {}
    // The colours of the clears so far.
    std::vector<Colour>& cleared = painter.clears;
};

}  // namespace tarvolin::testing
