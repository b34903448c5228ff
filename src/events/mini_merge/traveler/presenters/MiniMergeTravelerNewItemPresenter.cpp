/*
 * Turns discoveries, merges, bar reveals and completion into windows shown strictly one after
 * another. The handlers record what is due, mostly in _order, and call StartPresenting, which runs
 * at most one PresentAsync loop. On each pass that loop waits until no item is held, then takes a
 * queued window first, the completed card next and the door signal last. _lifetime stops further
 * presenting, while _owner guards the coroutines against outliving the presenter, which is why
 * both tokens appear throughout.
 */
#include "events/mini_merge/traveler/presenters/MiniMergeTravelerNewItemPresenter.h"

#include "analytics/messages/special_event/MiniMergeCompletedAnalyticMessage.h"
#include "events/mini_merge/rewards/MiniMergeItemChain.h"
#include "events/mini_merge/traveler/IMiniMergeProgressOfferService.h"
#include "events/mini_merge/traveler/MiniMergeTravelerDiscoveryWatcher.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"
#include "events/mini_merge/traveler/book/MiniMergeCollectionsButton.h"
#include "events/mini_merge/traveler/items_bar/MiniMergeTravelerItemsBar.h"
#include "events/mini_merge/overlay/NewItemFoundWindowData.h"
#include "mini_merge/config/MiniMergeEventConfig.h"
#include "mini_merge/model/MiniMergeCell.h"
#include "mini_merge/model/MiniMergeFieldItem.h"
#include "mini_merge/model/MiniMergeFieldState.h"
#include "mini_merge/service/MiniMergeFieldService.h"
#include "mini_merge/views/MiniMergeCellView.h"
#include "mini_merge/views/MiniMergeGridView.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/FrameLoop.h"
#include "platform/rx/MessageBroker.h"
#include "platform/task/Forget.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace {

using Orchardy::Scripts::MiniMerge::MiniMergeItemConfig;

// Decides whether waiting for a close makes sense. A key the service does not list counts as not
// open, and so does a window already on its way out.
bool IsRegisteredOpen(Core::IWindowService& windows, std::type_index key) {
    Core::EWindowState state = Core::EWindowState::None;
    if (!windows.openWindowsRx().TryGet(key, state)) return false;
    return state != Core::EWindowState::None && state != Core::EWindowState::Closing && state != Core::EWindowState::Closed;
}

} // namespace

MiniMergeTravelerNewItemPresenter::MiniMergeTravelerNewItemPresenter(Dependencies dependencies) : _d(std::move(dependencies)) {}

MiniMergeTravelerNewItemPresenter::~MiniMergeTravelerNewItemPresenter() {
    Dispose();
    // A loop still suspended ends at its next await: it never runs on a freed presenter.
    _owner.Cancel();
}

// Without a run nothing is subscribed and _order stays empty, which makes the merge and reveal
// handlers return at once. Call it once: a second call would replace _order and subscribe every
// handler again.
void MiniMergeTravelerNewItemPresenter::Initialize() {
    if (!_d.run) return;
    _order.emplace(_d.run->currentStageKeyItemId(), _d.run->saveData().hasKey);
    _d.run->discoveredChanged().Subscribe([this](const std::string& id) { HandleDiscovered(id); }).AddTo(_subscriptions);
    if (_d.fieldService)
        _d.fieldService->itemMergedResultRx()
            .Subscribe([this](const std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldItem>& item) { HandleItemMergedResult(item); })
            .AddTo(_subscriptions);
    if (MiniMergeTravelerItemsBar* bar = _d.itemsBar.get())
        bar->revealed().Subscribe([this](const MiniMergeItemConfig* config) { HandleRevealed(config); }).AddTo(_subscriptions);
    _d.run->completedRx().Subscribe([this](const rx::Unit&) { HandleCompleted(); }).AddTo(_subscriptions);
    // Completion may have happened before this subscription, so a card still owed from then is
    // started here instead of waiting for completedRx.
    if (IsCompletedCardDue()) StartPresenting();
}

// The flag lets an explicit call be followed by the destructor's own. _owner is left alone here,
// so a cancelled loop can still wake and finish tidily while the presenter lives.
void MiniMergeTravelerNewItemPresenter::Dispose() {
    if (_isDisposed) return;
    _isDisposed = true;
    _subscriptions.Dispose();
    _lifetime.Cancel();
}

// Subscriptions stay alive, so discoveries still reach the book button, but StartPresenting
// refuses from now on because _lifetime is never renewed.
void MiniMergeTravelerNewItemPresenter::StopPresenting() { _lifetime.Cancel(); }

int64_t MiniMergeTravelerNewItemPresenter::CurrentFrame() const {
    platform::FrameLoop* loop = _d.loop ? _d.loop : platform::FrameLoop::Current();
    return loop ? loop->frameCount() : 0;
}

