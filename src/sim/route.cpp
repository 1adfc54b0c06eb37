/*
 * Looks regions up in the route table, by mile or by name.
 */
#include "sim/route.h"

namespace tarvolin {

std::string_view region_at(float miles) {
    std::string_view name = route.front().name;
    for (const Region& region : route) {
        // Later matches overwrite earlier ones, so the table must stay in ascending order: mile
        // 650 passes three regions and ends on Chicago.
        if (region.start_mile <= miles) {
            name = region.name;
        }
    }
    return name;
}

std::string_view region_hint(std::string_view name) {
    for (const Region& region : route) {
        if (region.name == name) {
            return region.hint;
        }
    }
    return {};
}

}  // namespace tarvolin
