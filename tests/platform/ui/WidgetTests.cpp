/*
 * Drives buttons, sliders, scroll views and toggles with queued pointer input and direct setter
 * calls, then checks their values, tints and notifications. Input takes effect when a frame runs:
 * Tap and Send queue events and step one frame, so results can be read right after them. Positions
 * are given from the screen centre, where the tested widgets stand, which makes the expected
 * values easy to work out by hand. Many checks count notifications, so the order of the calls
 * within a test matters.
 */
#include "UiTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

using namespace uitest;
using Phase = PointerInput::Phase;

struct Widgets : UiFixture {
    EventSystem* events = scene.CreateNode("EventSystem")->AddComponent<EventSystem>();

    // Press and release are queued together and handled in a single frame, so a click must not
    // depend on a frame passing between them.
    void Tap(Vector2 at) {
        events->Enqueue(Pointer(Phase::Down, at));
        events->Enqueue(Pointer(Phase::Up, at));
        Frame();
    }
    void Send(PointerInput input) {
        events->Enqueue(input);
        Frame();
    }
};

// The zero fade makes tints change at once, so a test can compare colours after one frame. The
// button takes the image on its own node as its target graphic without being told.
Button* MakeButton(Widgets& w) {
    Image* image = UiFixture::Box(w.canvasNode, "Button", {}, {100, 40});
    auto* button = image->node().AddComponent<Button>();
    button->colors.fadeDuration = 0;
    return button;
}

TEST(Button, ClicksReachCallbacksAndTheStream) {
    Widgets w;
    Button* button = MakeButton(w);
    int streamed = 0, called = 0, second = 0;
    auto subscription = button->OnClickAsObservable().Subscribe([&](const rx::Unit&) { ++streamed; });
    int secondId = 0;
    // This listener is added first and so runs first. It captures secondId by reference because
    // the id is not known until the next listener has been added; a copy would still hold 0.
    button->onClick().AddListener([&] {
        ++called;
        button->onClick().RemoveListener(secondId); // removed mid-invoke: not called this time
    });
    secondId = button->onClick().AddListener([&] { ++second; });

    w.Tap(Center());
    EXPECT_EQ(streamed, 1);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(second, 0);

    // The button is 100 wide and reaches 50 to each side, so a point 200 to the right misses it.
    w.Tap(Center({200, 0}));
    EXPECT_EQ(streamed, 1) << "a tap beside the button";
}

TEST(Button, NotInteractableMeansNoClicksAndTheDisabledTint) {
    Widgets w;
    Button* button = MakeButton(w);
    int clicks = 0, downs = 0;
    auto c = button->OnClickAsObservable().Subscribe([&](const rx::Unit&) { ++clicks; });
    auto d = button->OnPointerDownAsObservable().Subscribe([&](const PointerEventData&) { ++downs; });

    button->setInteractable(false);
    w.Tap(Center());
    EXPECT_EQ(clicks + downs, 0);
    EXPECT_EQ(button->targetGraphic()->tint(), button->colors.disabledColor);

    // The button's own switch goes back on first, so that the group is the one thing left that can
    // block the next tap.
    button->setInteractable(true);
    auto* group = w.canvasNode->AddComponent<CanvasGroup>();
    group->interactable = false;
    w.Tap(Center());
    EXPECT_EQ(clicks, 0) << "a group above switches interaction off";

    group->interactable = true;
    w.Tap(Center());
    EXPECT_EQ(clicks, 1);
    // Three taps were sent and one press counted, so neither the button's own switch nor the group
    // let a press through.
    EXPECT_EQ(downs, 1);
}

