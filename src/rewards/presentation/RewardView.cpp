/*
 * Shows a reward's picture, amount and max-level star on parts found by path. Awake, Setup and the
 * accessors all go through ResolveParts, so whichever comes first does the look-up, and missing
 * parts are skipped.
 */
#include "rewards/presentation/RewardView.h"

#include "platform/render/Sprite.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Orchardy::Scripts::Rewards {

namespace {
platform::scene::Node* FindPart(platform::scene::Node& root, const std::string& path) {
    return path.empty() ? &root : root.Find(path);
}
} // namespace

RewardView::RewardView(platform::scene::ComponentSettings& settings)
    : _rewardSpritePath(settings.GetString("rewardSprite", "")),
      _amountTextPath(settings.GetString("amountText", "")),
      _maxLvlStarPath(settings.GetString("maxLvlStar", "")) {}

void RewardView::Awake() { ResolveParts(); }

// A holder may set the view up before the view's node first woke.
void RewardView::ResolveParts() {
    if (_resolved) return;
    // Set before the search, so it runs once: a part absent now stays null even if its node is
    // added later.
    _resolved = true;
    // An empty path means the own node here, while for the two optional parts below it means there
    // is none.
    if (auto* n = FindPart(node(), _rewardSpritePath)) _rewardSprite = n->GetComponent<platform::ui::Image>();
    if (!_amountTextPath.empty())
        if (auto* n = node().Find(_amountTextPath)) _amountText = n->GetComponent<platform::ui::Text>();
    if (!_maxLvlStarPath.empty())
        if (auto* n = node().Find(_maxLvlStarPath)) _maxLvlStar = n->GetComponent<platform::ui::Image>();
}

// Every part is written each time, so a view used again keeps nothing of its last reward; a
// missing text empties the label.
void RewardView::Setup(const RewardViewData& data) {
    InnerView::Setup(data);
    ResolveParts();
    if (_rewardSprite) {
        _rewardSprite->setSprite(data.sprite.get());
        _rewardSprite->node().setLocalScale({data.scaleToExtend.x, data.scaleToExtend.y, 0.f});
    }
    if (_amountText) _amountText->setText(data.text.value_or(""));
    if (_maxLvlStar) _maxLvlStar->node().SetActive(data.hasMaxLvlStar);
}

platform::ui::Image* RewardView::rewardSprite() { ResolveParts(); return _rewardSprite; }
platform::ui::Text* RewardView::amountText() { ResolveParts(); return _amountText; }
platform::ui::Image* RewardView::maxLvlStar() { ResolveParts(); return _maxLvlStar; }

} // namespace Orchardy::Scripts::Rewards
