/*
 * Runs three views that sit beside the merge field inside a small real scene, with fakes in place
 * of the services they call. A shared base supplies the frame loop, tweens and scene, and a
 * fixture per view builds the node tree, adds the view with JSON settings and then hands it its
 * services through Construct. Tests act through Setup, button clicks and the reward queue, and
 * read the results from the nodes and from what the fakes recorded. Animation moves on when a test
 * steps the loop.
 */
#include "merge_screen/views/BoostersScreenTintView.h"
#include "merge_screen/views/LvlBlockerView.h"
#include "merge_screen/views/MergeFieldRewardView.h"

#include "collections/service/IStickerCollectionService.h"
#include "merge_field/BoosterConfig.h"
#include "merge_field/model/BoosterFieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/HexCoordinates.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/service/IMergeFieldService.h"
#include "orders/hints/HintMessageData.h"
#include "orders/hints/IHintMessageService.h"
#include "orders/panels/IBoosterInfoBoxView.h"
#include "rewards/service/PendingRewardService.h"

#include "platform/core/FrameLoop.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::MergeScreen;
using Rewards::ERewardType;
using Rewards::PendingRewardData;

// The time of one step in seconds, so 15 steps make a quarter of a second.
constexpr float kFrame = 1.0f / 60.0f;

// Keeps the messages in call order, so a test can check both how many hints were asked for and
// what they said.
struct RecordingHints : Orders::IHintMessageService {
    std::vector<Orders::HintMessageData> shown;
    void ShowMessage(const Orders::HintMessageData& data) override { shown.push_back(data); }
};

struct FakeField : MergeField::IMergeFieldService {
    rx::ReactiveProperty<bool> initialised{true};
    rx::ReactiveProperty<MergeField::EEnergySpendMode> mode{};
    // The answer the next placement gets. A test changes it to play a full board.
    MergeField::EActionStatus placeStatus = MergeField::EActionStatus::Success;
    std::vector<std::string> placed;
    const rx::IReadOnlyReactiveProperty<bool>& isInitialised() const override { return initialised; }
    const rx::IReadOnlyReactiveProperty<MergeField::EEnergySpendMode>& energySpendMode() const override { return mode; }
    MergeField::EActionStatus TryPlacePendingRewardItem(const std::string& id, platform::Vector3,
                                                        const std::optional<std::string>&) override {
        // The id is recorded before the answer is given, so a refused attempt is listed as well.
        placed.push_back(id);
        return placeStatus;
    }
    MergeField::EActionStatus TryTriggerGenerator(const std::shared_ptr<MergeField::FieldItem>&) override {
        return MergeField::EActionStatus::None;
    }
    MergeField::EActionStatus GetGeneratorStatus(const std::shared_ptr<MergeField::FieldItem>&,
                                                 MergeField::GeneratorFieldItem*&) override {
        return MergeField::EActionStatus::None;
    }
    void HighlightItems(const std::string&, bool) override {}
};

struct FakeStickers : Collections::IStickerCollectionService {
    // The album starts inactive, so a test that wants a pack opened has to switch it on.
    rx::ReactiveProperty<bool> active{false};
    std::vector<std::string> opened;
    rx::ReactiveProperty<Core::ELoadingState> loading{Core::ELoadingState::Loaded};
    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return loading; }
    const rx::IReadOnlyReactiveProperty<bool>& isStickerCollectionActive() const override { return active; }
    void OpenStickerPack(const std::string& packId) override { opened.push_back(packId); }
    std::optional<Rewards::PendingRewardData> TryGetStickerPackForOrder(Data::EStaticOrderDifficulty) override {
        return std::nullopt;
    }
};

struct Sprites : platform::render::ISpriteSource {
    // The transparent comparator lets find take a string_view without building a string first.
    std::map<std::string, platform::render::Sprite, std::less<>> byName;
    // Gives a pointer into the map, which stays valid as further sprites are added, or null for an
    // unknown name.
    const platform::render::Sprite* FindSprite(std::string_view name) const override {
        const auto found = byName.find(name);
        return found == byName.end() ? nullptr : &found->second;
    }
};

