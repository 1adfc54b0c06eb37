#pragma once

#include <span>

namespace tarvolin {

// Every size of text the drawing writes in, on any screen. The font makes a size's glyphs on its
// first use, some milliseconds of work, more on a busy machine: the shell has them all made while
// the title waits for its click, so that the first frame of a flight, the first catch, warning,
// pause or landing is not the frame that waits for them.
std::span<const int> text_sizes();

}  // namespace tarvolin
