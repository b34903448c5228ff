/*
 * Lets the player choose one of several rewards and answers the opener through the result in the
 * window data. A tap on a card selects it, the first tap brings in the pick button, and a click on
 * that button sends the selected reward's id and closes the window. The result takes a single
 * answer, so the none sent on destruction counts only if no pick was made. Setup resets all of
 * this for each opening.
 */
#include "orders/windows/ChooseYourRewardWindow.h"

#include "orders/windows/ChooseYourRewardCardView.h"
#include "core/reporting/DebugExtension.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Orders {

namespace tw = platform::tween;

ChooseYourRewardWindow::ChooseYourRewardWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _chestIconPath(settings.GetString("chestIcon", "")),
      _pickButtonPath(settings.GetString("pickButton", "")),
      _pickButtonGroupPath(settings.GetString("pickButtonGroup", "")),
      _pickButtonAppearDuration(settings.GetFloat("pickButtonAppearDuration", 0.4f)),
      _pickButtonStartScale(settings.GetFloat("pickButtonStartScale", 0.8f)) {
    if (const nlohmann::json* raw = settings.GetRaw("cards"); raw && raw->is_array())
        for (const nlohmann::json& path : *raw) _cardPaths.push_back(path.is_string() ? path.get<std::string>() : "");
}

ChooseYourRewardWindow::~ChooseYourRewardWindow() = default;

void ChooseYourRewardWindow::Awake() {
    WindowWithCloseButton::Awake();
    using platform::scene::FindComponentAt;
    _chestIcon = FindComponentAt<platform::ui::Image>(node(), _chestIconPath);
    _pickButton = FindComponentAt<platform::ui::Button>(node(), _pickButtonPath);
    _pickButtonGroup = FindComponentAt<platform::ui::CanvasGroup>(node(), _pickButtonGroupPath);
    // A card that was not found keeps its place as an empty reference, which Setup skips.
    for (const std::string& path : _cardPaths) _cards.emplace_back(FindComponentAt<ChooseYourRewardCardView>(node(), path));
}

// However the window goes, its caller hears: none unless a pick came first.
void ChooseYourRewardWindow::OnDestroy() {
    if (_pickButtonAppearSequence) _pickButtonAppearSequence.Kill();
    // After a pick this attempt changes nothing, as the result is already set.
    if (_data) _data->result.TrySetResult(std::optional<std::string>{});
    WindowWithCloseButton::OnDestroy();
}

void ChooseYourRewardWindow::Setup(const ChooseYourRewardWindowData& data) {
    // A window set up again leaves its earlier caller with none.
    if (_data && !_resultSet) _data->result.TrySetResult(std::optional<std::string>{});
    // Comes after the check above, which needs _data to be still that of the earlier opening.
    WindowWithCloseButton::Setup(data);
    if (auto* icon = _chestIcon.get()) icon->setSprite(data.chestIcon);
    _selected = nullptr;
    _resultSet = false;
    _pickButtonGroupShown = false;
    if (_pickButtonAppearSequence) _pickButtonAppearSequence.Kill();
    if (auto* group = _pickButtonGroup.get()) {
        group->node().setLocalScale({_pickButtonStartScale, _pickButtonStartScale, _pickButtonStartScale});
        group->alpha = 0;
        // The pick button stays inactive until a card is tapped, so there is nothing to confirm
        // with before a choice.
        group->node().SetActive(false);
    }
    for (size_t i = 0; i < _cards.size(); ++i) {
        ChooseYourRewardCardView* card = _cards[i].get();
        if (!card) continue;
        // Cards and rewards are matched by index: with three cards and two rewards, the card at
        // index 2 is hidden.
        if (i >= data.rewards.size()) {
            card->Hide();
            continue;
        }
        card->Setup(data.rewards[i]);
        card->onTapped().Subscribe([this, card](const rx::Unit&) { OnCardTapped(card); }).AddTo(collector());
    }
    if (auto* button = _pickButton.get())
        button->OnClickAsObservable()
            .Subscribe([this](const rx::Unit&) {
                if (!_selected) return;
                PlaySound("ClickClip");
                CompleteWith(_selected->reward().id());
            })
            .AddTo(collector());
}

// Tapping the selected card again does nothing, so a choice can move to another card but not be
// taken back. The old card is deselected first, which keeps at most one card lit.
void ChooseYourRewardWindow::OnCardTapped(ChooseYourRewardCardView* card) {
    if (!card || card == _selected) return;
    if (_selected) _selected->SetSelected(false);
    card->SetSelected(true);
    _selected = card;
    // Later taps only move the selection; the button does not play its entrance again until the
    // next Setup.
    if (_pickButtonGroupShown) return;
    _pickButtonGroupShown = true;
    ShowPickButtonGroup();
}

void ChooseYourRewardWindow::ShowPickButtonGroup() {
    platform::ui::CanvasGroup* group = _pickButtonGroup.get();
    if (!group) return;
    if (_pickButtonAppearSequence) _pickButtonAppearSequence.Kill();
    ++_pickButtonAppearances;
    // Start values are set before the group is activated, so it does not flash at full size. With
    // the defaults it grows from 0.8 to 1 in 0.4 s, and Join runs the fade alongside.
    group->node().setLocalScale({_pickButtonStartScale, _pickButtonStartScale, _pickButtonStartScale});
    group->alpha = 0;
    group->node().SetActive(true);
    _pickButtonAppearSequence = tw::Sequence::Create()
                                    .Append(tw::DOScale(&group->node(), 1.0f, _pickButtonAppearDuration).SetEase(tw::Ease::OutBack))
                                    .Join(tw::DOFade(group, 1, _pickButtonAppearDuration).SetEase(tw::Ease::OutQuad));
    _pickButtonAppearSequence.SetLink(&group->node());
}

// Only the first call has an effect, so a double click on the pick button answers and closes once.
// The answer is given before the close begins, because the window's destruction sends none and
// would otherwise win.
void ChooseYourRewardWindow::CompleteWith(const std::optional<std::string>& itemId) {
    if (_resultSet || !_data) return;
    _resultSet = true;
    _data->result.TrySetResult(itemId);
    Core::DebugExtension::ForgetWithReport(CloseWindow());
}

} // namespace Orchardy::Scripts::Orders
