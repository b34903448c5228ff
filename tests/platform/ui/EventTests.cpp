/*
 * Feeds pointer input to an event system and compares the exact sequence of events that the
 * components receive. Handlers write node and event names into one shared log, so order across
 * different nodes is checked as well as presence. Most tests queue input through Routing, which
 * runs a frame and hands back that frame's log, while hover and press state carry over to the next
 * run. The last test starts one level lower, with scripted mouse and finger input that reaches the
 * event system through the pointer feed.
 */
#include "UiTestSupport.h"

#include "platform/ui/PointerHitReceiver.h"

#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputPointerFeed.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectMask2D.h"

#include <string>
#include <vector>

namespace {

using namespace uitest;
using Phase = PointerInput::Phase;

// Writes "<node>.<event>" for every event it gets.
class Journal : public platform::scene::Component,
                public IPointerEnterHandler,
                public IPointerExitHandler,
                public IPointerDownHandler,
                public IPointerUpHandler,
                public IPointerClickHandler,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler,
                public IDropHandler,
                public IScrollHandler {
public:
    // The pointer is shared by all journals of a test and is not owned, so the log has to stay
    // alive for as long as events can arrive.
    explicit Journal(std::vector<std::string>* out) : out_(out) {}
    void OnPointerEnter(PointerEventData&) override { Log("enter"); }
    void OnPointerExit(PointerEventData&) override { Log("exit"); }
    void OnPointerDown(PointerEventData&) override { Log("down"); }
    void OnPointerUp(PointerEventData&) override { Log("up"); }
    void OnPointerClick(PointerEventData&) override { Log("click"); }
    void OnBeginDrag(PointerEventData&) override { Log("beginDrag"); }
    void OnDrag(PointerEventData&) override { Log("drag"); }
    void OnEndDrag(PointerEventData&) override { Log("endDrag"); }
    void OnDrop(PointerEventData&) override { Log("drop"); }
    void OnScroll(PointerEventData&) override { Log("scroll"); }

private:
    void Log(const char* what) { out_->push_back(node().name() + "." + what); }
    std::vector<std::string>* out_;
};

// Takes presses and clicks, as a button does; drags bubble past it.
class PressAndClick : public platform::scene::Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
public:
    // Has no enter, exit or drag handlers, so those events leave no line for this node in the log.
    explicit PressAndClick(std::vector<std::string>* out) : out_(out) {}
    void OnPointerDown(PointerEventData&) override { out_->push_back(node().name() + ".down"); }
    void OnPointerUp(PointerEventData&) override { out_->push_back(node().name() + ".up"); }
    void OnPointerClick(PointerEventData&) override { out_->push_back(node().name() + ".click"); }

private:
    std::vector<std::string>* out_;
};

// Two boxes side by side (A left of centre, B right), a journal on each, and
// an event system.
struct Routing : UiFixture {
    std::vector<std::string> log;
    Image* a = Box(canvasNode, "A", {-100, 0}, {100, 100});
    Image* b = Box(canvasNode, "B", {100, 0}, {100, 100});
    EventSystem* events;

    Routing() {
        a->node().AddComponent<Journal>(&log);
        b->node().AddComponent<Journal>(&log);
        events = scene.CreateNode("EventSystem")->AddComponent<EventSystem>();
    }

    // Clears the log, queues the inputs and lets a single frame handle them in order. The clearing
    // covers the log alone: a pointer left over A is still over A in the next run, which is why a
    // second run there logs no new enter.
    std::vector<std::string> Run(std::initializer_list<PointerInput> inputs) {
        log.clear();
        for (const auto& input : inputs) events->Enqueue(input);
        Frame();
        return log;
    }
};

const Vector2 kOnA = Center({-100, 0});
const Vector2 kOnB = Center({100, 0});
// The boxes reach 50 above and below the centre, so a point 250 up misses both.
const Vector2 kOutside = Center({0, 250});

using Log = std::vector<std::string>;

TEST(EventSystem, ClickHoverAndRelease) {
    Routing r;
    EXPECT_EQ(r.Run({Pointer(Phase::Move, kOnA)}), (Log{"A.enter"}));
    // The pointer is already over A, so the press brings no second enter; the release comes before
    // the click.
    EXPECT_EQ(r.Run({Pointer(Phase::Down, kOnA), Pointer(Phase::Up, kOnA)}), (Log{"A.down", "A.up", "A.click"}));
    EXPECT_EQ(r.Run({Pointer(Phase::Move, kOnB)}), (Log{"A.exit", "B.enter"}));
    EXPECT_EQ(r.Run({Pointer(Phase::Move, kOutside)}), (Log{"B.exit"}));
}

