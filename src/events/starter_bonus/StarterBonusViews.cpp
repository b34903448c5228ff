/*
 * Implements two windows and a badge whose child components are looked up by paths from the
 * template settings; a child that is not found switches off its part of the behaviour. The goal
 * window writes the mission text and closes on OK. The chest window counts taps: early ones play
 * feedback, and the last one starts a coroutine that plays the opening and then closes the window.
 * The badge shows or hides with the event's active flag and turns clicks into OpenMainPopup. Click
 * and state subscriptions go into the view's collector, since their handlers capture `this`.
 */
#include "events/starter_bonus/StarterBonusViews.h"

#include "events/starter_bonus/IStarterBonusSpecialEvent.h"

#include "core/audio/IHapticService.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"

#include "platform/di/Resolver.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/Tweens.h"
#include "platform/task/Waits.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/RectTransform.h"
#include "platform/tween/UiTweens.h"

namespace Orchardy::Scripts::SpecialEvents::StarterBonus {

using platform::Vector3;
using platform::tween::Ease;

// --- goal window ---

StarterBonusGoalWindow::StarterBonusGoalWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _okButtonPath(settings.GetString("okButton", "")),
      _descriptionTextPath(settings.GetString("descriptionText", "")) {}

void StarterBonusGoalWindow::Awake() {
    WindowWithCloseButton::Awake();
    _okButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _okButtonPath);
    _descriptionText = platform::scene::FindComponentAt<platform::ui::Text>(node(), _descriptionTextPath);
}

void StarterBonusGoalWindow::Setup(const StarterBonusGoalWindowData& data) {
    WindowWithCloseButton::Setup(data);
    if (_descriptionText) _descriptionText->setText(data.starterBonusMissionData.GetDescription(data.choresCompleted));
    // Only the first click gets through, so a quick double tap cannot start closing the window
    // twice.
    if (_okButton)
        Core::ReactiveEx::OnClickOnceRx(_okButton->OnClickAsObservable())
            .Subscribe([this](const rx::Unit&) {
                PlaySound("ClickClip");
                Core::DebugExtension::ForgetWithReport(CloseWindow());
            })
            .AddTo(collector());
}

// --- chest window ---

StarterBonusRewardWindow::StarterBonusRewardWindow(platform::scene::ComponentSettings& settings)
    : Window(settings),
      _continueButtonPath(settings.GetString("continueButton", "")),
      _tapEffectPath(settings.GetString("tapEffect", "")),
      _chestEffectPath(settings.GetString("chestEffect", "")),
      _chestPath(settings.GetString("chest", "")),
      _auraPath(settings.GetString("extraAura", "")),
      _headerPath(settings.GetString("header", "")),
      _lidPath(settings.GetString("lid", "")) {}

void StarterBonusRewardWindow::Awake() {
    Window::Awake();
    _continueButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _continueButtonPath);
    _tapEffect = platform::scene::FindComponentAt<platform::particles::ParticleSystem>(node(), _tapEffectPath);
    _chestEffect = platform::scene::FindComponentAt<platform::ui::Image>(node(), _chestEffectPath);
    _chestTransform = _chestPath.empty() ? nullptr : node().Find(_chestPath);
    _extraAura = platform::scene::FindComponentAt<platform::ui::Image>(node(), _auraPath);
    _header = platform::scene::FindComponentAt<platform::ui::Text>(node(), _headerPath);
    _lid = platform::scene::FindComponentAt<platform::ui::RectTransform>(node(), _lidPath);
    // Read once, before any tap moves the lid. Setup returns the lid here and each tap measures
    // its lift from here, so reading it later would let the lid drift upwards.
    if (_lid) _lidRest = _lid->anchoredPosition();
}

void StarterBonusRewardWindow::Construct(di::Resolver& resolver) {
    Window::Construct(resolver);
    _hapticService = resolver.Resolve<Core::Audio::IHapticService>();
}

// Puts the tap count, header, lid and button back to their starting state, so taps from an earlier
// showing do not count towards this one.
void StarterBonusRewardWindow::Setup(const StarterBonusRewardWindowData& data) {
    Window::Setup(data);
    _taps = 0;
    _opening = false;
    if (_header) _header->setText(HeaderFor(0));
    if (_lid) {
        _lid->setAnchoredPosition(_lidRest);
        _lid->node().setLocalRotation(0);
    }
    if (!_continueButton) return;
    // Open switches the button off, so a window that is set up again needs it switched back on.
    _continueButton->setInteractable(true);
    _continueButton->OnClickAsObservable().Subscribe([this](const rx::Unit&) { OnTap(); }).AddTo(collector());
}

void StarterBonusRewardWindow::OnShowed() {
    Window::OnShowed();
}

