/*
 * Lets the player pick a balloon from a looping carousel and starts a cup round with the one
 * chosen. A fixed row of image slots looks into the list of balloon ids through a start index, so
 * turning the carousel changes the index while the slots return to their resting places. Setup
 * wires the buttons, the timer and the event state, then loads the balloons and draws them. Each
 * redraw restarts the floating of the centre slot, and a shift stops it first, because both move
 * the same rects.
 */
#include "events/starlight_cup/views/StarlightCupPresentationWindow.h"

#include "events/starlight_cup/IStarlightCupSpecialEvent.h"
#include "events/starlight_cup/views/StarlightInfoPopup.h"

#include "data/static_data/IStaticDataService.h"
#include "progress/profile/IPlayerProfileService.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Orchardy::Scripts::Events::StarlightCup {

using platform::scene::FindComponentAt;
namespace tw = platform::tween;

StarlightCupPresentationWindow::StarlightCupPresentationWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _playButtonPath(settings.GetString("playButton", "")),
      _timerValuePath(settings.GetString("timerValue", "")),
      _rightPath(settings.GetString("rightBalloonButton", "")),
      _leftPath(settings.GetString("leftBalloonButton", "")),
      _selectionPath(settings.GetString("balloonSelectionImage", "")),
      _playerNamePath(settings.GetString("playerName", "")),
      _infoButtonPath(settings.GetString("infoButton", "")),
      _popupPath(settings.GetString("starlightInfoPopup", "")),
      _balloonViewPaths(ReadPaths(settings, "balloonViews")),
      _shiftDuration(settings.GetFloat("shiftDuration", 0.15f)) {}

void StarlightCupPresentationWindow::Awake() {
    WindowWithCloseButton::Awake();
    _playButton = FindComponentAt<platform::ui::Button>(node(), _playButtonPath);
    _timerValue = FindComponentAt<platform::ui::Text>(node(), _timerValuePath);
    _rightBalloonButton = FindComponentAt<platform::ui::Button>(node(), _rightPath);
    _leftBalloonButton = FindComponentAt<platform::ui::Button>(node(), _leftPath);
    _balloonSelectionImage = FindComponentAt<platform::ui::Image>(node(), _selectionPath);
    _playerName = FindComponentAt<platform::ui::Text>(node(), _playerNamePath);
    _infoButton = FindComponentAt<platform::ui::Button>(node(), _infoButtonPath);
    _starlightInfoPopup = FindComponentAt<StarlightInfoPopup>(node(), _popupPath);
    _balloonViews.clear();
    // A path that finds nothing still takes an entry, so slot i keeps matching path i; later code
    // skips the null ones.
    for (const auto& path : _balloonViewPaths) _balloonViews.emplace_back(FindComponentAt<platform::ui::Image>(node(), path));
}

void StarlightCupPresentationWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    _broker = resolver.Resolve<rx::MessageBroker>();
    // Optional here: the profile (no resources folder); the tables (no resources folder).
    Construct(resolver.Resolve<IStarlightCupSpecialEvent>(), resolver.TryResolve<Progress::IPlayerProfileService>(),
              BalloonsOf(resolver.TryResolve<Data::IStaticDataService>()));
}

// The balloons arrive as a callable that SetupBalloons runs, so the config is read at setup and
// not here.
void StarlightCupPresentationWindow::Construct(std::shared_ptr<IStarlightCupSpecialEvent> starlightCupSpecialEvent,
                                               std::shared_ptr<Progress::IPlayerProfileService> playerProfileService,
                                               BalloonsSource balloons) {
    _starlightCupSpecialEvent = std::move(starlightCupSpecialEvent);
    _playerProfileService = std::move(playerProfileService);
    _balloonsSource = std::move(balloons);
}

void StarlightCupPresentationWindow::Setup(const StarlightCupPresentationWindowData& data) {
    WindowWithCloseButton::Setup(data);
    // Stops before anything is subscribed, since the setup steps below use the cup service without
    // checking it again.
    if (!_starlightCupSpecialEvent) {
        platform::Log::Error("[StarlightCup] the balloon choice has no cup service");
        return;
    }
    GoButtonSubscribe();
    SetupInfoButton();
    SubscribeOnEventState();
    SetupTimer();
    SetupBalloons();
    if (auto* name = _playerName.get(); name && _playerProfileService) name->setText(_playerProfileService->playerName());
}

// Wraps round the list: with 5 balloons and a start index of 4, slot 2 shows balloon (2 + 4) mod 5
// = 1. With fewer balloons than slots the same one appears more than once. An empty list gives an
// empty id.
std::string StarlightCupPresentationWindow::SlotBalloonId(int slot) const {
    const int n = static_cast<int>(_balloonKeys.size());
    return n > 0 ? _balloonKeys[Mod(slot + _startIndex, n)] : std::string();
}

