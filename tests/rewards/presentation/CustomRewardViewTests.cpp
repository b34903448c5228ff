/*
 * Runs a RewardViewHolder against a real config, resolver, template registry and tween manager,
 * and checks which custom view a reward gets and what that view does. Each test builds its own
 * CustomViewWorld and calls Setup with a reward whose type picks a config entry. The entry's
 * template then becomes the holder's custom view, which the test reads back through Custom<T>().
 * Time moves when a test steps the loop, so animation timings are counted in frames of 0.01 s.
 */
#include "platform/core/FrameLoop.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "rewards/presentation/CustomPrefabCustomRewardViewExample.h"
#include "rewards/presentation/RewardPresenterResolver.h"
#include "rewards/presentation/RewardView.h"
#include "rewards/presentation/RewardViewComponents.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "rewards/presentation/RewardsPresentationConfig.h"
#include "rewards/presentation/SimpleCustomRewardView.h"
#include "rewards/records/RewardData.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using namespace Orchardy::Scripts::Rewards;

// A reward cell whose presenter entries name the two custom views: gems draw
// through the simple view in the entry's format, chests through the sample.
struct CustomViewWorld {
    // The loop comes first because the scheduler, tweens and scenes are built over it. Members are
    // destroyed in reverse order, so it also outlives them.
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& scene = scenes.CreateScene("Test");
    platform::scene::ComponentRegistry components;
    std::shared_ptr<platform::scene::TemplateRegistry> templates;
    std::shared_ptr<RewardsPresentationConfig> config = std::make_shared<RewardsPresentationConfig>();
    std::shared_ptr<RewardPresenterResolver> resolver;
    // Points into the scene's node tree, which owns the component. It stays null if the cell
    // template cannot be instantiated.
    RewardViewHolder* holder = nullptr;

    // The order matters: component types are registered before templates naming them are loaded,
    // and the injector is set before the cell is instantiated, because that is how the holder gets
    // its resolver and templates.
    CustomViewWorld() {
        platform::FrameLoop::SetCurrent(&loop);
        config->SetFallbackConfig(std::make_shared<RewardPresenterConfig>());
        config->SetEntry("GemCurrency", Entry("rewards/SimpleGem", "x{0}"));
        config->SetEntry("Chest", Entry("rewards/SampleChest", "{0} chests"));
        resolver = std::make_shared<RewardPresenterResolver>(config, std::vector<std::shared_ptr<ISpriteSource>>{});
        platform::ui::RegisterUiComponents(components);
        RegisterRewardViewComponents(components);
        templates = std::make_shared<platform::scene::TemplateRegistry>(components);
        // Captures this and reads resolver and templates when a component is injected, so both
        // must be set before Instantiate and the world must stay at one address.
        templates->SetInjector([this](platform::scene::Component& c) {
            if (auto* cell = dynamic_cast<RewardViewHolder*>(&c)) cell->Construct(resolver, nullptr, templates);
        });
        // The Custom container starts inactive, so finding it active after a Setup proves that the
        // holder switched it on.
        Load("rewards/Cell", R"({"name": "Cell",
            "components": [{"type": "RewardViewHolder", "defaultRewardView": "View", "rewardViewPrefabContainer": "Custom"}],
            "children": [
              {"name": "View", "components": [{"type": "RewardView", "amountText": "Amount"}],
               "children": [{"name": "Amount", "components": [{"type": "Text"}]}]},
              {"name": "Custom", "active": false}]})");
        Load("rewards/SimpleGem", R"({"name": "SimpleGem",
            "components": [{"type": "SimpleCustomRewardView", "amountText": "Amount"}],
            "children": [{"name": "Amount", "components": [{"type": "Text"}]}]})");
        // The order of the icons list is the order of the turns: Lid is index 0, Gem 1 and Key 2.
        // The tests below rely on these positions.
        Load("rewards/SampleChest", R"({"name": "SampleChest",
            "components": [{"type": "CustomPrefabCustomRewardViewExample", "amountText": "Count", "icons": ["Lid", "Gem", "Key"]}],
            "children": [{"name": "Count", "components": [{"type": "Text"}]},
                         {"name": "Lid", "components": [{"type": "Image"}]},
                         {"name": "Gem", "components": [{"type": "Image"}]},
                         {"name": "Key", "components": [{"type": "Image"}]}]})");
        platform::scene::Node* cell = templates->Instantiate("rewards/Cell", *scene.CreateNode("Host"));
        holder = cell ? cell->GetComponent<RewardViewHolder>() : nullptr;
    }
    // Static, so that a test can build a further entry for the config of a world that already
    // exists.
    static std::shared_ptr<RewardPresenterConfig> Entry(std::string prefab, std::string format) {
        auto entry = std::make_shared<RewardPresenterConfig>();
        entry->rewardViewType = ERewardViewType::CustomPrefab;
        entry->prefabOverride = std::move(prefab);
        entry->textFormat = std::move(format);
        return entry;
    }
    // A failed load is reported with its key, but the test carries on. Malformed JSON throws from
    // parse before the registry sees it.
    void Load(const std::string& key, const char* json) {
        EXPECT_TRUE(templates->Load(key, nlohmann::json::parse(json)).ok()) << key;
    }
    // Gives null both when the holder has no custom view and when the view is of another type, so
    // one null check in a test covers both cases.
    template <class T>
    T* Custom() const { return holder->customViewInstance() ? dynamic_cast<T*>(holder->customViewInstance()) : nullptr; }
};

