/*
 * Shows the sticker album: the tower badge leads to the main window, whose set cards open the set
 * window, which shows one set's page at a time. The views work on state shared with the collection
 * service and also change it: a tap on a set marked new moves it to InProgress, and placing a
 * sticker marks its record Unlocked. The set window stays locked while new stickers are placed,
 * and PlaceNewStickers releases it. Much of this runs as tasks, so code after an await has to
 * check that its window still exists.
 */
#include "collections/album/StickerAlbumViews.h"

#include "collections/album/StarsShopViews.h"
#include "collections/how_to/StickerHowToWindows.h"
#include "collections/model/StickerCollectionStateHelper.h"
#include "collections/model/StickerRedDotsHelper.h"
#include "collections/service/IStickerCollectionService.h"
#include "collections/stickers/StickerArt.h"
#include "collections/stickers/StickerView.h"
#include "collections/tables/StickerCollectionConfigRepository.h"

#include "analytics/messages/sticker_collection/StickersPlacedAnalyticMessage.h"
#include "data/content/ContentReference.h"
#include "data/localization/LocalizationUtils.h"
#include "data/static_data/IStaticDataService.h"
#include "shop/ShopWindowData.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"
#include "ui/reward_views/RewardView.h"
#include "ui/rewards/RedNotifier.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/windows/IWindowService.h"
#include "ui/windows/WindowPresentation.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/Waits.h"
#include "platform/task/WhenAll.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Collections {

namespace {

constexpr double kTapThrottleSeconds = 0.5;

// An empty reference is skipped, so a template may leave the part out.
void SetShown(const platform::scene::Ref<platform::scene::Node>& node, bool shown) {
    if (platform::scene::Node* n = node.get()) n->SetActive(shown);
}

// Null stands alike for no static data, no assets config and an unknown set. A found entry is
// returned by address inside the map, so use it on the spot and do not store it.
const StickerSetAssetConfig* ArtOf(const Data::IStaticDataService* staticData, const std::string& setId) {
    if (!staticData) return nullptr;
    const auto& assets = staticData->stickerCollectionConfig().assetsConfig();
    if (!assets) return nullptr;
    const auto it = assets->sets.find(setId);
    return it == assets->sets.end() ? nullptr : &it->second;
}

int32_t ProgressOf(const StickerSetStateData& set) { return set.saveData ? set.saveData->setProgress() : 0; }

// Without a save record the state is None, which differs from Locked, so the card of such a set
// gets the unlocked look.
EStickerSetState StateOf(const StickerSetStateData& set) { return set.saveData ? set.saveData->stickerSetState : EStickerSetState::None; }

// The key doubles as the fallback, so a missing translation shows the raw key instead of an empty
// label.
std::string Localized(const std::string& key) { return Core::LocalizationUtils::GetLocalizedStringOr(key, key); }

// Views beyond the set's rewards are switched off, because the set window reuses the same views
// when a page is turned. After a set with 3 rewards, a set with 1 fills view 0 and hides views 1
// and 2; a later set with 3 switches them on again.
void ShowRewards(const std::vector<platform::scene::Ref<Core::RewardView>>& views, const StickerSetConfig& config) {
    for (size_t i = 0; i < views.size(); ++i) {
        Core::RewardView* view = views[i].get();
        if (!view) continue;
        if (i < config.rewards.size()) {
            view->node().SetActive(true);
            view->Setup(config.rewards[i]);
        } else {
            view->node().SetActive(false);
        }
    }
}

void ShowProgress(Core::ProgressBar* bar, int32_t progress) {
    if (!bar) return;
    bar->Setup(progress, StickerSetStateData::stickersPerSet);
    bar->UpdateProgress();
}

// An unset path gives null here and does not reach Find, so it counts as a missing part.
platform::scene::Node* NodeAt(platform::scene::Node& root, const std::string& path) { return path.empty() ? nullptr : root.Find(path); }

} // namespace

// ---- page ------------------------------------------------------------------------

StickerSetPageView::StickerSetPageView(platform::scene::ComponentSettings& settings) {
    // Expects a JSON object of sticker id to node path. Other shapes leave the map empty, and an
    // entry whose value is not a string is dropped, so that sticker has no view on the page.
    if (const nlohmann::json* raw = settings.GetRaw("stickerViews"); raw && raw->is_object())
        for (const auto& [id, path] : raw->items())
            if (path.is_string()) _stickerViewPaths[id] = path.get<std::string>();
}