platform::ui::RectTransform* StarlightCupPresentationWindow::SlotRect(size_t i) const {
    auto* image = balloonView(i);
    return image ? image->node().GetComponent<platform::ui::RectTransform>() : nullptr;
}

void StarlightCupPresentationWindow::GoButtonSubscribe() {
    auto* button = _playButton.get();
    if (!button) return;
    Core::ReactiveEx::OnClickOnceRx(button->OnClickAsObservable())
        .Subscribe([this](const rx::Unit&) {
            PlaySound("ClickClip");
            // The choice and the cup are copied into locals before the window closes, so nothing
            // after CloseWindow reads the window's members.
            const std::string chosen = ChosenBalloonId();
            auto cup = _starlightCupSpecialEvent;
            Core::DebugExtension::ForgetWithReport(CloseWindow());
            if (chosen.empty()) {
                // A config without balloons has nothing to race with.
                platform::Log::Error("[StarlightCup] no balloons in the cup's config: no round is started");
                return;
            }
            cup->StartNewRound(chosen);
        })
        .AddTo(collector());
}

void StarlightCupPresentationWindow::SetupInfoButton() {
    // The popup is prepared even when the template has no info button.
    if (auto* popup = _starlightInfoPopup.get()) popup->Setup();
    auto* button = _infoButton.get();
    if (!button) return;
    button->OnClickAsObservable()
        .Subscribe([this](const rx::Unit&) {
            PlaySound("CloseClickClip");
            OpenRules(_starlightInfoPopup.get(), "StarlightCupPresentationWindow", _broker.get());
        })
        .AddTo(collector());
}

void StarlightCupPresentationWindow::SubscribeOnEventState() {
    _starlightCupSpecialEvent->isEventActiveRx()
        .AsObservable()
        .Subscribe([this](bool active) {
            // The choice is withdrawn when the event stops being active while the window is open.
            if (!active) Core::DebugExtension::ForgetWithReport(CloseWindow());
        })
        .AddTo(collector());
}

void StarlightCupPresentationWindow::SetupTimer() { ShowTimeLeft(_starlightCupSpecialEvent, _timerValue.get()).AddTo(collector()); }

void StarlightCupPresentationWindow::SetupBalloons() {
    _slotBasePos.clear();
    for (size_t i = 0; i < _balloonViews.size(); ++i) {
        auto* rect = SlotRect(i);
        // A missing slot records a zero position to keep the indexes aligned with the slots. These
        // resting positions are what floating and shifting return to.
        _slotBasePos.push_back(rect ? rect->anchoredPosition() : platform::Vector2{0, 0});
    }
    const auto* balloons = _balloonsSource ? _balloonsSource() : nullptr;
    _balloons = balloons ? *balloons : std::map<std::string, std::string>{};
    _balloonKeys.clear();
    // The map is flattened into a list of ids because slots address balloons by number.
    for (const auto& [id, sprite] : _balloons) _balloonKeys.push_back(id);
    if (_balloonKeys.empty()) platform::Log::Error("[StarlightCup] the cup's config has no balloons: the carousel is empty");
    _startIndex = 0;
    const std::string& selected = _starlightCupSpecialEvent->selectedBalloonId();
    const auto found = std::find(_balloonKeys.begin(), _balloonKeys.end(), selected);
    // Turns the list so that the selected balloon lands in the centre. With 3 balloons, centre
    // slot 1 and the selection at 0, the start index is (0 - 1) mod 3 = 2, and slot 1 then shows
    // (1 + 2) mod 3 = 0. An unknown or empty selection leaves the start at 0.
    if (!selected.empty() && found != _balloonKeys.end())
        _startIndex = Mod(static_cast<int>(found - _balloonKeys.begin()) - centerSlot(), static_cast<int>(_balloonKeys.size()));
    if (auto* right = _rightBalloonButton.get())
        right->OnClickAsObservable().Subscribe([this](const rx::Unit&) { ShiftBalloons(+1); }).AddTo(collector());
    if (auto* left = _leftBalloonButton.get())
        left->OnClickAsObservable().Subscribe([this](const rx::Unit&) { ShiftBalloons(-1); }).AddTo(collector());
    Redraw();
}

