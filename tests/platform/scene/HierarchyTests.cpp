/*
 * Checks the node tree: lookups by path, sibling order, reparenting, component searches and the
 * counters that tell callers whether a cached result may be out of date. Small component types
 * defined here supply the cases, from plain buttons to classes with awkward inheritance that a
 * remembered cast could get wrong. ChildWatcher counts hierarchy hooks, while the version tests
 * read a counter before and after a change and ask only whether it differs. The step tables run on
 * one shared tree, so their entries depend on those before them.
 */
#include "SceneTestSupport.h"

#include "platform/scene/SceneAdditions.h"

#include <gmock/gmock.h>
#include <functional>
#include <gtest/gtest.h>
#include <typeinfo>
#include <utility>

namespace {

using namespace scenetest;
using ::testing::ElementsAre;

// Not a Component itself, so finding one through it needs a cast across to a sibling base, not a
// plain downcast.
struct IClickable {
    virtual ~IClickable() = default;
    virtual int id() const = 0;
};
struct Button : Component, IClickable {
    explicit Button(int id = 0) : id_(id) {}
    int id() const override { return id_; }
    int id_;
};
struct Label : Component {};

// Counts calls rather than noting that one came, so duplicate and missing notifications both show
// up.
struct ChildWatcher : Component {
    int childrenChanged = 0;
    int parentChanged = 0;
    void OnTransformChildrenChanged() override { ++childrenChanged; }
    void OnTransformParentChanged() override { ++parentChanged; }
};

// Lists names in sibling order, which makes a wrong position visible as well as a missing child.
std::vector<std::string> ChildNames(const Node* node) {
    std::vector<std::string> names;
    for (size_t i = 0; i < node->childCount(); ++i) names.push_back(node->GetChild(i)->name());
    return names;
}

TEST(NodeHierarchy, FindByPathAndByName) {
    SceneFixture f;
    Node* window = f.scene.CreateNode("Window");
    Node* panel = window->CreateChild("Panel");
    Node* button = panel->CreateChild("Button");
    Node* hidden = panel->CreateChild("Hidden");
    hidden->SetActive(false);
    Node* deep = hidden->CreateChild("Icon");

    // A node's path starts below the node itself, whereas the scene's path, further down, starts
    // with the root's name.
    EXPECT_EQ(window->Find("Panel/Button"), button);
    EXPECT_EQ(window->Find("Panel/Hidden/Icon"), deep) << "inactive nodes are found";
    EXPECT_EQ(f.scene.Find("Window/Panel"), panel);
    EXPECT_EQ(window->Find("Button"), nullptr) << "only direct children by name";
    EXPECT_EQ(window->Find("Panel/Missing"), nullptr);
    EXPECT_EQ(window->Find(""), nullptr);
    EXPECT_EQ(window->FindChildRecursive("Icon"), deep);
    EXPECT_EQ(window->FindChildRecursive("Window"), nullptr) << "does not match itself";
    EXPECT_EQ(deep->path(), "Window/Panel/Hidden/Icon");
    EXPECT_TRUE(deep->IsChildOf(panel));
    EXPECT_FALSE(panel->IsChildOf(deep));
}

TEST(NodeHierarchy, SiblingIndexMovesAndClamps) {
    SceneFixture f;
    Node* parent = f.scene.CreateNode("p");
    for (const char* name : {"a", "b", "c", "d"}) parent->CreateChild(name);
    // Added after the four children, so their creation is not in its count.
    auto* watcher = parent->AddComponent<ChildWatcher>();

    // The index is the position after the move: d taken to 1 gives a, d, b, c, and then a taken to
    // 2 gives d, b, a, c.
    parent->Find("d")->SetSiblingIndex(1);
    EXPECT_THAT(ChildNames(parent), ElementsAre("a", "d", "b", "c"));
    parent->Find("a")->SetSiblingIndex(2);
    EXPECT_THAT(ChildNames(parent), ElementsAre("d", "b", "a", "c"));
    // Beyond the end means last, here index 3.
    parent->Find("b")->SetSiblingIndex(99);
    EXPECT_THAT(ChildNames(parent), ElementsAre("d", "a", "c", "b"));
    parent->Find("c")->SetAsFirstSibling();
    EXPECT_THAT(ChildNames(parent), ElementsAre("c", "d", "a", "b"));
    // Clamped to 0, where c already sits. Five calls are made but only four change the order,
    // hence the count of 4 below.
    parent->Find("c")->SetSiblingIndex(-5);
    EXPECT_EQ(parent->Find("b")->GetSiblingIndex(), 3);
    EXPECT_EQ(watcher->childrenChanged, 4) << "the no-op move is not reported";
}

TEST(NodeHierarchy, ReparentingTellsBothParentsAndTheMovedSubtree) {
    SceneFixture f;
    Node* left = f.scene.CreateNode("left");
    Node* right = f.scene.CreateNode("right");
    auto* leftWatcher = left->AddComponent<ChildWatcher>();
    auto* rightWatcher = right->AddComponent<ChildWatcher>();
    Node* item = left->CreateChild("item");
    auto* itemWatcher = item->AddComponent<ChildWatcher>();
    auto* grandWatcher = item->CreateChild("inner")->AddComponent<ChildWatcher>();
    // Creating item under left has already been reported to this watcher, so the move is measured
    // against the current count instead of zero.
    const int leftBefore = leftWatcher->childrenChanged;

    item->SetParent(right);
    EXPECT_EQ(leftWatcher->childrenChanged, leftBefore + 1);
    EXPECT_EQ(rightWatcher->childrenChanged, 1);
    EXPECT_EQ(itemWatcher->parentChanged, 1);
    // The direct parent of inner is still item, yet it is told too, because its chain of ancestors
    // changed.
    EXPECT_EQ(grandWatcher->parentChanged, 1);
    EXPECT_EQ(left->childCount(), 0u);
    EXPECT_EQ(right->GetChild(0), item);
}

TEST(NodeHierarchy, ReparentingUnderAnInactiveNodeDeactivates) {
    SceneFixture f;
    Node* off = f.scene.CreateNode("off");
    off->SetActive(false);
    Node* item = f.scene.CreateNode("item");
    f.Record(item, "i");
    // Empties the journal of the hooks that ran when the component was added, leaving just what
    // the move causes.
    f.Take();
    item->SetParent(off);
    EXPECT_FALSE(item->activeInHierarchy());
    // The node's own flag stays on. Only the combined state changes, so moving it out again needs
    // no SetActive.
    EXPECT_TRUE(item->activeSelf());
    EXPECT_THAT(f.Take(), ElementsAre("i.OnDisable"));
}

TEST(NodeHierarchy, ComponentLookups) {
    SceneFixture f;
    Node* root = f.scene.CreateNode("root");
    root->AddComponent<Label>();
    Node* hidden = root->CreateChild("hidden");
    hidden->SetActive(false);
    auto* hiddenButton = hidden->AddComponent<Button>(1);
    Node* shown = root->CreateChild("shown");
    auto* shownButton = shown->AddComponent<Button>(2);
    auto* secondButton = shown->AddComponent<Button>(3);
    Node* leaf = shown->CreateChild("leaf");

    EXPECT_EQ(shown->GetComponent<Button>(), shownButton);
    EXPECT_EQ(shown->GetComponent<Label>(), nullptr);
    EXPECT_EQ(shown->GetComponent<IClickable>()->id(), 2) << "found through an interface";
    EXPECT_THAT(shown->GetComponents<Button>(), ElementsAre(shownButton, secondButton));

    EXPECT_EQ(root->GetComponentInChildren<Button>(), shownButton) << "skips the inactive child";
    EXPECT_EQ(root->GetComponentInChildren<Button>(true), hiddenButton);
    // The search starts at the node itself, and hidden is inactive, so even its own button is
    // passed over unless inactive nodes are asked for.
    EXPECT_EQ(hidden->GetComponentInChildren<Button>(), nullptr);
    EXPECT_THAT(root->GetComponentsInChildren<IClickable>(true).size(), 3u);
    EXPECT_THAT(root->GetComponentsInChildren<Button>(), ElementsAre(shownButton, secondButton));

    // The leaf has no button of its own, so the search climbs to shown and takes the first of its
    // two.
    EXPECT_EQ(leaf->GetComponentInParent<Button>(), shownButton);
    EXPECT_NE(leaf->GetComponentInParent<Label>(), nullptr);
    EXPECT_EQ(hidden->GetComponentInParent<Button>(), nullptr);
    EXPECT_EQ(hidden->GetComponentInParent<Button>(true), hiddenButton);
}

// Searches remember each cast per component type; what they answer must stay
// what dynamic_cast answers, whatever the layout of the type: an interface
// behind a member-laden base, one reached through a virtual base, one that is
// ambiguous, and many types at once (the memory per sought type is small, so
// types share its places and push each other out).
struct IShared {
    virtual ~IShared() = default;
    // A non-zero value to read back, so that a pointer to the wrong subobject is likely to show.
    int shared = 7;
};
// Comes first among the bases of Offset, which puts the Component part away from the start of the
// object.
struct Padding {
    virtual ~Padding() = default;
    char bytes[24] = {};
};
struct ViaVirtualA : virtual IShared {};
struct ViaVirtualB : virtual IShared {};
// Both paths share one virtual IShared, so the cast has a single answer, but its offset is not
// fixed by the static type of the path.
struct Diamond : Component, ViaVirtualA, ViaVirtualB {};
struct CopyA : IShared {};
struct CopyB : IShared {};
// Contains two separate IShared bases. dynamic_cast to IShared gives null here, and that null must
// be remembered as faithfully as an address.
struct Ambiguous : Component, CopyA, CopyB {};
struct Offset : Padding, Component, IClickable {
    int id() const override { return 40; }
};
// Each N makes a distinct type with the same layout pattern, a cheap way to get many types into
// the cast memory.
template <int N>
struct Numbered : Component, IClickable {
    int id() const override { return N; }
};

template <typename T>
void ExpectCastsAsDynamic(Node& node) {
    // The first pass meets casts that may not be remembered yet, the second repeats them. Both
    // must agree with dynamic_cast, also when another type has pushed an entry out in between.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < node.componentCount(); ++i) {
            Component* c = node.GetComponentAt(i);
            SCOPED_TRACE(testing::Message() << typeid(*c).name() << " as " << typeid(T).name() << ", pass " << pass);
            // Compares the address of the T part, not of the whole object, so a wrong offset fails
            // even if the type was recognised.
            EXPECT_EQ(Node::CastTo<T>(c), static_cast<void*>(dynamic_cast<T*>(c)));
        }
}

