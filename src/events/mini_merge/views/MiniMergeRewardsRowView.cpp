/*
 * Fills one row of the rewards window from the data it is given, and fetches its child parts on
 * the first Setup, so a later Setup on the same row just rewrites the contents.
 */
#include "events/mini_merge/views/MiniMergeRewardsRowView.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

MiniMergeRewardsRowView::MiniMergeRewardsRowView(platform::scene::ComponentSettings& settings)
    : _levelTextPath(settings.GetString("levelText", "")),
      _rewardsTextPath(settings.GetString("rewardsText", "")),
      _groupPath(settings.GetString("group", "")),
      _doneMarkPath(settings.GetString("doneMark", "")) {}

std::string MiniMergeRewardsRowView::FormatRewards(const Orchardy::Scripts::MiniMerge::MiniMergeLevelConfig& level) {
    std::string text;
    for (const auto& reward : level.rewards) {
        // The gap goes in front of each reward but the first: coins 5 and gems 1 give "coins x5
        // gems x1", and a level without rewards gives an empty text.
        if (!text.empty()) text += "   ";
        text += reward.id + " x" + std::to_string(reward.count);
    }
    return text;
}

void MiniMergeRewardsRowView::Setup(const Data& data) {
    if (!_levelText) _levelText = platform::scene::FindComponentAt<platform::ui::Text>(node(), _levelTextPath);
    if (!_rewardsText) _rewardsText = platform::scene::FindComponentAt<platform::ui::Text>(node(), _rewardsTextPath);
    // No path: the row's own group.
    if (!_group)
        _group = _groupPath.empty() ? node().GetComponent<platform::ui::CanvasGroup>()
                                    : platform::scene::FindComponentAt<platform::ui::CanvasGroup>(node(), _groupPath);
    // The mark is optional: with no path set there is no lookup and done rows differ from the
    // current one in nothing.
    if (!_doneMark && !_doneMarkPath.empty()) _doneMark = node().Find(_doneMarkPath);
    if (_levelText) _levelText->setText(std::to_string(data.levelNumber));
    if (_rewardsText) _rewardsText->setText(FormatRewards(data.level));
    if (_doneMark) _doneMark->SetActive(data.isDone);
    // Done and current rows are opaque, rows ahead get 0.5.
    if (_group) _group->alpha = data.isDone || data.isCurrent ? 1.0f : 0.5f;
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
