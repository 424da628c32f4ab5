#include "tables/dive_tables.h"

#include <algorithm>

namespace divetables {

std::optional<std::size_t> groupIndex(std::string_view group)
{
    // Whole-text comparison: "a", "A " or "" must not pass for a group,
    // since a group field that the user typed into is looked up as it is.
    const auto it = std::find(kGroups.begin(), kGroups.end(), group);
    if (it == kGroups.end())
        return std::nullopt;
    return static_cast<std::size_t>(it - kGroups.begin());
}

} // namespace divetables