void StickerSetPageView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    _broker = resolver.Resolve<rx::MessageBroker>();
    Construct(resolver.Resolve<IStickerCollectionService>());
}

StickerView* StickerSetPageView::GetStickerViewById(const std::string& stickerId) const {
    const auto it = _stickerViewPaths.find(stickerId);
    return it == _stickerViewPaths.end() ? nullptr : platform::scene::FindComponentAt<StickerView>(node(), it->second);
}

// Joins three sources by sticker id: the save record lists the stickers, the template's map gives
// the view, and the state helper gives the state to draw. A sticker that lacks a view or a state
// is logged and skipped, so the rest of the page still fills.
void StickerSetPageView::Setup(const StickerSetStateData& set) {
    InnerView::Setup(set);
    const StickerCollectionStateHelper* helper = _stickerCollectionService ? _stickerCollectionService->stateHelper() : nullptr;
    if (!helper || !set.saveData) return;
    for (const auto& record : set.saveData->stickers) {
        if (!record) continue;
        StickerView* view = GetStickerViewById(record->id);
        const std::shared_ptr<StickerStateData>* state = helper->stickersState().Find(record->id);
        if (!view || !state || !*state) {
            platform::Log::Error("[Stickers] the page of {} has no view for sticker {}", set.config.setId, record->id);
            continue;
        }
        view->Setup(**state);
    }
}

// Starts the animations of the ReadyToUnlock stickers together, waits for them and returns how
// many were placed. A record turns Unlocked when its animation starts, not when it ends, so
// closing the window midway does not queue the sticker for placing again. Stickers without a view
// keep their state and are not counted: with 3 ready and 1 of them lacking a view, the result is
// 2.
task::Task<int> StickerSetPageView::UnlockStickersIfNeeded() {
    if (!_data || !_data->saveData) co_return 0;
    const std::string setId = _data->config.setId;
    // Copied into locals because the analytics message after the await needs them, when the page's
    // members may no longer be readable.
    std::shared_ptr<StickerSetSaveData> saved = _data->saveData;
    // Held here: the page may go while the stickers play.
    std::shared_ptr<rx::MessageBroker> broker = _broker;
    int placed = 0;
    std::vector<task::Task<void>> animations;
    for (const auto& record : saved->stickers) {
        if (!record || record->state != EStickerState::ReadyToUnlock) continue;
        StickerView* view = GetStickerViewById(record->id);
        // A sticker without a place on the page waits; the error was logged at set-up.
        if (!view) continue;
        animations.push_back(view->PlayStickerAnimation());
        view->EnableStarsIfNeeded();
        record->state = EStickerState::Unlocked;
        ++placed;
    }
    // One sound serves the whole batch. It has to come before the await, while the page is certain
    // to exist.
    if (placed > 0) PlaySound("StickerGlueClip");
    co_await task::WhenAll(std::move(animations));
    // Progress is read after the animations, so the message carries the count as the save record
    // has it at that moment.
    if (placed > 0 && broker)
        broker->Publish(Analytics::AnalyticMessages::StickerCollection::StickersPlacedAnalyticMessage(setId, placed, saved->setProgress()));
    co_return placed;
}

void StickerSetPageView::ShowStickersUI() {
    for (const auto& [id, path] : _stickerViewPaths)
        if (StickerView* view = platform::scene::FindComponentAt<StickerView>(node(), path)) view->TurnOnUILayout();
}

// ---- set card --------------------------------------------------------------------

StickerSetButtonView::StickerSetButtonView(platform::scene::ComponentSettings& settings)
    : _contentPath(settings.GetString("content", "")),
      _imagePath(settings.GetString("stickerImage", "")),
      _namePath(settings.GetString("stickerSetName", "")),
      _buttonPath(settings.GetString("button", "")),
      _progressPath(settings.GetString("progressBar", "")),
      _rewardPath(settings.GetString("rewardView", "")),
      _unlockPath(settings.GetString("unlockText", "")),
      _redPath(settings.GetString("redNotifier", "")),
      _newPath(settings.GetString("newNotifier", "")),
      _lockedPath(settings.GetString("lockedState", "")),
      _unlockedPath(settings.GetString("unlockedState", "")),
      _inProgressPath(settings.GetString("inProgressState", "")),
      _completedPath(settings.GetString("completedState", "")) {}

