/*
 * Runs two pop-up windows whose parts are looked up by template paths in Awake, filled in Setup
 * and animated from OnSetupDone. The how-to window starts transparent with its close button
 * locked, then fades in, plays the first page and unlocks the button. The set-complete window
 * wires its claim button first, fills in name, picture and rewards, then parks its parts off to
 * the sides and plays one combined sequence that brings them in. Parts that are not found are
 * skipped, except the claim button, whose absence closes the window.
 */
#include "collections/how_to/StickerHowToWindows.h"

#include "collections/how_to/ScrollableHowToPages.h"
#include "collections/stickers/StickerArt.h"
#include "collections/tables/StickerCollectionConfigRepository.h"

#include "core/extensions/TweenExtensions.h"
#include "data/localization/LocalizationUtils.h"
#include "data/static_data/IStaticDataService.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"
#include "ui/reward_views/RewardView.h"
#include "ui/windows/WindowPresentation.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>

namespace Orchardy::Scripts::Collections {

namespace {

using platform::tween::Ease;
using platform::tween::Sequence;
using platform::tween::Tween;

// Tweens the x scale alone, reading y and z afresh on each write so that another change to them is
// kept. The lambdas hold a Ref instead of the raw node because the tween can outlive it; with the
// node gone the getter answers 1 and the setter does nothing.
Tween ScaleX(platform::scene::Object* owner, platform::scene::Node* node, float end, float seconds) {
    platform::scene::Ref<platform::scene::Node> target(node);
    return platform::tween::To<float>(
        owner, [target] { return target ? target->localScale().x : 1.0f; },
        [target](float x) {
            if (platform::scene::Node* n = target.get()) n->setLocalScale({x, n->localScale().y, n->localScale().z});
        },
        end, seconds);
}

// In past the end, back with a squeeze, then into place.
Sequence SlideIn(platform::scene::Object* owner, platform::ui::RectTransform* rect, platform::Vector2 end, float overshoot,
                 float first, float second, float secondScale) {
    // A missing rect gives back an empty sequence, so PlayOpening can insert the result without
    // checking.
    Sequence sequence = Sequence::Create();
    if (!rect) return sequence;
    // The overshoot is signed along the direction of travel: a rect coming from the left passes
    // its end by +150, one from the right by -150. The width shrinks to 0.8 on the way in.
    sequence.Append(platform::tween::DOAnchorPos(rect, {end.x + overshoot, end.y}, first).SetEase(Ease::OutCubic));
    sequence.Join(ScaleX(owner, &rect->node(), 0.8f, first).SetEase(Ease::InQuart));
    sequence.Append(platform::tween::DOAnchorPos(rect, end, second).SetEase(Ease::OutBack));
    // The width has its own duration and may settle after the position does. For the title the
    // move back takes 0.22 s but the width 0.32 s, so the whole slide lasts 0.32 + 0.32 = 0.64 s.
    sequence.Join(ScaleX(owner, &rect->node(), 1.0f, secondScale).SetEase(Ease::OutQuart));
    return sequence;
}

} // namespace

StickerHowToWindow::StickerHowToWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _canvasGroupPath(settings.GetString("canvasGroup", "")),
      _pagesPath(settings.GetString("scrollablePages", "")) {}

void StickerHowToWindow::Awake() {
    WindowWithCloseButton::Awake();
    // An empty path means the window's own node carries the canvas group. A path that finds
    // nothing leaves the group null, and the window then appears without a fade.
    platform::scene::Node* content = _canvasGroupPath.empty() ? &node() : node().Find(_canvasGroupPath);
    _canvasGroup = content ? content->GetComponent<platform::ui::CanvasGroup>() : nullptr;
    _scrollablePages = platform::scene::FindComponentAt<ScrollableHowToPages>(node(), _pagesPath);
}

// Sets the hidden, locked state that AppearThenUnlock later undoes; the two must stay in step, or
// the window stays invisible or cannot be closed.
void StickerHowToWindow::Setup(const StickersHowToWindowData& data) {
    WindowWithCloseButton::Setup(data);
    if (ScrollableHowToPages* pages = _scrollablePages.get()) pages->Setup();
    if (platform::ui::CanvasGroup* group = _canvasGroup.get()) group->alpha = 0;
    if (platform::ui::Button* close = closeButton()) close->setInteractable(false);
}

// Neither task is awaited, so the caller is not held up for the length of the animation; failures
// go to the reporting helper instead.
task::Task<void> StickerHowToWindow::OnSetupDone() {
    Core::DebugExtension::ForgetWithReport(WindowWithCloseButton::OnSetupDone());
    Core::DebugExtension::ForgetWithReport(AppearThenUnlock());
    co_return;
}

task::Task<void> StickerHowToWindow::AppearThenUnlock() {
    // The window can be destroyed while this coroutine is suspended. The Ref lives in the
    // coroutine's frame, so it can still be asked after each co_await, before any member is
    // touched again.
    platform::scene::Ref<StickerHowToWindow> self(this);
    if (platform::ui::CanvasGroup* group = _canvasGroup.get())
        co_await Core::TweenExtensions::AsTask(platform::tween::DOFade(group, 1.0f, 0.2f).SetOwner(this), lifetimeToken());
    if (!self || self->destroyPending()) co_return;
    platform::scene::Ref<ScrollableHowToPages> pages = _scrollablePages;
    if (pages) co_await pages->AnimateMainPage();
    if (!self || self->destroyPending()) co_return;
    if (platform::ui::Button* close = closeButton()) close->setInteractable(true);
}

StickerSetCompleteWindow::StickerSetCompleteWindow(platform::scene::ComponentSettings& settings)
    : Window(settings),
      _titlePath(settings.GetString("title", "")),
      _previewPath(settings.GetString("setPreview", "")),
      _raysPath(settings.GetString("sunRays", "")),
      _rewardsPath(settings.GetString("rewards", "")),
      _claimRectPath(settings.GetString("claimButtonRect", "")),
      _previewImagePath(settings.GetString("setPreviewImage", "")),
      _namePath(settings.GetString("stickerSetName", "")),
      _claimPath(settings.GetString("claimButton", "")),
      _rewardViewPaths(Core::WindowPresentation::ReadPaths(settings, "setRewardViews")) {}

void StickerSetCompleteWindow::Construct(di::Resolver& resolver) {
    Window::Construct(resolver);
    // Optional here: the tables (no resources folder).
    Construct(resolver.TryResolve<Data::IStaticDataService>());
}

// The rects that move and the components that show content have separate paths, so the animated
// claim rect need not be the node that holds the button. Reward views keep one slot per path, even
// a null one, so their indexes match the template's order.
void StickerSetCompleteWindow::Awake() {
    Window::Awake();
    using platform::scene::FindComponentAt;
    _titleRt = FindComponentAt<platform::ui::RectTransform>(node(), _titlePath);
    _setPreviewRt = FindComponentAt<platform::ui::RectTransform>(node(), _previewPath);
    _setPreviewSunRaysRt = FindComponentAt<platform::ui::RectTransform>(node(), _raysPath);
    _rewardRt = FindComponentAt<platform::ui::RectTransform>(node(), _rewardsPath);
    _claimButtonRt = FindComponentAt<platform::ui::RectTransform>(node(), _claimRectPath);
    _setPreviewImage = FindComponentAt<platform::ui::Image>(node(), _previewImagePath);
    _stickerSetName = FindComponentAt<platform::ui::Text>(node(), _namePath);
    _claimButton = FindComponentAt<platform::ui::Button>(node(), _claimPath);
    for (const std::string& path : _rewardViewPaths) _setRewardViews.emplace_back(FindComponentAt<Core::RewardView>(node(), path));
}

void StickerSetCompleteWindow::WireClaim() {
    // Wired before anything is looked up: a window without a close button must always close.
    if (_claimWired) return;
    platform::ui::Button* button = _claimButton.get();
    if (!button) {
        platform::Log::Error("[StickerSetCompleteWindow] no claim button; the window closes at once");
        Core::DebugExtension::ForgetWithReport(CloseWindow());
        return;
    }
    _claimWired = true;
    // Takes a single click, so a quick double tap cannot close the window twice. The subscription
    // goes into the window's collector because the handler captures this.
    Core::ReactiveEx::OnClickOnceRx(button->OnClickAsObservable())
        .Subscribe([this](const rx::Unit&) {
            PlaySound("ClickClip");
            Core::DebugExtension::ForgetWithReport(CloseWindow());
        })
        .AddTo(collector());
}

void StickerSetCompleteWindow::Setup(const StickerSetCompleteWindowData& data) {
    Window::Setup(data);
    // Comes before the check for a missing set, so a window opened without data can still be
    // closed.
    WireClaim();
    const StickerSetStateData* set = data.setState.get();
    if (!set) {
        platform::Log::Error("[StickerSetCompleteWindow] opened without a set");
        return;
    }
    // The key is passed as its own fallback, so a set without a translation shows its raw key.
    if (platform::ui::Text* name = _stickerSetName.get())
        name->setText(Core::LocalizationUtils::GetLocalizedStringOr(set->config.localisationKey, set->config.localisationKey));
    // Stays null when the static data, its assets config or the set's entry is missing; all three
    // end in the same error below, and the rest of the window is still filled.
    const StickerSetAssetConfig* art = nullptr;
    if (_staticData) {
        const auto& assets = _staticData->stickerCollectionConfig().assetsConfig();
        if (assets)
            if (auto it = assets->sets.find(set->config.setId); it != assets->sets.end()) art = &it->second;
    }
    if (art)
        StickerArt::Show(_setPreviewImage.get(), art->setPreviewIcon, "set preview");
    else
        platform::Log::Error("[StickerSetCompleteWindow] the assets config has no set '{}'; shown without its picture", set->config.setId);
    // Views and rewards pair up by index: with three views and two rewards the third view is
    // hidden, and rewards beyond the last view are not shown.
    for (size_t i = 0; i < _setRewardViews.size(); ++i) {
        Core::RewardView* view = _setRewardViews[i].get();
        if (!view) continue;
        if (i < set->config.rewards.size())
            view->Setup(set->config.rewards[i]);
        else
            view->node().SetActive(false);
    }
}

task::Task<void> StickerSetCompleteWindow::OnSetupDone() {
    Core::DebugExtension::ForgetWithReport(Window::OnSetupDone());
    PlaySound("StickerSetCompletedClip");
    PlayOpening();
    co_return;
}

// Takes the larger of the two ratios so that both sides are covered, plus 5 percent as a margin. A
// 600 x 600 picture in a 1080 x 1920 parent gives 1.05 * max(1.8, 3.2) = 3.36. Sizes below 1 count
// as 1, which avoids dividing by zero before layout.
float StickerSetCompleteWindow::StartScale(const platform::ui::RectTransform* parent, const platform::ui::RectTransform& picture) {
    if (!parent) return 3;
    const platform::Rect p = parent->rect();
    const platform::Rect r = picture.rect();
    return 1.05f * std::max(p.width / std::max(1.0f, r.width), p.height / std::max(1.0f, r.height));
}

void StickerSetCompleteWindow::PlayOpening() {
    platform::ui::RectTransform* title = _titleRt.get();
    platform::ui::RectTransform* parent = title ? title->parentRect() : nullptr;
    // The travel width comes from the title's parent, else from the screen, else it is 1080; the
    // same width serves all three parked rects.
    float screenWidth = 1080;
    if (const platform::ui::UiSystem* ui = platform::ui::UiSystem::Of(node())) screenWidth = ui->screenSize().x;
    const float w = parent ? parent->rect().width : screenWidth;
    // Moves a rect out to one side and returns where it stood, which is the end point of its
    // slide. It must therefore run while the rect is still at its resting place. With w = 1080 and
    // a rect 400 wide, side -1 shifts it by -1680.
    auto park = [w](platform::ui::RectTransform* rect, float side) -> platform::Vector2 {
        if (!rect) return {};
        const platform::Vector2 end = rect->anchoredPosition();
        rect->setAnchoredPosition({end.x + side * (w + rect->rect().width + 200), end.y});
        return end;
    };
    const platform::Vector2 eT = park(title, -1);
    const platform::Vector2 eR = park(_rewardRt.get(), 1);
    const platform::Vector2 eC = park(_claimButtonRt.get(), 1);

    Sequence picture = Sequence::Create();
    if (platform::ui::RectTransform* preview = _setPreviewRt.get()) {
        preview->node().setLocalScale({StartScale(preview->parentRect(), *preview), StartScale(preview->parentRect(), *preview), 1});
        preview->node().setLocalRotation(15);
        picture.Append(platform::tween::DOScale(&preview->node(), 1.0f, 0.6f).SetEase(Ease::OutBack));
        picture.Join(platform::tween::DOLocalRotate(&preview->node(), 0, 0.6f).SetEase(Ease::OutBack));
    }
    Sequence rays = Sequence::Create();
    if (platform::ui::RectTransform* sun = _setPreviewSunRaysRt.get()) {
        sun->node().setLocalScale({0.5f, 0.5f, 1});
        rays.Append(platform::tween::DOScale(&sun->node(), 1.5f, 0.4f).SetEase(Ease::OutBack));
        rays.Append(platform::tween::DOScale(&sun->node(), 1.0f, 0.8f).SetEase(Ease::OutCubic));
    }
    Sequence titleIn = SlideIn(this, title, eT, 150, 0.32f, 0.22f, 0.32f);
    Sequence rewardsIn = SlideIn(this, _rewardRt.get(), eR, -150, 0.3f, 0.2f, 0.2f);
    Sequence claimIn = SlideIn(this, _claimButtonRt.get(), eC, -150, 0.3f, 0.2f, 0.2f);
    // Must equal the length of the rays sequence above, 0.4 + 0.8, since the title's start is
    // worked out from it.
    const float raysDuration = 1.2f;
    // The title waits for the picture (0.6) and the rays (1.2), so t1 = 1.8. Each later slide
    // starts 0.4 s before the previous one ends: t2 = 1.8 + 0.64 - 0.4 = 2.04 and t3 = 2.04 + 0.5
    // - 0.4 = 2.14. Changing a slide's timing moves those after it.
    const float t1 = std::max(0.12f, 0.6f + raysDuration);
    const float t2 = t1 + titleIn.Duration() - 0.4f;
    const float t3 = t2 + rewardsIn.Duration() - 0.4f;
    _opening = Sequence::Create();
    _opening.Insert(0, picture);
    _opening.Insert(0.6f, rays);
    _opening.Insert(t1, titleIn);
    _opening.Insert(t2, rewardsIn);
    _opening.Insert(t3, claimIn);
    _opening.SetOwner(this);
}

} // namespace Orchardy::Scripts::Collections
