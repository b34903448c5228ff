/*
 * Runs the breaking of the flask as one coroutine, started by the first Setup, whose steps each
 * wait for an animation or a tap. The flask tool's loot data feeds the sequence: reward views are
 * made from it, bonus cards open from its variants, and new picks are written back to it. Movement
 * is left to the window's animation controller, while this class keeps the order, the phase and
 * the buttons. Destroying the window cancels the waits for taps and card clicks. The loot goes to
 * the pending rewards near the end, just before the window closes.
 */
#include "merge_screen/flask/FlaskSettings.h"
#include "merge_screen/flask/FlaskLootWindow.h"

#include "merge_screen/flask/FlaskLootAnimationController.h"
#include "merge_screen/flask/FlaskLootWindowAnimationController.h"
#include "merge_screen/flask/FlaskView.h"
#include "merge_screen/flask/LootCardView.h"
#include "merge_screen/tools/flask/FlaskTool.h"

#include "merge_field/model/MergeFieldConfig.h"
#include "orders/hints/HintMessageData.h"
#include "orders/hints/IHintMessageService.h"
#include "orders/panel/IOrdersPanelView.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"
#include "ui/reward_views/RewardViewWithRays.h"

#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/WhenAll.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <exception>

namespace Orchardy::Scripts::MergeScreen::Tools {

namespace {

// The label pulses between full alpha and 0.1, half a second each way, so a full cycle takes one
// second.
constexpr float kLabelLowAlpha = 0.1f;
constexpr float kLabelFadeSeconds = 0.5f;

} // namespace

FlaskLootWindow::FlaskLootWindow(platform::scene::ComponentSettings& s)
    : WindowWithCloseButton(s), _animationControllerPath(s.GetString("animationController", "")),
      _flaskButtonPath(s.GetString("flaskButton", "")), _canvasGroupPath(s.GetString("canvasGroup", "")),
      _lootParentPath(s.GetString("lootParent", "")), _cardsSectionPath(s.GetString("cardsSection", "")),
      _tapToContinuePath(s.GetString("tapToContinueLabel", "")), _rewardViewTemplate(s.GetString("rewardViewTemplate", "")),
      _tapsToBreak(s.GetInt("tapsToBreak", 5)) {
    // Entries keep their position: an array of a path, a number and a path fills slots 0 and 2 and
    // leaves slot 1 empty. Entries past kCards are ignored.
    if (const nlohmann::json* raw = s.GetRaw("lootCards"); raw && raw->is_array())
        for (size_t i = 0; i < _cardPaths.size() && i < raw->size(); ++i)
            if ((*raw)[i].is_string()) _cardPaths[i] = (*raw)[i].get<std::string>();
}

FlaskLootWindow::~FlaskLootWindow() = default;

void FlaskLootWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    // Optional here: the field's content (no content system); scene services (bound only by the scene that holds them);
    // the window side (a container without window inputs).
    Construct(resolver.TryResolve<FlaskTool>().get(), resolver.TryResolve<Orders::IHintMessageService>().get(),
              resolver.TryResolve<platform::scene::TemplateRegistry>(), resolver.TryResolve<MergeField::MergeFieldConfig>());
}

// The tool and the hint service are held as raw pointers, so they must outlive this window; the
// templates and the field config are shared. Null is accepted here, and a missing tool is only
// reported once Sequence starts.
void FlaskLootWindow::Construct(FlaskTool* flaskTool, Orders::IHintMessageService* hintMessageService,
                                std::shared_ptr<const platform::scene::TemplateRegistry> templates,
                                std::shared_ptr<const MergeField::MergeFieldConfig> fieldConfig) {
    _flaskTool = flaskTool;
    _hintMessageService = hintMessageService;
    _templates = std::move(templates);
    _fieldConfig = std::move(fieldConfig);
}