void StickerSetButtonView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    _staticData = resolver.Resolve<Data::IStaticDataService>();
    _stickerCollectionService = resolver.Resolve<IStickerCollectionService>();
}

void StickerSetButtonView::Awake() {
    InnerView::Awake();
    using platform::scene::FindComponentAt;
    platform::scene::Node& root = node();
    // With no content path the card's root is what fades and slides. A path that finds nothing
    // leaves both references empty, and the appear animation is skipped.
    platform::scene::Node* content = _contentPath.empty() ? &root : root.Find(_contentPath);
    _contentRT = content ? content->GetComponent<platform::ui::RectTransform>() : nullptr;
    _contentCG = content ? content->GetComponent<platform::ui::CanvasGroup>() : nullptr;
    _stickerImage = FindComponentAt<platform::ui::Image>(root, _imagePath);
    _stickerSetName = FindComponentAt<platform::ui::Text>(root, _namePath);
    _button = _buttonPath.empty() ? root.GetComponent<platform::ui::Button>() : FindComponentAt<platform::ui::Button>(root, _buttonPath);
    _progressBar = FindComponentAt<Core::ProgressBar>(root, _progressPath);
    _rewardView = FindComponentAt<Core::RewardView>(root, _rewardPath);
    _unlockText = FindComponentAt<platform::ui::Text>(root, _unlockPath);
    _redNotifier = FindComponentAt<UI::RedNotifier>(root, _redPath);
    _newNotifier = NodeAt(root, _newPath);
    _lockedStateHolder = NodeAt(root, _lockedPath);
    _unlockedStateHolder = NodeAt(root, _unlockedPath);
    _inProgressStateHolder = NodeAt(root, _inProgressPath);
    _completedStateHolder = NodeAt(root, _completedPath);
}

void StickerSetButtonView::Setup(const StickerSetStateData& set) {
    InnerView::Setup(set);
    const int32_t progress = ProgressOf(set);
    const EStickerSetState state = StateOf(set);
    if (platform::ui::Text* name = _stickerSetName.get()) name->setText(Localized(set.config.localisationKey));
    if (const StickerSetAssetConfig* art = ArtOf(_staticData.get(), set.config.setId))
        StickerArt::Show(_stickerImage.get(), art->setPreviewIcon, "set preview");
    else
        platform::Log::Error("[StickerSetButtonView] the assets config has no set '{}'", set.config.setId);
    if (Core::RewardView* reward = _rewardView.get(); reward && !set.config.rewards.empty()) reward->Setup(set.config.rewards[0]);
    ShowProgress(_progressBar.get(), progress);
    // Completion comes from the progress count and locking from the set's state, so the two pairs
    // of holders switch independently. A Locked set short of stickersPerSet shows both its
    // in-progress and its locked holder.
    SetShown(_inProgressStateHolder, progress != StickerSetStateData::stickersPerSet);
    SetShown(_completedStateHolder, progress == StickerSetStateData::stickersPerSet);
    SetShown(_lockedStateHolder, state == EStickerSetState::Locked);
    SetShown(_unlockedStateHolder, state != EStickerSetState::Locked);
    SetShown(_newNotifier, state == EStickerSetState::ReadyToUnlock);
    if (state == EStickerSetState::Locked)
        if (platform::ui::Text* unlock = _unlockText.get()) unlock->setText("Unlocks at \nlevel " + std::to_string(set.config.unlockLevel));
    // A loop count of -1 repeats without end, and Yoyo plays every second loop backwards: the mark
    // grows to 1.08 in 0.55 s and shrinks back in another 0.55 s. SetLink ties the endless tween
    // to the card's node, so it ends with the card.
    if (platform::scene::Node* pulse = _newNotifier.get(); pulse && state == EStickerSetState::ReadyToUnlock)
        platform::tween::DOScale(pulse, 1.08f, 0.55f)
            .SetEase(platform::tween::Ease::InOutSine)
            .SetLoops(-1, platform::tween::LoopType::Yoyo)
            .SetLink(&node());
    if (platform::ui::Button* button = _button.get())
        Core::ReactiveEx::OnClickThrottleRx(button->OnClickAsObservable(), kTapThrottleSeconds)
            .Subscribe([this](const rx::Unit&) { OnTap(); })
            .AddTo(collector());
    const StickerRedDotsHelper* dots = _stickerCollectionService->redDotsHelper();
    if (dots) {
        int32_t count = 0;
        // The current count is shown first, since ObserveReplace reports later changes alone. A
        // set without an entry leaves count at 0.
        dots->redDotsBySet().TryGet(set.config.setId, count);
        ShowRedDot(count);
        const std::string setId = set.config.setId;
        // The events cover the whole dictionary, so the handler filters by its own set id. Its
        // private copy last also drops repeats: after a count of 2, another 2 is ignored and a 0
        // hides the dot.
        dots->redDotsBySet()
            .ObserveReplace()
            .Subscribe([this, setId, last = count](const rx::DictionaryReplaceEvent<std::string, int32_t>& change) mutable {
                if (change.key != setId || change.newValue == last) return;
                last = change.newValue;
                ShowRedDot(change.newValue);
            })
            .AddTo(collector());
    } else {
        ShowRedDot(0);
    }
    // Leaves the finished card transparent until the main window calls AnimateAppear on it.
    PrepareForAppearAnimation();
}

