/*
 * Shows one ladder row with a progress bar and two reward cells, each switching between a plain
 * view and a claim button. Setup stores the data, Prepare can build the views ahead of time, and
 * Render picks the view for each cell from its state. Views are instantiated from templates once
 * and then toggled, so Construct and Setup must come before the first Prepare or Render. Clicks go
 * back to the owner through the callbacks in the data. PrepareFill and PlayFill bracket a bar
 * animation, during which Render leaves the bar alone.
 */
#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferRowView.h"

#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferClaimButtonView.h"

#include "rewards/presentation/RewardViewHolder.h"
#include "ui/widgets/ProgressBar.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/CompletedTasks.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

MiniMergeProgressOfferRowView::MiniMergeProgressOfferRowView(platform::scene::ComponentSettings& settings)
    : _itemIconPath(settings.GetString("itemIcon", "")),
      _progressBarPath(settings.GetString("progressBar", "")),
      _freeRootPath(settings.GetString("freeRoot", "")),
      _freeClaimedPath(settings.GetString("freeClaimed", "")),
      _paidRootPath(settings.GetString("paidRoot", "")),
      _paidClaimedPath(settings.GetString("paidClaimed", "")),
      _paidShinePath(settings.GetString("paidShine", "")),
      _plainTemplate(settings.GetString("plainTemplate", "events/mini_merge/traveler/MiniMergeProgressOfferReward")),
      _buttonTemplate(settings.GetString("buttonTemplate", "events/mini_merge/traveler/MiniMergeProgressOfferClaimButton")),
      _paidShineDelay(settings.GetFloat("paidShineDelay", 0.1f)),
      _paidShineDuration(settings.GetFloat("paidShineDuration", 0.6f)) {}

void MiniMergeProgressOfferRowView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the window side (a container without window inputs).
    Construct(resolver.TryResolve<platform::scene::TemplateRegistry>());
}

void MiniMergeProgressOfferRowView::Awake() {
    InnerView::Awake();
    Resolve();
}

void MiniMergeProgressOfferRowView::Resolve() {
    using platform::scene::FindComponentAt;
    // An empty path yields null instead of a search, which makes these nodes optional; their users
    // check for null.
    auto find = [this](const std::string& path) { return path.empty() ? nullptr : node().Find(path); };
    if (!_itemIcon) _itemIcon = FindComponentAt<platform::ui::Image>(node(), _itemIconPath);
    if (!_progressBar) _progressBar = FindComponentAt<Core::ProgressBar>(node(), _progressBarPath);
    if (!_free.root) _free.root = find(_freeRootPath);
    if (!_free.claimedRoot) _free.claimedRoot = find(_freeClaimedPath);
    if (!_paid.root) _paid.root = find(_paidRootPath);
    if (!_paid.claimedRoot) _paid.claimedRoot = find(_paidClaimedPath);
    if (!_paidShine) _paidShine = find(_paidShinePath);
}

void MiniMergeProgressOfferRowView::OnDestroy() {
    _paidShineTweener.Kill();
    InnerView::OnDestroy();
}

void MiniMergeProgressOfferRowView::Setup(const Data& data) {
    Resolve();
    InnerView::Setup(data);
    // Kept because the click handlers read the item id and callbacks from here at the time of the
    // tap.
    _data = data;
    node().setName("Row_" + data.itemId);
    if (auto* icon = _itemIcon.get()) icon->setSprite(data.itemSprite);
    if (!data.itemSprite)
        platform::Log::Error("{}", "[MiniMergeProgressOfferRowView] item '" + data.itemId +
                                       "' has no sprite — the objective renders as a blank rect. Is the id in the event's skin?");
    // The cell's views read the reward when they are created, so it has to be in place before
    // Prepare or Render. An empty reward makes PlainOf and ButtonOf return null, and that side
    // shows no reward.
    _free.reward = data.freeReward;
    _paid.reward = data.paidReward;
    if (_paidShine) _paidShine->SetActive(false);
}

Rewards::RewardViewHolder* MiniMergeProgressOfferRowView::PlainOf(Cell& cell) {
    // The view is made on the first call and reused afterwards. When a root, the templates or a
    // reward is lacking, null is returned and nothing is stored, so a later call tries again.
    if (auto* made = cell.plain.get()) return made;
    if (!cell.root || !_templates || !cell.reward) return nullptr;
    platform::scene::Node* made = _templates->Instantiate(_plainTemplate, *cell.root);
    auto* holder = made ? made->GetComponent<Rewards::RewardViewHolder>() : nullptr;
    if (!holder) return nullptr;
    // The claimed mark is drawn over the reward.
    if (cell.claimedRoot) made->SetSiblingIndex(cell.claimedRoot->GetSiblingIndex());
    holder->Setup(*cell.reward);
    cell.plain = holder;
    return holder;
}