// The fold over the comma operator runs left to right, so the components are added in the order of
// N.
template <int... N>
void AddNumbered(Node& node, std::integer_sequence<int, N...>) {
    (node.AddComponent<Numbered<N>>(), ...);
}

TEST(NodeHierarchy, RememberedCastsAnswerAsDynamicCastDoes) {
    SceneFixture f;
    Node* node = f.scene.CreateNode("node");
    node->AddComponent<Diamond>();
    node->AddComponent<Ambiguous>();
    node->AddComponent<Offset>();
    node->AddComponent<Label>();
    AddNumbered(*node, std::make_integer_sequence<int, 40>{});
    ExpectCastsAsDynamic<IShared>(*node);
    ExpectCastsAsDynamic<IClickable>(*node);
    ExpectCastsAsDynamic<Label>(*node);
    ExpectCastsAsDynamic<Padding>(*node);

    // Diamond was added first and has one IShared, so it answers before Ambiguous is reached.
    EXPECT_EQ(node->GetComponent<IShared>()->shared, 7) << "through the virtual base";
    EXPECT_EQ(node->GetComponent<IClickable>()->id(), 40) << "behind a base laid out first";
    std::vector<int> ids;
    for (IClickable* c : node->GetComponents<IClickable>()) ids.push_back(c->id());
    // Offset comes first with id 40, followed by Numbered 0 to 39. That makes 41 entries, and
    // Numbered n sits at index n + 1.
    ASSERT_EQ(ids.size(), 41u);
    for (int n = 0; n < 40; ++n) EXPECT_EQ(ids[static_cast<size_t>(n) + 1], n);
}

