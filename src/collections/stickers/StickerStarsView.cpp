/*
 * Drives the two small overlays of a sticker, its row of stars and its copy counter. Awake turns
 * the template's paths into node refs, Setup puts the overlay into its hidden starting state for a
 * given number, and the TurnOn methods reveal it, at once or with a tween. Setup therefore has to
 * come before the reveal, since a later Setup hides everything again. Nodes that were not found
 * are skipped throughout.
 */
#include "collections/stickers/StickerStarsView.h"

#include "ui/windows/WindowPresentation.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <string>

namespace Orchardy::Scripts::Collections {

namespace {

platform::ui::CanvasGroup* GroupAt(platform::scene::Node& node, const std::string& path) {
    platform::scene::Node* target = path.empty() ? &node : node.Find(path);
    return target ? target->GetComponent<platform::ui::CanvasGroup>() : nullptr;
}

void FadeIn(platform::ui::CanvasGroup* group, bool isImmediate, platform::scene::Object* owner) {
    if (!group) return;
    if (isImmediate) {
        group->alpha = 1;
        return;
    }
    // OutBack runs a little past the target and comes back, so the value can exceed 1 for a moment
    // before it settles.
    platform::tween::DOFade(group, 1.0f, 0.3f).SetEase(platform::tween::Ease::OutBack).SetOwner(owner);
}

} // namespace

StickerStarsView::StickerStarsView(platform::scene::ComponentSettings& settings)
    : _emptyPaths(Core::WindowPresentation::ReadPaths(settings, "emptyStars")),
      _fullPaths(Core::WindowPresentation::ReadPaths(settings, "fullStars")),
      _canvasGroupPath(settings.GetString("canvasGroup", "")) {}

void StickerStarsView::Awake() {
    InnerView::Awake();
    // A path that finds nothing still takes a slot, which keeps full star i paired with empty star
    // i.
    for (const std::string& path : _emptyPaths) _emptyStarsRt.emplace_back(node().Find(path));
    for (const std::string& path : _fullPaths) _fullStarsRt.emplace_back(node().Find(path));
    _canvasGroup = GroupAt(node(), _canvasGroupPath);
}

void StickerStarsView::Setup(const int& stars) {
    InnerView::Setup(stars);
    for (size_t i = 0; i < _emptyStarsRt.size(); ++i) {
        // With five empty stars and a rating of 3, indices 0 to 2 are shown and 3 and 4 are
        // hidden; a rating above five shows all five.
        if (platform::scene::Node* empty = _emptyStarsRt[i].get()) empty->SetActive(static_cast<int>(i) < stars);
        if (i < _fullStarsRt.size())
            if (platform::scene::Node* full = _fullStarsRt[i].get()) full->setLocalScale({0, 0, 1});
    }
    if (auto* group = _canvasGroup.get()) group->alpha = 0;
}

void StickerStarsView::TurnOnStars(bool isImmediate) {
    // Every full star that was found grows, whatever the rating: the rating is applied in Setup,
    // through the active flag of the empty stars.
    for (const auto& ref : _fullStarsRt) {
        platform::scene::Node* full = ref.get();
        if (!full) continue;
        if (isImmediate)
            full->setLocalScale({1, 1, 1});
        else
            platform::tween::DOScale(full, 1.0f, 0.15f).SetEase(platform::tween::Ease::OutBack).SetOwner(this);
    }
}

void StickerStarsView::TurnOnAlpha(bool isImmediate) { FadeIn(_canvasGroup.get(), isImmediate, this); }

std::vector<platform::scene::Node*> StickerStarsView::GetFullStars() const {
    std::vector<platform::scene::Node*> stars;
    for (const auto& ref : _fullStarsRt)
        if (platform::scene::Node* full = ref.get()) stars.push_back(full);
    return stars;
}

StickerCounterView::StickerCounterView(platform::scene::ComponentSettings& settings)
    : _holderPath(settings.GetString("holder", "")),
      _valuePath(settings.GetString("value", "")),
      _canvasGroupPath(settings.GetString("canvasGroup", "")) {}

void StickerCounterView::Awake() {
    InnerView::Awake();
    _holderRt = _holderPath.empty() ? &node() : node().Find(_holderPath);
    _value = platform::scene::FindComponentAt<platform::ui::Text>(node(), _valuePath);
    _canvasGroup = GroupAt(node(), _canvasGroupPath);
}

void StickerCounterView::Setup(const int& count) {
    InnerView::Setup(count);
    // Counts of 0 and 1 hide the holder and 2 is the first one shown; the text is written either
    // way.
    if (platform::scene::Node* holder = _holderRt.get()) holder->SetActive(count > 1);
    if (auto* value = _value.get()) value->setText(std::to_string(count));
    if (auto* group = _canvasGroup.get()) group->alpha = 0;
}

void StickerCounterView::TurnOnAlpha(bool isImmediate) { FadeIn(_canvasGroup.get(), isImmediate, this); }

} // namespace Orchardy::Scripts::Collections