// Calls the button's handler directly, without a press or a hit test. No press has marked the
// event as eligible for a click, so the flag is set by hand.
void Click(platform::ui::Button& button) {
    platform::ui::PointerEventData click;
    click.eligibleForClick = true;
    button.OnPointerClick(click);
}

// The settings object is local and gone when this returns, so a component has to read what it
// needs while it is being added. Paths in the settings name nodes, so the tests create those nodes
// first. The extra arguments are passed on after the settings.
template <class T, class... Args>
T* AddWithSettings(platform::scene::Node& node, const nlohmann::json& settings, Args&&... args) {
    platform::scene::ComponentSettings s(settings, node.name(), nullptr);
    return node.AddComponent<T>(s, std::forward<Args>(args)...);
}

struct Screen {
    // Declared first because the tween and scene managers are built on it. Members are destroyed
    // in reverse order, so the loop also outlives them.
    platform::FrameLoop loop;
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& scene = scenes.CreateScene("MergeScreen");
    // Makes this loop the current one for code that looks it up globally. The destructor clears it
    // before the loop itself goes, so no pointer to a dead loop stays behind. Two of these alive
    // at once would overwrite each other's setting.
    Screen() { platform::FrameLoop::SetCurrent(&loop); }
    ~Screen() { platform::FrameLoop::SetCurrent(nullptr); }
    void Step(int frames) { loop.Step(frames, kFrame); }
};

// ---- level-lock marker

struct LvlBlockerFixture : Screen {
    RecordingHints hints;
    platform::scene::Node* root = scene.CreateNode("LvlBlocker");
    platform::ui::Text* label = nullptr;
    platform::ui::Button* button = nullptr;
    LvlBlockerView* view = nullptr;

    LvlBlockerFixture() {
        // A position away from the origin shows that the hint offset is added to it: 3 plus 1.5
        // gives the 4.5 expected in the tap test.
        root->setPosition({2, 3, 0});
        label = scene.CreateNode("Label", root)->AddComponent<platform::ui::Text>();
        button = root->AddComponent<platform::ui::Button>();
        view = AddWithSettings<LvlBlockerView>(
            *root, {{"text", "Label"}, {"tapHintMessage", "Opens at"}, {"hintMessagesOffset", {0, 1.5, 0}}});
        view->Construct(&hints);
    }
};

// The hint text is the configured message, a space and the label given to Setup. The hint appears
// at the marker's position plus the configured offset, so x stays 2 and y becomes 4.5.
TEST(LvlBlockerView, ShowsTheSectorLevelAndExplainsItOnTap) {
    LvlBlockerFixture f;
    f.view->Setup("LV.6");
    EXPECT_EQ(f.label->text(), "LV.6");
    EXPECT_TRUE(f.root->activeSelf());

    Click(*f.button);
    ASSERT_EQ(f.hints.shown.size(), 1u);
    EXPECT_EQ(f.hints.shown[0].message, "Opens at LV.6");
    EXPECT_EQ(f.hints.shown[0].type, Orders::EHintMessageType::Error);
    EXPECT_FLOAT_EQ(f.hints.shown[0].overrideLifetimeSec, -1);
    EXPECT_FLOAT_EQ(f.hints.shown[0].position.x, 2);
    EXPECT_FLOAT_EQ(f.hints.shown[0].position.y, 4.5f);
}

// If Setup added a click handler without dropping the earlier one, a single tap would show two
// hints, the first with the old level.
TEST(LvlBlockerView, ASecondSetupReplacesTheTapInsteadOfAddingOne) {
    LvlBlockerFixture f;
    f.view->Setup("LV.4");
    f.view->Setup("LV.9");
    Click(*f.button);
    ASSERT_EQ(f.hints.shown.size(), 1u);
    EXPECT_EQ(f.hints.shown[0].message, "Opens at LV.9");
}

TEST(LvlBlockerView, WithoutAHintServiceATapDoesNothing) {
    LvlBlockerFixture f;
    // The fixture has already passed in a hint service, so this second call must replace it with
    // null. The tap then has to do without one, and the earlier service must receive nothing.
    f.view->Construct(nullptr);
    f.view->Setup("LV.4");
    Click(*f.button);
    EXPECT_TRUE(f.hints.shown.empty());
}