// With three taps required, taps 1 and 2 end in PlayTapEffect and tap 3 goes on to Open. Further
// taps are dropped while the chest is opening.
void StarterBonusRewardWindow::OnTap() {
    if (_opening) return;
    PlaySound("ClickClip");
    if (_hapticService) _hapticService->PlayHapticFromPreset(Core::Audio::HapticPresetType::MediumShortImpact);
    ++_taps;
    if (_taps < TapsRequired) {
        PlayTapEffect();
        return;
    }
    // Set before Open starts, so that no later click can start a second opening.
    _opening = true;
    // Passes a Ref instead of `this`, which lets the coroutine notice that the window has gone.
    Core::DebugExtension::ForgetWithReport(Open(platform::scene::Ref<StarterBonusRewardWindow>(this)));
}

// Changes only the alpha and keeps the image's own tint.
void StarterBonusRewardWindow::SetIntensity(float value) {
    if (!_chestEffect) return;
    platform::Color color = _chestEffect->color();
    color.a = value;
    _chestEffect->setColor(color);
}

// For 0, 1 and 2 taps this gives "Tap the chest!", "2 more taps!" and "One more tap!". OnTap does
// not ask for the header after the last tap.
std::string StarterBonusRewardWindow::HeaderFor(int taps) {
    const int left = TapsRequired - taps;
    if (taps <= 0) return "Tap the chest!";
    return left == 1 ? "One more tap!" : std::to_string(left) + " more taps!";
}

void StarterBonusRewardWindow::PlayTapEffect() {
    // Setup does not reset this one, so it counts over the whole life of the window.
    ++_tapEffectsPlayed;
    // Every tap leaves a mark that stays: the lid gives a little more and the
    // header counts down, so no tap looks wasted.
    if (_header) _header->setText(HeaderFor(_taps));
    if (platform::ui::RectTransform* lid = _lid.get()) {
        // A quick second tap can arrive during the 0.12 s lift; without this, two tweens would
        // pull the lid to different heights.
        platform::tween::TweenManager::For()->KillTweensOf(&lid->node());
        // Measured from the rest position, not the current one, so an interrupted lift adds no
        // error: tap 1 raises the lid by 14 and tap 2 by 28.
        const platform::Vector2 raised{_lidRest.x, _lidRest.y + _LID_RISE_PER_TAP * static_cast<float>(_taps)};
        platform::tween::DOAnchorPos(lid, raised, 0.12f).SetEase(Ease::OutBack).SetLink(&node());
        // The side alternates while the angle grows: +6 after tap 1, then -12 after tap 2. It is
        // set at once, not tweened.
        lid->node().setLocalRotation(_LID_TILT_PER_TAP * static_cast<float>(_taps) * (_taps % 2 ? 1.f : -1.f));
    }
    if (_tapEffect) {
        // Clears particles left from the previous tap so the burst starts afresh.
        _tapEffect->Stop(true, platform::particles::StopBehavior::StopEmittingAndClear);
        _tapEffect->Play();
    }
    if (platform::scene::Node* chest = _chestTransform.get()) {
        platform::tween::TweenManager::For()->KillTweensOf(chest);
        // Three steps of a twelfth of a second make a quarter-second squash that ends at normal
        // scale.
        constexpr float step = 1.f / 12.f;
        platform::tween::Sequence::Create()
            .Append(platform::tween::DOScale(chest, Vector3{0.9f, 1.1f, 1}, step).SetEase(Ease::Linear))
            .Append(platform::tween::DOScale(chest, Vector3{1.03f, 0.97f, 1}, step).SetEase(Ease::Linear))
            .Append(platform::tween::DOScale(chest, Vector3{1, 1, 1}, step).SetEase(Ease::Linear))
            .SetLink(&node());
    }
    if (_chestEffect) {
        SetIntensity(0.6f);
        // Fades the flash from 0.6 to nothing. The getter tests the image on each call because it
        // may disappear while the tween runs.
        platform::tween::To<float>(
            [this] { return _chestEffect ? _chestEffect->color().a : 0.f; }, [this](float v) { SetIntensity(v); }, 0.f, 0.2f)
            .SetLink(&node());
    }
}