TEST(Button, TintFollowsHoverAndPress) {
    Widgets w;
    Button* button = MakeButton(w);
    Graphic* g = button->targetGraphic();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->tint(), button->colors.normalColor);
    w.Send(Pointer(Phase::Move, Center()));
    EXPECT_EQ(g->tint(), button->colors.highlightedColor);
    w.Send(Pointer(Phase::Down, Center()));
    EXPECT_EQ(g->tint(), button->colors.pressedColor);
    // After the release the pointer still rests on the button, hence the highlighted colour and
    // not the normal one.
    w.Send(Pointer(Phase::Up, Center()));
    EXPECT_EQ(g->tint(), button->colors.highlightedColor);

    // With a fade, the tint moves over unscaled time.
    button->colors.fadeDuration = 0.1f;
    // Leaving the button starts the fade, and the one frame run here covers just a part of its 0.1
    // s, so the red has not yet climbed back to normal.
    w.Send(Pointer(Phase::Move, Center({300, 0})));
    EXPECT_LT(g->tint().r, button->colors.normalColor.r);
    // Three steps of 0.05 s make 0.15 s, more than the whole fade.
    w.loop.Step(3, 0.05);
    EXPECT_EQ(g->tint(), button->colors.normalColor);
}

struct SliderCase {
    float set;
    float expected;
};

TEST(Slider, ValuesAreClampedAndRoundedToWholeNumbers) {
    Widgets w;
    RectTransform* rt = UiFixture::MakeRect(w.canvasNode, "Slider", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 20});
    auto* slider = rt->node().AddComponent<Slider>();
    slider->setMaxValue(10);
    slider->setWholeNumbers(true);
    std::vector<float> told;
    slider->onValueChanged().AddListener([&](float v) { told.push_back(v); });

    // Each result differs from the value before it, so each set notifies once: 3.6 rounds to 4, -2
    // is clamped to 0, 12 to 10, and 7.2 rounds to 7.
    const SliderCase cases[] = {{3.6f, 4}, {-2, 0}, {12, 10}, {7.2f, 7}};
    for (const auto& c : cases) {
        slider->setValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << "set " << c.set;
        EXPECT_FLOAT_EQ(slider->normalizedValue(), c.expected / 10) << "set " << c.set;
    }
    EXPECT_EQ(told, (std::vector<float>{4, 0, 10, 7}));

    // 7.4 rounds to 7, which the slider already holds. The comparison is made on the rounded
    // value, so nobody is told.
    slider->setValue(7.4f);
    slider->SetValueWithoutNotify(2);
    EXPECT_EQ(told.size(), 4u) << "no change, then a silent change";
    EXPECT_FLOAT_EQ(slider->value(), 2);

    std::vector<float> streamed;
    auto s = slider->OnValueChangedAsObservable().Subscribe([&](const float& v) { streamed.push_back(v); });
    slider->setNormalizedValue(0.5f);
    EXPECT_EQ(streamed, (std::vector<float>{2, 5})) << "current value first, then changes";
}

TEST(Slider, FillAndHandleFollowAndPointerSetsTheValue) {
    Widgets w;
    RectTransform* rt = UiFixture::MakeRect(w.canvasNode, "Slider", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 20});
    // The slider needs a graphic to be hit by the pointer; the presses below land on this image.
    rt->node().AddComponent<Image>();
    RectTransform* area = UiFixture::MakeRect(&rt->node(), "Area", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    RectTransform* fill = UiFixture::MakeRect(&area->node(), "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    RectTransform* handle = UiFixture::MakeRect(&area->node(), "Handle", {0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {10, 0});
    auto* slider = rt->node().AddComponent<Slider>();
    slider->setFillRect(fill);
    slider->setHandleRect(handle);
    slider->setValue(0.25f);
    // The area fills the 200 wide slider, so a value of 0.25 gives a fill of 50.
    EXPECT_FLOAT_EQ(fill->rect().width, 50);
    Vector3 corners[4];
    handle->GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so their mean is the handle's centre. A quarter of
    // 200 from the left end at -100 is -50.
    EXPECT_NEAR((corners[0].x + corners[2].x) / 2, Center({-50, 0}).x, 1e-3f) << "handle at a quarter";

    // A press at three quarters jumps there; dragging needs no threshold.
    w.Send(Pointer(Phase::Down, Center({50, 0})));
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    w.Send(Pointer(Phase::Move, Center({55, 0})));
    EXPECT_NEAR(slider->value(), 0.775f, 1e-4f);
    w.Send(Pointer(Phase::Move, Center({500, 0})));
    EXPECT_FLOAT_EQ(slider->value(), 1) << "dragging past the end";
    w.Send(Pointer(Phase::Up, Center({500, 0})));

    slider->setDirection(Slider::Direction::RightToLeft);
    // The same point as the first press now gives 1 - 0.75 = 0.25, because the value is counted
    // from the right end.
    w.Send(Pointer(Phase::Down, Center({50, 0})));
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f) << "reversed";
}