// ---- pending-reward box

struct RewardBoxFixture : Screen {
    Rewards::PendingRewardService pending{nullptr, {}};
    RecordingHints hints;
    FakeField fieldService;
    FakeStickers stickers;
    Sprites sprites;
    MergeField::MergeFieldConfig config;
    platform::scene::Node* root = scene.CreateNode("MergeFieldRewardView");
    platform::ui::Image* image = nullptr;
    platform::ui::Text* count = nullptr;
    platform::ui::Button* button = nullptr;
    MergeFieldRewardView* view = nullptr;

    RewardBoxFixture() {
        // The key is what the view searches for and the name is what the test reads back from the
        // image, so the two are kept equal.
        sprites.byName["leaf_sprite"].name = "leaf_sprite";
        auto leaf = std::make_shared<MergeField::ItemConfig>();
        leaf->descriptor.id = "Leaf1";
        leaf->sprite = "leaf_sprite";
        auto leaves = std::make_shared<MergeField::ItemCategoryConfig>();
        leaves->id = "Leaf";
        leaves->itemConfigs.push_back(leaf);
        config.categoryConfigs.push_back(leaves);
        // Runs after the category has been added, so that the rebuild can take in Leaf1.
        config.RebuildItemConfigs();

        // The nesting has to match the paths in the view's settings: the image and the count are
        // children of Background, not of the root.
        auto* background = scene.CreateNode("Background", root);
        background->AddComponent<platform::ui::RectTransform>();
        image = scene.CreateNode("Image", background)->AddComponent<platform::ui::Image>();
        count = scene.CreateNode("Count", background)->AddComponent<platform::ui::Text>();
        button = root->AddComponent<platform::ui::Button>();
        view = AddWithSettings<MergeFieldRewardView>(
            *root, {{"rewardImage", "Background/Image"}, {"rewardsCount", "Background/Count"}, {"background", "Background"}},
            &sprites);
        view->Construct(&pending, &config, &fieldService, &hints, nullptr, &stickers);
    }
};

// Follows the box from an empty queue through two rewards and back to empty. Visibility and the
// reactive flag change as soon as the queue does, without a frame being stepped; just the growth
// in scale needs time.
TEST(MergeFieldRewardView, IsShownExactlyWhileRewardsWaitAndGrowsIn) {
    RewardBoxFixture f;
    f.view->Setup();
    EXPECT_FALSE(f.root->activeSelf());
    EXPECT_FALSE(f.view->hasPendingRewardsRx().Value());

    f.pending.AddReward({"Leaf1", 1, ERewardType::General});
    EXPECT_TRUE(f.root->activeSelf());
    EXPECT_TRUE(f.view->hasPendingRewardsRx().Value());
    EXPECT_EQ(f.count->text(), "1");
    ASSERT_NE(f.image->sprite(), nullptr);
    EXPECT_EQ(f.image->sprite()->name, "leaf_sprite");
    // The box is active at once but starts at scale 0. It is still growing after 15 frames, or
    // 0.25 seconds, and has reached full size after 35 frames, about 0.58 seconds.
    EXPECT_FLOAT_EQ(f.root->localScale().x, 0);
    f.Step(15);
    EXPECT_GT(f.root->localScale().x, 0);
    EXPECT_TRUE(f.view->scaleTweener().IsActive());
    f.Step(20);
    EXPECT_FLOAT_EQ(f.root->localScale().x, 1);

    // The pack was added last and becomes the current reward, ahead of the leaf that was already
    // waiting. The count covers both.
    f.pending.AddReward({"Pack1", 1, ERewardType::StickerPack});
    EXPECT_EQ(f.count->text(), "2");
    ASSERT_TRUE(f.view->currentReward());
    EXPECT_EQ(f.view->currentReward()->id, "Pack1");

    // Two rewards wait, so it takes two removals before the box hides.
    f.pending.DequeueFirstReward();
    f.pending.DequeueFirstReward();
    EXPECT_FALSE(f.root->activeSelf());
    EXPECT_FALSE(f.view->hasPendingRewardsRx().Value());
}