TEST(NodeHierarchy, ComponentVisitsAndTheVersionFollowAddsAndRemoves) {
    SceneFixture f;
    Node* node = f.scene.CreateNode("node");
    auto ids = [&] {
        std::vector<int> out;
        node->ForEachComponent<IClickable>([&](IClickable& c) { out.push_back(c.id()); });
        return out;
    };
    // Versions are only compared for being different. How far one moves per change is left open.
    const uint32_t empty = node->componentsVersion();
    auto* first = node->AddComponent<Button>(1);
    node->AddComponent<Label>();
    node->AddComponent<Button>(2);
    EXPECT_THAT(ids(), ElementsAre(1, 2)) << "the same components as GetComponents, in order";
    const uint32_t three = node->componentsVersion();
    EXPECT_NE(three, empty);

    first->setEnabled(false);
    EXPECT_EQ(node->componentsVersion(), three) << "enabling is no change of the list";
    platform::scene::Object::DestroyImmediate(first);
    EXPECT_THAT(ids(), ElementsAre(2));
    EXPECT_NE(node->componentsVersion(), three);

    // A deferred destroy changes the list when it happens, at the end of the frame.
    auto* second = node->GetComponent<Button>();
    // Read again because the immediate destroy above has already moved the version.
    const uint32_t before = node->componentsVersion();
    platform::scene::Object::Destroy(second);
    EXPECT_EQ(node->componentsVersion(), before);
    f.loop.Step(1);
    EXPECT_NE(node->componentsVersion(), before);
    EXPECT_TRUE(ids().empty());
}

