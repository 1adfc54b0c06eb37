#pragma once

#include <array>
#include <string_view>

namespace tarvolin {

// One stretch of the journey south, named from the mile where it begins.
struct Region {
    float start_mile;
    std::string_view name;
};

inline constexpr std::array<Region, 7> route{{
    {0, "Hudson Bay, Canada"},
    {250, "Ontario"},
    {430, "Great Lakes"},
    {600, "Chicago"},
    {800, "Ohio Valley"},
    {1100, "Tennessee"},
    {1350, "Gulf Coast"},
}};

inline constexpr float kRouteMiles = 1500;

// The name of the last region that starts at or before the given mile; the first for anything
// below zero.
std::string_view region_at(float miles);

}  // namespace tarvolin