// Compares the x scale with 1 within 0.0001. A swing that crosses the unit scale can also look at
// rest for a frame, which the timing test has to allow for.
bool AtRest(const platform::ui::Image* icon) { return std::abs(icon->node().localScale().x - 1.f) < 1e-4f; }

TEST(SimpleCustomRewardView, WritesTheAmountInTheEntrysFormatInsteadOfTheStandardView) {
    CustomViewWorld world;
    ASSERT_NE(world.holder, nullptr);
    world.holder->Setup(RewardData("Gems", 3, "GemCurrency"));

    auto* view = world.Custom<SimpleCustomRewardView>();
    ASSERT_NE(view, nullptr) << "the entry's template is made under the custom container";
    EXPECT_EQ(view->amountText()->text(), "x3");
    EXPECT_EQ(view->node().parent(), world.holder->node().Find("Custom"));
    EXPECT_TRUE(world.holder->node().Find("Custom")->activeSelf());
    EXPECT_FALSE(world.holder->defaultRewardView()->node().activeSelf());

    // The view is fetched again after the second Setup, so the test does not depend on whether the
    // holder keeps the old instance or makes a new one.
    world.holder->Setup(RewardData("Gems", 1, "GemCurrency"));
    auto* again = world.Custom<SimpleCustomRewardView>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->amountText()->text(), "x1") << "a count of 1 is written too: the view has no one-amount rule";
}

TEST(SimpleCustomRewardView, AViewWithoutALabelOnlyKeepsTheReward) {
    CustomViewWorld world;
    // The template has neither an amountText setting nor a child, so Setup has to get through with
    // a null label.
    world.Load("rewards/BareEnergy", R"({"name": "BareEnergy", "components": [{"type": "SimpleCustomRewardView"}]})");
    // The resolver shares this config object, so an entry added after the world was built is still
    // found by the Setup that follows.
    world.config->SetEntry("EnergyCurrency", CustomViewWorld::Entry("rewards/BareEnergy", ""));
    world.holder->Setup(RewardData("Energy", 3, "EnergyCurrency"));
    auto* view = world.Custom<SimpleCustomRewardView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->amountText(), nullptr);
}

TEST(CustomPrefabCustomRewardViewExample, ShowsThePlainCountWhateverTheEntrysFormat) {
    CustomViewWorld world;
    // The entry's format is "{0} chests", so a view that applied it would write "7 chests". The
    // expected text is the bare "7".
    world.holder->Setup(RewardData("Chest", 7, "Chest"));
    auto* view = world.Custom<CustomPrefabCustomRewardViewExample>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->amountText()->text(), "7");
    EXPECT_EQ(view->icons().size(), 3u);
}

