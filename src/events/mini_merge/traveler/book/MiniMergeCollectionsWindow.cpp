/*
 * Runs the collection book's window: it builds a view for each section, pays for tapped slots, and
 * claims finished bundles and the grand reward by itself. Setup builds _collectionBook, and Render
 * evaluates that against the traveler event into _book, which feeds the views and decides whether
 * a tap is valid. A claim is recorded in the event first, its reward is registered next, and
 * animations and grants follow. _isClaiming covers the handling of one tap, while
 * _isAnimationLocked blocks taps and the close button until the paid flow ends. The flow holds the
 * window through a Ref, so it can finish after the window is gone.
 */
#include "events/mini_merge/traveler/book/MiniMergeCollectionsWindow.h"

#include "events/mini_merge/burst/MiniMergeUiBurst.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"
#include "events/mini_merge/traveler/book/MiniMergeBookGlow.h"
#include "events/mini_merge/traveler/book/MiniMergeClaimedMark.h"
#include "events/mini_merge/traveler/book/MiniMergeCollectionsSectionView.h"

#include "core/save/ISaveService.h"
#include "data/localization/LocalizationUtils.h"
#include "rewards/presentation/IRewardPresentationService.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/PredefinedRewardContainers.h"
#include "rewards/service/RewardPromise.h"
#include "ui/hud/AutoShowCurrencyBarView.h"
#include "core/reporting/DebugExtension.h"
#include "ui/widgets/ProgressBar.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/WhenAll.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

#include <fmt/format.h>

#include <algorithm>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

using platform::scene::FindComponentAt;
using platform::scene::Ref;
using SlotState = MiniMergeTravelerCollectionsState::SlotState;

namespace {

platform::scene::Node* NodeAt(platform::scene::Node& root, const std::string& path) { return path.empty() ? nullptr : root.Find(path); }

platform::ui::CanvasGroup* GroupOf(Rewards::RewardViewHolder* view) {
    return view ? view->node().GetComponent<platform::ui::CanvasGroup>() : nullptr;
}

} // namespace

// Paths that are not set stay empty, and Awake leaves those parts null. The section template alone
// falls back to a key of its own.
MiniMergeCollectionsWindow::MiniMergeCollectionsWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _currenciesBarPath(settings.GetString("currenciesBar", "")),
      _sectionsRootPath(settings.GetString("sectionsRoot", "")),
      _grandRootPath(settings.GetString("grandRoot", "")),
      _grandRewardViewPath(settings.GetString("grandRewardView", "")),
      _grandProgressBarPath(settings.GetString("grandProgressBar", "")),
      _claimBurstPath(settings.GetString("claimBurst", "")),
      _grandCheckPath(settings.GetString("grandCheck", "")),
      _grandAuraPath(settings.GetString("grandAura", "")),
      _grandGlowPath(settings.GetString("grandGlow", "")),
      _sectionTemplate(settings.GetString("sectionTemplate", "events/mini_merge/traveler/MiniMergeCollectionsSection")) {}

void MiniMergeCollectionsWindow::Awake() {
    WindowWithCloseButton::Awake();
    _currenciesBar = FindComponentAt<UI::AutoShowCurrencyBarView>(node(), _currenciesBarPath);
    _sectionsRoot = NodeAt(node(), _sectionsRootPath);
    _grandRoot = NodeAt(node(), _grandRootPath);
    _grandRewardView = FindComponentAt<Rewards::RewardViewHolder>(node(), _grandRewardViewPath);
    _grandProgressBar = FindComponentAt<Core::ProgressBar>(node(), _grandProgressBarPath);
    _claimBurst = NodeAt(node(), _claimBurstPath);
    _grandCheck = NodeAt(node(), _grandCheckPath);
    _grandAura = NodeAt(node(), _grandAuraPath);
    _grandGlow = FindComponentAt<MiniMergeBookGlow>(node(), _grandGlowPath);
}

void MiniMergeCollectionsWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    // Optional here: the save (no preferences store); the window side (a container without window inputs).
    Construct(resolver.Resolve<MiniMergeTravelerEvent>(), resolver.Resolve<Rewards::IRewardService>(),
              resolver.Resolve<Rewards::IRewardPresentationService>(), resolver.TryResolve<Core::ISaveService>(),
              resolver.TryResolve<platform::scene::TemplateRegistry>());
    // Set after the overload above, because that one assigns _broker as well and would overwrite
    // an earlier value. The pointer is not owned, so the broker has to outlive the window.
    _broker = resolver.Resolve<rx::MessageBroker>().get();
}

void MiniMergeCollectionsWindow::Construct(std::shared_ptr<MiniMergeTravelerEvent> travelerEvent,
                                           std::shared_ptr<Rewards::IRewardService> rewardService,
                                           std::shared_ptr<Rewards::IRewardPresentationService> rewardPresenterService,
                                           std::shared_ptr<Core::ISaveService> saveService,
                                           std::shared_ptr<const platform::scene::TemplateRegistry> templates, rx::MessageBroker* broker) {
    _travelerEvent = std::move(travelerEvent);
    _rewardService = std::move(rewardService);
    _rewardPresenterService = std::move(rewardPresenterService);
    _saveService = std::move(saveService);
    _templates = std::move(templates);
    _broker = broker;
}

// The comparison is exact, including the case of the letters.
bool MiniMergeCollectionsWindow::IsCurrencyType(const std::string& type) {
    return std::ranges::any_of(CURRENCY_TYPES, [&type](const char* currency) { return type == currency; });
}

void MiniMergeCollectionsWindow::Setup(const MiniMergeCollectionsWindowData& data) {
    WindowWithCloseButton::Setup(data);
    if (auto* bar = _currenciesBar.get()) bar->Setup();
    // The burst is made once and kept across later Setup calls. The window owns it, and the
    // animations receive it as a weak pointer.
    if (!_burst && _claimBurst) _burst = std::make_shared<MiniMergeUiBurst>(*_claimBurst);
    // Old section views go before _collectionBook is reset below, because their data borrows
    // reward lists from the book's sections. Taking the last child first leaves the indices of the
    // others unchanged.
    if (_sectionsRoot)
        while (_sectionsRoot->childCount() > 0) platform::scene::Object::DestroyImmediate(_sectionsRoot->GetChild(_sectionsRoot->childCount() - 1));
    _sections.clear();
    _collectionBook = {};
    _book = {};
    // Makes the next Render set the grand bar directly, so a freshly opened window does not
    // animate its first value.
    _isGrandBarPainted = false;
    _isGrandMarkHeld = false;
    // Both early returns leave the window without sections and without subscriptions.
    if (!_travelerEvent) return;
    const MiniMergeTravelerCollectionsConfig* collections = _travelerEvent->collections();
    if (!collections || collections->rows.empty()) {
        platform::Log::Error("{}", "[MiniMergeCollectionsWindow] '" + _travelerEvent->eventId() +
                             "': no collection book in the config — the window opens empty.");
        if (_grandRoot) _grandRoot->SetActive(false);
        return;
    }
    // Views must exist before Render paints them, and SetupGrand decides whether Render handles
    // the grand part. The layout is rebuilt last because painting switches nodes on and off.
    BuildSections();
    SetupGrand();
    Render();
    RebuildSectionsLayout();
    // A discovery and a claim both lead to a full Render. The subscriptions go to the collector,
    // so their life is tied to the view and not to the event.
    _travelerEvent->discoveredChanged().Subscribe([this](const std::string&) { Render(); }).AddTo(collector());
    _travelerEvent->collectionsChanged().Subscribe([this](const rx::Unit&) { Render(); }).AddTo(collector());
    // Claims bundles or a grand reward that were already due when the window opened. A save
    // follows only when something was recorded.
    if (AutoClaimDue()) Save();
}

