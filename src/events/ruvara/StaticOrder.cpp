/*
 * Renders a chain row as one line of text; doubled braces print as single ones and empty fields
 * leave a blank.
 */
#include "events/ruvara/StaticOrder.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace Orchardy::Scripts::SpecialEvents::Ruvara {

std::string StaticOrder::ToString() const {
    return fmt::format("StaticOrder {{ timeSec = {}, items = [{}], clientName = {}, overrideName = {}, chestConfigId = {} }}",
                       timeSec, fmt::join(items, ", "), clientName, overrideName, chestConfigId);
}

} // namespace Orchardy::Scripts::SpecialEvents::Ruvara