void StickerSetButtonView::ShowRedDot(int32_t count) {
    UI::RedNotifier* dot = _redNotifier.get();
    if (!dot) return;
    dot->Setup(count);
    dot->node().SetActive(count != 0);
}

// Asks the service for the set's state by id, so that the window works on the shared object and
// not on the card's copy. The copy is the fallback for a set the service does not return; its
// saveData pointer still leads to the same save record.
void StickerSetButtonView::OnTap() {
    PlaySound("ClickClip");
    if (!_data) return;
    StickerSetWindowData open;
    open.setState = _stickerCollectionService->GetSet(_data->config.setId);
    if (!open.setState) open.setState = std::make_shared<StickerSetStateData>(*_data);
    if (windowService()) Core::DebugExtension::ForgetWithReport(windowService()->OpenFor(open, "unknown"));
    // The first visit uses up the new mark: ReadyToUnlock becomes InProgress in the save record,
    // and the card drops its mark at once without a new Setup. Sets in other states are left
    // alone.
    if (open.setState->saveData && open.setState->saveData->stickerSetState == EStickerSetState::ReadyToUnlock) {
        open.setState->saveData->stickerSetState = EStickerSetState::InProgress;
        SetShown(_newNotifier, false);
    }
}

void StickerSetButtonView::PrepareForAppearAnimation() {
    if (platform::ui::CanvasGroup* group = _contentCG.get()) group->alpha = 0;
}

void StickerSetButtonView::AnimateAppear() {
    platform::ui::RectTransform* content = _contentRT.get();
    if (!content) return;
    // The current position is taken as the end point before the card is shifted, so the layout
    // must be final by now. With end.y at -40 the card starts at -140 and slides to -40 in 0.4 s,
    // while its alpha reaches 1 in 0.3 s.
    const platform::Vector2 end = content->anchoredPosition();
    content->setAnchoredPosition({end.x, end.y - 100});
    if (platform::ui::CanvasGroup* group = _contentCG.get())
        platform::tween::DOFade(group, 1.0f, 0.3f).SetEase(platform::tween::Ease::OutQuad).SetLink(&node());
    platform::tween::DOAnchorPosY(content, end.y, 0.4f).SetEase(platform::tween::Ease::OutQuad).SetLink(&node());
}

// ---- main window -----------------------------------------------------------------

StickerCollectionMainWindow::StickerCollectionMainWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _containerPath(settings.GetString("stickersContainer", "")),
      _setCardTemplate(settings.GetString("setCardTemplate", "")),
      _comingSoonTemplate(settings.GetString("comingSoonCardTemplate", "")),
      _howToPath(settings.GetString("howToButton", "")),
      _badgePath(settings.GetString("starsShopBadge", "")) {}

void StickerCollectionMainWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    // Optional here: the window side (a container without window inputs).
    _stickerCollectionService = resolver.Resolve<IStickerCollectionService>();
    _templates = resolver.TryResolve<platform::scene::TemplateRegistry>();
}

void StickerCollectionMainWindow::Awake() {
    WindowWithCloseButton::Awake();
    _stickersContainer = NodeAt(node(), _containerPath);
    _howToButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _howToPath);
    _starsShopBadge = platform::scene::FindComponentAt<StickerStarsShopBadge>(node(), _badgePath);
}