// A 200 x 200 viewport with a 200 x 600 list anchored to its top.
struct Scrolling : Widgets {
    // Content of 600 in a view of 200 leaves a scroll range of 400. The content hangs from its top
    // edge, so y is 0 at the top of the list and 400 at its end; the tests below rest on these two
    // limits.
    RectTransform* view = MakeRect(canvasNode, "View", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 200});
    RectTransform* content = MakeRect(&view->node(), "Content", {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 600});
    ScrollRect* scroll;

    Scrolling() {
        view->node().AddComponent<Image>();
        scroll = view->node().AddComponent<ScrollRect>();
        scroll->setContent(content);
        scroll->horizontal = false;
    }
    float y() const { return content->anchoredPosition().y; }
};

TEST(ScrollRect, ElasticPullsBackWithoutOvershoot) {
    Scrolling s;
    s.content->setAnchoredPosition({0, -50}); // pulled 50 below the top
    float last = s.y();
    for (int i = 0; i < 120; ++i) {
        s.Frame();
        // The small tolerance allows for float rounding while still catching a spring that swings
        // back.
        EXPECT_GE(s.y(), last - 1e-4f) << "moves one way only, frame " << i;
        EXPECT_LE(s.y(), 1e-4f) << "never past the edge, frame " << i;
        last = s.y();
    }
    EXPECT_NEAR(s.y(), 0, 0.01f);
    EXPECT_EQ(s.scroll->velocity(), (Vector2{0, 0}));

    // Past the bottom end it comes back to the end.
    s.content->setAnchoredPosition({0, 450});
    s.Frame(120);
    EXPECT_NEAR(s.y(), 400, 0.01f);
}

TEST(ScrollRect, InertiaGlidesAndDecelerates) {
    Scrolling s;
    s.content->setAnchoredPosition({0, 100});
    s.Frame();
    s.scroll->setVelocity({0, 500});
    // Larger than any real step, so the first frame passes the slowing check and later ones
    // compare with the frame before.
    float previousStep = 1e9f;
    float last = s.y();
    for (int i = 0; i < 30; ++i) {
        s.Frame();
        const float step = s.y() - last;
        EXPECT_GT(step, 0) << "frame " << i;
        EXPECT_LT(step, previousStep) << "slows down, frame " << i;
        previousStep = step;
        last = s.y();
    }
    // The glide covers about 500 / ln(1 / 0.135), or 250, and ends near 350. That is short of the
    // end at 400, so the elastic pull plays no part in the distance.
    s.Frame(600);
    EXPECT_EQ(s.scroll->velocity().y, 0) << "comes to rest";
    // Speed kept per second is the deceleration rate: the glide covers about v0 / ln(1 / rate).
    EXPECT_NEAR(s.y() - 100, 500 / std::log(1 / 0.135f), 8);
}

TEST(ScrollRect, ClampedStopsAtTheEnd) {
    Scrolling s;
    s.scroll->movementType = ScrollRect::MovementType::Clamped;
    s.content->setAnchoredPosition({0, 300});
    s.Frame();
    // At this speed the content would glide far more than the 100 left before the end, so it must
    // run into the limit.
    s.scroll->setVelocity({0, 2000});
    for (int i = 0; i < 60; ++i) {
        s.Frame();
        EXPECT_LE(s.y(), 400 + 1e-3f);
    }
    EXPECT_NEAR(s.y(), 400, 1e-3f);
}

