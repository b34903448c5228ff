/*
 * Decides whether the skip-cooldown pointer is due, then places and replays it. TryShow reads the
 * selected item from the field state and goes on to Show only for a generator whose cooldown is
 * running. Show may be called repeatedly: the pointer is left alone while it is still right, but
 * the punch starts anew each time.
 */
#include "orders/hints/views/SkipCooldownHint.h"

#include "core/time/TimerV2.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/GeneratorFieldItem.h"
#include "merge_field/model/IReadOnlyMergeFieldState.h"
#include "orders/hints/views/ClickHintEffect.h"
#include "orders/info/InfoBoxView.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace Orchardy::Scripts::Orders {

bool SkipCooldownHint::TryShow() {
    if (!_fieldState) return false;
    const auto& selected = _fieldState->selectedItemRx().Value();
    if (!selected || selected->descriptor().type != MergeField::EItemType::Generator) return false;
    // The type tag alone doesn't give access to the cooldown; the cast does, and a null result
    // ends the attempt.
    const auto* generator = dynamic_cast<const MergeField::GeneratorFieldItem*>(selected.get());
    if (!generator || !generator->cooldown().isRunningRx().Value()) return false;
    Show();
    return true;
}

void SkipCooldownHint::Show() {
    platform::scene::Node* target = _infoBoxView ? _infoBoxView->skipCooldownTransform() : nullptr;
    auto* rect = target ? target->GetComponent<platform::ui::RectTransform>() : nullptr;
    if (!rect) return;
    const platform::Vector2 at = PlacementOver(*rect);
    if (_clickHintVfx) {
        const platform::Vector2 shown = _clickHintVfx->screenPoint();
        const bool inPlace = std::abs(shown.x - at.x) <= 0.001f && std::abs(shown.y - at.y) <= 0.001f;
        // The pointer restarts only if it has stopped, is inactive or has moved by more than 0.001
        // on either axis, so a shift of 0.5 in x replays it and an unchanged spot does not.
        if (!(_clickHintVfx->isPlaying() && _clickHintVfx->node().activeSelf() && inPlace)) _clickHintVfx->PlayAt(at);
    }
    // Ending the running punch first keeps two tweens from driving the same scale at once.
    if (_punch.IsActive()) _punch.Kill(true);
    _punch = platform::tween::DOPunchScale(target, {0.1f, 0.1f, 0.1f}, 0.2f, 1, 1).SetLink(&node());
    ++_punchCount;
}

void SkipCooldownHint::Hide() {
    platform::Log::Info("SkipCooldownHint Hide");
    if (_clickHintVfx) _clickHintVfx->Stop();
}

} // namespace Orchardy::Scripts::Orders
