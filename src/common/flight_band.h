#pragma once

namespace tarvolin {

// The band the goose may fly in, in window pixels. The rules keep the goose inside it; a pad aims
// within it, so that a stick pushed past an edge does not wind the aim beyond where the goose can
// follow.
inline constexpr float kGooseTop = 70;
inline constexpr float kGooseBottom = 515;

}  // namespace tarvolin