MiniMergeProgressOfferClaimButtonView* MiniMergeProgressOfferRowView::ButtonOf(Cell& cell, bool isPaid) {
    if (auto* made = cell.button.get()) return made;
    if (!cell.root || !_templates || !cell.reward) return nullptr;
    platform::scene::Node* made = _templates->Instantiate(_buttonTemplate, *cell.root);
    auto* button = made ? made->GetComponent<MiniMergeProgressOfferClaimButtonView>() : nullptr;
    if (!button) return nullptr;
    // Taking the claimed mark's sibling index pushes the mark one place later: a mark at index 2
    // moves to 3 and is drawn over the button.
    if (cell.claimedRoot) made->SetSiblingIndex(cell.claimedRoot->GetSiblingIndex());
    button->Setup(*cell.reward);
    cell.button = button;
    // Reached only when the button is first made, so each button gets a single click subscription
    // however often the row renders.
    if (auto* clickable = button->button())
        clickable->OnClickAsObservable()
            .Subscribe([this, isPaid](const rx::Unit&) { isPaid ? OnPaidClick() : OnFreeClick(); })
            .AddTo(collector());
    return button;
}

// Builds the views before they are shown. Buttons are left inactive on purpose: RenderButton
// treats an inactive button as newly shown, which is what allows its appearing animation to play.
void MiniMergeProgressOfferRowView::Prepare(const Row& row) {
    const std::pair<Cell*, RewardState> cells[] = {{&_free, row.free}, {&_paid, row.paid}};
    for (const auto& [cell, state] : cells) {
        PlainOf(*cell);
        if (state == RewardState::Padlocked || state == RewardState::Claimable)
            if (auto* button = ButtonOf(*cell, cell == &_paid)) button->node().SetActive(false);
    }
}

void MiniMergeProgressOfferRowView::Render(const Row& row, bool isRevealed, bool isAppearAnimated) {
    // While a fill is pending the bar has to stay at the zero set by PrepareFill; setting it to
    // full here would spoil the animation before it starts.
    if (!_isFillPending)
        if (auto* bar = _progressBar.get()) {
            bar->Setup(row.isUnlocked ? 1 : 0, 1);
            bar->UpdateProgress();
        }
    // The states are stored before rendering because RenderCell chooses by them, and OnPaidClick
    // later reads the paid one to tell a padlock tap from a claim.
    _free.state = row.free;
    _paid.state = row.paid;
    RenderCell(_free, isRevealed, isAppearAnimated);
    RenderCell(_paid, isRevealed, isAppearAnimated);
}

void MiniMergeProgressOfferRowView::RenderCell(Cell& cell, bool isRevealed, bool isAppearAnimated) {
    if (cell.claimedRoot) cell.claimedRoot->SetActive(cell.state == RewardState::Claimed);
    // Until the row is revealed, even a claimable reward is shown plain.
    const bool asButton = (cell.state == RewardState::Padlocked || cell.state == RewardState::Claimable) && isRevealed;
    // If the button cannot be made, the code falls through and shows the plain view instead.
    if (asButton && ButtonOf(cell, &cell == &_paid)) {
        if (auto* plain = cell.plain.get()) plain->node().SetActive(false);
        RenderButton(cell, isAppearAnimated);
        return;
    }
    // Deactivating the button also stops its pulse, through its OnDisable.
    if (auto* button = cell.button.get()) button->node().SetActive(false);
    if (auto* plain = PlainOf(cell)) {
        plain->node().SetActive(true);
        // A claimed reward is dimmed to half. Other states write full opacity back, since the same
        // view is reused when the state changes.
        if (auto* group = plain->node().GetComponent<platform::ui::CanvasGroup>())
            group->alpha = cell.state == RewardState::Claimed ? 0.5f : 1.0f;
    }
}