// The id and frame are stored before the button is looked up, because HandleItemMergedResult needs
// them even on a board without a button. The discovery has to arrive before the merge result of
// the same frame for the item to count as new.
void MiniMergeTravelerNewItemPresenter::HandleDiscovered(const std::string& itemId) {
    _lastDiscoveredId = itemId;
    _lastDiscoveredFrame = CurrentFrame();
    MiniMergeCollectionsButton* button = _d.collectionsButton.get();
    if (!button) return;
    // Discoveries of the board's opening only count; nothing flies yet.
    if (_d.run && _d.run->isBootDiscovery())
        button->PlayDiscovery(itemId);
    else
        button->PlayDiscovery(itemId, FindDiscoveryWorldPosition(itemId));
}

// Takes the first cell that visibly holds the item and returns the position of its view. The
// cell's index doubles as the index into the grid, hence the range check, and an empty result
// means there is no board position to fly from.
std::optional<platform::Vector3> MiniMergeTravelerNewItemPresenter::FindDiscoveryWorldPosition(const std::string& itemId) const {
    if (!_d.fieldState) return std::nullopt;
    for (const auto& cell : _d.fieldState->cells()) {
        if (!cell || MiniMergeTravelerDiscoveryWatcher::EvaluateVisibleItemId(cell.get()) != itemId) continue;
        Orchardy::Scripts::MiniMerge::MiniMergeGridView* grid = _d.grid.get();
        if (!grid || cell->index() < 0 || cell->index() >= static_cast<int>(grid->cells().size())) return std::nullopt;
        auto* view = grid->Item(cell->index());
        if (!view) return std::nullopt;
        return view->node().position();
    }
    return std::nullopt;
}

void MiniMergeTravelerNewItemPresenter::HandleItemMergedResult(const std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldItem>& resultItem) {
    if (!resultItem || !_order) return;
    const auto& descriptor = resultItem->descriptor();
    if (descriptor.id.empty()) return;
    // Both id and frame must match. An item discovered in frame 120 is new for a merge result in
    // frame 120, while merging the same item again in frame 121 is not.
    const bool isNew = descriptor.id == _lastDiscoveredId && _lastDiscoveredFrame == CurrentFrame();
    MiniMergeTravelerItemsBar* bar = _d.itemsBar.get();
    const bool isSlotVisible = bar && bar->IsSlotVisible(descriptor.id);
    if (_order->OnMergeResult(descriptor.id, descriptor.lvl, isNew, isSlotVisible)) StartPresenting();
}

void MiniMergeTravelerNewItemPresenter::HandleRevealed(const MiniMergeItemConfig* itemConfig) {
    if (!itemConfig || !_order) return;
    const std::string& id = itemConfig->descriptor.id;
    if (!_order->OnRevealed(id)) return;
    // The config is copied because the window may open much later, after other windows or a held
    // item. It must be stored before the loop starts, since ShowWindowGuardedAsync looks it up by
    // id.
    _revealedConfigs.insert_or_assign(id, *itemConfig);
    StartPresenting();
}

// No flag is needed: the loop asks the run itself whether the card is due.
void MiniMergeTravelerNewItemPresenter::HandleCompleted() { StartPresenting(); }

bool MiniMergeTravelerNewItemPresenter::IsNoItemHeld() const { return !_d.fieldState || !_d.fieldState->capturedItemRx().Value(); }

bool MiniMergeTravelerNewItemPresenter::IsCompletedCardDue() const {
    return _d.run && _d.run->isCompleted() && !_d.run->isCompletedCardShown();
}

// One loop is enough, because it reads _order and the run afresh on each pass and so finds work
// added while a window was open.
void MiniMergeTravelerNewItemPresenter::StartPresenting() {
    if (_isPresenting || _isDisposed || _lifetime.IsCancellationRequested()) return;
    // Runs on by itself and ends its own failures; the owner token only
    // keeps it from resuming on a freed presenter.
    task::Forget(PresentAsync(_owner.Token()));
}

task::Task<void> MiniMergeTravelerNewItemPresenter::PresentAsync(task::Lifetime) {
    if (_isPresenting) co_return;
    _isPresenting = true;
    const task::CancellationToken token = _lifetime.Token();
    try {
        while (!token.IsCancellationRequested()) {
            // Waiting at the top of each pass means that an item picked up between two windows
            // also holds back the second one.
            co_await task::WaitUntil([this] { return IsNoItemHeld(); }, token);
            std::string itemId;
            // Restarting the pass drains the queue before anything else. With two queued items on
            // a completed run the order is window, window, card, then the door signal.
            if (_order && _order->TryDequeueWindow(itemId)) {
                co_await ShowWindowGuardedAsync(itemId, _owner.Token());
                continue;
            }
            // Restarting is only sound because showing the card first marks it as shown, which
            // makes this condition false on the next pass.
            if (IsCompletedCardDue()) {
                co_await ShowCompletedCardGuardedAsync(_owner.Token());
                continue;
            }
            // Reached only with no window queued and no card due, so the door does not open behind
            // a window. The loop then ends, and a later event starts a new one.
            if (_order && _order->TryTakeDoorUnlockDue()) _doorUnlockDue.OnNext(rx::Unit{});
            break;
        }
    } catch (const task::OperationCanceledException&) {
        // The player travels on or the scene ends: nothing is left to present.
    }
    // Also reached after a cancellation, since the catch above swallows it.
    _isPresenting = false;
}

