#pragma once
#include "collections/slider/ISlider.h"

#include "ui/views/InnerView.h"

#include "platform/rx/Subject.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventHandlers.h"

#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class ScrollRect;
class Toggle;
} // namespace platform::ui

namespace Orchardy::Scripts::Collections {

class StickerHowToMainPageView;

enum class ESlidePhase : int32_t { Start = 0, Complete = 1 };

// The how-to pages side by side: a swipe of 50 pixels or more turns one
// page, a shorter one snaps back; the dots follow the page shown. A
// tutorial drives it as a slider.
//
// Template settings: "mainPage", "scrollRect" (paths; empty scroll rect = own
// node), "pages", "pageDots" (paths), "snapDuration" (0.35), "snapEase" ("OutCubic").
class ScrollableHowToPages : public Core::InnerView<>,
                             public ISlider,
                             public platform::ui::IBeginDragHandler,
                             public platform::ui::IDragHandler,
                             public platform::ui::IEndDragHandler {
public:
    static constexpr float kSwipeThreshold = 50;

    explicit ScrollableHowToPages(platform::scene::ComponentSettings& settings);

    void Setup() override;
    task::Task<void> AnimateMainPage();
    void CenterOnIndex(int index, bool immediate);

    rx::Observable<platform::Vector2> onSlideStart() const override { return _onSlideStart.AsObservable(); }
    rx::Observable<platform::Vector2> onSlideComplete() const override { return _onSlideComplete.AsObservable(); }
    bool interactable() const override;
    void setInteractable(bool value) override;
    platform::ui::RectTransform& transform() override;

    void OnBeginDrag(platform::ui::PointerEventData& eventData) override;
    void OnDrag(platform::ui::PointerEventData& eventData) override;
    void OnEndDrag(platform::ui::PointerEventData& eventData) override;

    int currentIndex() const { return _currentIndex; }
    bool isSnapping() const { return _snapTween.IsActive(); }
    platform::ui::ScrollRect* scrollRect() const { return _scrollRect.get(); }
    const std::vector<platform::scene::Ref<platform::ui::Toggle>>& pageDots() const { return _pageDots; }
    // Raises the start or the completion of a move from one page to another;
    // nothing when both are the same page.
    void RaiseSlide(int from, int to, ESlidePhase phase);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void KillSnap();
    void UpdateDots();

    std::string _mainPagePath, _scrollRectPath;
    std::vector<std::string> _pagePaths, _dotPaths;
    platform::scene::Ref<StickerHowToMainPageView> _mainPage;
    platform::scene::Ref<platform::ui::ScrollRect> _scrollRect;
    std::vector<platform::scene::Ref<platform::ui::RectTransform>> _pages;
    std::vector<platform::scene::Ref<platform::ui::Toggle>> _pageDots;
    float _snapDuration = 0.35f;
    platform::tween::Ease _snapEase = platform::tween::Ease::OutCubic;
    int _currentIndex = 0;
    platform::tween::Tween _snapTween;
    bool _isDragging = false;
    platform::Vector2 _dragStartPos;
    rx::Subject<platform::Vector2> _onSlideStart, _onSlideComplete;
};

// The first how-to page: its steps grow in one after another.
//
// Template settings: "infoSteps" (paths), "showDuration" (0.7), "stepEase" ("OutBack").
class StickerHowToMainPageView : public Core::InnerView<> {
public:
    explicit StickerHowToMainPageView(platform::scene::ComponentSettings& settings);

    void Setup() override;
    task::Task<void> RunAppearAnimations();
    // Where step i starts growing, as a share of the fill.
    static float TriggerOf(int index, int steps) { return static_cast<float>(index + 1) / static_cast<float>(steps + 1); }

    float ShowDuration = 0.7f;
    platform::tween::Ease stepEase = platform::tween::Ease::OutBack;

protected:
    void Awake() override;

private:
    std::vector<std::string> _stepPaths;
    std::vector<platform::scene::Ref<platform::scene::Node>> _infoSteps;
};

} // namespace Orchardy::Scripts::Collections