void FlaskLootWindow::Awake() {
    WindowWithCloseButton::Awake();
    // The animation controller and the flask button are required, and the steps that need them
    // throw if they are absent. The label, the cards, the cards section and the canvas group may
    // be null, and the steps here skip them.
    _animationController = FlaskSettings::ComponentAt<FlaskLootWindowAnimationController>(node(), _animationControllerPath, false);
    if (!_animationController) _animationController = node().GetComponent<FlaskLootWindowAnimationController>();
    _flaskButton = FlaskSettings::ComponentAt<platform::ui::Button>(node(), _flaskButtonPath, false);
    _canvasGroup = FlaskSettings::ComponentAt<platform::ui::CanvasGroup>(node(), _canvasGroupPath, false);
    _lootParent = _lootParentPath.empty() ? &node() : node().Find(_lootParentPath);
    _cardsSection = FlaskSettings::ComponentAt<platform::ui::RectTransform>(node(), _cardsSectionPath, false);
    _tapToContinue = FlaskSettings::ComponentAt<platform::ui::Text>(node(), _tapToContinuePath, false);
    for (size_t i = 0; i < _cards.size(); ++i) _cards[i] = FlaskSettings::ComponentAt<LootCardView>(node(), _cardPaths[i], false);
}

void FlaskLootWindow::Start() {
    WindowWithCloseButton::Start();
    _started = true;
}

void FlaskLootWindow::OnDestroy() {
    // Ends a pending NextTap or card click, the two waits that carry this token. RunSequence then
    // returns quietly instead of reporting a failure.
    _life.Cancel();
    _hintSubscription.Dispose();
    WindowWithCloseButton::OnDestroy();
}

void FlaskLootWindow::Setup(const FlaskLootWindowData& data) {
    WindowWithCloseButton::Setup(data);
    // A repeated Setup still reaches the base class but must not start a second sequence over the
    // same views. The base call comes first because Sequence dereferences _data.
    if (_setUp) return;
    _setUp = true;
    Core::DebugExtension::ForgetWithReport(RunSequence());
}

void FlaskLootWindow::OnViewRemove() {
    WindowWithCloseButton::OnViewRemove();
    // Undoes the hiding done in StartAnimationSequence. It sits here rather than at the end of the
    // sequence so that the panel also returns after a failure or an early close.
    SetOrdersPanelShown(true);
}

void FlaskLootWindow::SetOrdersPanelShown(bool shown) {
    const FlaskLootWindowData* data = this->_data ? &*this->_data : nullptr;
    if (!data || !data->ordersPanelView) return;
    // The panel interface is cast to a scene component to reach its node; an implementation that
    // is not a component is left as it is.
    if (auto* panel = dynamic_cast<platform::scene::Component*>(data->ordersPanelView)) panel->node().SetActive(shown);
}

void FlaskLootWindow::SetCloseButtonShown(bool shown) {
    if (platform::ui::Button* button = closeButton()) button->node().SetActive(shown);
}

// A step that fails leaves the flask as saved, broken with its loot and picks, so the window
// plays again at the next start; the player can leave meanwhile.
task::Task<void> FlaskLootWindow::RunSequence() {
    try {
        co_await Sequence();
    } catch (const task::OperationCanceledException&) {
        co_return;
    } catch (const std::exception& e) {
        // A failed sequence can't go on by itself, so the close button comes back as the way out,
        // unless the window is already being destroyed.
        _phase = EPhase::Failed;
        Core::DebugExtension::ReportException(e);
        if (!_life.IsCancellationRequested()) SetCloseButtonShown(true);
    }
}

task::Task<void> FlaskLootWindow::Sequence() {
    if (!_flaskTool) throw std::logic_error("FlaskLootWindow: no flask tool");
    // A copy in the coroutine's frame, so the stage and the view pointer used after a suspension
    // don't depend on _data staying unchanged.
    const FlaskLootWindowData data = *this->_data;
    SetCloseButtonShown(false);
    // The cards get their field config and initial state now but stay hidden until
    // PlayBonusLootCardsAppear activates them.
    for (LootCardView* card : _cards) {
        if (!card) continue;
        card->Construct(_fieldConfig, nullptr);
        card->Setup();
        card->node().SetActive(false);
    }
    // Loot that already exists is kept, so a break resumed after a restart shows the same rewards
    // and picks instead of new ones.
    if (!_flaskTool->lootHelperData()) _flaskTool->PrepareLootHelperData();
    CreateRewardViews();
    co_await StartAnimationSequence(data.stage, data.flaskToolView);
    // Leaving is offered only while the flask is unbroken and has been broken at least once
    // before. On a first break, or when resuming a broken flask, the player has to finish.
    SetCloseButtonShown(_flaskTool->state() != FlaskTool::ESate::Broken && _flaskTool->breaksCount() > 0);
    if (_tapToContinue) {
        // The fade starts from the current alpha, so it is set to 1 first; the loop then swings
        // between 1 and kLabelLowAlpha.
        platform::Color colour = _tapToContinue->color();
        colour.a = 1.0f;
        _tapToContinue->setColor(colour);
        // The loop has no end of its own, so it is linked to this window's node.
        platform::tween::DOFade(_tapToContinue, kLabelLowAlpha, kLabelFadeSeconds)
            .SetLoops(-1, platform::tween::LoopType::Yoyo)
            .SetLink(&node());
    }
    co_await CountTaps();
    co_await BreakFlask();
}

