/*
 * Renders a choice order as one line of text. Each card first becomes an "(id, amount, type)"
 * string, because fmt::join needs elements that fmt can format.
 */
#include "events/ruvara/StaticChoiceOrder.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace Orchardy::Scripts::SpecialEvents::Ruvara {

std::string StaticChoiceOrder::ToString() const {
    std::vector<std::string> cardTexts;
    for (const StaticChoiceCard& card : cards) cardTexts.push_back(fmt::format("({}, {}, {})", card.id, card.amount, card.type));
    // Doubled braces are fmt's escape and print as single ones.
    return fmt::format(
        "StaticChoiceOrder {{ configId = {}, timeSec = {}, expireSec = {}, items = [{}], cards = [{}], clientName = {}, overrideName = {} }}",
        configId, timeSec, expireSec, fmt::join(items, ", "), fmt::join(cardTexts, ", "), clientName, overrideName);
}

} // namespace Orchardy::Scripts::SpecialEvents::Ruvara
