/*
 * Shows one reward as a card that can be tapped and marked as selected. Setup fills the reward
 * view and puts the card into its plain state; after that the owner listens to onTapped and calls
 * SetSelected, as the card does not select itself on a tap. The selected frame's active flag is
 * the only record of the selection. The check mark and the bounce are tweens kept in fields, so a
 * new one can stop the one before it.
 */
#include "orders/windows/ChooseYourRewardCardView.h"

#include "rewards/presentation/RewardViewHolder.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Orchardy::Scripts::Orders {

namespace tw = platform::tween;

ChooseYourRewardCardView::ChooseYourRewardCardView(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")),
      _rewardViewHolderPath(settings.GetString("rewardViewHolder", "")),
      _selectedFramePath(settings.GetString("selectedFrame", "")),
      _unselectedFramePath(settings.GetString("unselectedFrame", "")),
      _checkmarkPath(settings.GetString("checkmark", "")),
      _flightVisualTemplate(settings.GetString("flightVisualTemplate", "")),
      _selectBounceDuration(settings.GetFloat("selectBounceDuration", 0.25f)),
      _selectBouncePeakScale(settings.GetFloat("selectBouncePeakScale", 1.1f)),
      _checkmarkFadeDuration(settings.GetFloat("checkmarkFadeDuration", 0.12f)) {}

ChooseYourRewardCardView::~ChooseYourRewardCardView() = default;

void ChooseYourRewardCardView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the window side (a container without window inputs).
    Construct(resolver.TryResolve<platform::scene::TemplateRegistry>());
}

// A null registry is accepted; the card then works as usual, but CreateFlightVisual logs an error
// and returns null.
void ChooseYourRewardCardView::Construct(std::shared_ptr<const platform::scene::TemplateRegistry> templates) {
    _templates = std::move(templates);
}

void ChooseYourRewardCardView::Awake() {
    InnerView::Awake();
    using platform::scene::FindComponentAt;
    _button = FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    _rewardViewHolder = FindComponentAt<Rewards::RewardViewHolder>(node(), _rewardViewHolderPath);
    _selectedFrame = _selectedFramePath.empty() ? nullptr : node().Find(_selectedFramePath);
    _unselectedFrame = _unselectedFramePath.empty() ? nullptr : node().Find(_unselectedFramePath);
    _checkmark = FindComponentAt<platform::ui::Image>(node(), _checkmarkPath);
}

// Both tweens are stopped before the base teardown, so neither goes on driving a card that is
// being destroyed.
void ChooseYourRewardCardView::OnDestroy() {
    if (_selectBounceSequence) _selectBounceSequence.Kill();
    if (_checkmarkFadeTweener) _checkmarkFadeTweener.Kill();
    InnerView::OnDestroy();
}

// Without a button this gives a stream that never emits, so the owner can subscribe without a null
// check.
rx::Observable<rx::Unit> ChooseYourRewardCardView::onTapped() const {
    platform::ui::Button* button = _button.get();
    return button ? button->OnClickAsObservable() : rx::Observable<rx::Unit>::Never();
}

// A card used again for another reward starts unselected, without a fade, and at full scale.
void ChooseYourRewardCardView::Setup(const Rewards::RewardData& reward) {
    InnerView::Setup(reward);
    if (auto* holder = _rewardViewHolder.get()) holder->Setup(reward);
    SetSelectedSilent(false);
    node().setLocalScale({1, 1, 1});
}

void ChooseYourRewardCardView::ShowFrame(bool selected) {
    if (_selectedFrame) _selectedFrame->SetActive(selected);
    if (_unselectedFrame) _unselectedFrame->SetActive(!selected);
}

// Read from the frame rather than from a separate flag, so a template without a selected frame
// always reports false.
bool ChooseYourRewardCardView::isSelected() const { return _selectedFrame && _selectedFrame->activeSelf(); }