// Looks for the item's config in the revealed ones first, then in the run's skins. The id is taken
// by value so that the coroutine owns it across its awaits.
task::Task<void> MiniMergeTravelerNewItemPresenter::ShowWindowGuardedAsync(std::string itemId, task::Lifetime) {
    const auto found = _revealedConfigs.find(itemId);
    MiniMergeItemConfig config;
    if (found != _revealedConfigs.end()) {
        config = found->second;
    } else if (const auto* known = _d.run ? MiniMergeItemChain::TryGetItemConfig(_d.run->skinConfig().get(), _d.run->sharedSkinConfig().get(), itemId)
                                          : nullptr) {
        // An item the bar does not show was queued without a reveal: the run's skin still knows it.
        config = *known;
    } else {
        // Neither source knows the item, so the window gets a config with nothing but the id set.
        config.descriptor.id = itemId;
    }
    try {
        co_await ShowWindowAsync(std::move(config), _owner.Token());
    } catch (const task::OperationCanceledException&) {
        // Cancellation has to reach PresentAsync to end the loop, whereas any other failure is
        // reported below and costs only this one window.
        throw;
    } catch (const std::exception& e) {
        Core::DebugExtension::ReportException(e);
    }
}

task::Task<void> MiniMergeTravelerNewItemPresenter::ShowWindowAsync(MiniMergeItemConfig itemConfig, task::Lifetime) {
    const task::CancellationToken token = _lifetime.Token();
    if (token.IsCancellationRequested() || !_d.windows) co_return;
    // The local copy keeps the service alive across the awaits.
    const std::shared_ptr<Core::IWindowService> windows = _d.windows;
    co_await windows->OpenFor(NewItemFoundWindowData(std::move(itemConfig)), _OPEN_SOURCE);
    const std::type_index key = Core::WindowKey<NewItemFoundWindowData>();
    // Opening takes no token, so a stop that arrives meanwhile is noticed only here, and the
    // window just opened has to be closed again.
    if (token.IsCancellationRequested()) {
        windows->CloseFor(key, _STOP_CLOSE_SOURCE);
        co_return;
    }
    if (IsRegisteredOpen(*windows, key)) co_await windows->WaitUntilWindowClose(key, token);
}

// Marks the card before publishing and showing it, so the analytics message goes out once and a
// card that fails to open is not retried. The broker is dereferenced unchecked and must be set.
task::Task<void> MiniMergeTravelerNewItemPresenter::ShowCompletedCardGuardedAsync(task::Lifetime) {
    if (!_d.run || !_d.run->TryMarkCompletedCardShown()) co_return;
    rx::MessageBroker& broker = *_d.broker;
    const std::string configId = _d.run->configId();
    broker.Publish(Analytics::AnalyticMessages::SpecialEvent::MiniMergeCompletedAnalyticMessage(
        configId.empty() ? Analytics::AnalyticMessages::NullableString{} : Analytics::AnalyticMessages::NullableString{configId}, _d.run->hoursFromStart(),
        _d.progressOffer && _d.progressOffer->isTicketBought()));
    try {
        co_await ShowCardAsync(MiniMergeTravelerEventWindowKind::Completed, _owner.Token());
    } catch (const task::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        Core::DebugExtension::ReportException(e);
    }
}

// Finishes when the card has closed, which keeps the loop from showing anything over it.
task::Task<void> MiniMergeTravelerNewItemPresenter::ShowCardAsync(MiniMergeTravelerEventWindowKind kind, task::Lifetime) {
    const task::CancellationToken token = _lifetime.Token();
    if (token.IsCancellationRequested() || !_d.windows) co_return;
    const std::shared_ptr<Core::IWindowService> windows = _d.windows;
    MiniMergeTravelerEventWindowData data;
    data.kind = kind;
    co_await windows->OpenFor(std::move(data), _OPEN_SOURCE);
    const std::type_index key = Core::WindowKey<MiniMergeTravelerEventWindowData>();
    if (IsRegisteredOpen(*windows, key)) co_await windows->WaitUntilWindowClose(key, token);
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