// A refused placement shows a hint and leaves the reward in the queue, so the player can tap
// again. The reward is removed after a placement that succeeds.
TEST(MergeFieldRewardView, TapPlacesTheTopItemOrSaysTheBoardIsFull) {
    RewardBoxFixture f;
    f.view->Setup();
    f.pending.AddReward({"Leaf1", 1, ERewardType::General});

    f.fieldService.placeStatus = MergeField::EActionStatus::NoSpace;
    Click(*f.button);
    ASSERT_EQ(f.hints.shown.size(), 1u);
    EXPECT_EQ(f.hints.shown[0].message, "Board Full");
    EXPECT_FLOAT_EQ(f.hints.shown[0].position.z, 0);
    EXPECT_EQ(f.pending.mergeFieldPendingRewards().size(), 1u);

    f.fieldService.placeStatus = MergeField::EActionStatus::Success;
    Click(*f.button);
    // Leaf1 is listed twice because the fake also records the attempt it refused.
    EXPECT_EQ(f.fieldService.placed, (std::vector<std::string>{"Leaf1", "Leaf1"}));
    EXPECT_TRUE(f.pending.mergeFieldPendingRewards().empty());
    EXPECT_FALSE(f.root->activeSelf());
}

// The pack is on top, but the album is inactive in the fake. The tap shows a hint and moves the
// pack below the leaf, so the leaf becomes current while the count stays at 2. Leaving the pack on
// top would block the rewards beneath it.
TEST(MergeFieldRewardView, ALockedAlbumSendsThePackToTheBottom) {
    RewardBoxFixture f;
    f.view->Setup();
    f.pending.AddReward({"Leaf1", 1, ERewardType::General});
    f.pending.AddReward({"Pack1", 1, ERewardType::StickerPack});

    Click(*f.button);
    ASSERT_EQ(f.hints.shown.size(), 1u);
    EXPECT_EQ(f.hints.shown[0].message, "Album locked");
    EXPECT_TRUE(f.stickers.opened.empty());
    ASSERT_TRUE(f.view->currentReward());
    EXPECT_EQ(f.view->currentReward()->id, "Leaf1");
    EXPECT_EQ(f.count->text(), "2");
}

// With the album active the same tap opens the pack by its id, removes it from the queue and shows
// no hint.
TEST(MergeFieldRewardView, AnActiveAlbumOpensThePack) {
    RewardBoxFixture f;
    f.stickers.active.SetValue(true);
    f.view->Setup();
    f.pending.AddReward({"Pack1", 1, ERewardType::StickerPack});
    Click(*f.button);
    EXPECT_EQ(f.stickers.opened, (std::vector<std::string>{"Pack1"}));
    EXPECT_TRUE(f.pending.mergeFieldPendingRewards().empty());
    EXPECT_TRUE(f.hints.shown.empty());
}

// ---- booster screen tint

struct RecordingInfoBox : Orders::IBoosterInfoBoxView {
    // Holds the shared pointers themselves, so a test can check that the very same booster object
    // arrived.
    std::vector<std::shared_ptr<MergeField::BoosterFieldItem>> shown;
    void Setup(const std::shared_ptr<MergeField::BoosterFieldItem>& booster) override { shown.push_back(booster); }
};

struct TintFixture : Screen {
    // Declared before the templates, which are built on it.
    platform::scene::ComponentRegistry components;
    platform::scene::TemplateRegistry templates{components};
    RecordingInfoBox infoBox;
    platform::scene::Node* root = scene.CreateNode("BoostersScreenTint");
    platform::scene::Node* portals = scene.CreateNode("Portals", root);
    BoostersScreenTintView* view = nullptr;

