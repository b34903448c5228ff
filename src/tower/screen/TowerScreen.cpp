/*
 * Runs the tower scene's display: it finds the views from template paths, sets them up, and slides
 * four edge groups out of sight and back. Initialize does the wiring once, and every later move
 * reads the rest and offscreen positions it recorded. Requests arrive by two routes, the direct
 * HideUi and ShowUi calls and the visibility blocker's stream, and both end in HideUiInternal or
 * ShowUiInternal. The direct route gives way while the blocker is in control. Each slide first
 * kills the tweens still running on its group, so a new request can take over halfway.
 */
#include "tower/screen/TowerScreen.h"

#include "collections/album/StickerAlbumViews.h"

#include "tower/characters/CharacterChoreView.h"
#include "tower/view/ITowerSceneView.h"
#include "tower/ui/DayProgressButton.h"
#include "tower/ui/MergeScreenButton.h"

#include "core/extensions/TweenExtensions.h"
#include "progress/collections/ProgressCollectionsButton.h"
#include "quests/login_rewards/views/LoginRewardsBoard.h"
#include "quests/daily/views/DailyQuestsButton.h"
#include "story/settings/SettingsButtonView.h"
#include "ui/badges/BadgeHolderView.h"
#include "ui/hud/TopPanelView.h"
#include "ui/layout/GridLayoutElement.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/IUiVisibilityBlockerService.h"
#include "ui/windows/UiVisibilityRequest.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Orchardy::Scripts::Tower {

namespace {

// An empty path, a missing node and a missing component all give null without a log, so every user
// of the result has to check it.
template <class T>
T* FindAt(platform::scene::Node& root, const std::string& path) {
    if (path.empty()) return nullptr;
    platform::scene::Node* at = root.Find(path);
    return at ? at->GetComponent<T>() : nullptr;
}

template <class T>
void SetupIfThere(T* view) {
    if (view) view->Setup();
}

} // namespace

TowerScreen::TowerScreen(platform::scene::ComponentSettings& settings)
    : _topPanelPath(settings.GetString("topPanel", "")),
      _mergeScreenButtonPath(settings.GetString("mergeScreenButton", "")),
      _dayProgressButtonPath(settings.GetString("dayProgressButton", "")),
      _collectionBookButtonPath(settings.GetString("collectionBookButton", "")),
      _leftBadgesPath(settings.GetString("leftBadges", "")),
      _rightBadgesPath(settings.GetString("rightBadges", "")),
      _settingsButtonPath(settings.GetString("settingsButton", "")),
      _stickerBadgePath(settings.GetString("stickerCollectionBadge", "")),
      _loginRewardsBoardPath(settings.GetString("loginRewardsBoard", "")),
      _dailyQuestsButtonPath(settings.GetString("dailyQuestsButton", "")) {
    // The Group value is the index into _groups, so the enumerators, these four lines and the
    // directions in FindViews must keep the same order.
    _groups[static_cast<int>(Group::Header)].path = settings.GetString("headerCanvasGroup", "");
    _groups[static_cast<int>(Group::Footer)].path = settings.GetString("footerCanvasGroup", "");
    _groups[static_cast<int>(Group::Left)].path = settings.GetString("leftCanvasGroup", "");
    _groups[static_cast<int>(Group::Right)].path = settings.GetString("rightCanvasGroup", "");
}

// Defined here because the header only forward declares the types its members refer to.
TowerScreen::~TowerScreen() = default;

void TowerScreen::Construct(di::Resolver& resolver) {
    ViewBehaviour::Construct(resolver);
    Constructor(resolver.Resolve<Core::IUiVisibilityBlockerService>());
}

void TowerScreen::Constructor(std::shared_ptr<Core::IUiVisibilityBlockerService> uiVisibilityBlocker) {
    _uiVisibilityBlocker = std::move(uiVisibilityBlocker);
}

// Has to come before Initialize, which sets up both views; a tower view handed over later would
// not be set up by this screen.
void TowerScreen::SetSceneViews(ITowerSceneView* towerView, CharacterChoreView* choreView) {
    _towerView = towerView;
    _choreView = choreView;
}