void MiniMergeCollectionsWindow::RebuildSectionsLayout() {
    if (auto* rect = _sectionsRoot ? _sectionsRoot->GetComponent<platform::ui::RectTransform>() : nullptr)
        platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

// Works in two passes. The first creates the section nodes with collapsed grids and gathers their
// data; the second runs Setup once a layout pass has given the hosts their widths.
void MiniMergeCollectionsWindow::BuildSections() {
    _collectionBook = MiniMergeCollectionBook::Build(*_travelerEvent, true);
    std::vector<MiniMergeCollectionsSectionViewData> datas;
    // The claim callback is stored in the views, so it captures a Ref that turns null with the
    // window instead of a bare pointer.
    Ref<MiniMergeCollectionsWindow> self(this);
    for (const MiniMergeCollectionBook::Section& section : _collectionBook.sections) {
        const std::string& key = section.config.key;
        platform::scene::Node* made = _sectionsRoot && _templates ? _templates->Instantiate(_sectionTemplate, *_sectionsRoot) : nullptr;
        auto* view = made ? made->GetComponent<MiniMergeCollectionsSectionView>() : nullptr;
        // A template instance without a section view cannot be painted, so it is removed from the
        // list again.
        if (made && !view) {
            platform::scene::Object::DestroyImmediate(made);
            made = nullptr;
        }
        if (view) {
            made->setName("Section_" + key);
            // Without this the authored cells would count in the layout pass below and could
            // distort the widths that are measured.
            view->CollapseGrid();
        }
        MiniMergeCollectionsSectionViewData data;
        data.sectionKey = key;
        if (section.config.isGroup)
            data.title = Core::LocalizationUtils::GetLocalizedStringOr(MiniMergeCollectionSections::GroupLocalizationKey(key), "");
        data.items = section.items;
        data.chainEndIndices = section.chainEndIndices;
        // The view receives a pointer and not a copy, so the section's config must stay in place
        // while the view lives. Setup keeps to this by destroying the views before it resets the
        // book.
        data.bundleRewards = &section.config.completeRewards();
        data.onSlotClaim = [self](const std::string& id, platform::Vector2 from) {
            if (auto* window = self.get()) window->OnSlotClaim(id, from);
        };
        datas.push_back(std::move(data));
        // An entry is added even when the view is null. Its index must match the section's index
        // in _collectionBook and _book, which Render and AutoClaimDue rely on.
        _sections.push_back({&section.config, view});
    }
    // Every slot host takes its final width before the grids are sized.
    RebuildSectionsLayout();
    for (size_t i = 0; i < _sections.size(); ++i)
        if (auto* view = _sections[i].view.get()) view->Setup(datas[i]);
    // The grids have their real cells now, so the sections have new heights and must be laid out
    // again.
    RebuildSectionsLayout();
}

// The root's active flag doubles as the answer to whether there is a grand reward, and Render
// reads it.
void MiniMergeCollectionsWindow::SetupGrand() {
    const auto* collections = _travelerEvent->collections();
    const bool hasGrand = collections && collections->grandReward.has_value();
    if (_grandRoot) _grandRoot->SetActive(hasGrand);
    if (hasGrand)
        if (auto* view = _grandRewardView.get()) view->Setup(*collections->grandReward);
}

void MiniMergeCollectionsWindow::Render() {
    if (!_travelerEvent) return;
    // The whole book is evaluated anew, so references into the previous _book are no longer valid
    // after this line.
    _book = _collectionBook.Evaluate(*_travelerEvent);
    for (size_t i = 0; i < _sections.size() && i < _book.sections.size(); ++i)
        if (auto* view = _sections[i].view.get()) view->Render(_book.sections[i]);
    if (!_grandRoot || !_grandRoot->activeSelf()) return;
    if (auto* bar = _grandProgressBar.get()) {
        // The grand bar counts claimed items, unlike the section bars, which count discovered
        // ones. Sections with 3 of 5 and 2 of 7 claimed give 5 of 12.
        int claimed = 0, total = 0;
        for (const auto& section : _book.sections) {
            claimed += section.claimedCount;
            total += section.itemCount;
        }
        bar->Setup(claimed, total);
        if (!_isGrandBarPainted) {
            bar->UpdateProgress();
            _isGrandBarPainted = true;
        } else {
            // Render does not wait for the bar. The token ties the animation to the window's life.
            Core::DebugExtension::ForgetWithReport(bar->PlayProgress(false, true, 1.0f, destroyCancellationToken()));
        }
    }
    // Between the grand claim and its animation the book may already read as claimed, so the mark
    // stays as it is until PlayGrandFlow lifts the hold.
    if (!_isGrandMarkHeld) MiniMergeClaimedMark::Show(GroupOf(_grandRewardView.get()), _grandCheck, _book.isGrandClaimed);
    if (_grandAura) _grandAura->SetActive(_book.isGrandClaimable);
    if (auto* glow = _grandGlow.get()) glow->setEnabled(_book.isGrandClaimable);
}

void MiniMergeCollectionsWindow::OnSlotClaim(const std::string& itemId, platform::Vector2 from) {
    // Taps that arrive during another claim or during the paid flow are dropped and not queued.
    if (_isClaiming || _isAnimationLocked || !_travelerEvent) return;
    _isClaiming = true;
    // Clears the flag on every way out of this method, the early returns and exceptions included.
    // A flag left set would block later taps for good.
    struct Unmark {
        bool& flag;
        ~Unmark() { flag = false; }
    } unmark{_isClaiming};
    const auto owner = _collectionBook.ownerByItemId.find(itemId);
    if (owner == _collectionBook.ownerByItemId.end()) {
        platform::Log::Error("{}", "[MiniMergeCollectionsWindow] slot '" + itemId + "' belongs to no book row — nothing claimed.");
        return;
    }
    // The owner's index refers to the sections of _collectionBook, and _book keeps the same order.
    // The bounds test covers a _book that holds fewer sections.
    const auto sectionIndex = static_cast<size_t>(owner->second.sectionIndex);
    if (sectionIndex >= _book.sections.size()) return;
    const auto& slots = _book.sections[sectionIndex].slots;
    const auto slot = std::ranges::find_if(slots, [&itemId](const auto& s) { return s.itemId == itemId; });
    // Checked against the state last rendered, so a slot that is locked or already claimed pays
    // nothing.
    if (slot == slots.end() || slot->state != SlotState::ClaimableSlot) return;
    const MiniMergeCollectionRow* row = owner->second.row;
    // The event has the last word on the claim. If the claim raises collectionsChanged, Render
    // replaces _book, so slots and slot must not be used after this line.
    if (!_travelerEvent->ClaimSlot(itemId)) return;
    if (row) PaySlotReward(*row, from);
    // The result is ignored because the slot claim needs the save below in either case. The save
    // comes after both steps, so one call covers the slot and any bundle that it completed.
    AutoClaimDue();
    Save();
}

void MiniMergeCollectionsWindow::PaySlotReward(const MiniMergeCollectionRow& row, platform::Vector2 from) {
    const std::string& type = row.slotRewardType;
    // An unknown type is only logged. The registration is still tried, and the reward service
    // decides.
    if (!IsCurrencyType(type))
        platform::Log::Error("{}", "[MiniMergeCollectionsWindow] slotRewardType '" + type + "' of '" + row.category +
                             "' is not a currency type — the progressCollections tab has no id column, so only currency slot rewards can "
                             "be paid. The claim will most likely be skipped by the reward service.");
    // The type stands in for the id too, since a row has no id of its own, and the count is fixed
    // at one.
    auto promise = RegisterReward(Rewards::RewardData(type, 1, type));
    if (!promise) return;
    // With a presenter the reward travels from the tapped point and the presenter handles the
    // grant. Without one it is granted directly, so the player is paid either way.
    if (_rewardPresenterService) _rewardPresenterService->PresentAndGrant(promise, from, false);
    else promise->Grant(false);
}

// Turns a failed registration into a logged error and a null promise, so one bad reward in the
// config does not stop the rest of the claim. Callers have to accept null.
std::shared_ptr<Rewards::IRewardPromise> MiniMergeCollectionsWindow::RegisterReward(const Rewards::RewardData& reward) const {
    if (!_rewardService) return nullptr;
    try {
        return _rewardService->Register(reward, std::nullopt);
    } catch (const std::exception& failure) {
        platform::Log::Error("{}", "[MiniMergeCollectionsWindow] Failed to register book reward '" + reward.id() + "' " +
                             fmt::format("(type '{0}', count {1}): {2}. Check the ", reward.type(), reward.count(), failure.what()) +
                             "progressCollections tab's reward types.");
        return nullptr;
    }
}

void MiniMergeCollectionsWindow::Save() {
    if (_saveService) _saveService->SaveAll(Core::ESaveLoadReason::GrantReward);
}

// Records due claims, registers their rewards and starts the paid flow, without waiting for it.
// Returns true when at least one claim was recorded, which tells Setup to save.
bool MiniMergeCollectionsWindow::AutoClaimDue() {
    if (!_travelerEvent) return false;
    // Evaluated into a local copy and not into _book, because a claim in the loop may set off
    // Render, which replaces _book while the loop is still reading.
    const MiniMergeTravelerCollectionsState::Book book = _collectionBook.Evaluate(*_travelerEvent);
    PaidFlow flow;
    for (size_t i = 0; i < book.sections.size() && i < _sections.size(); ++i) {
        if (!book.sections[i].isBundleAutoClaimDue) continue;
        MiniMergeCollectionsSectionView* view = _sections[i].view.get();
        // Renders until the claimed animation starts leave the marks as they are.
        if (view) view->HoldClaimedMark();
        // The hold is already set at this point, since the claim may lead to a Render before it
        // returns. A refused claim gives the hold back, or the section's marks would stay frozen.
        if (_travelerEvent->ClaimCategoryBundle(book.sections[i].key)) {
            const auto& rewards = _sections[i].config->completeRewards();
            flow.bundleRewards.insert(flow.bundleRewards.end(), rewards.begin(), rewards.end());
            flow.paidSections.emplace_back(view);
        } else if (view) {
            view->ReleaseClaimedMark();
        }
    }
    if (book.isGrandAutoClaimDue) {
        // Held before the claim for the same reason as the sections, and released again if the
        // event refuses.
        _isGrandMarkHeld = true;
        flow.isGrandPaid = _travelerEvent->ClaimGrand();
        if (!flow.isGrandPaid) _isGrandMarkHeld = false;
    }
    // Paid sections count separately from rewards, so a section whose bundle list is empty still
    // counts as recorded.
    const bool recorded = !flow.bundleRewards.empty() || !flow.paidSections.empty() || flow.isGrandPaid;
    if (!recorded) return false;
    // From here until RunPaidFlow ends, taps are dropped and the close button does not react.
    _isAnimationLocked = true;
    if (auto* close = closeButton()) close->setInteractable(false);
    // Registered now, so a window closed in the middle of the flow still pays them.
    std::shared_ptr<Rewards::IRewardPromise> bundlePromise, grandPromise;
    // Bundles that fall due together share one container and one promise: two sections with 2 and
    // 3 rewards give a container of 5. The fresh uid keeps its id apart from earlier containers.
    if (!flow.bundleRewards.empty()) {
        const std::string id = fmt::format("{0}{1}", BUNDLE_CONTAINER_PREFIX, Rewards::RewardPromise::NewUid());
        // Defining a container needs the broker. Without one the promise stays null, and
        // GrantAndWait returns at once for null.
        auto container = _broker ? Rewards::PredefinedRewardContainers::DefineRewardContainer(id, "Container", flow.bundleRewards, *_broker)
                                 : std::nullopt;
        if (container) bundlePromise = RegisterReward(*container);
    }
    if (flow.isGrandPaid) {
        const auto* collections = _travelerEvent->collections();
        if (collections && collections->grandReward) grandPromise = RegisterReward(*collections->grandReward);
    }
    // The flow gets a Ref and a weak burst, so it does not keep either alive. Its failures go to
    // the report, since nothing awaits it here.
    Core::DebugExtension::ForgetWithReport(RunPaidFlow(Ref<MiniMergeCollectionsWindow>(this), std::move(flow), std::move(bundlePromise),
                                                       std::move(grandPromise), _burst));
    return true;
}

// Swallows cancellation alone, so an animation cut short by a closing window does not end the flow
// before its grants. Other exceptions still pass on to the caller.
task::Task<void> MiniMergeCollectionsWindow::Quietly(task::Task<void> task) {
    try {
        co_await task;
    } catch (const task::OperationCanceledException&) {
    }
}

// A null promise counts as done. If the wait is cancelled the flow simply goes on, since the grant
// was made before it.
task::Task<void> MiniMergeCollectionsWindow::GrantAndWait(std::shared_ptr<Rewards::IRewardPromise> promise) {
    if (!promise) co_return;
    promise->Grant(true);
    auto done = Quietly(promise->WaitUntilComplete());
    co_await done;
}

task::Task<void> MiniMergeCollectionsWindow::RunPaidFlow(Ref<MiniMergeCollectionsWindow> self, PaidFlow flow,
                                                         std::shared_ptr<Rewards::IRewardPromise> bundlePromise,
                                                         std::shared_ptr<Rewards::IRewardPromise> grandPromise,
                                                         std::weak_ptr<MiniMergeUiBurst> burst) {
    // The lock is lifted by a destructor in the coroutine's frame, so this happens after a normal
    // end and after an exception alike. A window that is gone by then is skipped.
    struct Unlock {
        Ref<MiniMergeCollectionsWindow> window;
        ~Unlock() {
            if (auto* alive = window.get()) {
                alive->_isAnimationLocked = false;
                if (auto* close = alive->closeButton()) close->setInteractable(true);
            }
        }
    } unlock{self};
    auto played = PlayPaidFlow(self, std::move(flow), std::move(bundlePromise), std::move(grandPromise), std::move(burst));
    // Awaiting here keeps unlock alive until the played flow has ended.
    co_await played;
}

// For paid sections the order is acquisition, grant, claimed marks, with the grand flow after the
// grant. Visual steps need the window, but the grants do not.
task::Task<void> MiniMergeCollectionsWindow::PlayPaidFlow(Ref<MiniMergeCollectionsWindow> self, PaidFlow flow,
                                                          std::shared_ptr<Rewards::IRewardPromise> bundlePromise,
                                                          std::shared_ptr<Rewards::IRewardPromise> grandPromise,
                                                          std::weak_ptr<MiniMergeUiBurst> burst) {
    // Kept outside the branch so the section marks can be awaited at the very end, and the grand
    // flow need not wait for them.
    std::optional<task::Task<void>> claimed;
    if (!flow.paidSections.empty()) {
        std::vector<task::Task<void>> acquisitions;
        if (self.get())
            for (const auto& ref : flow.paidSections)
                if (auto* view = ref.get()) acquisitions.push_back(view->PlayAcquisition(burst));
        auto acquired = Quietly(task::WhenAll(std::move(acquisitions)));
        co_await acquired;
        // Stands outside the window test on purpose of payment: the bundle is granted even if the
        // window closed during the acquisition.
        auto granted = GrantAndWait(bundlePromise);
        co_await granted;
        // Tested again because the window may have gone during either wait above. The same holds
        // for each section's Ref.
        if (self.get()) {
            std::vector<task::Task<void>> marks;
            for (const auto& ref : flow.paidSections)
                if (auto* view = ref.get()) marks.push_back(view->PlayClaimed());
            claimed.emplace(Quietly(task::WhenAll(std::move(marks))));
        }
    } else {
        auto granted = GrantAndWait(bundlePromise);
        co_await granted;
    }
    if (flow.isGrandPaid) {
        auto grand = PlayGrandFlow(self, grandPromise, burst);
        co_await grand;
    }
    // Waiting for the marks here keeps the window locked until they have played.
    if (claimed) co_await *claimed;
}

task::Task<void> MiniMergeCollectionsWindow::PlayGrandFlow(Ref<MiniMergeCollectionsWindow> self,
                                                           std::shared_ptr<Rewards::IRewardPromise> grandPromise,
                                                           std::weak_ptr<MiniMergeUiBurst> burst) {
    // With no window or no grand view the animation is left out and the flow goes straight to the
    // grant.
    if (auto* window = self.get())
        if (auto* view = window->_grandRewardView.get()) {
            auto acquired = Quietly(MiniMergeClaimedMark::PlayAcquisition(view->node(), burst, window->node()));
            co_await acquired;
        }
    auto granted = GrantAndWait(grandPromise);
    co_await granted;
    // The window is fetched anew, since the pointer taken before the waits may no longer be valid.
    if (auto* window = self.get()) {
        // Lifted only now, directly before the mark's own animation, so no Render in between could
        // show the mark early.
        window->_isGrandMarkHeld = false;
        auto marked = Quietly(MiniMergeClaimedMark::Play(GroupOf(window->_grandRewardView.get()), window->_grandCheck, window->node()));
        co_await marked;
    }
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