void FlaskLootWindow::CreateRewardViews() {
    // Sequence and DoLootItems both call this. The second call does nothing if the views exist,
    // and makes them if the loot data only appeared with the break.
    if (!_rewardViews.empty() || !_flaskTool->lootHelperData()) return;
    if (!_templates || _rewardViewTemplate.empty() || !_lootParent) throw std::runtime_error("FlaskLootWindow: no loot view template");
    for (const Rewards::PendingRewardData& reward : _flaskTool->lootHelperData()->rewards) {
        platform::scene::Node* made = _templates->Instantiate(_rewardViewTemplate, *_lootParent);
        auto* view = made ? made->GetComponent<Core::RewardViewWithRays>() : nullptr;
        if (!view) throw std::runtime_error(fmt::format("FlaskLootWindow: the template {} makes no reward view", _rewardViewTemplate));
        // Views start without amount or aura. They are stored in reward order, and that order
        // later decides their slots on the orbit.
        view->HideAmount();
        view->Setup(reward);
        view->SetAuraActive(false);
        _rewardViews.push_back(view);
    }
}

task::Task<void> FlaskLootWindow::StartAnimationSequence(uint8_t stage, FlaskView* flaskToolView) {
    _phase = EPhase::Appearing;
    SetOrdersPanelShown(false);
    if (!_animationController) throw std::runtime_error("FlaskLootWindow: no animation controller");
    _animationController->Init(flaskToolView, stage, _tapsToBreak);
    co_await _animationController->PlayFlaskMoveToCenter();
}

task::Task<void> FlaskLootWindow::NextTap() {
    // Looked up again for each tap through the Ref, so a button that is gone raises an error that
    // RunSequence reports.
    platform::ui::Button* button = _flaskButton.get();
    if (!button) throw std::runtime_error("FlaskLootWindow: no flask button");
    co_await Core::ReactiveEx::NextAsync(button->OnClickAsObservable(), _life.Token());
}

// Taps before the copy reached the centre were never seen: the counting starts after the move.
task::Task<void> FlaskLootWindow::CountTaps() {
    _phase = EPhase::Tapping;
    // With tapsToBreak at 5, taps 1 to 4 crack the flask and tap 5 leaves the loop to break it.
    // With 1 or less, the first tap breaks it and no crack is shown.
    for (int count = 1;; ++count) {
        co_await NextTap();
        // Done before the break check, so the last tap also stops the crack animation in progress;
        // otherwise that could put the idle animation back over the explosion.
        if (_crackCancellation) _crackCancellation->Cancel();
        _crackCancellation = std::make_unique<task::CancellationTokenSource>();
        if (count >= _tapsToBreak) break;
        PlaySound("GlassStressClip");
        PlaySound("GlassBreakClip");
        // Not awaited: the loop goes straight back to listening, so fast taps are counted while
        // the flask is still shaking.
        _animationController->CrackFlask(_crackCancellation->Token());
    }
    _crackCancellation.reset();
}

task::Task<void> FlaskLootWindow::BreakFlask() {
    _phase = EPhase::Breaking;
    // From here the close button stays hidden unless the sequence fails, so the player can't leave
    // halfway through the loot.
    SetCloseButtonShown(false);
    PlaySound("FlaskExplosionClip");
    // The break is made before its animations, so an interruption during them finds the flask
    // already broken with its loot.
    _flaskTool->Break();
    co_await DoLootItems();
    // During the card step a tap on the flask brings a hint and does not continue, so the label is
    // hidden until that step is over.
    if (_tapToContinue) _tapToContinue->node().SetActive(false);
    co_await DoBonusLootCards();
    if (_tapToContinue) _tapToContinue->node().SetActive(true);
    // The tap that packs everything up. DoBonusLootCards has dropped its hint subscription by now,
    // so this tap doesn't show a hint as well.
    co_await NextTap();
    co_await CollectLoot();
}