void StarlightCupPresentationWindow::Redraw() {
    for (size_t i = 0; i < _balloonViews.size(); ++i) {
        auto* image = balloonView(i);
        if (!image) continue;
        const std::string id = SlotBalloonId(static_cast<int>(i));
        const auto it = _balloons.find(id);
        const auto* sprite = it != _balloons.end() ? FindUiSprite(node(), it->second) : nullptr;
        image->setSprite(sprite);
        // A balloon without a sprite hides only its image; the node stays active and keeps its
        // place in the row.
        image->setEnabled(sprite != nullptr);
        image->node().SetActive(true);
    }
    StartFloating();
}

void StarlightCupPresentationWindow::StartFloating() {
    StopFloating();
    auto* rect = SlotRect(centerSlot());
    if (!rect || static_cast<size_t>(centerSlot()) >= _slotBasePos.size()) return;
    // The height is measured from the recorded resting place, not the current one, so repeated
    // restarts cannot creep upwards.
    const float base = _slotBasePos[centerSlot()].y;
    // Only y is written, up to FLOAT_HEIGHT above rest and back, looping until StopFloating kills
    // the tween.
    _floatingTween = tw::To(
                         this, [rect] { return rect->anchoredPosition().y; },
                         [rect](float y) { rect->setAnchoredPosition({rect->anchoredPosition().x, y}); }, base + FLOAT_HEIGHT,
                         FLOAT_DURATION)
                         .SetEase(tw::Ease::InOutSine)
                         .SetLoops(-1, tw::LoopType::Yoyo);
}

// Killing the tween leaves the slot wherever it had floated to, so it is then put back at its
// resting position. Calling it with no tween running only does the latter.
void StarlightCupPresentationWindow::StopFloating() {
    if (_floatingTween.IsActive()) _floatingTween.Kill(false);
    _floatingTween = {};
    const size_t middle = static_cast<size_t>(centerSlot());
    if (auto* rect = SlotRect(middle); rect && middle < _slotBasePos.size()) rect->setAnchoredPosition(_slotBasePos[middle]);
}

void StarlightCupPresentationWindow::SetArrowsInteractable(bool on) {
    if (auto* right = _rightBalloonButton.get()) right->setInteractable(on);
    if (auto* left = _leftBalloonButton.get()) left->setInteractable(on);
}

void StarlightCupPresentationWindow::ShiftBalloons(int direction) {
    // Ignores clicks during a running shift, an empty list, which would make the wrap divide by
    // zero, and a row of fewer than two slots, which has no spacing to move by.
    if (_isAnimating || _balloonKeys.empty() || _balloonViews.size() < 2) return;
    // Must come before the positions are read below, or the centre slot would slide at whatever
    // height it was floating.
    StopFloating();
    _isAnimating = true;
    SetArrowsInteractable(false);
    auto* first = SlotRect(0);
    auto* second = SlotRect(1);
    // The distance between the first two slots serves as the step for the whole row, which assumes
    // even spacing.
    const float step = first && second ? second->anchoredPosition().x - first->anchoredPosition().x : 0;
    auto* highlight = _balloonSelectionImage.get();
    if (highlight) {
        auto color = highlight->color();
        color.a = 0.5f;
        highlight->setColor(color);
    }
    auto sequence = tw::Sequence::Create();
    for (size_t i = 0; i < _balloonViews.size(); ++i)
        if (auto* rect = SlotRect(i)) {
            const platform::Vector2 at = rect->anchoredPosition();
            // Direction +1 slides the row left by one step: with slots at x 0 and 100, the second
            // moves to 0. All slots move together because the tweens are joined.
            sequence.Join(tw::DOAnchorPos(rect, {at.x - step * static_cast<float>(direction), at.y}, _shiftDuration).SetEase(_shiftEase));
        }
    if (highlight) tw::DOFade(highlight, 0.4f, 0.05f).SetOwner(this);
    sequence.OnComplete([this, direction] {
        if (auto* image = _balloonSelectionImage.get()) {
            auto color = image->color();
            color.a = 1;
            image->setColor(color);
        }
        // The index advances as the slots jump back to rest. After a +1 shift slot 0 shows what
        // slot 1 showed, at the very place where that picture had just arrived, so the jump is not
        // seen.
        _startIndex = Mod(_startIndex + direction, static_cast<int>(_balloonKeys.size()));
        for (size_t i = 0; i < _balloonViews.size() && i < _slotBasePos.size(); ++i)
            if (auto* rect = SlotRect(i)) rect->setAnchoredPosition(_slotBasePos[i]);
        Redraw();
        SetArrowsInteractable(true);
        // Cleared only after the redraw, when the row is at rest and a new shift can measure it.
        _isAnimating = false;
    });
    sequence.SetOwner(this);
}

} // namespace Orchardy::Scripts::Events::StarlightCup
