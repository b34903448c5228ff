/*
 * Drives component references from JSON text to live nodes: templates are written into a temporary
 * content folder, a reference loads or instantiates one, and the tests compare the resulting
 * Tooltip with the content's reference count. ContentReference::Configure sets static state that
 * the references work through, so the fixture fills it before a test body and empties it
 * afterwards. A load may need several frames, so a test hands its handle to Run before reading the
 * result. Copies go back through ReleaseInstance and loaded templates through the handle's
 * Release, and the count must then be 0.
 */
#include "ContentWorld.h"

#include "data/content/ComponentReference.h"

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"

#include <gtest/gtest.h>

namespace {

using namespace Orchardy::Scripts::Core;
using platform::scene::Node;

struct Tooltip : platform::scene::Component {
    explicit Tooltip(platform::scene::ComponentSettings& settings) : text(settings.GetString("text", "")) {}
    // The counter tells the two ways of getting a Tooltip apart: a live copy has been woken once,
    // a loaded template not at all.
    void Awake() override { ++wakes; }
    std::string text;
    int wakes = 0;
};

// What a feature derives: only the asset id is its own.
struct TooltipReference : ComponentReference<Tooltip> {
    explicit TooltipReference(std::string guid) : ComponentReference(std::move(guid)) {}
};

struct References : testing::Test {
    // Members are built in this order and destroyed in reverse: the scene manager needs
    // world.loop, and scene needs the manager. Moving world further down would use the loop before
    // it exists.
    contentservicetest::ContentWorld world;
    std::shared_ptr<platform::scene::ComponentRegistry> components = std::make_shared<platform::scene::ComponentRegistry>();
    std::shared_ptr<platform::scene::SceneManager> scenes = std::make_shared<platform::scene::SceneManager>(world.loop);
    platform::scene::Scene& scene = scenes->CreateScene("MainScene");

    References() {
        // The name has to equal the "type" in the JSON below, as that string is the only link
        // between the text and the C++ type.
        components->Register<Tooltip>("Tooltip");
        ContentReference::Configure({world.system, std::make_shared<platform::scene::TemplateRegistry>(*components), scenes});
        world.Write("tips/Tip.json",
                    R"({"name": "Tip", "position": [2, 3], "components": [{"type": "Tooltip", "text": "ripe"}]})");
        world.Write("tips/Plain.json", R"({"name": "Plain", "components": []})");
    }
    // The destructor body runs before the members go, so the static configuration has dropped this
    // world's system and scenes by then and the next test starts without them.
    ~References() override { ContentReference::Configure({}); }

    // Stops at the first frame on which the handle is done and gives up after 120. A load that
    // never finishes therefore shows up in the caller's next assertion instead of hanging the run.
    template <class H>
    void Run(const H& handle) {
        for (int i = 0; i < 120 && !handle.IsDone(); ++i) world.loop.Step(1);
    }
};

TEST_F(References, InstantiateHandsBackTheComponentOfALiveCopyUntilItIsReleased) {
    TooltipReference reference("tips/Tip");
    Node* parent = scene.CreateNode("Parent");
    parent->setPosition({10, 0, 0});
    auto handle = reference.InstantiateAsync(parent, false);
    Run(handle);
    ASSERT_TRUE(handle.Succeeded()) << handle.Error();
    // Result() points at the component pointer, hence the single dereference. That inner pointer
    // can be null even after success, as the template without a Tooltip shows further down.
    Tooltip* tip = *handle.Result();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->text, "ripe");
    EXPECT_EQ(tip->wakes, 1);
    EXPECT_EQ(tip->node().parent(), parent);
    // position() reads in world space: the parent stands at x 10 and the template's own x is 2, so
    // passing false gives 10 + 2 = 12.
    EXPECT_EQ(tip->node().position().x, 12) << "local placement under the parent";
    EXPECT_EQ(world.Refs("tips/Tip"), 1);

    // Taken while the handle still holds the copy, because tip is not to be used once the instance
    // is released.
    Node* node = &tip->node();
    reference.ReleaseInstance(handle);
    EXPECT_FALSE(handle.IsValid());
    EXPECT_FALSE(ContentReference::IsInstance(node));
    EXPECT_EQ(world.Refs("tips/Tip"), 0) << "the copy's reference was given back";
}