TEST(NodeHierarchy, TheChildrenVersionMovesWithEveryChangeOfWhereChildrenSit) {
    SceneFixture f;
    Node* parent = f.scene.CreateNode("parent");
    Node* a = parent->CreateChild("a");
    Node* b = parent->CreateChild("b");
    Node* elsewhere = f.scene.CreateNode("elsewhere");
    // Filled by the step that adds the component and used by the next one, which destroys it. The
    // lambdas capture it by reference for that reason.
    Label* label = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
        bool moves;
    };
    // The order matters: the repeated position relies on the step before it, and a has already
    // left the parent when b, its remaining original child, is destroyed.
    const std::vector<Step> steps = {
        {"a child moved", [&] { a->setLocalPosition({1, 2, 0}); }, true},
        {"the same position again", [&] { a->setLocalPosition({1, 2, 0}); }, false},
        {"a child turned", [&] { a->setLocalRotation(30); }, true},
        {"a child scaled", [&] { a->setLocalScale({2, 2, 1}); }, true},
        {"a child's transform set at once", [&] { b->SetLocalTransform({3, 0, 0}, 0, {1, 1, 1}); }, true},
        {"children reordered", [&] { b->SetAsFirstSibling(); }, true},
        {"a child hidden", [&] { a->SetActive(false); }, true},
        {"a component added to a child", [&] { label = b->AddComponent<Label>(); }, true},
        {"that component destroyed", [&] { platform::scene::Object::DestroyImmediate(label); }, true},
        {"a child moved away", [&] { a->SetParent(elsewhere); }, true},
        {"a child created", [&] { parent->CreateChild("c"); }, true},
        {"a child destroyed", [&] { platform::scene::Object::DestroyImmediate(b); }, true},
        {"the parent itself moved", [&] { parent->setLocalPosition({9, 9, 0}); }, false},
    };
    for (const Step& step : steps) {
        // Taken anew for each step, so a change is charged to the step that made it.
        const uint32_t before = parent->childrenVersion();
        step.change();
        EXPECT_EQ(parent->childrenVersion() != before, step.moves) << step.what;
    }
}

// A search of the scenes that found nothing can find something only after the
// count of additions moved: every way a component comes within a search's
// reach moves it, and what only takes components away never does.
TEST(SceneAdditions, MoveOnEveryWayAComponentComesIntoReachAndNeverOnRemovals) {
    SceneFixture f;
    Node* holder = f.scene.CreateNode("Holder");
    Node* shelf = f.scene.CreateNode("Shelf");
    shelf->SetActive(false);
    Node* parked = shelf->CreateChild("Parked");
    // The scene's only Button, out of reach as long as its parent shelf is inactive.
    parked->AddComponent<Button>(1);
    Node* elsewhere = f.scene.CreateNode("Elsewhere");
    Label* label = elsewhere->AddComponent<Label>();
    struct Step {
        const char* what;
        std::function<void()> change;
        bool moves;
    };
    // The shelf is switched on and off again first, so that the later move of parked really leads
    // from an inactive parent to an active one. Creating a bare child counts as an addition even
    // though it brings no component.
    const Step steps[] = {
        {"an inactive node made active", [&] { shelf->SetActive(true); }, true},
        {"that node made inactive again", [&] { shelf->SetActive(false); }, false},
        {"a component added", [&] { holder->AddComponent<Label>(); }, true},
        {"a child created", [&] { holder->CreateChild("Child"); }, true},
        {"a subtree moved from an inactive parent to an active one", [&] { parked->SetParent(holder); }, true},
        {"a component disabled", [&] { label->setEnabled(false); }, false},
        {"a node moved and renamed", [&] { elsewhere->setLocalPosition({3, 4, 0}); elsewhere->setName("Moved"); }, false},
        {"a component destroyed", [&] { platform::scene::Object::DestroyImmediate(label); }, false},
        {"a node destroyed", [&] { platform::scene::Object::DestroyImmediate(elsewhere); }, false},
    };
    for (const Step& step : steps) {
        // The count is not tied to this fixture, so only the difference across one step means
        // anything, never its absolute value.
        const uint64_t before = platform::scene::SceneAdditions();
        step.change();
        EXPECT_EQ(platform::scene::SceneAdditions() != before, step.moves) << step.what;
    }
    EXPECT_NE(f.manager.FindFirstObjectOfType<Button>(), nullptr) << "the parked button came within reach";
}

} // namespace
