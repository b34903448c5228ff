/*
 * Splits a text at its item markers in one walker and uses it twice, to build the text with
 * localized names and to collect the ids, so both agree on what counts as a marker.
 */
#include "story/tutorial/window/TutorialTexts.h"

#include "data/localization/LocalizationUtils.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"

namespace Orchardy::Scripts::Story {

namespace {

constexpr std::string_view kOpen = "{item:";

// Calls `onText` for the plain runs and `onId` for each named id, in order.
template <class OnText, class OnId>
void Walk(std::string_view text, OnText onText, OnId onId) {
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find(kOpen, at);
        const size_t close = open == std::string_view::npos ? open : text.find('}', open + kOpen.size());
        if (open == std::string_view::npos || close == std::string_view::npos) {
            // An opening without a closing brace is passed on as plain text, together with
            // everything after it.
            onText(text.substr(at));
            return;
        }
        onText(text.substr(at, open - at));
        // For "Tap {item:A1} now", open is 4, close is 12 and the opening is 6 long, so the id is
        // the 2 characters from 10.
        onId(std::string(text.substr(open + kOpen.size(), close - open - kOpen.size())));
        at = close + 1;
    }
}

} // namespace

std::string TutorialTexts::NameItems(std::string_view text, const MergeField::MergeFieldConfig* items) {
    std::string out;
    out.reserve(text.size());
    Walk(
        text, [&](std::string_view plain) { out.append(plain); },
        [&](const std::string& id) {
            const MergeField::ItemConfig* item = items ? items->TryGetItemConfig(id) : nullptr;
            out += item ? Core::LocalizationUtils::GetLocalizedStringOr(item->descriptor.localizationKey, id) : id;
        });
    return out;
}

// A repeated id is listed once per mention.
std::vector<std::string> TutorialTexts::NamedItemIds(std::string_view text) {
    std::vector<std::string> ids;
    Walk(text, [](std::string_view) {}, [&](const std::string& id) { ids.push_back(id); });
    return ids;
}

} // namespace Orchardy::Scripts::Story
