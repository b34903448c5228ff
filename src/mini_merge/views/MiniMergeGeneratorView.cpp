/*
 * Switches a generator's picture between two looks, ready and cooling down. Awake resolves the
 * optional nodes from the template paths and has to run before Init, which binds an item, paints
 * its present state and then listens for the timer's start and end. A start leads to
 * HandleCooldown, which ties the dial to the time left; an end drops that tie and brings the ready
 * look back. SwitchCooldown is the one place that toggles the nodes, and a part that was not found
 * is skipped.
 */
#include "mini_merge/views/MiniMergeGeneratorView.h"

#include "mini_merge/model/MiniMergeGeneratorItem.h"

#include "core/time/ITimer.h"
#include "merge_screen/views/RadialFillRenderer.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"

#include <algorithm>

namespace Orchardy::Scripts::MiniMerge {

namespace {

// The icon grows to 1.15 times its authored scale in 0.6 seconds and shrinks back in another 0.6,
// so a full beat lasts 1.2 seconds.
constexpr float kEnergyPulseScale = 1.15f;
constexpr float kEnergyPulseSeconds = 0.6f;

// The cast comes before the division to keep fractions: a gap of one and a half times
// kTicksPerSecond gives 1.5. An end before the start gives a negative span, which CooldownFill
// treats like no span.
double SecondsBetween(Core::DateTime start, Core::DateTime end) {
    return static_cast<double>(end.ticks - start.ticks) / Core::DateTime::kTicksPerSecond;
}

} // namespace

MiniMergeGeneratorView::MiniMergeGeneratorView(platform::scene::ComponentSettings& settings)
    : MiniMergeItemView(settings), _readyVfxPath(settings.GetString("readyVfx", "")),
      _cooldownObjectPath(settings.GetString("cooldownObject", "")), _cooldownImagePath(settings.GetString("cooldownImage", "")),
      _energyIconPath(settings.GetString("energyIcon", "")) {}

MiniMergeGeneratorView::~MiniMergeGeneratorView() = default;

float MiniMergeGeneratorView::CooldownFill(double leftSeconds, double tuningSeconds, double spanSeconds) {
    const double whole = tuningSeconds > 0 ? tuningSeconds : spanSeconds;
    if (whole <= 0) return 1;
    // With 15 seconds left of a tuned 60 the dial shows 1 - 0.25 = 0.75; with no tuned time and a
    // span of 30 it shows 0.5. If 90 seconds are left of 60, the raw -0.5 is clamped to 0.
    return static_cast<float>(std::clamp(1.0 - leftSeconds / whole, 0.0, 1.0));
}

void MiniMergeGeneratorView::Awake() {
    MiniMergeItemView::Awake();
    // An empty path means the template leaves the part out, so it gives null silently. A path that
    // is set but finds nothing gives null as well, with an error in the log.
    auto find = [this](const std::string& path, const char* what) -> platform::scene::Node* {
        if (path.empty()) return nullptr;
        platform::scene::Node* found = node().Find(path);
        if (!found) platform::Log::Error("[MiniMergeGeneratorView] {}: no {} at \"{}\"", node().path(), what, path);
        return found;
    };
    _readyVfx = find(_readyVfxPath, "ready effect");
    _cooldownObject = find(_cooldownObjectPath, "cooldown object");
    if (auto* image = find(_cooldownImagePath, "cooldown dial")) _cooldownImage = image->GetComponent<MergeScreen::RadialFillRenderer>();
    // The authored scale is recorded before any pulse can change it; SwitchCooldown resets the
    // icon to this value.
    if ((_energyIcon = find(_energyIconPath, "energy icon"))) _energyIconScale = _energyIcon->localScale();
}

void MiniMergeGeneratorView::OnDestroy() {
    // The subscriptions capture this, so they must end with the view or a later timer event would
    // call into a destroyed object.
    _cooldownFill.Dispose();
    _itemSubscriptions.Dispose();
    _energyIconAnimation.Kill();
}

MiniMergeGeneratorItem* MiniMergeGeneratorView::generator() const { return dynamic_cast<MiniMergeGeneratorItem*>(data().get()); }

void MiniMergeGeneratorView::Init(std::shared_ptr<MiniMergeFieldItem> item, const platform::render::Sprite* sprite) {
    MiniMergeItemView::Init(std::move(item), sprite);
    // A view can be given another item. Without dropping the old subscriptions and countdown
    // first, the previous item's timer would go on driving this view.
    _itemSubscriptions.Clear();
    _cooldownFill.Set(rx::Disposable::Empty());
    MiniMergeGeneratorItem* generatorItem = generator();
    if (!generatorItem) {
        platform::Log::Error("[MiniMergeGeneratorView] {}: the item is not a generator", node().path());
        return;
    }
    SwitchCooldown(generatorItem->cooldown().isRunningRx().Value());
    // Also starts the dial when the cooldown is already under way, without waiting for a start
    // event.
    ForceUpdate(*generatorItem);
    // The captured raw pointer relies on the item staying alive through the shared pointer in
    // data().
    generatorItem->cooldown().onTimerStartRx().Subscribe([this, generatorItem](const rx::Unit&) { HandleCooldown(*generatorItem); })
        .AddTo(_itemSubscriptions);
    generatorItem->cooldown().onTimerEndRx().Subscribe([this](const rx::Unit&) {
        _cooldownFill.Set(rx::Disposable::Empty());
        SwitchCooldown(false);
    }).AddTo(_itemSubscriptions);
}

void MiniMergeGeneratorView::SwitchCooldown(bool isOn) {
    const MiniMergeGeneratorItem* item = generator();
    if (_cooldownObject) _cooldownObject->SetActive(isOn);
    // The icon needs both a finished cooldown and a charge that costs energy; at a cost of 0 it
    // stays hidden.
    if (_energyIcon) _energyIcon->SetActive(!isOn && item && item->tuning().energyCostPerCharge > 0);
    if (_readyVfx) _readyVfx->SetActive(!isOn);
    if (isOn) {
        if (_energyIconAnimation.IsActive()) {
            // Killing the tween can leave the icon at any size between 1 and 1.15 times its scale,
            // so the authored scale is put back.
            _energyIconAnimation.Kill();
            if (_energyIcon) _energyIcon->setLocalScale(_energyIconScale);
        }
        return;
    }
    // Repeated calls with false are expected, as Init alone can make two. A pulse already running
    // is left alone so that it doesn't jump back to its start.
    if (!_energyIcon || !_energyIcon->activeSelf() || _energyIconAnimation.IsActive()) return;
    _energyIcon->setLocalScale(_energyIconScale);
    // Loops without end; the link ties the tween to the icon's node so that it doesn't outlive it.
    _energyIconAnimation = platform::tween::DOScale(_energyIcon, _energyIconScale * kEnergyPulseScale, kEnergyPulseSeconds)
                               .SetEase(platform::tween::Ease::InOutSine)
                               .SetLoops(-1, platform::tween::LoopType::Yoyo)
                               .SetLink(_energyIcon);
}

void MiniMergeGeneratorView::ForceUpdate(const MiniMergeGeneratorItem& generatorItem) {
    if (generatorItem.cooldown().isRunningRx().Value()) HandleCooldown(generatorItem);
    else SwitchCooldown(false);
}

// The current time left comes on subscription, so a board reopened
// mid-cooldown shows the time already gone at once.
void MiniMergeGeneratorView::HandleCooldown(const MiniMergeGeneratorItem& generatorItem) {
    SwitchCooldown(true);
    if (_cooldownImage) _cooldownImage->fillAmount(0.0f);
    const double tuning = generatorItem.tuning().cooldownSec;
    const double span = SecondsBetween(generatorItem.cooldown().startTime(), generatorItem.cooldown().endTime());
    // Setting the serial disposable ends the previous countdown's subscription, so two countdowns
    // never drive the dial together. Tuning and span are captured by value, fixed for this
    // countdown.
    _cooldownFill.Set(generatorItem.cooldown().leftTimeRx().Subscribe([this, tuning, span](const Core::TimeSpan& left) {
        if (_cooldownImage) _cooldownImage->fillAmount(CooldownFill(Core::TotalSeconds(left), tuning, span));
    }));
}

} // namespace Orchardy::Scripts::MiniMerge