// The order matters: SetupViews and RecordPositions use the references FindViews stores, and the
// subscription comes last so that no request can move a group before its rest position is
// recorded.
void TowerScreen::Initialize() {
    FindViews();
    SetupViews();
    RecordPositions();
    // HideUi and ShowUi also accept a missing blocker and then run unconditionally, so the screen
    // stays usable without one.
    if (!_uiVisibilityBlocker) {
        platform::Log::Warning("[Tower] no visibility blocker; the tower display answers only the tower view");
        return;
    }
    _visibilitySubscription = _uiVisibilityBlocker->onUiVisibilityRequest().Subscribe(
        [this](const Core::UiVisibilityRequest& request) { HandleUiVisibilityRequest(request); });
}

void TowerScreen::OnDestroy() {
    // The handler captures this, so the subscription must end before the screen goes away.
    _visibilitySubscription.Dispose();
    ViewBehaviour::OnDestroy();
}

void TowerScreen::FindViews() {
    platform::scene::Node& root = node();
    _topPanel = FindAt<UI::TopPanelView>(root, _topPanelPath);
    _mergeScreenButton = FindAt<MergeScreenButton>(root, _mergeScreenButtonPath);
    _dayProgressButton = FindAt<DayProgressButton>(root, _dayProgressButtonPath);
    _collectionBookButton = FindAt<Progress::ProgressCollectionsButton>(root, _collectionBookButtonPath);
    _settingsButton = FindAt<Story::Settings::SettingsButtonView>(root, _settingsButtonPath);
    _stickerCollectionBadge = FindAt<Collections::StickerCollectionBadge>(root, _stickerBadgePath);
    _leftBadges = FindAt<UI::BadgeHolderView>(root, _leftBadgesPath);
    _rightBadges = FindAt<UI::BadgeHolderView>(root, _rightBadgesPath);
    _loginRewardsBoard = FindAt<Quests::LoginRewardsBoard>(root, _loginRewardsBoardPath);
    _dailyQuestsButton = FindAt<Quests::DailyQuestsButton>(root, _dailyQuestsButtonPath);
    // In Group order: the header leaves towards +y, the footer towards -y, the left group towards
    // -x and the right group towards +x.
    const platform::Vector2 directions[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    for (size_t i = 0; i < _groups.size(); ++i) {
        DisplayGroup& group = _groups[i];
        group.direction = directions[i];
        // A group that is not found keeps its slot with null references, which is why the later
        // loops test each reference instead of assuming four complete groups.
        platform::scene::Node* at = group.path.empty() ? nullptr : root.Find(group.path);
        group.group = at ? at->GetComponent<platform::ui::CanvasGroup>() : nullptr;
        group.rect = at ? at->GetComponent<platform::ui::RectTransform>() : nullptr;
        group.layout = at ? at->GetComponent<Core::GridLayoutElement>() : nullptr;
        if (!group.group || !group.rect)
            platform::Log::Error("[Tower] the tower screen's group \"{}\" needs a CanvasGroup and a RectTransform", group.path);
    }
}

// The tower first, so the bubble and the buttons find the rooms and the
// camera framed when they start.
void TowerScreen::SetupViews() {
    SetupIfThere(_topPanel.get());
    if (_towerView) _towerView->Setup();
    else platform::Log::Error("[Tower] the tower screen has no tower view to set up");
    SetupIfThere(_mergeScreenButton.get());
    SetupIfThere(_dayProgressButton.get());
    SetupIfThere(_collectionBookButton.get());
    SetupIfThere(_settingsButton.get());
    SetupIfThere(_stickerCollectionBadge.get());
    SetupIfThere(_loginRewardsBoard.get());
    SetupIfThere(_dailyQuestsButton.get());
    SetupIfThere(_leftBadges.get());
    SetupIfThere(_rightBadges.get());
    SetupIfThere(_choreView.get());
}

// Must run while the groups sit at their authored places, since the current position becomes the
// one a show returns to. A header at y -20 gets the offscreen position -20 + 1 * 100 = 80.
void TowerScreen::RecordPositions() {
    for (DisplayGroup& group : _groups) {
        platform::ui::RectTransform* rect = group.rect.get();
        if (!rect) continue;
        group.initialPosition = rect->anchoredPosition();
        group.offsetPosition = group.initialPosition + group.direction * _OFFSCREEN_OFFSET;
    }
}

// Null when the group's node or component was not found. The two positions below hold real values
// only after Initialize.
platform::ui::CanvasGroup* TowerScreen::canvasGroup(Group group) const { return _groups[static_cast<int>(group)].group.get(); }
platform::Vector2 TowerScreen::initialPosition(Group group) const { return _groups[static_cast<int>(group)].initialPosition; }
platform::Vector2 TowerScreen::offsetPosition(Group group) const { return _groups[static_cast<int>(group)].offsetPosition; }

// The subscription callback cannot wait for a slide, so the answer runs as a detached task.
void TowerScreen::HandleUiVisibilityRequest(const Core::UiVisibilityRequest& request) {
    Core::DebugExtension::ForgetWithReport(AnswerVisibilityRequest(request));
}

// The blocker's caller waits on the completion source, so it completes
// whatever happened to the slide.
task::Task<void> TowerScreen::AnswerVisibilityRequest(Core::UiVisibilityRequest request) {
    // The request was taken by value, so the coroutine still owns a copy, completion source
    // included, after the callback's reference is gone.
    std::string failure;
    try {
        if (request.isVisible) co_await ShowUiInternal(request.isInstant, task::CancellationToken::None());
        else co_await HideUiInternal(request.isInstant, task::CancellationToken::None());
    } catch (const task::OperationCanceledException&) {
        // Interrupted by the next request, or the screen went: nothing failed.
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) platform::Log::Error("TowerScreen.HandleUiVisibilityRequest: {}", failure);
    request.completionSource.TrySetResult();
}

// While the blocker is in control this returns a finished task, so a caller awaiting it goes on at
// once and nothing moves. The blocker's own requests call HideUiInternal directly and skip this
// check.
task::Task<void> TowerScreen::HideUi(task::CancellationToken cancellation) {
    if (_uiVisibilityBlocker && _uiVisibilityBlocker->isControlled()) return task::CompletedTask();
    return HideUiInternal(false, std::move(cancellation));
}

task::Task<void> TowerScreen::ShowUi(task::CancellationToken cancellation) {
    if (_uiVisibilityBlocker && _uiVisibilityBlocker->isControlled()) return task::CompletedTask();
    return ShowUiInternal(false, std::move(cancellation));
}

task::Task<void> TowerScreen::HideUiInternal(bool isInstant, task::CancellationToken cancellation) {
    // Layouts go off before any group moves, and stay off until an instant show or a completed
    // slide turns them on again.
    SetLayoutsEnabled(false);
    // Input is cut before the slide starts, so the groups' buttons cannot be used on their way
    // out.
    for (DisplayGroup& group : _groups)
        if (platform::ui::CanvasGroup* canvas = group.group.get()) canvas->interactable = false;
    if (isInstant) {
        if (CharacterChoreView* bubble = _choreView.get()) bubble->node().SetActive(false);
        for (DisplayGroup& group : _groups) {
            // A tween still running from an earlier slide would overwrite the position and alpha
            // set just below, so both targets are cleared first.
            platform::tween::TweenManager::For()->KillTweensOf(group.rect.get());
            platform::tween::TweenManager::For()->KillTweensOf(group.group.get());
            if (platform::ui::RectTransform* rect = group.rect.get()) rect->setAnchoredPosition(group.offsetPosition);
            if (platform::ui::CanvasGroup* canvas = group.group.get()) canvas->alpha = 0;
        }
        co_return;
    }
    if (CharacterChoreView* bubble = _choreView.get()) bubble->Hide();
    for (DisplayGroup& group : _groups) DoOffscreenAnimation(group, group.offsetPosition, platform::tween::Ease::InBack, true);
    // The wait is a fixed delay, not tied to the tweens. Its 300 ms equal the 0.3 s slide
    // duration, so the two constants have to change together.
    co_await task::Delay(kHideWaitMilliseconds, cancellation);
}

task::Task<void> TowerScreen::ShowUiInternal(bool isInstant, task::CancellationToken cancellation) {
    // An instant hide deactivates the bubble's node, so it is activated again here before Show is
    // called on it.
    if (CharacterChoreView* bubble = _choreView.get()) bubble->node().SetActive(true);
    if (isInstant) {
        for (DisplayGroup& group : _groups) {
            platform::tween::TweenManager::For()->KillTweensOf(group.rect.get());
            platform::tween::TweenManager::For()->KillTweensOf(group.group.get());
            if (platform::ui::RectTransform* rect = group.rect.get()) rect->setAnchoredPosition(group.initialPosition);
        }
        // The layouts come back only after the groups are at their rest positions, and then alpha
        // and input are restored together.
        SetLayoutsEnabled(true);
        SetGroupsShown(true, 1);
        co_return;
    }
    if (CharacterChoreView* bubble = _choreView.get()) bubble->Show();
    platform::tween::Tween last;
    // Each pass overwrites last, so the completion step and the await below hang on the right
    // group's tween. The four slides start together and share one duration.
    for (DisplayGroup& group : _groups) last = DoOffscreenAnimation(group, group.initialPosition, platform::tween::Ease::OutBack, false);
    // After a hide, layouts and input return only once the slide has completed, not while the
    // groups are still moving in.
    last.OnComplete([this] {
        SetLayoutsEnabled(true);
        SetGroupsShown(true, 1);
    });
    co_await Core::TweenExtensions::AsTask(last, cancellation);
}

// Starts a fade and a move of equal length and returns the move, the one a caller can wait on. A
// group without a rect or canvas group gets an empty tween and does not move.
platform::tween::Tween TowerScreen::DoOffscreenAnimation(DisplayGroup& group, platform::Vector2 position, platform::tween::Ease ease,
                                                         bool isHide) {
    platform::ui::RectTransform* rect = group.rect.get();
    platform::ui::CanvasGroup* canvas = group.group.get();
    if (!rect || !canvas) return {};
    platform::tween::TweenManager::For()->KillTweensOf(rect);
    platform::tween::TweenManager::For()->KillTweensOf(canvas);
    // The fade starts from a fixed alpha, not the current one: a show begins at 0 even if an
    // interrupted hide had only reached 0.4. The position, by contrast, continues from where the
    // group stands.
    canvas->alpha = isHide ? 1.0f : 0.0f;
    platform::tween::DOFade(canvas, isHide ? 0.0f : 1.0f, _OFFSCREEN_OFFSET_ANIM_DURATION)
        .SetEase(platform::tween::Ease::Linear)
        .SetLink(&node());
    return platform::tween::DOAnchorPos(rect, position, _OFFSCREEN_OFFSET_ANIM_DURATION).SetEase(ease).SetLink(&node());
}

void TowerScreen::SetLayoutsEnabled(bool enabled) {
    for (DisplayGroup& group : _groups)
        if (Core::GridLayoutElement* layout = group.layout.get()) layout->setEnabled(enabled);
}

// Also sets alpha outright, which matters for the instant show, where the killed fade may have
// stopped at a value in between.
void TowerScreen::SetGroupsShown(bool interactable, float alpha) {
    for (DisplayGroup& group : _groups) {
        platform::ui::CanvasGroup* canvas = group.group.get();
        if (!canvas) continue;
        canvas->interactable = interactable;
        canvas->alpha = alpha;
    }
}

// Passes on the registry's own result, so the caller learns whether the name was accepted.
bool RegisterTowerScreenComponents(platform::scene::ComponentRegistry& registry) {
    return registry.Register<TowerScreen>("TowerScreen");
}

} // namespace Orchardy::Scripts::Tower
