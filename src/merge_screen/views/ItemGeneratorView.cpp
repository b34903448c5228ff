/*
 * Draws a generator's state by switching its glow, cooldown dial and energy icon as the item's
 * reactive values change. Awake resolves the nodes, and Init draws the current state and then
 * subscribes to the cooldown timer, sleep flag and spend mode. Those handlers meet in
 * SwitchCooldown, which flips between the ready and recharging looks, while HandleCooldown also
 * feeds the dial from the time left. Item subscriptions and the dial's feed are held separately,
 * and both must be dropped whenever the view changes item or returns to the pool.
 */
#include "merge_screen/views/ItemGeneratorView.h"

#include "merge_field/model/GeneratorFieldItem.h"
#include "merge_screen/views/RadialFillRenderer.h"

#include "core/time/TimerV2.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/view/SpriteRenderer.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace Orchardy::Scripts::MergeScreen {
namespace {

using MergeField::EEnergySpendMode;

// An icon resting at scale 2 swells to 2.3. One leg takes 0.6 seconds, so growing and shrinking
// back takes 1.2.
constexpr float kEnergyPulseScale = 1.15f;
constexpr float kEnergyPulseSeconds = 0.6f;

// Names are matched exactly, including case; anything else gives nullopt, which the reader reports
// as a settings problem.
std::optional<EEnergySpendMode> ModeNamed(std::string_view name) {
    if (name == "Default") return EEnergySpendMode::Default;
    if (name == "X2") return EEnergySpendMode::X2;
    if (name == "X4") return EEnergySpendMode::X4;
    return std::nullopt;
}

const char* NameOf(EEnergySpendMode mode) {
    switch (mode) {
    case EEnergySpendMode::Default: return "Default";
    case EEnergySpendMode::X2: return "X2";
    case EEnergySpendMode::X4: return "X4";
    }
    return "Unknown";
}

// Bad entries are reported and skipped one by one, so one wrong name does not cost the other modes
// their sprites.
void ReadEnergySprites(platform::scene::ComponentSettings& settings, const platform::render::ISpriteSource* sprites,
                       std::map<EEnergySpendMode, platform::render::Sprite>& out) {
    const nlohmann::json* raw = settings.GetRaw("energyModeSprites");
    if (!raw) return;
    if (!raw->is_object()) {
        settings.AddProblem("energyModeSprites", "expected an object of spend modes to sprite names");
        return;
    }
    for (const auto& [modeName, spriteName] : raw->items()) {
        const auto mode = ModeNamed(modeName);
        if (!mode) {
            settings.AddProblem("energyModeSprites", "unknown spend mode \"" + modeName + "\"");
            continue;
        }
        // Without a sprite source every entry ends up here as null and is reported as having no
        // sprite.
        const auto* sprite = spriteName.is_string() && sprites ? sprites->FindSprite(spriteName.get<std::string>())
                                                               : nullptr;
        if (!sprite) {
            settings.AddProblem("energyModeSprites", "no sprite for the mode \"" + modeName + "\"");
            continue;
        }
        out[*mode] = *sprite;
    }
}

// Negative when end lies before start; the cast comes before the division, so fractions of a
// second are kept.
double SecondsBetween(Core::DateTime start, Core::DateTime end) {
    return static_cast<double>(end.ticks - start.ticks) / Core::DateTime::kTicksPerSecond;
}

} // namespace

ItemGeneratorView::ItemGeneratorView(platform::scene::ComponentSettings& settings,
                                     const platform::render::ISpriteSource* sprites)
    : ItemView(settings),
      _readyVfxPath(settings.GetString("readyVfx", "")),
      _cooldownObjectPath(settings.GetString("cooldownObject", "")),
      _cooldownImagePath(settings.GetString("cooldownImage", "")),
      _energyIconPath(settings.GetString("energyIcon", "")) {
    ReadEnergySprites(settings, sprites, _energyModeSprites);
}

ItemGeneratorView::~ItemGeneratorView() = default;

void ItemGeneratorView::Awake() {
    ItemView::Awake();
    // An empty path means the part is not used and stays silent; a path that leads nowhere is
    // logged. Both give null, so every user of these nodes checks first.
    auto find = [this](const std::string& path, const char* what) -> platform::scene::Node* {
        if (path.empty()) return nullptr;
        platform::scene::Node* found = node().Find(path);
        if (!found) platform::Log::Error("[ItemGeneratorView] {}: no {} at \"{}\"", node().path(), what, path);
        return found;
    };
    _readyVfx = find(_readyVfxPath, "ready effect");
    _cooldownObject = find(_cooldownObjectPath, "cooldown object");
    if (auto* image = find(_cooldownImagePath, "cooldown dial")) _cooldownImage = image->GetComponent<RadialFillRenderer>();
    if (auto* icon = find(_energyIconPath, "energy icon")) {
        _energyIcon = icon->GetComponent<platform::view::SpriteRenderer>();
        // The resting scale is taken before any pulse starts, as the animation later multiplies it
        // and returns to it.
        _energyIconScale = icon->localScale();
    }
}

void ItemGeneratorView::OnDestroy() {
    // Dispose is final here, whereas ResetForPool only empties the same holders so that the next
    // Init can fill them again.
    _cooldownFill.Dispose();
    _itemSubscriptions.Dispose();
    _energyIconAnimation.Kill();
    ItemView::OnDestroy();
}

void ItemGeneratorView::ResetForPool() {
    // The handlers act on the old item, so they are cut off before the base reset; otherwise its
    // timer could go on changing a pooled view.
    _itemSubscriptions.Clear();
    _cooldownFill.Set(rx::Disposable::Empty());
    ItemView::ResetForPool();
}

