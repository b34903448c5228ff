/*
 * Builds the event screen in Setup and, once it is shown, plays out the points in hand against the
 * missions. RunOpening picks the path: a finished picture goes straight to CompleteEvent,
 * otherwise the how-to may come first and RunProgressFlow then completes missions one by one.
 * These flows are coroutines that can outlast the window, so they test a Ref to it after a wait
 * before touching members, and the ones that pay also hold the service themselves. Animations may
 * be cancelled midway without stopping the payment that follows them.
 */
#include "events/vitrage/views/VitrageMainWindow.h"

#include "data/localization/LocalizationUtils.h"
#include "data/localization/LocalizeText.h"

#include "events/hat_trick/views/HatTrickTemplatePaths.h"
#include "events/vitrage/IVitrageSpecialEvent.h"
#include "events/vitrage/views/ConcreteVitrage.h"
#include "events/vitrage/VitrageProgressData.h"
#include "data/content/ComponentReference.h"
#include "events/vitrage/views/VitrageGrandPrizeView.h"
#include "events/vitrage/views/VitrageMissionView.h"
#include "events/starlight_cup/views/StarlightInfoPopup.h"
#include "analytics/messages/HowToOpenedAnalyticMessage.h"

#include "core/scenes/ISceneService.h"
#include "core/time/ITimer.h"
#include "core/time/TimeConverter.h"
#include "core/reporting/DebugExtension.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/TimerView.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/rx/MessageBroker.h"
#include "platform/task/Waits.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenTask.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/MeshRenderer.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace Orchardy::Scripts::Events::Vitrage {

namespace tw = platform::tween;
using platform::scene::FindComponentAt;

namespace {

// A picture's template, named by its config's asset id.
class VitragePictureReference final : public Core::ComponentReference<ConcreteVitrage> {
public:
    using ComponentReference::ComponentReference;
};

// Waits for the load to finish, so SetupVitrage has its picture within the same call. A failed
// load or an empty result gives null, which the caller logs.
ConcreteVitrage* LoadPicture(const std::string& assetRef, platform::scene::Node& parent) {
    VitragePictureReference reference(assetRef);
    auto handle = reference.InstantiateAsync(&parent);
    ConcreteVitrage* picture = nullptr;
    if (handle.WaitForCompletion())
        if (ConcreteVitrage* const* made = handle.Result()) picture = *made;
    // The instance stays with the window; only the load is given back.
    if (handle.IsValid()) handle.Release();
    return picture;
}

constexpr const char* kFeatureName = "VitrageSpecialEvent";
constexpr const char* kWindowName = "VitrageMainWindow";

// Without a broker the message is dropped and the how-to still works. The source tells a tap
// ("button_click") from the first automatic showing ("auto").
void PublishHowToOpened(rx::MessageBroker* broker, const char* source) {
    if (broker) broker->Publish(Analytics::AnalyticMessages::Global::HowToOpenedAnalyticMessage(kFeatureName, kWindowName, source));
}

} // namespace

VitrageMainWindow::VitrageMainWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings), _playButtonPath(settings.GetString("playButton", "")),
      _playButtonTextPath(settings.GetString("playButtonText", "")), _timerPath(settings.GetString("timer", "")),
      _progressBarPath(settings.GetString("progressBar", "")), _pieceIconPath(settings.GetString("pieceIcon", "")),
      _vitrageContainerPath(settings.GetString("vitrageContainer", "")), _grandPrizePath(settings.GetString("grandPrize", "")),
      _inProgressStatePath(settings.GetString("inProgressState", "")), _completeStatePath(settings.GetString("completeState", "")),
      _confettiPath(settings.GetString("confetti", "")), _infoButtonPath(settings.GetString("infoButton", "")),
      _infoPopupPath(settings.GetString("infoPopup", "")), _missionsContentPath(settings.GetString("missionsContent", "")),
      _missionsViewPortPath(settings.GetString("missionsViewPort", "")), _animRootPath(settings.GetString("animRoot", "")),
      _windowCanvasGroupPath(settings.GetString("windowCanvasGroup", "")), _missionPaths(HatTrick::TemplatePaths(settings, "missions")) {}

