/*
 * Runs a two-page window from one button: _phase decides whether a press turns the page or
 * confirms the chosen card. Setup puts the state back to the first page and subscribes the cards,
 * the timer and the button, which Awake has to have looked up before. Presses go through OnGo and
 * taps through OnCardTapped, and both switch the button with SetGoEnabled. _confirmed is the
 * shared latch: once it is set, further presses, taps and the timer's end are ignored.
 */
#include "events/ruvara/RuvaraEventActivationWindow.h"

#include "core/time/IReadOnlyTimer.h"
#include "orders/windows/ChooseYourRewardCardView.h"
#include "core/reporting/DebugExtension.h"
#include "ui/widgets/TimerView.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Events::Ruvara {

namespace tw = platform::tween;
using Orders::ChooseYourRewardCardView;

RuvaraEventActivationWindow::RuvaraEventActivationWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _goButtonPath(settings.GetString("goButton", "")),
      _goButtonLabelPath(settings.GetString("goButtonLabel", "")),
      _descriptionRootPath(settings.GetString("descriptionRoot", "")),
      _choiceRootPath(settings.GetString("choiceRoot", "")),
      _timerViewPath(settings.GetString("timerView", "")),
      _goLabelDisabledColor(settings.GetColor("goLabelDisabledColor", platform::Color{0.78f, 0.78f, 0.78f, 1.0f})),
      _phaseFadeDuration(settings.GetFloat("phaseFadeDuration", 0.15f)),
      _cardRevealDuration(settings.GetFloat("cardRevealDuration", 0.25f)),
      _cardRevealStagger(settings.GetFloat("cardRevealStagger", 0.08f)),
      _cardRevealStartScale(settings.GetFloat("cardRevealStartScale", 0.85f)) {
    // An entry that is not a string becomes an empty path instead of being skipped, so the cards
    // after it keep the index of their reward.
    if (const nlohmann::json* raw = settings.GetRaw("cards"); raw && raw->is_array())
        for (const nlohmann::json& path : *raw) _cardPaths.push_back(path.is_string() ? path.get<std::string>() : "");
}

RuvaraEventActivationWindow::~RuvaraEventActivationWindow() = default;

void RuvaraEventActivationWindow::Awake() {
    WindowWithCloseButton::Awake();
    using platform::scene::FindComponentAt;
    _goButton = FindComponentAt<platform::ui::Button>(node(), _goButtonPath);
    _goButtonLabel = FindComponentAt<platform::ui::Text>(node(), _goButtonLabelPath);
    _descriptionRoot = _descriptionRootPath.empty() ? nullptr : node().Find(_descriptionRootPath);
    _choiceRoot = _choiceRootPath.empty() ? nullptr : node().Find(_choiceRootPath);
    _timerView = FindComponentAt<Core::TimerView>(node(), _timerViewPath);
    // One entry per path, in the same order: card i shows reward i, and i is also the number that
    // onPicked receives.
    for (const std::string& path : _cardPaths) _cards.emplace_back(FindComponentAt<ChooseYourRewardCardView>(node(), path));
}

void RuvaraEventActivationWindow::OnDestroy() {
    // The switch's callback works on raw node pointers, so it is ended before the base class takes
    // the window down.
    if (_pageSwitch) _pageSwitch.Kill();
    WindowWithCloseButton::OnDestroy();
}

void RuvaraEventActivationWindow::Setup(const RuvaraEventActivationWindowData& data) {
    WindowWithCloseButton::Setup(data);
    _confirmed = false;
    _phase = 0;
    _selectedCard = -1;
    // A switch still running from an earlier showing would hide the description again, so it ends
    // before the pages are reset.
    if (_pageSwitch) _pageSwitch.Kill();
    // The enabled colour comes from the label itself, and SetGoEnabled below needs it already
    // stored.
    if (platform::ui::Text* label = _goButtonLabel.get()) _goLabelEnabledColor = label->color();
    if (_descriptionRoot) {
        _descriptionRoot->SetActive(true);
        _descriptionRoot->setLocalScale({1, 1, 1});
    }
    if (_choiceRoot) _choiceRoot->SetActive(false);
    SetGoEnabled(true);
    for (size_t i = 0; i < _cards.size(); ++i) {
        ChooseYourRewardCardView* card = _cards[i].get();
        if (!card) continue;
        // With more cards than rewards the rest are hidden and get no tap handler: with two
        // rewards, index 2 goes this way.
        if (i >= data.choiceRewards.size()) {
            card->Hide();
            continue;
        }
        card->Setup(data.choiceRewards[i]);
        const int index = static_cast<int>(i);
        card->onTapped().Subscribe([this, index](const rx::Unit&) { OnCardTapped(index); }).AddTo(collector());
    }
    if (Core::TimerView* timer = _timerView.get()) {
        if (data.timer) {
            timer->Setup(data.timer);
            data.timer->onTimerEndRx()
                .Subscribe([this](const rx::Unit&) {
                    // After a pick OnGo is already closing the window, so the timer must not close
                    // it a second time.
                    if (!_confirmed) Core::DebugExtension::ForgetWithReport(CloseWindow());
                })
                .AddTo(collector());
        } else {
            timer->Hide();
        }
    }
    if (platform::ui::Button* go = _goButton.get())
        go->OnClickAsObservable().Subscribe([this](const rx::Unit&) { OnGo(); }).AddTo(collector());
}