// Notes in its Update what the log held, so a test sees what a component's
// Update of the same frame saw.
struct UpdateWitness final : platform::scene::Component {
    explicit UpdateWitness(const std::vector<std::string>* log) : log_(log) {}
    std::vector<std::vector<std::string>> seen;

protected:
    void Update() override { seen.push_back(*log_); }

private:
    const std::vector<std::string>* log_;
};

// Clicks are handed out in their own stage before any component updates, so
// every Update of the frame sees them, whichever came first in the scene.
TEST(EventSystem, DispatchesBeforeAnyComponentUpdatesThatFrame) {
    UiFixture f;
    std::vector<std::string> log;
    auto* before = f.scene.CreateNode("Before")->AddComponent<UpdateWitness>(&log);
    UiFixture::Box(f.canvasNode, "A", {-100, 0}, {100, 100})->node().AddComponent<Journal>(&log);
    auto* events = f.scene.CreateNode("EventSystem")->AddComponent<EventSystem>();
    auto* after = f.scene.CreateNode("After")->AddComponent<UpdateWitness>(&log);
    // A frame without input gives each witness a first, empty entry. The click frame is the
    // second, hence the size of 2 and the look at the last entry.
    f.Frame();
    events->Enqueue(Pointer(Phase::Down, kOnA));
    events->Enqueue(Pointer(Phase::Up, kOnA));
    f.Frame();
    // The press itself brings the first enter, as no move went before it.
    const Log click{"A.enter", "A.down", "A.up", "A.click"};
    ASSERT_EQ(before->seen.size(), 2u);
    EXPECT_EQ(before->seen.back(), click) << "made before the event system, it still updates after the dispatch";
    EXPECT_EQ(after->seen.back(), click);
}

TEST(EventSystem, ReleaseElsewhereIsNoClick) {
    Routing r;
    // The press stays with A: A gets the up even though the release is over B, and the hover moves
    // from A to B after that.
    EXPECT_EQ(r.Run({Pointer(Phase::Down, kOnA), Pointer(Phase::Move, kOnA + Vector2{3, 0}), Pointer(Phase::Up, kOnB)}),
              (Log{"A.enter", "A.down", "A.up", "A.exit", "B.enter"}))
        << "a press moved less than the threshold drags nothing; released elsewhere it clicks nothing";
}

struct DragCase {
    const char* name;
    float move;
    Log expected;
};

TEST(EventSystem, DragThresholdDecidesBetweenClickAndDrag) {
    // The two distances pin the threshold from both sides: 9 is still a click, and 10 already
    // drags, so reaching the threshold is enough. A drag that ends over its own start also drops
    // there and gives no click.
    const DragCase cases[] = {
        {"below the threshold", 9, {"A.down", "A.up", "A.click"}},
        {"at the threshold", 10, {"A.down", "A.beginDrag", "A.drag", "A.up", "A.drop", "A.endDrag"}},
    };
    for (const auto& c : cases) {
        Routing r;
        // Hovers first in a run of its own, which keeps A.enter out of the log that is compared.
        r.Run({Pointer(Phase::Move, kOnA)});
        const Vector2 to = kOnA + Vector2{c.move, 0};
        EXPECT_EQ(r.Run({Pointer(Phase::Down, kOnA), Pointer(Phase::Move, to), Pointer(Phase::Up, to)}), c.expected)
            << c.name;
    }
}

TEST(EventSystem, DragBelongsToTheParentThatHandlesIt) {
    Routing r;
    // C is a button-like child of A: the press is C's, the drag is A's.
    Image* c = UiFixture::Box(&r.a->node(), "C", {0, 0}, {40, 40});
    c->node().AddComponent<PressAndClick>(&r.log);
    r.Run({Pointer(Phase::Move, kOnA)});
    EXPECT_EQ(r.Run({Pointer(Phase::Down, kOnA), Pointer(Phase::Up, kOnA)}), (Log{"C.down", "C.up", "C.click"}));
    // C reaches 20 from its centre, so 30 to the right is past C but still over A. That distance
    // is beyond the threshold as well, and the search for a drag handler goes up from C to A.
    const Vector2 far = kOnA + Vector2{30, 0};
    EXPECT_EQ(r.Run({Pointer(Phase::Down, kOnA), Pointer(Phase::Move, far), Pointer(Phase::Up, far)}),
              (Log{"C.down", "A.beginDrag", "C.up", "A.drag", "A.drop", "A.endDrag"}))
        << "once A drags, C is released without a click";
}

