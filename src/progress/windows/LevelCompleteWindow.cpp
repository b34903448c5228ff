/*
 * Runs the level-up window from its template to its closing. Paths read in the constructor become
 * component references in Awake, and Setup fills the text and rewards, hooks up the claim button
 * and starts the animations without waiting for them. The skeleton animation and the level number
 * run as two separate coroutines, so either can end early without stopping the other. Both wait on
 * the window's lifetime token and check their references again afterwards. The number's intro
 * hands over to an endless breathing tween, and OnDisable kills both.
 */
#include "progress/windows/LevelCompleteWindow.h"

#include "core/states/IPromisedRewardGrant.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"
#include "ui/skeleton/SkeletonAnimationControllerBase.h"

#include "platform/scene/NodeLookup.h"
#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/tween/Ease.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>

namespace Orchardy::Scripts::Progress {
namespace {

using platform::tween::Ease;

} // namespace

// Only paths are read here; the nodes are looked up in Awake. A missing setting becomes an empty
// path.
LevelCompleteWindow::LevelCompleteWindow(platform::scene::ComponentSettings& settings)
    : Window(settings),
      _animationControllerPath(settings.GetString("animationController", "")),
      _bounceLayoutPath(settings.GetString("bounceLayout", "")),
      _levelRTPath(settings.GetString("levelRT", "")),
      _levelTextPath(settings.GetString("levelText", "")),
      _levelCGPath(settings.GetString("levelCG", "")),
      _claimButtonPath(settings.GetString("claimButton", "")) {
    _rewardViews.Read(settings);
}

// TryResolve lets the window be built without a grant service. The pointer is then null and Claim
// reports it when the button is clicked.
void LevelCompleteWindow::Construct(di::Resolver& resolver) {
    Window::Construct(resolver);
    // Optional here: progress and its grants (they need the tables and the window inputs).
    Construct(resolver.TryResolve<Core::States::IPromisedRewardGrant>());
}

// Setup and the animations use the references filled here, so Awake has to run before them. Each
// may stay null, which is why every use tests its reference first.
void LevelCompleteWindow::Awake() {
    Window::Awake();
    const platform::scene::Node& root = node();
    _animationController = platform::scene::FindComponentAt<UI::SkeletonAnimationControllerBase>(root, _animationControllerPath);
    _bounceLayout = platform::scene::FindComponentAt<platform::ui::RectTransform>(root, _bounceLayoutPath);
    _levelRT = platform::scene::FindComponentAt<platform::ui::RectTransform>(root, _levelRTPath);
    _levelText = platform::scene::FindComponentAt<platform::ui::Text>(root, _levelTextPath);
    _levelCG = platform::scene::FindComponentAt<platform::ui::CanvasGroup>(root, _levelCGPath);
    _claimButton = platform::scene::FindComponentAt<platform::ui::Button>(root, _claimButtonPath);
    _rewardViews.Resolve(node());
}

void LevelCompleteWindow::Setup(const LevelCompleteWindowData& data) {
    Window::Setup(data);
    if (auto* text = _levelText.get()) text->setText(std::to_string(data.newLevelConfig.level));
    _rewardViews.Show(data.newLevelConfig.rewards);
    // The claim button is the player's only way out, so its absence is logged as an error, while a
    // missing level text is passed over silently.
    if (auto* button = _claimButton.get()) {
        Core::ReactiveEx::OnClickOnceRx(button->OnClickAsObservable())
            .Subscribe([this](const rx::Unit&) {
                PlaySound("ClickClip");
                Claim();
            })
            .AddTo(collector());
    } else {
        platform::Log::Error("[LevelCompleteWindow] no claim button: the window cannot be closed by the player");
    }
    // Not awaited: Setup returns while the animations play, with the rewards already listed and
    // the button already subscribed.
    Core::DebugExtension::ForgetWithReport(PlayLevelCompleteAnimation());
}

// Starts the grant first and then the close, waiting for neither. Without a grant service the
// window still closes, so the player is not stuck in it.
void LevelCompleteWindow::Claim() {
    if (_grants) {
        auto grant = _grants->GrantPromisedRewardsIfExist(false, std::string("level_up"), true, -1);
        Core::DebugExtension::ForgetWithReport(std::move(grant));
    } else {
        platform::Log::Error("[LevelCompleteWindow] no promised-reward grant bound; the level's rewards stay promised");
    }
    Core::DebugExtension::ForgetWithReport(CloseWindow());
}

task::Task<void> LevelCompleteWindow::PlayLevelCompleteAnimation() {
    PlaySound("LevelCompleteClip");
    // Started before the controller is tested, because the controller is optional and the number
    // has to animate without it too.
    Core::DebugExtension::ForgetWithReport(PlayLevelNumberAnimation());
    UI::SkeletonAnimationControllerBase* controller = _animationController.get();
    if (!controller) co_return;
    auto levelUp = controller->PlayAnimationAsync("level_up", false, 0, lifetimeToken());
    try {
        co_await levelUp;
    } catch (const task::OperationCanceledException&) {
        co_return;
    }
    // The window or the controller may have gone during the wait, so both are tested again and the
    // idle loop is started through the reference, not the earlier raw pointer.
    if (destroyed() || !_animationController) co_return;
    _animationController->PlayAnimation("level_up_idle", true, 0);
}

// Hides the number, waits, then plays a two-step intro: a quick overshoot upwards, followed by a
// slower settling to normal size and place. All three components are required, since the steps
// move them together.
task::Task<void> LevelCompleteWindow::PlayLevelNumberAnimation() {
    platform::ui::RectTransform* bounce = _bounceLayout.get();
    platform::ui::RectTransform* number = _levelRT.get();
    platform::ui::CanvasGroup* group = _levelCG.get();
    if (!bounce || !number || !group) {
        platform::Log::Error("[LevelCompleteWindow] the level number needs bounceLayout, levelRT and levelCG");
        co_return;
    }
    // Hidden before the delay, otherwise the number would be visible at its template size until
    // the intro starts.
    bounce->node().setLocalScale(platform::Vector3::Zero());
    group->alpha = 0;
    auto pause = task::Delay(1416, lifetimeToken());
    try {
        co_await pause;
    } catch (const task::OperationCanceledException&) {
        co_return;
    }
    // Pointers taken before the delay may no longer be valid, so they are read again from the
    // references.
    number = _levelRT.get();
    bounce = _bounceLayout.get();
    group = _levelCG.get();
    if (destroyed() || !number || !bounce || !group) co_return;

    auto* tweens = platform::tween::TweenManager::For(&node().scene()->manager().frameLoop());
    // Tweens still running on these targets would write the same scale, position and alpha as the
    // intro, so they are stopped before the starting values are set.
    tweens->KillTweensOf(&number->node());
    tweens->KillTweensOf(number);
    tweens->KillTweensOf(group);
    _breatheSeq.Kill();
    number->node().setLocalScale(platform::Vector3::Zero());
    group->alpha = 0;
    // y is the resting height and has to be read before the number is moved. With y = 100 the
    // number starts at 115, rises to 130 and comes down to 100.
    const float y = number->anchoredPosition().y;
    number->setAnchoredPosition({number->anchoredPosition().x, y + 15});

    platform::scene::Node* numberNode = &number->node();
    platform::scene::Node* bounceNode = &bounce->node();
    platform::tween::Sequence intro = platform::tween::Sequence::Create(tweens);
    // Append opens a new step and Join runs alongside it: 0.25 for the overshoot to 1.5, then 0.66
    // for the return to 1.0, 0.91 in all.
    intro.Append(platform::tween::DOScale(numberNode, 1.5f, 0.25f).SetEase(Ease::OutBack, 1.4f))
        .Join(platform::tween::DOScale(bounceNode, 1.15f, 0.25f).SetEase(Ease::OutBack, 1.4f))
        .Join(platform::tween::DOFade(group, 1.0f, 0.25f))
        .Join(platform::tween::DOAnchorPosY(number, y + 30, 0.25f).SetEase(Ease::OutSine))
        .Append(platform::tween::DOScale(numberNode, 1.0f, 0.66f).SetEase(Ease::OutQuad))
        .Join(platform::tween::DOScale(bounceNode, 1.0f, 0.66f).SetEase(Ease::OutQuad))
        .Join(platform::tween::DOAnchorPosY(number, y, 0.66f).SetEase(Ease::InQuad));
    // The link ties the sequence to the window's node, which matters because the completion
    // callback captures this.
    intro.SetLink(&node()).OnComplete([this] { StartBreathing(); });
    _introSeq = intro;
}

// Takes over at scale 1.0, where the intro ends, and swings between 1.0 and 0.8. The loop count of
// -1 means it never ends by itself, so a previous one is killed first.
void LevelCompleteWindow::StartBreathing() {
    _breatheSeq.Kill();
    platform::ui::RectTransform* number = _levelRT.get();
    if (!number || destroyed()) return;
    _breatheSeq = platform::tween::DOScale(&number->node(), 0.8f, 1.0f)
                      .SetEase(Ease::InOutSine)
                      .SetLoops(-1, platform::tween::LoopType::Yoyo)
                      .SetLink(&node());
}

// The breathing loop has no end of its own, and the intro would start it on completion, so both
// are stopped here.
void LevelCompleteWindow::OnDisable() {
    _introSeq.Kill();
    _breatheSeq.Kill();
}

} // namespace Orchardy::Scripts::Progress