void VitrageMainWindow::Awake() {
    WindowWithCloseButton::Awake();
    _playButton = FindComponentAt<platform::ui::Button>(node(), _playButtonPath);
    _playButtonText = FindComponentAt<platform::ui::Text>(node(), _playButtonTextPath);
    _timer = FindComponentAt<Core::TimerView>(node(), _timerPath);
    _progressBar = FindComponentAt<Core::ProgressBar>(node(), _progressBarPath);
    _pieceIcon = FindComponentAt<platform::ui::Image>(node(), _pieceIconPath);
    // The container is kept as a plain node, not a component, because it only serves as the parent
    // of the picture made in SetupVitrage.
    _vitrageContainer = _vitrageContainerPath.empty() ? nullptr : node().Find(_vitrageContainerPath);
    _grandPrize = FindComponentAt<VitrageGrandPrizeView>(node(), _grandPrizePath);
    _infoButton = FindComponentAt<platform::ui::Button>(node(), _infoButtonPath);
    _infoPopup = FindComponentAt<StarlightCup::StarlightInfoPopup>(node(), _infoPopupPath);
    _missionsContent = FindComponentAt<platform::ui::RectTransform>(node(), _missionsContentPath);
    _missionsViewPort = FindComponentAt<platform::ui::RectTransform>(node(), _missionsViewPortPath);
    _inProgressState = FindComponentAt<platform::ui::CanvasGroup>(node(), _inProgressStatePath);
    _completeState = FindComponentAt<platform::ui::CanvasGroup>(node(), _completeStatePath);
    _confetti = FindComponentAt<platform::particles::ParticleSystem>(node(), _confettiPath);
    _animRoot = FindComponentAt<platform::ui::RectTransform>(node(), _animRootPath);
    _windowCanvasGroup = FindComponentAt<platform::ui::CanvasGroup>(node(), _windowCanvasGroupPath);
    // Each path gets an entry, found or not, so an index into _missions stays the mission's index.
    // Readers must therefore test an entry for null.
    for (const auto& path : _missionPaths) _missions.emplace_back(FindComponentAt<VitrageMissionView>(node(), path));
}

void VitrageMainWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    _broker = resolver.Resolve<rx::MessageBroker>();
    // Optional here: scenes (no scene manager).
    Construct(resolver.Resolve<IVitrageSpecialEvent>(), resolver.TryResolve<Core::Scenes::ISceneService>());
}

// The order matters at the end: SetPieceIcon takes its drawing from _picture, which SetupVitrage
// makes. The points are only displayed here; spending them waits for OnShowed.
void VitrageMainWindow::Setup(const VitrageMainWindowData& data) {
    WindowWithCloseButton::Setup(data);
    // The setup steps and the later flows dereference the service and its progress data without
    // testing them again.
    if (!_vitrageSpecialEvent || !_vitrageSpecialEvent->vitrageProgressData())
        throw std::logic_error("VitrageMainWindow: no vitrage run");
    if (_timer) {
        if (Core::ITimer* timer = _vitrageSpecialEvent->timer()) _timer->Setup(timer);
        _timer->SetConvertor(&VitrageMainWindow::TimerToString);
    }
    SetupInfoButton();
    SetupPlayButton();
    SetupVitrage();
    SetupMissions();
    if (VitrageGrandPrizeView* prize = _grandPrize.get()) {
        prize->SetTooltipParent(node().GetComponent<platform::ui::RectTransform>());
        prize->Setup(_vitrageSpecialEvent->vitrageProgressData()->GrandPrize);
    }
    PrepareProgressBar();
    SetPieceIcon(_vitrageSpecialEvent->GetCurrentPieceIndex());
}

void VitrageMainWindow::SetupVitrage() {
    const VitrageConfig* config = _vitrageSpecialEvent->currentVitrageConfig();
    platform::scene::Node* container = _vitrageContainer.get();
    if (!config || !container) {
        platform::Log::Error("[VitrageMainWindow] no picture to show: {}", config ? "no container" : "no picture config");
        return;
    }
    // A loader given through SetPictureLoader takes the place of LoadPicture. It must be set
    // before Setup, as this is where it is called.
    ConcreteVitrage* picture = (_pictureLoader ? _pictureLoader : PictureLoader(&LoadPicture))(config->vitrageAssetRef, *container);
    if (!picture) {
        platform::Log::Error("[VitrageMainWindow] picture \"{}\" could not be made", config->vitrageAssetRef);
        // The window goes on without a picture: _picture stays null, and the later steps that use
        // it are skipped.
        return;
    }
    picture->node().setLayer(node().layer());
    picture->node().SetParent(container, false);
    _picture = picture;
    picture->Setup(VitrageViewData{_vitrageSpecialEvent, _windowCanvasGroup});
}

