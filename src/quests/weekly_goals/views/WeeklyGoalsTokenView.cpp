/*
 * Shows a token count and serves as the landing target for flying tokens. Setup sets the shown
 * number outright, while AddToShown raises it portion by portion, so during a flight it may trail
 * the service's total. The flight aims at animationAnchor, and PlayOnCollectAnimation gives the
 * landing its effect and punches.
 */
#include "quests/weekly_goals/views/WeeklyGoalsTokenView.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

namespace Orchardy::Scripts::Quests {

namespace tw = platform::tween;

namespace {

// Returns null for an empty path, a missing node or a node without the component, so callers need
// one check.
template <typename T>
T* ComponentBelow(platform::scene::Node& root, const std::string& path) {
    platform::scene::Node* found = path.empty() ? nullptr : root.Find(path);
    return found ? found->GetComponent<T>() : nullptr;
}

} // namespace

WeeklyGoalsTokenView::WeeklyGoalsTokenView(platform::scene::ComponentSettings& s)
    : _amountTextPath(s.GetString("amountText", "")), _iconPath(s.GetString("icon", "")),
      _effectPath(s.GetString("collectEffect", "")), _anchorPath(s.GetString("animationAnchor", "")) {}

void WeeklyGoalsTokenView::Awake() {
    InnerView::Awake();
    _amountText = ComponentBelow<platform::ui::Text>(node(), _amountTextPath);
    _icon = ComponentBelow<platform::ui::Image>(node(), _iconPath);
    _effect = ComponentBelow<platform::particles::ParticleSystem>(node(), _effectPath);
    _anchor = _anchorPath.empty() ? nullptr : node().Find(_anchorPath);
}

// Replaces the shown number rather than adding to it, which also brings the counter back in line
// after portions were added.
void WeeklyGoalsTokenView::Setup(int tokens) {
    InnerView::Setup();
    _shown = tokens;
    Render();
}

// Trusts the caller for the sum: from 10, portions of 3 and 2 show 13 and then 15.
void WeeklyGoalsTokenView::AddToShown(int tokens) {
    _shown += tokens;
    Render();
}

// Falls back from the configured anchor to the icon and then to the view's own node, so a flight
// has a target in any template. The cast is needed because the method is const but hands out a
// mutable node.
platform::scene::Node* WeeklyGoalsTokenView::animationAnchor() const {
    if (_anchor) return _anchor;
    if (_icon) return &_icon->node();
    return const_cast<platform::scene::Node*>(&node());
}

void WeeklyGoalsTokenView::PlayOnCollectAnimation() {
    if (_effect) _effect->Play();
    const platform::Vector3 punch{kPunchScale, kPunchScale, kPunchScale};
    // Owned by the view: a punch running when the window closes ends with it.
    if (_amountText && !_amountPunch.IsActive())
        _amountPunch = tw::DOPunchScale(&_amountText->node(), punch, kPunchDuration, 1, 1).SetOwner(this);
    if (_icon && !_iconPunch.IsActive())
        _iconPunch = tw::DOPunchScale(&_icon->node(), punch, kPunchDuration, 1, 1).SetOwner(this);
}

void WeeklyGoalsTokenView::Render() {
    if (_amountText) _amountText->setText(std::to_string(_shown));
}

} // namespace Orchardy::Scripts::Quests