void StickerCollectionMainWindow::Setup(const StickerCollectionMainWindowData& data) {
    WindowWithCloseButton::Setup(data);
    platform::scene::Node* container = _stickersContainer.get();
    // Without a container or templates just the cards are left out; the how-to button and the shop
    // badge below are still wired.
    if (!container || !_templates) {
        platform::Log::Error("[StickerCollectionMainWindow] no card container or templates; the album shows no sets");
    } else {
        // Gives null when the template could not be made or its root has no card component. The
        // error names the template key, and both callers skip the card.
        const auto make = [&](const std::string& key) -> StickerSetButtonView* {
            platform::scene::Node* made = _templates->Instantiate(key, *container);
            StickerSetButtonView* card = made ? made->GetComponent<StickerSetButtonView>() : nullptr;
            if (!card) platform::Log::Error("[StickerCollectionMainWindow] '{}' made no set card", key);
            return card;
        };
        for (const auto& set : _stickerCollectionService->GetSetStatesBy(EStickerSetType::Regular)) {
            StickerSetButtonView* card = set ? make(_setCardTemplate) : nullptr;
            if (!card) continue;
            _cards.emplace_back(card);
            card->Setup(*set);
        }
        for (int i = 0; i < kComingSoonCards; ++i)
            if (StickerSetButtonView* card = make(_comingSoonTemplate)) {
                // Coming-soon cards get no Setup, which is where a set card turns itself
                // transparent, so it is done here. Otherwise they would be visible before their
                // turn in AppearCards.
                card->PrepareForAppearAnimation();
                _cards.emplace_back(card);
            }
        // The layout is computed now and not at a later pass, because AnimateAppear takes a card's
        // position as the end point of its slide.
        if (auto* rect = container->GetComponent<platform::ui::RectTransform>()) platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
    if (platform::ui::Button* howTo = _howToButton.get())
        Core::ReactiveEx::OnClickThrottleRx(howTo->OnClickAsObservable(), kTapThrottleSeconds)
            .Subscribe([this](const rx::Unit&) {
                PlaySound("ClickClip");
                if (windowService()) Core::DebugExtension::ForgetWithReport(windowService()->OpenFor(StickersHowToWindowData{}, "button_click"));
            })
            .AddTo(collector());
    if (StickerStarsShopBadge* badge = _starsShopBadge.get()) badge->Setup();
}

task::Task<void> StickerCollectionMainWindow::OnSetupDone() {
    platform::scene::Ref<StickerCollectionMainWindow> self(this);
    co_await WindowWithCloseButton::OnSetupDone();
    if (!self || self->destroyPending()) co_return;
    // Started without an await, so OnSetupDone finishes while the cards are still coming in.
    Core::DebugExtension::ForgetWithReport(AppearCards());
}

// Brings the cards in by pairs, 75 ms apart after a 300 ms wait. With 5 cards, 0 and 1 start at
// about 300 ms, 2 and 3 at 375 ms, and card 4 alone at 450 ms; the bounds check on i + 1 is for
// that odd last card.
task::Task<void> StickerCollectionMainWindow::AppearCards() {
    const task::CancellationToken token = lifetimeToken();
    co_await task::Delay(300, token);
    for (size_t i = 0; i < _cards.size(); i += 2) {
        // The window may be gone after a delay. The token is a local copy, so it is asked first,
        // before node() touches the window.
        if (token.IsCancellationRequested() || !node().activeInHierarchy()) co_return;
        if (StickerSetButtonView* card = _cards[i].get()) card->AnimateAppear();
        if (i + 1 < _cards.size())
            if (StickerSetButtonView* card = _cards[i + 1].get()) card->AnimateAppear();
        co_await task::Delay(75, token);
    }
}

// ---- set window ------------------------------------------------------------------

StickerSetWindow::StickerSetWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _headerPath(settings.GetString("headerBGImage", "")),
      _previewPath(settings.GetString("setPreviewImage", "")),
      _namePath(settings.GetString("stickerSetName", "")),
      _pageNumberPath(settings.GetString("pageNumber", "")),
      _inProgressPath(settings.GetString("inProgressState", "")),
      _progressPath(settings.GetString("progressBar", "")),
      _completedPath(settings.GetString("completedState", "")),
      _leftPath(settings.GetString("leftArrowButton", "")),
      _rightPath(settings.GetString("rightArrowButton", "")),
      _holderPath(settings.GetString("pageHolder", "")),
      _getStickersPath(settings.GetString("getStickersButton", "")),
      _rewardPaths(Core::WindowPresentation::ReadPaths(settings, "setRewardViews")) {}

void StickerSetWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    _stickerCollectionService = resolver.Resolve<IStickerCollectionService>();
    _staticData = resolver.Resolve<Data::IStaticDataService>();
}