// On the first page a press turns the page and disables the button until a card is tapped. On the
// second it needs a selected card and reports it once.
void RuvaraEventActivationWindow::OnGo() {
    if (_phase == 0) {
        PlaySound("ClickClip");
        _phase = 1;
        SetGoEnabled(false);
        PlayPageSwitch();
        return;
    }
    if (_selectedCard < 0 || _confirmed || !_data) return;
    // Set before the callback and the close, so a press or a timer end that comes during them
    // finds the pick already made.
    _confirmed = true;
    PlaySound("ClickClip");
    ChooseYourRewardCardView* card =
        _selectedCard < static_cast<int>(_cards.size()) ? _cards[static_cast<size_t>(_selectedCard)].get() : nullptr;
    // The copy is made while the window is still open. With no card at that index onPicked runs
    // all the same, with a null visual.
    platform::scene::Node* visual = card ? card->CreateFlightVisual() : nullptr;
    if (_data->onPicked) _data->onPicked(_selectedCard, visual);
    Core::DebugExtension::ForgetWithReport(CloseWindow());
}

// A tap on the chosen card changes nothing, so the selection can move to another card but not be
// cleared, and after the confirmation it is fixed.
void RuvaraEventActivationWindow::OnCardTapped(int index) {
    if (_confirmed || index == _selectedCard) return;
    for (size_t i = 0; i < _cards.size(); ++i)
        if (ChooseYourRewardCardView* card = _cards[i].get(); card && card->node().activeSelf())
            card->SetSelected(static_cast<int>(i) == index);
    _selectedCard = index;
    SetGoEnabled(true);
}

// Shrinks the description, swaps the pages at _phaseFadeDuration, then grows the active cards one
// after another. With the default tuning the swap comes at 0.15 s, and card 2 starts at 0.15 + 2 *
// 0.08 = 0.31 s and is full size at 0.56 s.
void RuvaraEventActivationWindow::PlayPageSwitch() {
    tw::Sequence sequence = tw::Sequence::Create();
    if (_descriptionRoot) sequence.Append(tw::DOScale(_descriptionRoot, _cardRevealStartScale, _phaseFadeDuration).SetEase(tw::Ease::InQuad));
    else sequence.AppendInterval(_phaseFadeDuration);
    std::vector<platform::scene::Ref<ChooseYourRewardCardView>> active;
    // activeSelf is the card's own flag, so cards count here although the choice page around them
    // is still off.
    for (const auto& card : _cards)
        if (card && card->node().activeSelf()) active.push_back(card);
    platform::scene::Node* description = _descriptionRoot;
    platform::scene::Node* choice = _choiceRoot;
    // The description gets its full scale back once it is hidden, ready for another showing. The
    // cards go to zero so that the later ones stay out of sight until their own tween starts.
    sequence.InsertCallback(_phaseFadeDuration, [description, choice, active] {
        if (description) {
            description->SetActive(false);
            description->setLocalScale({1, 1, 1});
        }
        if (choice) choice->SetActive(true);
        for (const auto& card : active)
            if (card) card->node().setLocalScale({0, 0, 1});
    });
    for (size_t k = 0; k < active.size(); ++k)
        sequence.Insert(RevealStartOf(static_cast<int>(k)),
                        tw::DOScale(&active[k]->node(), 1.0f, _cardRevealDuration).SetEase(tw::Ease::OutBack));
    // The link ties the sequence to the window's node, while _pageSwitch lets Setup and OnDestroy
    // end it earlier.
    sequence.SetLink(&node());
    _pageSwitch = sequence;
}

void RuvaraEventActivationWindow::SetGoEnabled(bool enabled) {
    if (platform::ui::Button* go = _goButton.get()) go->setInteractable(enabled);
    if (platform::ui::Text* label = _goButtonLabel.get()) label->setColor(enabled ? _goLabelEnabledColor : _goLabelDisabledColor);
}

bool RegisterRuvaraWindowComponents(platform::scene::ComponentRegistry& registry) {
    return registry.Register<RuvaraEventActivationWindow>("RuvaraEventActivationWindow");
}

} // namespace Orchardy::Scripts::Events::Ruvara