TEST(EventSystem, DropGoesToTheTargetUnderTheRelease) {
    Routing r;
    // Within the one frame the hover moves to B before the drag begins, and the drag still belongs
    // to A. At the release A gets its up first, then B the drop, then A the end of the drag, so a
    // drop handler runs while the drag is still open.
    EXPECT_EQ(r.Run({Pointer(Phase::Down, kOnA), Pointer(Phase::Move, kOnB), Pointer(Phase::Up, kOnB)}),
              (Log{"A.enter", "A.down", "A.exit", "B.enter", "A.beginDrag", "A.drag", "A.up", "B.drop", "A.endDrag"}));
}

TEST(EventSystem, ReleaseOverUiAfterAWorldDragIsNotAClick) {
    Routing r;
    // The press hits nothing: it belongs to the world.
    const Log log = r.Run({Pointer(Phase::Down, kOutside), Pointer(Phase::Move, kOnA), Pointer(Phase::Up, kOnA)});
    EXPECT_EQ(log, (Log{"A.enter"})) << "hover only: no down, up, click or drop";
    // The two questions differ: the press began outside, so it is not the interface's, while the
    // pointer now rests on A and is over the interface.
    EXPECT_FALSE(r.events->IsPressOnUi());
    EXPECT_TRUE(r.events->IsPointerOverUi());

    r.Run({Pointer(Phase::Down, kOutside)});
    EXPECT_FALSE(r.events->IsPressOnUi()) << "the world may handle this press";
    // The release ends the world's press and the new one on B is judged afresh, although both
    // arrive in the same frame.
    r.Run({Pointer(Phase::Up, kOutside), Pointer(Phase::Down, kOnB)});
    EXPECT_TRUE(r.events->IsPressOnUi()) << "this one is the interface's";
}

TEST(EventSystem, CanvasGroupThatDoesNotBlockLetsHitsThrough) {
    Routing r;
    // D covers B and sits in front of it.
    Image* d = UiFixture::Box(r.canvasNode, "D", {100, 0}, {100, 100});
    d->node().AddComponent<Journal>(&r.log);
    EXPECT_EQ(r.Run({Pointer(Phase::Down, kOnB), Pointer(Phase::Up, kOnB)}), (Log{"D.enter", "D.down", "D.up", "D.click"}));

    auto* group = d->node().AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    // The move of one pixel gives the system a new event to test hits with. D is now passed over,
    // so B behind it gets the enter.
    EXPECT_EQ(r.Run({Pointer(Phase::Move, kOnB + Vector2{1, 0})}), (Log{"D.exit", "B.enter"}));
    EXPECT_EQ(r.Run({Pointer(Phase::Down, kOnB), Pointer(Phase::Up, kOnB)}), (Log{"B.down", "B.up", "B.click"}));

    // A child group cannot block again what its parent let through, unless it ignores its parents.
    Image* inner = UiFixture::Box(&d->node(), "Inner", {0, 0}, {20, 20});
    inner->node().AddComponent<Journal>(&r.log);
    auto* innerGroup = inner->node().AddComponent<CanvasGroup>();
    // The inner group blocks by default, yet its parent's switch still wins, so the pointer stays
    // on B and nothing is logged.
    EXPECT_EQ(r.Run({Pointer(Phase::Move, kOnB)}), (Log{}));
    innerGroup->ignoreParentGroups = true;
    // D gets an enter although its own image still lets hits through: it is the parent of the node
    // that was hit, and entering runs from the hit node upwards.
    EXPECT_EQ(r.Run({Pointer(Phase::Move, kOnB + Vector2{1, 1})}), (Log{"B.exit", "Inner.enter", "D.enter"}));
}

TEST(EventSystem, HitsFollowSortingAndMasks) {
    Routing r;
    // E overlaps A, drawn earlier but on a nested canvas sorted in front.
    Image* e = UiFixture::Box(r.canvasNode, "E", {-100, 0}, {100, 100});
    e->node().AddComponent<Journal>(&r.log);
    // As the first sibling E is drawn behind A, so the next move enters A. This gives the starting
    // point from which the nested canvas has to bring E forward.
    e->node().SetSiblingIndex(0);
    EXPECT_EQ(r.Run({Pointer(Phase::Move, kOnA)}), (Log{"A.enter"}));
    auto* nested = e->node().AddComponent<Canvas>();
    nested->setOverrideSorting(true);
    nested->setSortingOrder(5);
    // A canvas added in code below another one takes hits only with a receiver.
    EXPECT_EQ(r.Run({Pointer(Phase::Move, kOnA + Vector2{2, 0})}), (Log{}));
    e->node().AddComponent<PointerHitReceiver>();
    EXPECT_EQ(r.Run({Pointer(Phase::Move, kOnA + Vector2{1, 0})}), (Log{"A.exit", "E.enter"}));

    // B's child pokes out of B; a mask on B hides the part outside.
    Image* tail = UiFixture::Box(&r.b->node(), "Tail", {60, 0}, {60, 20});
    tail->node().AddComponent<Journal>(&r.log);
    // The tail covers 30 to 90 to the right of B's centre and B ends at 50, so a point at 80 is on
    // the tail and off B. B is entered all the same, as the tail's parent.
    const Vector2 outsideB = kOnB + Vector2{80, 0};
    EXPECT_EQ(r.Run({Pointer(Phase::Move, outsideB)}), (Log{"E.exit", "Tail.enter", "B.enter"}));
    r.b->node().AddComponent<RectMask2D>();
    // The point at 81 is still on the tail, but the mask cuts the tail at B's edge. Nothing is hit
    // any more, and the exits run from child to parent.
    EXPECT_EQ(r.Run({Pointer(Phase::Move, outsideB + Vector2{1, 0})}), (Log{"Tail.exit", "B.exit"}));
}

