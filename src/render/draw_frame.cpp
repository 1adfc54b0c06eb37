#include "render/draw_frame.h"

namespace tarvolin {

void draw_frame(Canvas&, const Game&, const ArtSet*) {}

}  // namespace tarvolin