void ChooseYourRewardCardView::SetSelectedSilent(bool selected) {
    ShowFrame(selected);
    // A fade still running would overwrite the alpha set below on its next step.
    if (_checkmarkFadeTweener) _checkmarkFadeTweener.Kill();
    if (platform::ui::Image* mark = _checkmark.get()) {
        platform::Color color = mark->color();
        color.a = selected ? 1.0f : 0.0f;
        mark->setColor(color);
    }
}

// The frames switch at once while the check mark fades. The fade starts from the mark's current
// alpha, so a quick change of mind turns it around without a jump. Only selecting bounces the
// card; deselecting does not.
void ChooseYourRewardCardView::SetSelected(bool selected) {
    ShowFrame(selected);
    if (_checkmarkFadeTweener) _checkmarkFadeTweener.Kill();
    if (platform::ui::Image* mark = _checkmark.get())
        _checkmarkFadeTweener = tw::DOFade(mark, selected ? 1.0f : 0.0f, _checkmarkFadeDuration)
                                    .SetEase(tw::Ease::OutQuad)
                                    .SetLink(&mark->node());
    if (selected) PlayBounce();
}

platform::scene::Node* ChooseYourRewardCardView::CreateFlightVisual() {
    Rewards::RewardViewHolder* holder = _rewardViewHolder.get();
    platform::scene::Node* parent = holder ? holder->node().parent() : nullptr;
    // The copy needs the holder's parent to sit beside it, and the reward from Setup to draw, so
    // there is no copy before the first Setup.
    if (!holder || !parent || !_data) return nullptr;
    if (!_templates || _flightVisualTemplate.empty()) {
        platform::Log::Error("[ChooseYourRewardCardView] no flight visual template; the reward cannot fly");
        return nullptr;
    }
    platform::scene::Node* copy = _templates->Instantiate(_flightVisualTemplate, *parent);
    if (!copy) return nullptr;
    // The copy takes over the holder's anchors, pivot and size, so under the same parent it gets
    // the same rectangle whatever the template's own layout says.
    if (auto* rect = copy->GetComponent<platform::ui::RectTransform>())
        if (const auto* original = holder->node().GetComponent<platform::ui::RectTransform>()) {
            rect->setAnchorMin(original->anchorMin());
            rect->setAnchorMax(original->anchorMax());
            rect->setPivot(original->pivot());
            rect->setSizeDelta(original->sizeDelta());
            rect->setAnchoredPosition(original->anchoredPosition());
        }
    // Set after the rectangle, because anchors and pivot also decide where the node sits. A copy
    // without a RectTransform is placed by this line alone.
    copy->setPosition(holder->node().position());
    if (auto* view = copy->GetComponent<Rewards::RewardViewHolder>()) view->Setup(*_data);
    auto* group = copy->GetComponent<platform::ui::CanvasGroup>();
    // The template need not carry a CanvasGroup; one is added so that the flying copy cannot catch
    // taps meant for what lies under it.
    if (!group) group = copy->AddComponent<platform::ui::CanvasGroup>();
    group->blocksRaycasts = false;
    return copy;
}

void ChooseYourRewardCardView::PlayBounce() {
    if (_selectBounceSequence) _selectBounceSequence.Kill();
    // A bounce cut short leaves the card at some scale in between; starting again from 1 keeps
    // repeated bounces the same.
    node().setLocalScale({1, 1, 1});
    // Half the time goes up and half comes back: with the defaults, 0.125 s to scale 1.1 and 0.125
    // s back to 1. The OutBack ease runs slightly past 1 before it settles.
    const float half = _selectBounceDuration / 2;
    _selectBounceSequence = tw::Sequence::Create()
                                .Append(tw::DOScale(&node(), _selectBouncePeakScale, half).SetEase(tw::Ease::OutQuad))
                                .Append(tw::DOScale(&node(), 1.0f, half).SetEase(tw::Ease::OutBack));
    _selectBounceSequence.SetLink(&node());
}

} // namespace Orchardy::Scripts::Orders