task::Task<void> FlaskLootWindow::DoLootItems() {
    _phase = EPhase::Loot;
    CreateRewardViews();
    co_await _animationController->PlayFlaskExplosion(this->_data->stage, _rewardViews);
    _phase = EPhase::LootShown;
    // The items stand on the orbit after the explosion; their full reveal waits for one more tap.
    co_await NextTap();
    PlaySound("ItemRevealClip");
    co_await _animationController->PlayItemsPoppingUp(_rewardViews);
}

void FlaskLootWindow::CollectBonusRewardsHint(const LootHelperData& loot) {
    const int left = loot.rewardsLeft();
    // Locked cards react even when there is no hint service or cards section; only the message
    // below needs those.
    for (LootCardView* card : _cards)
        if (card && card->state() == ELootCardState::Locked) card->Hint();
    if (!_hintMessageService || !_cardsSection) return;
    platform::Vector3 corners[4];
    _cardsSection->GetWorldCorners(corners);
    // Corners 1 and 2 are the upper ones, so this is the middle of the section's top edge. For x
    // from 2 to 6 and a top at 5 it is (4, 5).
    const platform::Vector3 top{(corners[1].x + corners[2].x) * 0.5f, corners[1].y, 0};
    const std::string text = left < 2 ? std::string("Open 1 Bonus Card") : fmt::format("Open {} Bonus Cards", left);
    _hintMessageService->ShowMessage(Orders::HintMessageData::FromWorldPos(text, top, Orders::EHintMessageType::Error, -1));
}

// The index must lie in 0 to kCards - 1 and have an entry in bonusRewardVariants, as neither
// access is checked here. Both callers keep to the card range: one filters saved picks, the other
// uses indices from its own loop.
task::Task<void> FlaskLootWindow::UnlockCard(int index) {
    LootCardView* card = _cards[static_cast<size_t>(index)];
    if (!card) co_return;
    // Disabled before the unlock animation, so the card can't be clicked again while it opens.
    if (platform::ui::Button* button = card->button()) button->setInteractable(false);
    card->Interact();
    co_await card->Unlock(_flaskTool->lootHelperData()->bonusRewardVariants[static_cast<size_t>(index)]);
}

task::Task<void> FlaskLootWindow::DoBonusLootCards() {
    _phase = EPhase::Cards;
    co_await _animationController->PlayBonusLootCardsAppear();
    LootHelperData& loot = *_flaskTool->lootHelperData();
    // An absent list means that picking has not begun, while an empty one means it began with
    // nothing picked. Creating it here lets the loop below append without checking.
    if (!loot.pickedBonusRewards) {
        loot.pickedBonusRewards.emplace();
        loot.pickedBonusRewards->reserve(loot.availableBonusRewardsCount);
    } else if (!loot.pickedBonusRewards->empty()) {
        // Picked before a restart: they open again without being picked twice.
        std::vector<task::Task<void>> reopened;
        // Saved indices outside the three cards are skipped, because UnlockCard indexes the array
        // unchecked. All the valid ones open together.
        for (int index : *loot.pickedBonusRewards)
            if (index >= 0 && index < kCards) reopened.push_back(UnlockCard(index));
        co_await task::WhenAll(std::move(reopened));
    }
    _animationController->UpdateStarsProgress(_flaskTool->lootHelperData()->rewardsLeft());
    // While cards can be picked, a tap on the flask only points the player to them.
    if (platform::ui::Button* button = _flaskButton.get())
        _hintSubscription = button->OnClickAsObservable().Subscribe([this](const rx::Unit&) {
            if (_flaskTool->lootHelperData()) CollectBonusRewardsHint(*_flaskTool->lootHelperData());
        });
    while (_flaskTool->lootHelperData()->rewardsLeft() > 0) {
        // Rebuilt each round so that only cards still locked can be picked. Every stream yields
        // its card's index, so the merged stream tells which card was clicked first.
        std::vector<rx::Observable<int>> clicks;
        for (int i = 0; i < kCards; ++i)
            if (LootCardView* card = _cards[static_cast<size_t>(i)]; card && card->button() && card->state() == ELootCardState::Locked)
                clicks.push_back(card->button()->OnClickAsObservable().Select([i](const rx::Unit&) { return i; }));
        // With no locked card that has a button there is no click to wait for, so the step ends
        // even if picks remain.
        if (clicks.empty()) break;
        const int picked = co_await Core::ReactiveEx::NextAsync(rx::Observable<int>::Merge(std::move(clicks)), _life.Token());
        // The pick is recorded before the card opens, so an interruption during the animation
        // reopens this card instead of granting another choice.
        _flaskTool->lootHelperData()->pickedBonusRewards->push_back(picked);
        // Waiting here makes picks strictly one at a time: clicks on other cards during the unlock
        // have no listener.
        co_await UnlockCard(picked);
        _animationController->UpdateStarsProgress(_flaskTool->lootHelperData()->rewardsLeft());
    }
    _hintSubscription.Dispose();
    // Cards left over are blocked but stay clickable, answering with an error sound and a
    // reaction. If no picks are allowed at all, this covers every card.
    for (LootCardView* card : _cards) {
        if (!card || card->state() == ELootCardState::Unlocked) continue;
        card->Block();
        if (platform::ui::Button* button = card->button())
            button->OnClickAsObservable()
                .Subscribe([this, card](const rx::Unit&) {
                    PlaySound("ErrorClip");
                    card->Interact();
                })
                .AddTo(collector());
    }
}

