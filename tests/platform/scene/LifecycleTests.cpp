/*
 * Pins down when component hooks run: on adding, activating, enabling, ticking and destroying,
 * including hooks that change the tree while it is being walked. Recorder components write label
 * and hook name to the fixture's journal, Take hands over what has gathered since the last call,
 * and tests compare that with the exact order expected. Set-up hooks are therefore usually taken
 * and dropped before the act under test. Actions attached to a hook cause the nested cases. Later
 * tests also read the runner's counts to see which components still take part in a frame.
 */
#include "SceneTestSupport.h"

#include "platform/scene/Ref.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace scenetest;
using platform::scene::Object;
using platform::scene::Ref;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Journal = std::vector<std::string>;

TEST(ComponentLifecycle, FirstFramesRunHooksInOrder) {
    SceneFixture f;
    Node* node = f.scene.CreateNode("n");
    f.Record(node, "a");
    // Awake and OnEnable have run before any frame, during the adding itself, while Start waits
    // for the first frame.
    EXPECT_THAT(f.Take(), ElementsAre("a.Awake", "a.OnEnable"));
    f.Frame();
    EXPECT_THAT(f.Take(), ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
    f.Frame();
    EXPECT_THAT(f.Take(), ElementsAre("a.Update", "a.LateUpdate"));
}

// Each case gets a fresh fixture and tree, so no activation state carries over from one to the
// next.
TEST(ComponentLifecycle, ActivationTable) {
    struct Case {
        const char* name;
        std::function<void(Node* parent, Node* child, Recorder* rec)> act;
        Journal expected;
    };
    const std::vector<Case> cases = {
        {"deactivating the parent disables the child's component",
         [](Node* parent, Node*, Recorder*) { parent->SetActive(false); }, {"c.OnDisable"}},
        {"deactivate then activate the parent",
         [](Node* parent, Node*, Recorder*) {
             parent->SetActive(false);
             parent->SetActive(true);
         },
         {"c.OnDisable", "c.OnEnable"}},
        {"inactive child under re-activated parent stays quiet",
         [](Node* parent, Node* child, Recorder*) {
             // The child's own flag is off, so switching the parent off and on again changes
             // nothing for it. The single OnDisable comes from this first call.
             child->SetActive(false);
             parent->SetActive(false);
             parent->SetActive(true);
         },
         {"c.OnDisable"}},
        {"disable the component, then deactivate the node",
         [](Node*, Node* child, Recorder* rec) {
             // A component is on only if its own flag and its node's state both are. The first
             // call turns it off and the last turns it on; the two between change one condition
             // while the other is already false, so no hook runs.
             rec->setEnabled(false);
             child->SetActive(false);
             rec->setEnabled(true);
             child->SetActive(true);
         },
         {"c.OnDisable", "c.OnEnable"}},
        {"setting the same state twice is no change",
         [](Node* parent, Node*, Recorder* rec) {
             parent->SetActive(true);
             rec->setEnabled(true);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        Node* parent = f.scene.CreateNode("p");
        Node* child = parent->CreateChild("c");
        Recorder* rec = f.Record(child, "c");
        f.Take();
        c.act(parent, child, rec);
        EXPECT_EQ(f.Take(), c.expected);
    }
}

TEST(ComponentLifecycle, AwakeWaitsForActiveNodeButNotForEnabled) {
    SceneFixture f;
    Node* node = f.scene.CreateNode("n");
    node->SetActive(false);
    Recorder* rec = f.Record(node, "a");
    // Disabled before the node has ever been active, which separates the two conditions: Awake
    // needs only the active node, while OnEnable, Start and the ticks need the enabled flag too.
    rec->setEnabled(false);
    f.Frame();
    EXPECT_THAT(f.Take(), IsEmpty());

    node->SetActive(true);
    EXPECT_THAT(f.Take(), ElementsAre("a.Awake"));
    f.Frame();
    EXPECT_THAT(f.Take(), IsEmpty()) << "disabled: no Start, no Update";

    rec->setEnabled(true);
    f.Frame();
    EXPECT_THAT(f.Take(), ElementsAre("a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"));
}

TEST(ComponentLifecycle, StartRunsOnceEvenAfterReEnabling) {
    SceneFixture f;
    Recorder* rec = f.Record(f.scene.CreateNode("n"), "a");
    f.Frame();
    rec->setEnabled(false);
    // Off and on between frames brings OnDisable and OnEnable, which Take drops. What the next
    // frame shows is that Start does not return.
    rec->setEnabled(true);
    f.Take();
    f.Frame();
    EXPECT_THAT(f.Take(), ElementsAre("a.Update", "a.LateUpdate"));
}

TEST(ComponentLifecycle, ComponentEnabledDuringUpdateStartsNextFrame) {
    SceneFixture f;
    Node* node = f.scene.CreateNode("n");
    Recorder* first = f.Record(node, "a");
    f.Frame();
    f.Take();
    // The new component wakes at once but gets no tick in the frame that added it, not even
    // LateUpdate. Its Start comes first in the next frame. That frame shows no second b.Awake, so
    // the action is expected to run just once.
    first->actions["Update"] = [&f, node](Recorder&) { f.Record(node, "b"); };
    f.Frame();
    EXPECT_THAT(f.Take(), ElementsAre("a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"));
    f.Frame();
    EXPECT_THAT(f.Take(), ElementsAre("b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

TEST(ComponentLifecycle, HooksThatChangeActivationLeaveAConsistentState) {
    SceneFixture f;
    Node* parent = f.scene.CreateNode("p");
    Node* child = parent->CreateChild("c");
    Recorder* a = f.Record(parent, "a");
    Recorder* b = f.Record(parent, "b");
    Recorder* c = f.Record(child, "c");
    f.Take();

    // The first OnDisable turns the parent back on while the deactivation is
    // still walking its components.
    a->actions["OnDisable"] = [parent](Recorder&) { parent->SetActive(true); };
    parent->SetActive(false);
    // Neither b nor c appears: once the parent is active again the outdated walk ends, so they
    // never saw a change.
    EXPECT_THAT(f.Take(), ElementsAre("a.OnDisable", "a.OnEnable"));
    EXPECT_TRUE(parent->activeSelf());
    EXPECT_TRUE(a->isActiveAndEnabled());
    EXPECT_TRUE(b->isActiveAndEnabled());
    EXPECT_TRUE(c->isActiveAndEnabled());
    EXPECT_TRUE(child->activeInHierarchy());

    // Awake that switches its own node off: no OnEnable for anybody on it.
    Node* other = f.scene.CreateNode("o");
    // Switched off before the components are added, so that the Awake action can be attached
    // before Awake runs.
    other->SetActive(false);
    Recorder* d = f.Record(other, "d");
    f.Record(other, "e");
    d->actions["Awake"] = [other](Recorder&) { other->SetActive(false); };
    other->SetActive(true);
    f.Frame();
    Journal journal = f.Take();
    // Only the first entry is fixed in place. The counts below then show that d was never enabled
    // and that the walk did not go on to e.
    EXPECT_THAT(std::vector<std::string>(journal.begin(), journal.begin() + 1), ElementsAre("d.Awake"));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "d.OnEnable"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "e.Awake"), 0);
    EXPECT_FALSE(other->activeInHierarchy());
}

TEST(ComponentLifecycle, DestroyWaitsForTheEndOfTheFrame) {
    SceneFixture f;
    Node* parent = f.scene.CreateNode("p");
    Node* child = parent->CreateChild("c");
    Recorder* a = f.Record(parent, "a");
    f.Record(child, "c");
    f.Frame();
    f.Take();
    // A Ref can be asked after its target is gone, which the raw child pointer could not.
    Ref<Node> childRef = child;

    a->actions["Update"] = [parent](Recorder&) { Object::Destroy(parent); };
    f.Frame();
    // Still there for the rest of the frame, but no more ticks, then the
    // whole subtree is disabled and destroyed.
    EXPECT_THAT(f.Take(), ElementsAre("a.Update", "a.OnDisable", "c.OnDisable", "a.OnDestroy", "c.OnDestroy"));
    // Destroying the parent also clears a Ref to its child, as the whole subtree goes.
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(childRef.expired());
    EXPECT_EQ(f.scene.rootCount(), 0u);
    f.Frame();
    EXPECT_THAT(f.Take(), IsEmpty());
}

TEST(ComponentLifecycle, DestroyImmediateInsideHooksIsSafe) {
    SceneFixture f;
    Node* node = f.scene.CreateNode("n");
    Recorder* a = f.Record(node, "a");
    Recorder* b = f.Record(node, "b");
    Recorder* c = f.Record(node, "c");
    f.Frame();
    f.Take();
    Ref<Recorder> refB = b;

    // During Update, a destroys b (which is later in the same tick list) and
    // b's OnDestroy destroys the whole node, c included.
    a->actions["Update"] = [b](Recorder&) { Object::DestroyImmediate(b); };
    // This nests one destruction in another, while Update of a is still running. In the journal, b
    // is disabled and destroyed once, then a and c are both disabled before either gets OnDestroy.
    b->actions["OnDestroy"] = [node](Recorder&) { Object::DestroyImmediate(node); };
    f.Frame();
    EXPECT_THAT(f.Take(),
                ElementsAre("a.Update", "b.OnDisable", "b.OnDestroy", "a.OnDisable", "c.OnDisable", "a.OnDestroy",
                            "c.OnDestroy"));
    EXPECT_FALSE(refB);
    EXPECT_EQ(f.scene.rootCount(), 0u);
    // No entry may stay in the tick list for the three destroyed components.
    EXPECT_EQ(f.manager.runner().tickingCount(), 0u);
    (void)c;
}

TEST(ComponentLifecycle, OnDestroyOnlyForComponentsThatWoke) {
    SceneFixture f;
    Node* node = f.scene.CreateNode("n");
    // The component is added to an inactive node and never wakes. Without Awake there is nothing
    // to undo, so neither OnDisable nor OnDestroy is called.
    node->SetActive(false);
    f.Record(node, "sleeper");
    Object::DestroyImmediate(node);
    EXPECT_THAT(f.Take(), IsEmpty());
}

TEST(ComponentLifecycle, DestroyingAComponentLeavesTheNode) {
    SceneFixture f;
    Node* node = f.scene.CreateNode("n");
    Recorder* a = f.Record(node, "a");
    f.Record(node, "b");
    f.Frame();
    f.Take();
    // Called between frames, so the component lives through the next one. It gets no ticks there,
    // although GetComponents still lists it.
    Object::Destroy(a);
    EXPECT_EQ(node->GetComponents<Recorder>().size(), 2u) << "until the end of the frame";
    f.Frame();
    EXPECT_THAT(f.Take(), ElementsAre("b.Update", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"));
    ASSERT_EQ(node->GetComponents<Recorder>().size(), 1u);
    EXPECT_FALSE(node->destroyed());
}

TEST(ComponentLifecycle, OnlyEnabledComponentsOnActiveNodesTick) {
    SceneFixture f;
    std::vector<Recorder*> recorders;
    Node* root = f.scene.CreateNode("root");
    for (int i = 0; i < 5000; ++i) {
        Node* n = root->CreateChild("n" + std::to_string(i));
        // Every tenth of the 5000 nodes gets a recorder, 500 in all. The other nodes carry no
        // component.
        if (i % 10 == 0) recorders.push_back(n->AddComponent<Recorder>(nullptr, "r"));
    }
    f.Frame();
    for (size_t i = 0; i < recorders.size(); i += 2) recorders[i]->setEnabled(false);
    // Two different ways of stopping are mixed: even indices lose their enabled flag, and 1, 5, 9
    // and so on have their node switched off.
    for (size_t i = 1; i < recorders.size(); i += 4) recorders[i]->node().SetActive(false);
    f.Frame(2);
    for (size_t i = 0; i < recorders.size(); ++i) {
        // Leaves the indices 3, 7, 11 and so on, 125 of 500, which is the size() / 4 checked
        // below. They tick in all three frames; the others ticked only in the first.
        const bool ticking = i % 2 == 1 && i % 4 != 1;
        ASSERT_EQ(recorders[i]->updates, ticking ? 3 : 1) << i;
        ASSERT_EQ(recorders[i]->lateUpdates, ticking ? 3 : 1) << i;
    }
    EXPECT_EQ(f.manager.runner().tickingCount(), recorders.size() / 4);
}


// Components that keep one hook of their own and leave the other to the base:
// the base's no-op must cost a frame nothing after its first call, while the
// overridden hook keeps running in its place among the others.
class Labelled : public platform::scene::Component {
public:
    Labelled(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}

protected:
    // Uses the same form as the recorders, for example u.Update, so entries of both kinds can be
    // compared in one journal.
    void Note(const char* hook) { journal_->push_back(label_ + "." + hook); }

private:
    // Not owned: the fixture's journal, which has to outlive the component.
    Journal* journal_;
    std::string label_;
};

class UpdateOnly : public Labelled {
public:
    using Labelled::Labelled;

protected:
    void Update() override { Note("Update"); }
};

class LateOnly : public Labelled {
public:
    using Labelled::Labelled;

protected:
    void LateUpdate() override { Note("LateUpdate"); }
};

// Overrides neither tick hook, so it should end up in neither list while still counting as
// ticking.
class Plain : public platform::scene::Component {};

TEST(ComponentLifecycle, HooksLeftToTheBaseLeaveTheFrameAndTheRestKeepTheirOrder) {
    SceneFixture f;
    Node* node = f.scene.CreateNode("n");
    f.Record(node, "a");
    node->AddComponent<UpdateOnly>(&f.journal, "u");
    Plain* plain = node->AddComponent<Plain>();
    node->AddComponent<LateOnly>(&f.journal, "l");
    f.Record(node, "b");
    auto& runner = f.manager.runner();
    // The counts are read only after this frame, because a base hook has to be called once before
    // it is known to do nothing.
    f.Frame();
    f.Take();
    // Counts enabled components on active nodes, whatever they override: a, u, the plain one, l
    // and b. The two counts after it cover just those with a hook of their own.
    EXPECT_EQ(runner.tickingCount(), 5u);
    EXPECT_EQ(runner.updatingCount(), 3u) << "a, u and b";
    EXPECT_EQ(runner.lateUpdatingCount(), 3u) << "a, l and b";
    f.Frame(2);
    EXPECT_THAT(f.Take(), ElementsAre("a.Update", "u.Update", "b.Update", "a.LateUpdate", "l.LateUpdate", "b.LateUpdate",
                                      "a.Update", "u.Update", "b.Update", "a.LateUpdate", "l.LateUpdate", "b.LateUpdate"));

    // Off and on again, and a node that sleeps and wakes: what the base does
    // stays known, and what the component overrides comes back to its list.
    plain->setEnabled(false);
    node->SetActive(false);
    EXPECT_EQ(runner.tickingCount(), 0u);
    EXPECT_EQ(runner.updatingCount(), 0u);
    // The node wakes while the plain component is still disabled, so that one returns separately
    // and last. The order of the others in the journal must not change.
    node->SetActive(true);
    plain->setEnabled(true);
    f.Take();
    f.Frame();
    EXPECT_EQ(runner.tickingCount(), 5u);
    EXPECT_EQ(runner.updatingCount(), 3u);
    EXPECT_EQ(runner.lateUpdatingCount(), 3u);
    EXPECT_THAT(f.Take(), ElementsAre("a.Update", "u.Update", "b.Update", "a.LateUpdate", "l.LateUpdate", "b.LateUpdate"));
}

TEST(ComponentLifecycle, DestroyedByItsOwnFirstUpdateLeavesNoHole) {
    SceneFixture f;
    Node* node = f.scene.CreateNode("n");
    Recorder* a = f.Record(node, "a");
    Plain* plain = node->AddComponent<Plain>();
    Recorder* b = f.Record(node, "b");
    // A hook before the plain component destroys it in the frame the base
    // would have dropped it: neither list may keep a pointer to it.
    a->actions["Update"] = [plain](Recorder&) { Object::DestroyImmediate(plain); };
    f.Frame(3);
    // If removing the plain component shifted the list under the running pass, b could be skipped
    // in the first frame and end with 2 updates instead of 3.
    EXPECT_EQ(a->updates, 3);
    EXPECT_EQ(b->updates, 3);
    EXPECT_EQ(b->lateUpdates, 3);
    EXPECT_EQ(f.manager.runner().tickingCount(), 2u);
    EXPECT_EQ(f.manager.runner().updatingCount(), 2u);
}

} // namespace