TEST(CustomPrefabCustomRewardViewExample, IconsTakeTurnsPunchingEveryOneAndAHalfSeconds) {
    CustomViewWorld world;
    world.holder->Setup(RewardData("Chest", 2, "Chest"));
    auto* view = world.Custom<CustomPrefabCustomRewardViewExample>();
    ASSERT_NE(view, nullptr);
    const std::vector<platform::ui::Image*> icons = view->icons();
    ASSERT_EQ(icons.size(), 3u);

    // Per icon: the first frame it leaves its rest scale, and the first frame
    // it leaves it again after having come back to rest.
    std::vector<std::optional<int>> firstMove(3), secondMove(3);
    std::vector<bool> restedAfterPunch(3, false);
    float largest = 1.f;
    // The last icon first moves near frame 20 and again near frame 170, so 250 frames cover two
    // punches of every icon.
    for (int frame = 1; frame <= 250; ++frame) {   // 2.5 s at 1/100 s
        world.loop.Step(1, 0.01f);
        for (size_t i = 0; i < icons.size(); ++i) {
            const bool rest = AtRest(icons[i]);
            largest = std::max(largest, icons[i]->node().localScale().x);
            // The first move is recorded once. Rest is accepted more than 40 frames later, so that
            // a swing passing through the unit scale is not taken for the end of the punch. With a
            // first move at frame 11, rest counts from frame 52, and the next frame away from rest
            // is the second move.
            if (!rest && !firstMove[i]) firstMove[i] = frame;
            else if (rest && firstMove[i] && frame > *firstMove[i] + 40) restedAfterPunch[i] = true;
            else if (!rest && restedAfterPunch[i] && !secondMove[i]) secondMove[i] = frame;
        }
    }
    for (size_t i = 0; i < icons.size(); ++i) {
        // Stops the test before an empty optional is dereferenced below.
        ASSERT_TRUE(firstMove[i] && secondMove[i]) << "icon " << i;
        const int start = static_cast<int>(i) * 10;   // i x 0.1 s
        // Two frames of slack are allowed: icon 2 has to leave rest between frames 20 and 22.
        EXPECT_GE(*firstMove[i], start) << "icon " << i << " waits for its turn";
        EXPECT_LE(*firstMove[i], start + 2) << "icon " << i;
        EXPECT_NEAR(*secondMove[i] - *firstMove[i], 150, 2) << "icon " << i << " punches again 1.5 s later";
    }
    // The scale is sampled once a frame and the true peak can fall between samples, so the lower
    // bound sits well under the 1.1 ceiling.
    EXPECT_GT(largest, 1.05f);
    EXPECT_LE(largest, 1.1f + 1e-4f) << "a punch swings by a tenth of the unit scale";
}

TEST(CustomPrefabCustomRewardViewExample, ASecondSetupRestartsTheLoopsInsteadOfAddingMore) {
    CustomViewWorld world;
    world.holder->Setup(RewardData("Chest", 2, "Chest"));
    auto* view = world.Custom<CustomPrefabCustomRewardViewExample>();
    ASSERT_NE(view, nullptr);
    world.loop.Step(20, 0.01f);   // the first icon is mid-punch
    ASSERT_FALSE(AtRest(view->icons()[0]));
    // Taken while the loops run. Loops added on top of these by a second Setup would raise the
    // count.
    const size_t running = world.tweens.activeCount();

    // Calls the view directly instead of going through the holder, so it is certain that the same
    // instance is set up twice.
    view->Setup(RewardData("Chest", 5, "Chest"), nullptr);
    world.loop.Step(1, 0.01f);
    EXPECT_EQ(view->amountText()->text(), "5");
    EXPECT_EQ(world.tweens.activeCount(), running);
    // Without a restart this would be frame 21 of the first run, about when the third icon starts
    // to move. After a restart its 0.2 s delay has only just begun.
    EXPECT_TRUE(AtRest(view->icons()[2])) << "the last icon waits for its turn again from rest";
}

TEST(CustomPrefabCustomRewardViewExample, LoopsEndWithTheirIconOrTheView) {
    CustomViewWorld world;
    world.holder->Setup(RewardData("Chest", 2, "Chest"));
    auto* view = world.Custom<CustomPrefabCustomRewardViewExample>();
    ASSERT_NE(view, nullptr);
    const size_t withView = world.tweens.activeCount();
    ASSERT_GE(withView, 3u);

    // The key goes before its delayed start, the gem in the middle of its loop.
    world.loop.Step(15, 0.01f);
    // At 0.15 s the key, due at 0.2 s, is still waiting, while the gem has been going since 0.1 s.
    // One frame is stepped after Destroy before the icons and tweens are counted.
    platform::scene::Object::Destroy(view->node().Find("Key"));
    world.loop.Step(1, 0.01f);
    EXPECT_EQ(view->icons().size(), 2u);
    EXPECT_LT(world.tweens.activeCount(), withView);

    platform::scene::Object::Destroy(&view->node());
    // Two seconds is longer than the 1.5 s period, so a loop that had outlived the view would have
    // come round again by now.
    world.loop.Step(200, 0.01f);
    EXPECT_EQ(world.tweens.activeCount(), 0u);
}

} // namespace