task::Task<void> FlaskLootWindow::CollectLoot() {
    _phase = EPhase::Collecting;
    const FlaskLootWindowData data = *this->_data;
    if (data.ordersPanelView) data.ordersPanelView->SnapTo(platform::Vector2{0, 0});
    std::vector<FlaskLootWindowAnimationController::BonusItem> bonus;
    // The card index travels with the view because each card has its own packing path. With cards
    // 0 and 2 open, the list holds indices 0 and 2 at positions 0 and 1.
    for (int i = 0; i < kCards; ++i)
        if (LootCardView* card = _cards[static_cast<size_t>(i)]; card && card->state() == ELootCardState::Unlocked && card->rewardView())
            bonus.push_back({card->rewardView(), i});
    // The walk goes up to the root and keeps the last canvas found, so the topmost one wins;
    // without any, this window's node is used.
    platform::scene::Node* rootCanvas = &node();
    for (platform::scene::Node* at = &node(); at; at = at->parent())
        if (at->GetComponent<platform::ui::Canvas>()) rootCanvas = at;
    // Moved out before the cards shrink and the window fades, so that neither takes the bonus
    // rewards with it.
    for (auto& [view, index] : bonus) view->node().SetParent(rootCanvas, true);
    co_await _animationController->CollectRewards(_rewardViews);
    co_await _animationController->CollectBonusRewards(bonus);
    co_await _animationController->PlayBonusLootCardsDisappear();
    // The main rewards stay under their parent during packing and leave it only now, ahead of the
    // canvas group's fade.
    for (Core::RewardViewWithRays* view : _rewardViews) view->node().SetParent(rootCanvas, true);
    platform::scene::Node* copy = nullptr;
    if (auto* flask = _animationController->flaskCopy()) {
        copy = &flask->node();
        copy->SetParent(rootCanvas, true);
    }
    std::vector<Core::RewardViewWithRays*> flying = _rewardViews;
    for (auto& [view, index] : bonus) flying.push_back(view);
    // This returns at once; the flask's flight below sets the time. The views are destroyed when
    // that flight ends, so the rewards' flight should not be configured to last longer.
    _animationController->FlyRewardsToStack(flying, data.mergeFieldRewardView, _canvasGroup);
    co_await _animationController->PlayFlaskMoveToCorner();
    // Handed over before the window closes. Up to this call a failure or restart leaves the loot
    // with the broken flask.
    _flaskTool->ApplyToPendingRewards();
    _phase = EPhase::Closed;
    Core::DebugExtension::ForgetWithReport(CloseWindow());
    // The copy and the reward views were moved out of the window, so closing it doesn't remove
    // them and they are destroyed explicitly.
    if (copy) platform::scene::Object::Destroy(copy);
    for (Core::RewardViewWithRays* view : flying) platform::scene::Object::Destroy(&view->node());
    // The pointers dangle after the destruction above, and lootViews() would still hand them out.
    _rewardViews.clear();
}

} // namespace Orchardy::Scripts::MergeScreen::Tools