std::string VitrageMainWindow::TimerToString(Core::TimeSpan time) {
    std::string text = Core::TimeConverter::ToCountdown(time);
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative, hence the cast to unsigned char first.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

platform::scene::Node* VitrageMainWindow::grandPrize() const { return _grandPrize ? &_grandPrize->node() : nullptr; }

void VitrageMainWindow::SetupInfoButton() {
    if (StarlightCup::StarlightInfoPopup* popup = _infoPopup.get()) popup->Setup();
    if (!_infoButton) return;
    _infoButton->OnClickAsObservable()
        .Subscribe([this](const rx::Unit&) {
            PlaySound("CloseClickClip");
            PublishHowToOpened(_broker.get(), "button_click");
            Core::DebugExtension::ForgetWithReport(ShowHowTo());
        })
        .AddTo(collector());
}

void VitrageMainWindow::SetupPlayButton() {
    if (!_playButton) return;
    _playButton->OnClickAsObservable()
        .Subscribe([this](const rx::Unit&) {
            PlaySound("CloseClickClip");
            // Copied out of the window before CloseWindow, so the scene load does not depend on a
            // member of a window that is closing.
            auto scenes = _sceneService;
            Core::DebugExtension::ForgetWithReport(CloseWindow());
            if (scenes) Core::DebugExtension::ForgetWithReport(scenes->Load(Core::Scenes::SceneName::MergeScreenScene, true, false));
        })
        .AddTo(collector());
}

void VitrageMainWindow::SetupMissions() {
    const auto& missions = _vitrageSpecialEvent->vitrageProgressData()->missions;
    // Sized by the views, not by the run's missions, so one bounds check against _missions also
    // covers _states. Views beyond the run stay Locked.
    _states.assign(_missions.size(), EVitrageMissionState::Locked);
    auto* tooltipParent = node().GetComponent<platform::ui::RectTransform>();
    for (size_t i = 0; i < _missions.size(); ++i)
        if (VitrageMissionView* view = _missions[i].get()) {
            // The strip holds a view per mission of the longest run; a shorter run leaves the rest out.
            if (i >= missions.size()) {
                view->node().SetActive(false);
                continue;
            }
            // Both the service and the tooltip parent are given to the view ahead of its Setup.
            view->Construct(_vitrageSpecialEvent);
            view->SetTooltipParent(tooltipParent);
            view->Setup(missions[i]);
        }
    if (VitrageMissionView* first = missionView(0)) first->EnableGradient();
    const int current = _vitrageSpecialEvent->currentMissionIndex().Value();
    // With four views and current at 2, views 0 and 1 become Complete, 2 becomes InProgress and 3
    // stays Locked.
    for (int i = 0; i < static_cast<int>(_missions.size()); ++i)
        SetMissionState(i, i < current ? EVitrageMissionState::Complete : i == current ? EVitrageMissionState::InProgress
                                                                                        : EVitrageMissionState::Locked);
    // A picture whose every piece is set has no mission left in progress.
    if (IsPictureFinished() && current >= 0 && current < static_cast<int>(_missions.size()))
        SetMissionState(current, EVitrageMissionState::Complete);
    // The immediate form places the strip without a tween, though still a frame later, because
    // ScrollToMission waits for the layout.
    Core::DebugExtension::ForgetWithReport(ScrollToMission(current, true));
}

// Records the state and passes it to the view without the animated form used in CompleteMission.
// Locked changes only the record, and an index outside the strip is ignored.
void VitrageMainWindow::SetMissionState(int index, EVitrageMissionState state) {
    if (index < 0 || index >= static_cast<int>(_missions.size())) return;
    _states[static_cast<size_t>(index)] = state;
    VitrageMissionView* view = _missions[static_cast<size_t>(index)].get();
    if (!view) return;
    if (state == EVitrageMissionState::Complete) view->SetCompleteState();
    else if (state == EVitrageMissionState::InProgress) Core::DebugExtension::ForgetWithReport(view->SetInProgressState(false));
}

// Scrolls so that the mission before the given one sits at the left edge, keeping the last
// finished mission in sight. The result is held between the two ends of the content.
task::Task<void> VitrageMainWindow::ScrollToMission(int missionIndex, bool isImmediate) {
    platform::scene::Ref<VitrageMainWindow> self(this);
    if (missionIndex > static_cast<int>(_missions.size()) - 1 || missionIndex < 0) co_return;
    platform::ui::RectTransform* content = _missionsContent.get();
    if (!content) co_return;
    // The widths read below come from the layout, so it is rebuilt and given a frame to settle
    // before anything is measured.
    platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    co_await task::NextFrame(destroyCancellationToken());
    if (!self || destroyed() || !_missionsContent || !_missionsViewPort) co_return;
    // Fetched again because the pointer taken before the wait may no longer be valid.
    content = _missionsContent.get();
    VitrageMissionView* view = missionView(static_cast<size_t>(missionIndex));
    const float w = view ? view->width() : 0;
    // With views 200 wide, content 1000 and a view port of 600, lowest is -400. Mission 0 gives
    // 200 and is held at 0, mission 2 gives -200 and is kept, and mission 4 gives -600 and is held
    // at -400.
    float x = -w * static_cast<float>(missionIndex - 1);
    const float lowest = -(content->rect().width - _missionsViewPort->rect().width);
    if (x < lowest) x = lowest;
    else if (x > 0) x = 0;
    if (isImmediate) {
        content->setAnchoredPosition({x, content->anchoredPosition().y});
        co_return;
    }
    co_await tw::AsTask(tw::DOAnchorPosX(content, x, 1.0f).SetEase(tw::Ease::OutCubic).SetLink(&node()), destroyCancellationToken());
}

void VitrageMainWindow::PrepareProgressBar() {
    if (!_progressBar) return;
    const auto& missions = _vitrageSpecialEvent->vitrageProgressData()->missions;
    const int index = _vitrageSpecialEvent->currentMissionIndex().Value();
    // An index outside the run has no target to show, so the bar is left untouched.
    if (index < 0 || index >= static_cast<int>(missions.size())) return;
    _progressBar->Setup(_vitrageSpecialEvent->currentPoints().Value(), missions[static_cast<size_t>(index)].targetPoints);
}

void VitrageMainWindow::SetPieceIcon(int index) {
    if (!_pieceIcon) return;
    // A negative index stands for no piece, and the icon is hidden.
    if (index < 0) {
        _pieceIcon->node().SetActive(false);
        return;
    }
    if (!_picture) return;
    if (const platform::render::Sprite* icon = _picture->GetIconAt(index)) {
        _pieceIcon->setSprite(icon);
        // White clears the glass colour that the fallback below may have left on the image, which
        // would otherwise tint the drawing.
        _pieceIcon->setColor(platform::Color::White());
        return;
    }
    // Without its drawing the icon still tells the pieces apart by their glass.
    _pieceIcon->setSprite(nullptr);
    if (platform::view::MeshRenderer* piece = _picture->pieceAt(index)) _pieceIcon->setColor(piece->color());
}

// Play is changed only when withPlay is set. Without it Play keeps its present state, which
// ShowHowTo and CompleteEvent rely on to manage it themselves.
void VitrageMainWindow::SetButtonsInteractable(bool interactable, bool withPlay) {
    if (auto* button = closeButton()) button->setInteractable(interactable);
    if (_infoButton) _infoButton->setInteractable(interactable);
    if (withPlay && _playButton) _playButton->setInteractable(interactable);
}

bool VitrageMainWindow::IsPictureFinished() const {
    const auto& missions = _vitrageSpecialEvent->vitrageProgressData()->missions;
    const auto& used = _vitrageSpecialEvent->usedPieces();
    // Pieces are counted once each: with three missions, used pieces 2, 2 and 5 make two and the
    // picture is unfinished. A run without missions never counts as finished.
    return !missions.empty() && std::set<int32_t>(used.begin(), used.end()).size() >= missions.size();
}

void VitrageMainWindow::OnShowed() {
    WindowWithCloseButton::OnShowed();
    Core::DebugExtension::ForgetWithReport(RunOpening());
}

task::Task<void> VitrageMainWindow::RunOpening() {
    platform::scene::Ref<VitrageMainWindow> self(this);
    // A run whose every piece was set before a restart ended its event finishes the picture instead.
    if (IsPictureFinished()) {
        SetButtonsInteractable(false, true);
        co_await CompleteEvent(self, _vitrageSpecialEvent);
        co_return;
    }
    // Awaited, so the bar and the pieces do not start moving while the how-to is still open.
    co_await TryShowInfoPopupOnStart();
    if (!self || destroyed()) co_return;
    if (_vitrageSpecialEvent->currentPoints().Value() >= 1) co_await RunProgressFlow();
    if (!self || destroyed()) co_return;
    // Play is left out because CompleteEvent may still be running after the last mission, and it
    // switches Play on itself when it is done.
    SetButtonsInteractable(true, false);
}

task::Task<void> VitrageMainWindow::TryShowInfoPopupOnStart() {
    platform::scene::Ref<VitrageMainWindow> self(this);
    auto service = _vitrageSpecialEvent;
    if (service->isHowToShown()) co_return;
    // Play is passed over here so that ShowHowTo can see whether it was on and put it back
    // afterwards.
    SetButtonsInteractable(false, false);
    co_await ShowHowTo();
    if (!self || destroyed()) co_return;
    // Marked only after the popup has been seen through. If the window goes first, the flag stays
    // unset and the how-to comes up again at a later opening.
    service->isHowToShown(true);
    PublishHowToOpened(_broker.get(), "auto");
}

task::Task<void> VitrageMainWindow::ShowHowTo() {
    platform::scene::Ref<VitrageMainWindow> self(this);
    StarlightCup::StarlightInfoPopup* popup = _infoPopup.get();
    if (!popup) co_return;
    // Taps pass the how-to's backdrop; Play under it left for the field and
    // stranded the how-to with nothing left to answer its OK.
    const bool playWasOn = _playButton && _playButton->interactable();
    if (_playButton) _playButton->setInteractable(false);
    co_await popup->ShowInfoPanel();
    if (!self || destroyed()) co_return;
    // Restored only if it was on before, so a how-to opened while Play was off does not switch it
    // on.
    if (playWasOn) _playButton->setInteractable(true);
}

// Spends a local copy of the points, mission by mission, until they fall short of a target. With
// 25 points and targets of 10 and 20, the first bar fills to 10 of 10 and its mission completes,
// then the second stops at 15 of 20. The mission index is read back from the service after each
// completion, not counted here.
task::Task<void> VitrageMainWindow::RunProgressFlow() {
    platform::scene::Ref<VitrageMainWindow> self(this);
    auto service = _vitrageSpecialEvent;
    const auto& missions = service->vitrageProgressData()->missions;
    const int lastMissionIndex = static_cast<int>(missions.size()) - 1;
    _isFlowRunning = true;
    SetButtonsInteractable(false, true);
    int i = service->currentMissionIndex().Value();
    int32_t p = service->currentPoints().Value();
    while (p >= 1 && i >= 0 && i <= lastMissionIndex) {
        const int target = missions[static_cast<size_t>(i)].targetPoints;
        if (_progressBar) {
            // The bar is capped at the target, and the surplus carries over to the next mission
            // through p.
            _progressBar->Setup(std::min(p, target), target);
            co_await _progressBar->PlayProgress(true, true, 1.0f);
            if (!self || destroyed()) co_return;
        }
        // Points are left over here, so p is still at least 1 and the reset after the loop leaves
        // the partly filled bar alone.
        if (p < target) break;
        co_await CompleteMission(i);
        if (!self || destroyed()) {
            // The window went mid-way: the last mission's prize is still owed.
            if (i == lastMissionIndex) co_await CompleteEvent(self, service);
            co_return;
        }
        if (i == lastMissionIndex) {
            // Lowered before the finale starts, because CompleteEvent is not awaited and does not
            // touch this flag.
            _isFlowRunning = false;
            Core::DebugExtension::ForgetWithReport(CompleteEvent(self, service));
            co_return;
        }
        // Not awaited, so the strip scrolls while the next mission's bar is already filling.
        Core::DebugExtension::ForgetWithReport(ScrollToMission(i, false));
        p -= target;
        i = service->currentMissionIndex().Value();
    }
    // Spent to the last point, the bar moves on to the next mission rather than standing full.
    if (_progressBar && p < 1 && i >= 0 && i <= lastMissionIndex) {
        _progressBar->Setup(0, missions[static_cast<size_t>(i)].targetPoints);
        _progressBar->SetShownValue(0);
    }
    _isFlowRunning = false;
    SetButtonsInteractable(true, true);
}

// Swaps in the next piece's icon, flies the won piece into the picture, marks the mission's view
// and then has the service complete the mission. The service call comes after the animations but
// is reached without the window too.
task::Task<void> VitrageMainWindow::CompleteMission(int missionIndex) {
    platform::scene::Ref<VitrageMainWindow> self(this);
    auto service = _vitrageSpecialEvent;
    // Read before the next piece is drawn, because the flight and the service call must both name
    // the piece just won.
    const int piece = service->GetCurrentPieceIndex();
    const int next = service->GetNextRandomPiece();
    if (_pieceIcon) {
        // The icon is shrunk to nothing before its drawing changes, then grows back over half a
        // second alongside the flight. A negative next hides it instead.
        _pieceIcon->node().setLocalScale(platform::Vector3::Zero());
        SetPieceIcon(next);
        tw::DOScale(&_pieceIcon->node(), 1.0f, 0.5f).SetEase(tw::Ease::OutBack).SetLink(&_pieceIcon->node());
    }
    if (ConcreteVitrage* picture = _picture.get()) {
        // A window closed mid-flight cancels the flight, not the mission.
        try {
            co_await picture->PlayNewShardAnimation(piece, _animRoot.get());
        } catch (const task::OperationCanceledException&) {
        }
    }
    if (self && !destroyed()) {
        // The record is updated directly, since SetMissionState would also put the view in its
        // finished look ahead of the animation.
        if (static_cast<size_t>(missionIndex) < _states.size()) _states[static_cast<size_t>(missionIndex)] = EVitrageMissionState::Complete;
        if (VitrageMissionView* view = missionView(static_cast<size_t>(missionIndex))) {
            try {
                co_await view->AnimateMissionComplete();
            } catch (const task::OperationCanceledException&) {
            }
        }
    }
    // Spent and paid even when the window went during the flight.
    co_await service->CompleteCurrentMission(piece);
    if (!self || destroyed()) co_return;
    const size_t following = static_cast<size_t>(missionIndex) + 1;
    // Both limits are needed, as the strip may hold more views than the run has missions. With
    // five views and three missions, finishing mission 2 gives 3, which has a view but no mission,
    // so nothing is started.
    if (following < _missions.size() && following < service->vitrageProgressData()->missions.size()) {
        _states[following] = EVitrageMissionState::InProgress;
        if (VitrageMissionView* view = missionView(following)) co_await view->SetInProgressState(true);
    }
}

// Static, with the window and service passed by value, so the coroutine's own frame keeps what it
// needs once the window is gone. The window is looked up afresh after each wait.
task::Task<void> VitrageMainWindow::CompleteEvent(platform::scene::Ref<VitrageMainWindow> window, std::shared_ptr<IVitrageSpecialEvent> service) {
    if (VitrageMainWindow* w = window.get(); w && !w->destroyed()) {
        if (w->_confetti) w->_confetti->Play();
        if (VitrageGrandPrizeView* prize = w->_grandPrize.get()) {
            // A cancelled fill must not end the coroutine, or the payment further down would never
            // be reached. The picture's animation below is guarded for the same reason.
            try {
                co_await prize->SetCompletedState();
            } catch (const task::OperationCanceledException&) {
            }
        }
    }
    if (VitrageMainWindow* w = window.get(); w && !w->destroyed()) {
        if (ConcreteVitrage* picture = w->_picture.get()) {
            try {
                co_await picture->PlayVitrageCompleteAnimation();
            } catch (const task::OperationCanceledException&) {
            }
        }
    }
    if (VitrageMainWindow* w = window.get(); w && !w->destroyed()) {
        // The alphas are switched directly, one state out and the other in, after the picture's
        // animation and before the payment is awaited.
        if (w->_inProgressState) w->_inProgressState->alpha = 0;
        if (w->_completeState) w->_completeState->alpha = 1;
        if (platform::ui::Text* label = w->_playButtonText.get()) {
            // The label keeps following the language under the finished window's key.
            if (auto* localized = label->node().GetComponent<Core::LocalizeText>()) localized->key = "common.ok";
            label->setText(Core::LocalizationUtils::GetLocalizedStringOr("common.ok", "OK"));
        }
    }
    // Stands outside the window checks, so it runs whether or not anything could be shown.
    co_await service->CompleteEvent(true);
    if (VitrageMainWindow* w = window.get(); w && !w->destroyed()) {
        if (w->_grandPrize) w->_grandPrize->node().SetActive(false);
        // Buttons come back only after the service has finished, and this is where Play, now
        // labelled as OK, becomes usable again.
        w->SetButtonsInteractable(true, true);
    }
}

} // namespace Orchardy::Scripts::Events::Vitrage