TEST(ScrollRect, DragMovesTheContentAndFlingsOn) {
    Scrolling s;
    std::vector<Vector2> changes;
    s.scroll->onValueChanged().AddListener([&](Vector2 v) { changes.push_back(v); });
    s.Send(Pointer(Phase::Down, Center()));
    s.Send(Pointer(Phase::Move, Center({0, 20}))); // crosses the threshold: the drag starts here
    // The moves end at 120. The first 20 went into crossing the threshold, so the content has
    // moved 100.
    for (int i = 1; i <= 5; ++i) s.Send(Pointer(Phase::Move, Center({0, 20.0f + 20 * i})));
    EXPECT_NEAR(s.y(), 100, 1e-3f) << "content follows the pointer from where the drag began";
    s.Send(Pointer(Phase::Up, Center({0, 120})));
    EXPECT_GT(s.scroll->velocity().y, 0);
    s.Frame(10);
    EXPECT_GT(s.y(), 100) << "glides on after the release";
    ASSERT_FALSE(changes.empty());
    // The normalised position is 1 at the top and 0 at the end, so scrolling down lowers it.
    EXPECT_LT(changes.back().y, 1) << "normalised position left the top";

    // Dragged down past the top, the content lags behind the pointer.
    s.content->setAnchoredPosition({0, 0});
    // Ends the glide left over from the fling, so that the next drag starts from rest at the top.
    s.scroll->StopMovement();
    s.Send(Pointer(Phase::Down, Center()));
    s.Send(Pointer(Phase::Move, Center({0, -20})));
    // The first move starts the drag, so this one pulls 100 further. With no resistance the
    // content would stand at -100.
    s.Send(Pointer(Phase::Move, Center({0, -120})));
    EXPECT_LT(s.y(), 0);
    EXPECT_GT(s.y(), -100);
}

TEST(ScrollRect, NormalisedPositionMapsTheScrollRange) {
    Scrolling s;
    EXPECT_FLOAT_EQ(s.scroll->verticalNormalizedPosition(), 1) << "at the top";
    s.scroll->setVerticalNormalizedPosition(0);
    EXPECT_NEAR(s.y(), 400, 1e-3f);
    // The position counts from the end: y = (1 - 0.25) * 400 = 300.
    s.scroll->setVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(s.y(), 300, 1e-3f);
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 0.25f, 1e-5f);

    PointerInput wheel = Pointer(Phase::Scroll, Center());
    wheel.scrollDelta = {0, 1};
    // One notch now moves the content 30, from 300 to 270.
    s.scroll->scrollSensitivity = 30;
    s.Send(wheel);
    EXPECT_NEAR(s.y(), 270, 1e-3f) << "the wheel away from the user shows what is above";
}

TEST(ScrollRect, ContentGrownThisFrameDoesNotSpringOnItsOldBounds) {
    Scrolling s;
    // The content is sized by a column group: three 100-high rows, then thirty.
    auto* column = s.content->node().AddComponent<VerticalLayoutGroup>();
    column->childForceExpandHeight = false;
    s.content->node().AddComponent<ContentSizeFitter>()->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto addRows = [&](int count) {
        for (int i = 0; i < count; ++i) {
            RectTransform* row = UiFixture::MakeRect(&s.content->node(), "Row", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10});
            // The layout element sets the height that counts for the column, so the 10 in the
            // rect's own size is replaced by 100.
            row->node().AddComponent<LayoutElement>()->setPreferredHeight(100);
        }
    };
    addRows(3);
    s.Frame(3);
    ASSERT_NEAR(s.content->rect().height, 300, 1e-3f);

    // Rows arrive and the view jumps to row 20 in the same frame.
    addRows(27);
    // Three rows gave a range of 300 - 200 = 100, so 2000 lies far outside the old bounds. Thirty
    // rows give 3000 - 200 = 2800, and 2000 is inside. The layout must therefore be up to date
    // before the scroll view decides whether to pull back.
    s.content->setAnchoredPosition({0, 2000});
    s.Frame();
    EXPECT_NEAR(s.content->rect().height, 3000, 1e-3f);
    EXPECT_NEAR(s.y(), 2000, 1e-3f) << "inside the new bounds nothing pulls the content back";
}