TEST(EventSystem, SwitchedOffItEndsPressesAndIgnoresInput) {
    Routing r;
    // A move of 20 is past the threshold, so a drag is under way when the system is switched off.
    r.Run({Pointer(Phase::Down, kOnA), Pointer(Phase::Move, kOnA + Vector2{20, 0})});
    r.log.clear();
    r.events->setEnabled(false);
    // The closing events come from the switch itself, before another frame runs. The drag ends
    // without a drop and the press without a click.
    EXPECT_EQ(r.log, (Log{"A.up", "A.endDrag", "A.exit"}));
    EXPECT_EQ(r.Run({Pointer(Phase::Down, kOnB), Pointer(Phase::Up, kOnB)}), (Log{}));
    EXPECT_EQ(EventSystem::current(r.events->node().world()), nullptr);

    r.events->setEnabled(true);
    // Only the new press appears, so the input queued while the system was off has been dropped
    // and not kept for later.
    EXPECT_EQ(r.Run({Pointer(Phase::Down, kOnB), Pointer(Phase::Up, kOnB)}), (Log{"B.enter", "B.down", "B.up", "B.click"}));
}

TEST(EventSystem, TouchStopsHoveringWhenLiftedAndScrollBubbles) {
    Routing r;
    // Number 3 identifies this pointer, and the touch mark makes the difference: after the up
    // there is an extra exit, where a mouse would go on hovering, and the pointer's data is gone.
    PointerInput down = Pointer(Phase::Down, kOnA, 3);
    down.touch = true;
    PointerInput up = Pointer(Phase::Up, kOnA, 3);
    up.touch = true;
    EXPECT_EQ(r.Run({down, up}), (Log{"A.enter", "A.down", "A.up", "A.click", "A.exit"}));
    EXPECT_EQ(r.events->GetPointerData(3), nullptr);

    Image* child = UiFixture::Box(&r.b->node(), "Plain", {0, 0}, {20, 20});
    (void)child;
    // The small box in front has no handlers, so the wheel event passes up to B, which logs it. B
    // is entered here for the first time.
    PointerInput wheel = Pointer(Phase::Scroll, kOnB);
    wheel.scrollDelta = {0, 1};
    EXPECT_EQ(r.Run({wheel}), (Log{"B.enter", "B.scroll"}));
}

} // namespace

namespace {

using namespace uitest;
using Log = std::vector<std::string>;

TEST(InputPointerFeed, ScriptedMouseAndFingerReachTheInterface) {
    Routing r;
    platform::input::ScriptedInputBackend backend;
    platform::input::InputSystem input(backend, r.loop, {800, 600});
    InputPointerFeed feed(input, r.loop);
    // Starts the comparison from an empty log, after feed and input have been set up on the same
    // loop as the interface.
    r.log.clear();

    // The script has a press on A, its release, then a right press on B and its release, one after
    // another over the frames run below. For the second pair the pointer's way from A to B is all
    // that reaches the log.
    backend.PressAt(kOnA).NextFrame().Release().NextFrame();
    backend.PressAt(kOnB, platform::input::MouseButton::Right).NextFrame().Release(platform::input::MouseButton::Right);
    r.Frame(4);
    EXPECT_EQ(r.log, (Log{"A.enter", "A.down", "A.up", "A.click", "A.exit", "B.enter"}))
        << "the right button only moves the pointer";

    r.log.clear();
    backend.FingerDown(7, kOnA).NextFrame().FingerUp(7);
    r.Frame(2);
    // There is no B.exit: the mouse pointer from before still rests on B while the finger enters
    // A, clicks and leaves when it is lifted.
    EXPECT_EQ(r.log, (Log{"A.enter", "A.down", "A.up", "A.click", "A.exit"})) << "a finger is its own pointer";
}

} // namespace