// Each build reads the content again; a template read from the same text
// before serves again, a changed text is read anew.
TEST_F(References, EachCopyIsBuiltFromTheContentAsItIsThen) {
    TooltipReference reference("tips/Tip");
    // Releases its copy before returning, so each build starts with none alive from the one
    // before. A failed build returns an empty string, which matches neither expected text. The
    // checks inside are EXPECTs because gtest's ASSERT macros need a function returning void.
    const auto build = [&]() -> std::string {
        auto handle = reference.InstantiateAsync(scene.CreateNode("Parent"), false);
        Run(handle);
        EXPECT_TRUE(handle.Succeeded()) << handle.Error();
        if (!handle.Succeeded() || !*handle.Result()) return "";
        const std::string text = (*handle.Result())->text;
        reference.ReleaseInstance(handle);
        return text;
    };
    EXPECT_EQ(build(), "ripe");
    EXPECT_EQ(build(), "ripe");
    world.Write("tips/Tip.json", R"({"name": "Tip", "components": [{"type": "Tooltip", "text": "sour"}]})");
    EXPECT_EQ(build(), "sour");
    // These are the same bytes the fixture wrote, so a text seen earlier turns up again after a
    // different one, and the result has to follow the content back.
    world.Write("tips/Tip.json",
                R"({"name": "Tip", "position": [2, 3], "components": [{"type": "Tooltip", "text": "ripe"}]})");
    EXPECT_EQ(build(), "ripe");
}

TEST_F(References, InWorldSpaceTheCopyKeepsTheTemplatesPlacementAsItsWorldPlacement) {
    TooltipReference reference("tips/Tip");
    Node* parent = scene.CreateNode("Parent");
    parent->setPosition({10, 0, 0});
    auto handle = reference.InstantiateAsync(parent, true);
    Run(handle);
    ASSERT_TRUE(handle.Succeeded());
    // With true the parent's 10 is not added: the template's 2 is already the world position,
    // where the local form gave 12.
    EXPECT_EQ((*handle.Result())->node().position().x, 2);
    EXPECT_EQ((*handle.Result())->node().parent(), parent);
    reference.ReleaseInstance(handle);
}

TEST_F(References, ATemplateWithoutTheComponentGivesNoneWhileItsCopyExists) {
    TooltipReference reference("tips/Plain");
    auto handle = reference.InstantiateAsync();
    Run(handle);
    ASSERT_TRUE(handle.Succeeded());
    EXPECT_EQ(*handle.Result(), nullptr);
    // A null component offers no way to its node, so the copy is looked up by the name in its
    // JSON.
    Node* copy = scene.Find("Plain");
    ASSERT_NE(copy, nullptr) << "the instance is made all the same";
    EXPECT_TRUE(ContentReference::IsInstance(copy));
    EXPECT_EQ(world.Refs("tips/Plain"), 1);
    // The caller gives it back through the object.
    EXPECT_TRUE(ContentReference::ReleaseInstance(copy));
    EXPECT_EQ(world.Refs("tips/Plain"), 0);
}

TEST_F(References, LoadingTheTemplateWakesNothingAndReleasingItGivesTheAssetBack) {
    TooltipReference reference("tips/Tip");
    auto handle = reference.LoadAssetAsync();
    Run(handle);
    ASSERT_TRUE(handle.Succeeded());
    Tooltip* tip = *handle.Result();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->text, "ripe");
    EXPECT_EQ(tip->wakes, 0) << "a template is not a live object";
    EXPECT_TRUE(reference.ValidateAsset(&tip->node()));
    EXPECT_FALSE(ContentReference::IsInstance(&tip->node()));
    EXPECT_EQ(world.Refs("tips/Tip"), 1);
    // No copy was made, so the handle itself is released rather than an instance. The checks
    // through tip come first, as the asset's count is 0 afterwards.
    handle.Release();
    EXPECT_EQ(world.Refs("tips/Tip"), 0);
}

TEST_F(References, FailuresEndTheHandleFailedAndHoldNothing) {
    world.Write("tips/Broken.json", "{not json");
    // The first address has no file at all. The second has one that is not JSON, so its zero count
    // covers a load that found content and failed later.
    for (const char* guid : {"tips/Missing", "tips/Broken"}) {
        SCOPED_TRACE(guid);
        TooltipReference reference(guid);
        auto handle = reference.InstantiateAsync();
        Run(handle);
        EXPECT_TRUE(handle.IsDone());
        EXPECT_FALSE(handle.Succeeded());
        EXPECT_FALSE(handle.Error().empty());
        EXPECT_EQ(world.Refs(guid), 0);
    }
    ContentReference::Configure({});
    // The reference is a temporary that is gone before the check, and no frame is stepped: the
    // handle has to come back already failed.
    auto off = TooltipReference("tips/Tip").InstantiateAsync();
    EXPECT_TRUE(off.IsDone() && !off.Succeeded()) << "without the platform references are off";
}

TEST_F(References, OnlyTemplatesCarryingTheComponentValidate) {
    TooltipReference reference("tips/Tip");
    Node* plain = scene.CreateNode("Plain");
    EXPECT_FALSE(reference.ValidateAsset(plain));
    // The cast names the node form of ValidateAsset for the null case; the line below tries the
    // form that takes a path. That one is refused although the path ends in the name of a template
    // with a Tooltip.
    EXPECT_FALSE(reference.ValidateAsset(static_cast<const Node*>(nullptr)));
    EXPECT_FALSE(reference.ValidateAsset(std::string("assets/tips/Tip.json")));
}

} // namespace