void StickerSetWindow::Awake() {
    WindowWithCloseButton::Awake();
    using platform::scene::FindComponentAt;
    platform::scene::Node& root = node();
    _headerBGImage = FindComponentAt<platform::ui::Image>(root, _headerPath);
    _setPreviewImage = FindComponentAt<platform::ui::Image>(root, _previewPath);
    _stickerSetName = FindComponentAt<platform::ui::Text>(root, _namePath);
    _pageNumber = FindComponentAt<platform::ui::Text>(root, _pageNumberPath);
    _inProgressStateHolder = NodeAt(root, _inProgressPath);
    _completedStateHolder = NodeAt(root, _completedPath);
    _pageHolder = NodeAt(root, _holderPath);
    _progressBar = FindComponentAt<Core::ProgressBar>(root, _progressPath);
    for (const std::string& path : _rewardPaths) _setRewardViews.emplace_back(FindComponentAt<Core::RewardView>(root, path));
    _leftArrowButton = FindComponentAt<platform::ui::Button>(root, _leftPath);
    _rightArrowButton = FindComponentAt<platform::ui::Button>(root, _rightPath);
    _getStickersButton = FindComponentAt<platform::ui::Button>(root, _getStickersPath);
}

// Blocks closing, the shop button and page turning together while stickers are placed. The flag
// backs up the buttons' interactable state: the shop and arrow handlers check it too, so a click
// that still reaches them does nothing.
void StickerSetWindow::Lock(bool locked) {
    _locked = locked;
    for (platform::ui::Button* button : {closeButton(), _getStickersButton.get(), _leftArrowButton.get(), _rightArrowButton.get()})
        if (button) button->setInteractable(!locked);
}

void StickerSetWindow::Setup(const StickerSetWindowData& data) {
    WindowWithCloseButton::Setup(data);
    using Core::ReactiveEx;
    if (platform::ui::Button* button = _getStickersButton.get())
        ReactiveEx::OnClickThrottleRx(button->OnClickAsObservable(), kTapThrottleSeconds)
            .Subscribe([this](const rx::Unit&) {
                if (_locked) return;
                PlaySound("ClickClip");
                if (windowService())
                    Core::DebugExtension::ForgetWithReport(
                        windowService()->OpenFor(Shop::ShopWindowData(Shop::EShopSectionType::StickerPacks), "unknown"));
            })
            .AddTo(collector());
    for (auto [button, direction] : {std::pair{_leftArrowButton.get(), -1}, std::pair{_rightArrowButton.get(), 1}})
        if (button)
            ReactiveEx::OnClickThrottleRx(button->OnClickAsObservable(), kTapThrottleSeconds)
                .Subscribe([this, direction](const rx::Unit&) {
                    if (_locked) return;
                    PlaySound("PageTurnClip");
                    TurnPage(direction);
                })
                .AddTo(collector());
    // Locked from the start; PlaceNewStickers, which OnSetupDone launches, unlocks it.
    // PreparePages has to run before SetupSetState, because the page number drawn there comes from
    // _currentPage.
    Lock(true);
    PreparePages();
    if (data.setState) SetupSetState(*data.setState);
}

// Collects the sets that the arrows walk through: those not Locked, plus the opened set even if it
// is Locked, so the window can stand on its own page. Null entries are dropped here, which lets
// the sort and TurnPage dereference the pages unchecked.
void StickerSetWindow::PreparePages() {
    _pages.clear();
    const StickerCollectionStateHelper* helper = _stickerCollectionService->stateHelper();
    const std::string opened = _data && _data->setState ? _data->setState->config.setId : std::string();
    if (helper)
        for (const auto& [id, set] : helper->setsState())
            if (set && (StateOf(*set) != EStickerSetState::Locked || id == opened)) _pages.push_back(set);
    // Orders by unlock level, then by set index: (level 12, index 2), (5, 3) and (5, 1) become (5,
    // 1), (5, 3), (12, 2).
    std::stable_sort(_pages.begin(), _pages.end(), [](const auto& a, const auto& b) {
        if (a->config.unlockLevel != b->config.unlockLevel) return a->config.unlockLevel < b->config.unlockLevel;
        return a->config.setIndex() < b->config.setIndex();
    });
    // The first page is the fallback when the opened set is not among the pages.
    _currentPage = 0;
    for (size_t i = 0; i < _pages.size(); ++i)
        if (_pages[i]->config.setId == opened) {
            _currentPage = static_cast<int>(i);
            break;
        }
}