TEST(Selectable, KeepsTheGroupsAnswerUntilAGroupOrItsPlaceChanges) {
    Widgets w;
    Button* button = MakeButton(w);
    Node* lockedPanel = &UiFixture::MakeRect(w.canvasNode, "Locked", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->node();
    auto* lockedGroup = lockedPanel->AddComponent<CanvasGroup>();
    lockedGroup->interactable = false;
    using State = Selectable::SelectionState;
    struct Step {
        const char* what;
        std::function<void()> change;
        State expected;
    };
    CanvasGroup* added = nullptr;
    // The steps build on each other and cannot be reordered: the third stores the group that the
    // next two use. A group that ignores its parents cuts off the locked panel but still applies
    // its own setting, so it disables the button in one step and frees it in a later one.
    const std::vector<Step> steps = {
        {"moved under a locked panel", [&] { button->node().SetParent(lockedPanel); }, State::Disabled},
        {"the panel unlocks", [&] { lockedGroup->interactable = true; }, State::Normal},
        {"a locking group added on the button", [&] { added = button->node().AddComponent<CanvasGroup>(); added->interactable = false; }, State::Disabled},
        {"that group ignores its parents but still locks", [&] { added->ignoreParentGroups = true; }, State::Disabled},
        {"that group is destroyed", [&] { platform::scene::Object::DestroyImmediate(added); }, State::Normal},
        {"the panel locks again", [&] { lockedGroup->interactable = false; }, State::Disabled},
        {"an unlocking group that ignores its parents", [&] { auto* g = button->node().AddComponent<CanvasGroup>(); g->ignoreParentGroups = true; }, State::Normal},
        {"moved back out", [&] { button->node().SetParent(w.canvasNode); }, State::Normal},
    };
    for (const Step& step : steps) {
        step.change();
        // The frame lets the button react to the change before its state is read.
        w.Frame();
        EXPECT_EQ(button->currentState(), step.expected) << step.what;
        EXPECT_EQ(button->IsInteractable(), step.expected != State::Disabled) << step.what;
    }
}

TEST(Toggle, ClicksFlipItAndNotifyUnlessSetQuietly) {
    Widgets w;
    Image* background = UiFixture::Box(w.canvasNode, "Toggle", {}, {60, 60});
    Image* check = UiFixture::Box(&background->node(), "Check", {}, {40, 40});
    // The check mark lies over the middle of the toggle, where the taps land. With its hits
    // switched off, they go to the background.
    check->raycastTarget = false;
    auto* toggle = background->node().AddComponent<Toggle>();
    toggle->setGraphic(check);
    std::vector<bool> streamed, called;
    auto subscription = toggle->OnValueChangedAsObservable().Subscribe([&](const bool& on) { streamed.push_back(on); });
    toggle->onValueChanged().AddListener([&](bool on) { called.push_back(on); });
    EXPECT_EQ(streamed, (std::vector<bool>{true})) << "the stream starts with the current state";

    w.Tap(Center());
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled()) << "the check mark shows only while on";
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check->enabled());
    // The quiet call has already switched it on, so this set changes nothing and no one is told.
    // The set to false after it is a real change and gives the second false in both lists.
    toggle->setIsOn(true);
    toggle->setIsOn(false);
    toggle->setInteractable(false);
    w.Tap(Center());
    EXPECT_FALSE(toggle->isOn()) << "no flip while not interactable";

    EXPECT_EQ(streamed, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(called, (std::vector<bool>{false, false})) << "quiet and unchanged sets tell no one";
}

} // namespace