// Null when the view has no item or one of another class, so callers must check.
MergeField::GeneratorFieldItem* ItemGeneratorView::generator() const {
    return dynamic_cast<MergeField::GeneratorFieldItem*>(data().get());
}

void ItemGeneratorView::Init(std::shared_ptr<MergeField::FieldItem> newData, const platform::render::Sprite* sprite) {
    ItemView::Init(std::move(newData), sprite);
    // Init may run again on the same view, and without this the previous item's handlers would
    // stay beside the new ones.
    _itemSubscriptions.Clear();
    _cooldownFill.Set(rx::Disposable::Empty());
    auto* item = generator();
    if (!item) {
        platform::Log::Error("[ItemGeneratorView] {}: the item is not a generator", node().path());
        return;
    }
    SwitchCooldown(item->cooldown().isRunningRx().Value());
    // The item may already be in mid-cooldown, with its start event long past, so the dial is
    // attached here and not left to the subscription below.
    ForceUpdate(*item);

    item->cooldown().onTimerStartRx().Subscribe([this, item](const rx::Unit&) { HandleCooldown(*item); })
        .AddTo(_itemSubscriptions);
    item->cooldown().onTimerEndRx().Subscribe([this](const rx::Unit&) {
        // The dial's feed ends before the look changes, so no late tick can move the fill of a
        // finished cooldown.
        _cooldownFill.Set(rx::Disposable::Empty());
        SwitchCooldown(false);
    }).AddTo(_itemSubscriptions);
    item->isSleepingRx().Subscribe([this](bool isSleeping) { HandleSleepMode(isSleeping); }).AddTo(_itemSubscriptions);
    item->energySpendMode().Subscribe([this](EEnergySpendMode mode) { HandleEnergyMode(mode); })
        .AddTo(_itemSubscriptions);
}

void ItemGeneratorView::SwitchCooldown(bool isOn) {
    auto* item = generator();
    if (_cooldownObject) _cooldownObject->SetActive(isOn);
    // Shown only off cooldown and for a generator whose charge costs energy; a cost of 0 keeps it
    // hidden.
    if (_energyIcon) _energyIcon->node().SetActive(!isOn && item && item->baseEnergyCostPerCharge() > 0);
    if (_readyVfx) _readyVfx->SetActive(!isOn);
    if (isOn)
        StopEnergyIconAnimation();
    else
        PlayEnergyIconAnimation();
}

void ItemGeneratorView::ForceUpdate(const MergeField::GeneratorFieldItem& generator) {
    if (generator.cooldown().isRunningRx().Value())
        HandleCooldown(generator);
    else
        SwitchCooldown(false);
}

void ItemGeneratorView::HandleCooldown(const MergeField::GeneratorFieldItem& generator) {
    SwitchCooldown(true);
    // Empties the dial at once, so a reused view does not show the last item's fill until the
    // first tick.
    if (_cooldownImage) _cooldownImage->fillAmount(0.0f);
    const double whole = SecondsBetween(generator.cooldown().startTime(), generator.cooldown().endTime());
    // A cooldown without length would make the division below meaningless, so the dial stays empty
    // and gets no feed.
    if (whole <= 0.0) {
        _cooldownFill.Set(rx::Disposable::Empty());
        return;
    }
    // Setting a new feed disposes of the previous one. The fill grows as time runs out: with 60
    // seconds in all and 45 left it is 1 - 45/60 = 0.25. The whole length is captured here, so a
    // changed end time counts only from the next call.
    _cooldownFill.Set(generator.cooldown().leftTimeRx().Subscribe([this, whole](const Core::TimeSpan& left) {
        if (_cooldownImage) _cooldownImage->fillAmount(static_cast<float>(1.0 - Core::TotalSeconds(left) / whole));
    }));
}

// Sleeping only hides the three parts. Waking redraws from the timer's present state, as the
// cooldown may have started or ended in the meantime.
void ItemGeneratorView::HandleSleepMode(bool isSleeping) {
    if (!isSleeping) {
        if (auto* item = generator()) ForceUpdate(*item);
        return;
    }
    if (_readyVfx) _readyVfx->SetActive(false);
    if (_cooldownObject) _cooldownObject->SetActive(false);
    if (_energyIcon) _energyIcon->node().SetActive(false);
}

void ItemGeneratorView::HandleEnergyMode(EEnergySpendMode mode) {
    if (!_energyIcon) return;
    const auto found = _energyModeSprites.find(mode);
    // A mode without a sprite is logged, and the icon keeps the picture it had.
    if (found == _energyModeSprites.end()) {
        platform::Log::Error("There is no an energy sprite for the mode {}", NameOf(mode));
        return;
    }
    _energyIcon->setSprite(found->second);
}

void ItemGeneratorView::PlayEnergyIconAnimation() {
    // SwitchCooldown(false) can come several times in a row; a pulse already running is left alone
    // so that it neither restarts nor doubles.
    if (!_energyIcon || _energyIconAnimation.IsActive()) return;
    platform::scene::Node* icon = &_energyIcon->node();
    icon->setLocalScale(_energyIconScale);
    _energyIconAnimation = platform::tween::DOScale(icon, _energyIconScale * kEnergyPulseScale, kEnergyPulseSeconds)
                               .SetEase(platform::tween::Ease::InOutSine)
                               .SetLoops(-1, platform::tween::LoopType::Yoyo)
                               .SetLink(icon);
}

void ItemGeneratorView::StopEnergyIconAnimation() {
    if (!_energyIconAnimation.IsActive()) return;
    _energyIconAnimation.Kill();
    // The pulse can be cut off at any size, so the resting scale is put back.
    if (_energyIcon) _energyIcon->node().setLocalScale(_energyIconScale);
}

} // namespace Orchardy::Scripts::MergeScreen