// The caller waits about 0.6 s: the aura's fade of 0.2 + 0.4 s, or a plain delay without an aura.
// The chest takes 0.1 + 0.25 + 0.15 = 0.5 s and the flash 0.5 s, so both fit inside that wait
// although neither is awaited.
task::Task<void> StarterBonusRewardWindow::PlayOpenAnimation() {
    if (_tapEffect) _tapEffect->Play();
    if (platform::scene::Node* chest = _chestTransform.get()) {
        // A squash from the last tap may still be running and would fight over the same scale.
        platform::tween::TweenManager::For()->KillTweensOf(chest);
        auto* effect = _chestEffect ? &_chestEffect->node() : nullptr;
        platform::tween::Sequence::Create()
            .Append(platform::tween::DOScale(chest, Vector3{0.9f, 0.9f, 1}, 0.1f).SetEase(Ease::InQuad))
            .Append(platform::tween::DOScale(chest, Vector3{1.2f, 1.2f, 1}, 0.25f).SetEase(Ease::OutBack))
            .Append(platform::tween::DOScale(chest, 0.f, 0.15f).SetEase(Ease::OutQuad))
            .AppendCallback([effect] {
                // Runs once the chest has shrunk to nothing, about when the flash's own fade ends.
                if (effect) effect->SetActive(false);
            })
            .SetLink(&node());
    }
    if (_chestEffect) {
        SetIntensity(1.f);
        platform::tween::To<float>(
            [this] { return _chestEffect ? _chestEffect->color().a : 0.f; }, [this](float v) { SetIntensity(v); }, 0.f, 0.5f)
            .SetLink(&node());
    }
    platform::ui::Image* aura = _extraAura.get();
    if (!aura) {
        // Keeps the window open for the same time as the aura would, so the chest can finish
        // before closing.
        co_await task::Delay(600);
        co_return;
    }
    platform::tween::TweenManager::For()->KillTweensOf(&aura->node());
    const auto setAlpha = [aura](float a) {
        platform::Color c = aura->color();
        c.a = a;
        aura->setColor(c);
    };
    // Starts the aura invisible and slightly small, whatever state it was left in.
    setAlpha(0);
    aura->node().setLocalScale({0.8f, 0.8f, 1});
    platform::tween::DOScale(&aura->node(), Vector3{1.5f, 1.5f, 1}, 0.6f).SetEase(Ease::OutQuad).SetLink(&node());
    auto fade = platform::tween::Sequence::Create()
                    .Append(platform::tween::To<float>([aura] { return aura->color().a; }, setAlpha, 1.f, 0.2f).SetEase(Ease::OutQuad))
                    .Append(platform::tween::To<float>([aura] { return aura->color().a; }, setAlpha, 0.f, 0.4f).SetEase(Ease::InQuad))
                    .SetLink(&node());
    // Waiting for the fade is enough, as the aura's growth started just before it and also lasts
    // 0.6 s.
    co_await platform::tween::AsTask(fade);
}

// Static and given a Ref, so the window's existence can be tested without touching a destroyed
// object.
task::Task<void> StarterBonusRewardWindow::Open(platform::scene::Ref<StarterBonusRewardWindow> self) {
    if (!self) co_return;
    if (self->_continueButton) self->_continueButton->setInteractable(false);
    co_await self->PlayOpenAnimation();
    // The window may have been destroyed during the animation, so it is checked again before it is
    // closed.
    if (!self) co_return;
    co_await self->CloseBase();
}

// --- badge ---

StarterBonusBadge::StarterBonusBadge(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")) {}

void StarterBonusBadge::Awake() {
    BadgeView::Awake();
    _button = platform::scene::FindComponentAt<platform::ui::Button>(node(), _buttonPath);
}

void StarterBonusBadge::Construct(di::Resolver& resolver) {
    BadgeView::Construct(resolver);
    // The other overload stores the event, so SetupBadge works equally when that one is called
    // directly.
    Construct(resolver.Resolve<IStarterBonusSpecialEvent>());
}

// Needs Construct to have supplied the event and throws otherwise. A missing button only loses the
// click; the badge still follows the active flag.
void StarterBonusBadge::SetupBadge() {
    if (!_starterBonus) throw std::logic_error("StarterBonusBadge: no starter bonus event");
    // A holder sets badges up in an inactive staging node, before they wake.
    if (!_button) _button = platform::scene::FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    // ThrottleFirst lets one click through and drops those that follow within its 0.5 interval, so
    // a double tap asks for the popup once.
    if (_button)
        _button->OnClickAsObservable()
            .ThrottleFirst(0.5)
            .Subscribe(Guard<rx::Unit>(
                [this](const rx::Unit&) {
                    PlaySound("ClickClip");
                    _starterBonus->OpenMainPopup();
                },
                "click"))
            .AddTo(collector());
    _starterBonus->isStarterBonusActiveRx()
        .AsObservable()
        .Subscribe(Guard<bool>([this](bool active) { node().SetActive(active); }, "state"))
        .AddTo(collector());
}

// The names are the keys the components are registered under. The chain stops at the first
// failure, leaving later components unregistered and returning false.
bool RegisterStarterBonusComponents(platform::scene::ComponentRegistry& registry) {
    return registry.Register<StarterBonusGoalWindow>("StarterBonusGoalWindow") &&
           registry.Register<StarterBonusRewardWindow>("StarterBonusRewardWindow") &&
           registry.Register<StarterBonusBadge>("StarterBonusBadge");
}

} // namespace Orchardy::Scripts::SpecialEvents::StarterBonus