// Redraws the window for one set, both at opening and at a page turn. The previous set's look is
// still in place at a turn, so the state holders and the button are set either way and not just
// switched on.
void StickerSetWindow::SetupSetState(const StickerSetStateData& set) {
    const StickerSetAssetConfig* art = ArtOf(_staticData.get(), set.config.setId);
    if (art) {
        StickerArt::Show(_headerBGImage.get(), art->setHeaderBG, "set header");
        StickerArt::Show(_setPreviewImage.get(), art->setPreviewIcon, "set preview");
    } else {
        platform::Log::Error("[StickerSetWindow] the assets config has no set '{}'", set.config.setId);
    }
    if (platform::ui::Text* name = _stickerSetName.get()) name->setText(Localized(set.config.localisationKey));
    ShowRewards(_setRewardViews, set.config);
    const int32_t progress = ProgressOf(set);
    ShowProgress(_progressBar.get(), progress);
    const bool complete = progress == StickerSetStateData::stickersPerSet;
    SetShown(_inProgressStateHolder, !complete);
    if (platform::ui::Button* getStickers = _getStickersButton.get()) getStickers->node().SetActive(!complete);
    SetShown(_completedStateHolder, complete);
    // The index starts at 0 and the label at 1, so page index 2 reads 3.
    if (platform::ui::Text* number = _pageNumber.get()) number->setText(std::to_string(_currentPage + 1));

    // A page made through ContentReference is handed back with ReleaseInstance. If it is no such
    // instance, or the release reports failure, the node is destroyed directly.
    if (StickerSetPageView* previous = _pageView.get()) {
        if (!Core::ContentReference::IsInstance(&previous->node()) || !Core::ContentReference::ReleaseInstance(&previous->node()))
            platform::scene::Object::Destroy(&previous->node());
    }
    // Cleared ahead of the early returns below, so that for a set without a page PlaceNewStickers
    // finds an empty reference and simply unlocks the window.
    _pageView = nullptr;
    platform::scene::Node* templateRoot = nullptr;
    platform::scene::Node* holder = _pageHolder.get();
    // The lookup serves as a test that the set has a page; the node shown is made from
    // art->setPage.
    if (!holder || !art || !_staticData->stickerCollectionConfig().setPages().TryGetPage(set.config.setId, templateRoot)) return;
    Core::ContentReference::NodeHandle handle = Core::ContentReference(art->setPage).InstantiateNodeAsync(holder, false);
    // The handle is read at once, with no await, so instantiation has to be complete when the call
    // returns. An unfinished handle is treated like a failed one.
    platform::scene::Node* const* made = handle.IsDone() && handle.Succeeded() ? handle.Result() : nullptr;
    StickerSetPageView* page = made && *made ? (*made)->GetComponent<StickerSetPageView>() : nullptr;
    if (!page) {
        platform::Log::Error("[StickerSetWindow] the page of {} could not be shown", set.config.setId);
        // A node that was made but has no page component would otherwise stay in the holder.
        if (made && *made) platform::scene::Object::Destroy(*made);
        return;
    }
    _pageView = page;
    page->Setup(set);
    // Reached once the page is up, so a set whose page could not be shown keeps its red dots.
    if (StickerRedDotsHelper* dots = _stickerCollectionService->redDotsHelper())
        dots->ResetRedDotsForSer(set.config.setId);
}

task::Task<void> StickerSetWindow::OnSetupDone() {
    platform::scene::Ref<StickerSetWindow> self(this);
    co_await WindowWithCloseButton::OnSetupDone();
    if (!self || self->destroyPending()) co_return;
    // The task is kept in _placing and not awaited, so OnSetupDone ends while the stickers still
    // play and the window is still locked.
    _placing = PlaceNewStickers();
}