void MiniMergeProgressOfferRowView::RenderButton(Cell& cell, bool isAppearAnimated) {
    MiniMergeProgressOfferClaimButtonView* button = cell.button.get();
    // Has to be read before the node is activated, as it tells a button that has just appeared
    // from one that was already on screen.
    const bool wasActive = button->node().activeSelf();
    button->node().SetActive(true);
    const bool padlocked = cell.state == RewardState::Padlocked;
    if (padlocked) button->ShowPadlock();
    if (!wasActive && isAppearAnimated) {
        // A padlocked button plays the punch only; a claimable one goes on to breathe after it.
        button->PlayAppear(!padlocked);
        if (_data.onButtonAppeared) _data.onButtonAppeared(button->node().GetComponent<platform::ui::RectTransform>());
        return;
    }
    // A padlock still shown keeps the button still until it is unlocked.
    if (!padlocked && (!wasActive || !button->isPadlockShown())) button->PlayBreath(0);
}

// Empties the bar and holds it there. PlayFill has to follow, because Render skips the bar until
// the flag is cleared.
void MiniMergeProgressOfferRowView::PrepareFill() {
    _isFillPending = true;
    if (auto* bar = _progressBar.get()) {
        bar->Setup(0, 1);
        bar->SetShownValue(0);
    }
}

task::Task<void> MiniMergeProgressOfferRowView::PlayFill() {
    // Cleared even when there is no bar, so the row never stays in the pending state after this
    // call.
    _isFillPending = false;
    auto* bar = _progressBar.get();
    // A row without a bar returns a finished task, so the caller can await either kind of row
    // alike.
    if (!bar) return task::CompletedTask();
    bar->Setup(1, 1);
    return bar->PlayProgress(true, false, 1.0f);
}

float MiniMergeProgressOfferRowView::PlayShine() {
    if (!_paidShine || !_paid.root) return 0;
    _paidShine->SetActive(true);
    // Calling this again during a shine restarts it instead of leaving two tweens moving the same
    // node.
    _paidShineTweener.Kill();
    const auto* rect = _paid.root->GetComponent<platform::ui::RectTransform>();
    // The shine crosses the paid cell from edge to edge: a width of 240 moves it from -120 to 120.
    // Without a rectangle it runs from -100 to 100.
    const float half = rect ? rect->rect().width / 2 : 100;
    _paidShineTweener = platform::tween::DOLocalMoveX(_paidShine, half, _paidShineDuration)
                            .From(-half)
                            .SetDelay(_paidShineDelay)
                            .SetEase(platform::tween::Ease::InOutSine)
                            .SetLink(_paidShine)
                            .SetOwner(this);
    // Includes the delay, so a caller can wait for the whole effect: 0.1 + 0.6 = 0.7 s with the
    // default settings.
    return _paidShineDelay + _paidShineDuration;
}

void MiniMergeProgressOfferRowView::StopShine() {
    _paidShineTweener.Kill();
    if (_paidShine) _paidShine->SetActive(false);
}

platform::Vector2 MiniMergeProgressOfferRowView::ClaimPoint(bool isPaidTrack) const {
    // Uses the track's button if one was ever made, even when it is now hidden; otherwise the
    // row's own position serves as the starting point.
    if (auto* button = (isPaidTrack ? _paid : _free).button.get()) return button->center();
    const platform::Vector3 at = node().position();
    return {at.x, at.y};
}

MiniMergeProgressOfferClaimButtonView* MiniMergeProgressOfferRowView::padlockedButton() const {
    auto* button = _paid.button.get();
    // Decided by the padlock shown on the button, not by the cell's state, so a reward that has
    // just become claimable is still returned until its unlock is played.
    return button && button->isPadlockShown() ? button : nullptr;
}

void MiniMergeProgressOfferRowView::OnFreeClick() {
    PlaySound("ClickClip");
    auto* button = _free.button.get();
    // The button's centre is passed along as the point the reward flies from.
    if (_data.onClaim && button) _data.onClaim(_data.itemId, false, button->center());
}

void MiniMergeProgressOfferRowView::OnPaidClick() {
    PlaySound("ClickClip");
    auto* button = _paid.button.get();
    if (!button) return;
    // One button serves both paid states, so the choice is made at the tap. A padlocked reward
    // reports the button's top centre and claims nothing; otherwise the claim goes out with the
    // paid flag set.
    if (_paid.state == RewardState::Padlocked) {
        if (_data.onPadlockTap) _data.onPadlockTap(button->topCenter());
        return;
    }
    if (_data.onClaim) _data.onClaim(_data.itemId, true, button->center());
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
