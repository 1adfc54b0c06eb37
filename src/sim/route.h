#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tarvolin {

// Every fact the game ties to a place on the journey south lives in this file.

// One stretch of the journey south, named from the mile where it begins. The hint is what the
// banner adds when the goose enters it, empty for most regions.
struct Region {
    float start_mile;
    std::string_view name;
    std::string_view hint;
};

inline constexpr std::array<Region, 7> route{{
    {0, "Hudson Bay, Canada", {}},
    {250, "Ontario", {}},
    {430, "Great Lakes", {}},
    {600, "Chicago", "Dodge the airplanes and buildings!"},
    {800, "Ohio Valley", {}},
    {1100, "Tennessee", {}},
    {1350, "Gulf Coast", "Watch out for the kites!"},
}};

inline constexpr float kRouteMiles = 1500;

// The name of the last region that starts at or before the given mile; the first for anything
// below zero.
std::string_view region_at(float miles);

// The banner's hint for a region name, compared as text; empty for a name without one.
std::string_view region_hint(std::string_view name);

// The scenery theme. The names are also the zone part of the scenery picture names.
enum class Zone : std::uint8_t { North, Farm, City, South, Beach };
inline constexpr int kZoneCount = 5;

struct ZoneStart {
    float mile;
    Zone zone;
};

// Zones are not regions: the second farm stretch and the southern scenery from mile 1080 do not
// follow the route table. Only the drawing reads this; the rules never do.
inline constexpr std::array<ZoneStart, 6> zone_table{{
    {0, Zone::North},
    {430, Zone::Farm},
    {600, Zone::City},
    {800, Zone::Farm},
    {1080, Zone::South},
    {1350, Zone::Beach},
}};

// Miles from `from` up to, but not including, `to`.
struct MileStretch {
    float from;
    float to;
    bool holds(float miles) const { return miles >= from && miles < to; }
};

// The stretches that pace the dangers are set by mile, not by region name. The towers and
// airplanes stop at mile 775, well before Chicago ends at 800, while the insects keep to the
// upper sky over the whole of the city; the kites stop 20 miles short of the journey's end.
inline constexpr MileStretch kCityObstacleMiles{600, 775};
inline constexpr MileStretch kCitySwarmMiles{600, 800};
inline constexpr MileStretch kKiteMiles{1350, 1480};

}  // namespace tarvolin