// Plays the shown page's new stickers, then turns on the stickers' UI and unlocks the window. Both
// references are taken before the await, because the page or the window can go in the meantime.
// With no page it goes straight to unlocking.
task::Task<void> StickerSetWindow::PlaceNewStickers() {
    platform::scene::Ref<StickerSetPageView> page = _pageView;
    platform::scene::Ref<StickerSetWindow> self(this);
    if (page) {
        try {
            co_await page->UnlockStickersIfNeeded();
        } catch (...) {
            if (!self || self->destroyPending()) co_return;
            platform::Log::Error("[StickerSetWindow] placing the stickers failed");
        }
        if (!self || self->destroyPending()) co_return;
        // The page is checked apart from the window, which can outlive it.
        if (StickerSetPageView* shown = page.get()) shown->ShowStickersUI();
    }
    Lock(false);
}

void StickerSetWindow::TurnPage(int direction) {
    const int n = static_cast<int>(_pages.size());
    if (n == 0) return;
    // Wraps at both ends. In C++ the remainder keeps the sign of the dividend, so n is added
    // before the second one: with 4 pages, left from page 0 gives -1, then 3, and right from page
    // 3 gives 0. An empty list has returned above, as a remainder by zero is undefined.
    _currentPage = ((_currentPage + direction) % n + n) % n;
    Lock(true);
    SetupSetState(*_pages[static_cast<size_t>(_currentPage)]);
    // Replacing the stored task fits here because the arrows work only after the previous run has
    // reached its last step, Lock(false).
    _placing = PlaceNewStickers();
}

// ---- tower badge -----------------------------------------------------------------

StickerCollectionBadge::StickerCollectionBadge(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")), _redDotPath(settings.GetString("redDot", "")) {}

void StickerCollectionBadge::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the sticker album (it needs the tables and the window inputs).
    _stickerCollectionService = resolver.TryResolve<IStickerCollectionService>();
}

void StickerCollectionBadge::Awake() {
    InnerView::Awake();
    _button = _buttonPath.empty() ? node().GetComponent<platform::ui::Button>()
                                  : platform::scene::FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    _redDot = platform::scene::FindComponentAt<UI::RedNotifier>(node(), _redDotPath);
}

void StickerCollectionBadge::Setup() {
    InnerView::Setup();
    // Past this return the handlers can use the service without a check.
    if (!_stickerCollectionService) {
        Hide();
        return;
    }
    if (platform::ui::Button* button = _button.get())
        Core::ReactiveEx::OnClickThrottleRx(button->OnClickAsObservable(), kTapThrottleSeconds)
            .Subscribe([this](const rx::Unit&) {
                PlaySound("ClickClip");
                _stickerCollectionService->ShowMainWindowEnqueue("badge_click");
            })
            .AddTo(collector());
    _stickerCollectionService->isStickerCollectionActive()
        .AsObservable()
        .Subscribe([this](const bool& active) {
            // With a button found, its node is switched and not the badge's own.
            platform::scene::Node* shown = _button ? &_button->node() : &node();
            // Once shown, the badge stays on the tower: its icon is cut out of the album's sheet
            // then (not at the tower's start, which would draw the sheet at every start).
            if (active && !_iconCut)
                if (auto* image = shown->GetComponent<platform::ui::Image>()) _iconCut = StickerArt::ShowFromCutout(image);
            shown->SetActive(active);
            // The parent's layout is rebuilt at once, so its other children close up or make room
            // when the badge changes.
            if (platform::scene::Node* parent = node().parent())
                if (auto* rect = parent->GetComponent<platform::ui::RectTransform>()) platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
            // The dot's subscription is remade whenever the active flag is reported, so it has a
            // collector of its own that is emptied first. In collector() the old ones would pile
            // up and go on driving the dot.
            _dotSubscription.Clear();
            const StickerRedDotsHelper* dots = active ? _stickerCollectionService->redDotsHelper() : nullptr;
            if (!dots) {
                if (UI::RedNotifier* dot = _redDot.get()) dot->node().SetActive(false);
                return;
            }
            dots->isMainRedDotActive()
                .AsObservable()
                .Subscribe([this](const bool& on) {
                    UI::RedNotifier* dot = _redDot.get();
                    if (!dot) return;
                    // The source is a yes-or-no flag, so the dot gets a fixed count of 1 and its
                    // visibility carries the answer.
                    dot->Setup(1);
                    dot->node().SetActive(on);
                })
                .AddTo(_dotSubscription);
        })
        .AddTo(collector());
}

} // namespace Orchardy::Scripts::Collections