    TintFixture() {
        // The portal template names this component type, so the type is registered before the
        // template is loaded.
        components.Register<platform::input::BoxCollider2D>("BoxCollider2D");
        const nlohmann::json portal = {{"name", "CellPortal"},
                                       {"scale", {0.8, 0.8}},
                                       {"components", {{{"type", "BoxCollider2D"}}}}};
        // A fatal assertion cannot be used in a constructor because it returns from the function,
        // so a failed load is recorded as an ordinary failure.
        EXPECT_TRUE(templates.Load("merge_screen/views/CellPortal", portal).ok());
        // Two nodes share one name at different depths, which lets the anchor test tell which of
        // them was kept.
        scene.CreateNode("ClonerTarget", root);
        scene.CreateNode("ClonerTarget", portals);
        // The depth of 5 is inherited by the portals and checked there, since the cell supplies
        // just x and y.
        root->setPosition({0, 0, 5});
        view = AddWithSettings<BoostersScreenTintView>(
            *root,
            {{"cellPortal", "merge_screen/views/CellPortal"},
             {"cellPortalsParent", "Portals"},
             {"anchors", {"ClonerTarget", "Missing", "Portals/ClonerTarget"}}},
            &templates);
        view->Construct(&infoBox);
    }
};

// Three paths give one anchor. The first and third end in the same node name, so the later one
// replaces the earlier, and "Missing" matches no node and adds no entry.
TEST(BoostersScreenTintView, AnchorsAreKeyedByNameTheLaterWinning) {
    TintFixture f;
    ASSERT_EQ(f.view->anchors().size(), 1u);
    EXPECT_EQ(f.view->anchors().at("ClonerTarget").get(), f.portals->Find("ClonerTarget"));
}

TEST(BoostersScreenTintView, SetupShowsTheBoosterInTheInfoBox) {
    TintFixture f;
    // Hidden first, so the check below proves that Setup shows the view.
    f.root->SetActive(false);
    auto booster = std::make_shared<MergeField::BoosterFieldItem>(MergeField::ItemDescriptor{},
                                                                  MergeField::HexCoordinates{}, MergeField::BoosterConfig{});
    f.view->Setup(booster);
    EXPECT_TRUE(f.root->activeSelf());
    ASSERT_EQ(f.infoBox.shown.size(), 1u);
    EXPECT_EQ(f.infoBox.shown[0], booster);
}

TEST(BoostersScreenTintView, PortalsSitOnTheirCellsKeepTheirSizeAndGoAway) {
    TintFixture f;
    // The template's scale is 0.8 and the parent now doubles its children, so a portal needs a
    // local scale of 0.8 / 2 = 0.4 to keep its size.
    f.portals->setLocalScale({2, 2, 1});
    MergeField::HexCell a(0, MergeField::HexCoordinates(1, 0), 0, 0, false);
    MergeField::HexCell b(1, MergeField::HexCoordinates(0, 2), 0, 0, false);

    f.view->CreateCellPortals({&a, &b}, "NoCellInteraction");
    ASSERT_EQ(f.view->cellPortals().size(), 2u);
    // Portals come in the order of the cells passed in, so index 0 belongs to the first cell and
    // index 1 to the second.
    for (size_t i = 0; i < 2; ++i) {
        auto* portal = f.view->cellPortals()[i].get();
        const auto expected = MergeField::HexCoordinates::ToPosition((i == 0 ? a : b).coordinates());
        EXPECT_NEAR(portal->position().x, expected.x, 1e-4);
        EXPECT_NEAR(portal->position().y, expected.y, 1e-4);
        EXPECT_NEAR(portal->position().z, 5, 1e-4);
        EXPECT_NEAR(portal->localScale().x, 0.4, 1e-4);
        EXPECT_EQ(portal->tag(), "NoCellInteraction");
        EXPECT_EQ(portal->parent(), f.portals);
    }
    // Creating a single portal returns its collider, and takes its own tag. This portal must be
    // cleared by RemovePortals too, as the child count at the end shows.
    auto* collider = f.view->CreateCellPortal(a, "OnlySelectCellInteraction");
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->node().tag(), "OnlySelectCellInteraction");

    // One portal is destroyed behind the view's back, so RemovePortals has to cope with an entry
    // whose node is already gone.
    platform::scene::Object::DestroyImmediate(f.view->cellPortals()[0].get());
    f.view->RemovePortals();
    EXPECT_TRUE(f.view->cellPortals().empty());
    // The list empties at once, while the nodes are given a frame to leave the tree before the
    // children are counted.
    f.Step(1);
    EXPECT_EQ(f.portals->childCount(), 1u); // only the anchor is left
}

} // namespace
