/*
 * Checks what granted rewards do to progress, coin craze, tools, pots and the merge field, with
 * hand-written fakes standing in for the game services. A test calls Start to bind the fakes,
 * register the reward controllers and build the reward service, then Apply to take a reward
 * through register, grant and apply. The fakes record the writes the tests care about, and the
 * tests compare those records with the state the promise ends in. Start has to come first, because
 * the service pointer is null until it runs. Fake state such as pots or free cells has to be set
 * before the Apply that depends on it.
 */
#include "RewardTestSupport.h"

#include "data/static_data/CategoryConfigsDataRepository.h"
#include "data/static_data/FakeNicknamesRepository.h"
#include "data/static_data/IStaticDataService.h"
#include "data/static_data/ItemConfigsDataRepository.h"
#include "data/static_data/StaticOrdersV2Repository.h"
#include "events/coin_craze/ICoinCrazeService.h"
#include "merge_field/BoosterConfigsRepository.h"
#include "merge_field/GeneratorConfigsRepository.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "merge_field/MergeFieldConfigRepository.h"
#include "merge_field/service/IMergeFieldService.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "platform/core/FrameLoop.h"
#include "platform/rx/ReactiveProperty.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/currency/CurrencyService.h"
#include "rewards/service/DefaultRewardControllers.h"
#include "rewards/service/MergeFieldPlacementGateway.h"
#include "rewards/service/PendingRewardService.h"
#include "support/LogLines.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

using namespace rewardtest;
using namespace Orchardy::Scripts;
using MergeScreen::Tools::EToolLockState;

namespace {

// Reports level 1 and keeps promised amounts one by one in call order, so a test can tell a single
// promise of 35 from two smaller ones that add up to 35.
struct FakeProgress final : Progress::IPlayerProgressService {
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    void PromiseXp(int xp) override { promised.push_back(xp); }
    rx::ReactiveProperty<int> level{1};
    std::vector<int> promised;
};

// Activations are only logged: the active property stays false after ActivateCoinCraze, so a test
// must read minutes, not the flag. There is no timer behind it, and timer() answers null.
struct FakeCoinCraze final : SpecialEvents::CoinCraze::ICoinCrazeService {
    const rx::IReadOnlyReactiveProperty<bool>& isCoinCrazeActive() const override { return active; }
    Core::ITimer* timer() const override { return nullptr; }
    void ActivateCoinCraze(int minutesToAdd) override { minutes.push_back(minutesToAdd); }
    rx::ReactiveProperty<bool> active{false};
    std::vector<int> minutes;
};

// Five pots; every write is recorded so a write to a pot that does not exist shows.
struct FakeInventory final : MergeScreen::Tools::IPlayerInventoryService {
    const rx::IReadOnlyReactiveProperty<EToolLockState>& mortarLockStateRx() const override { return mortar; }
    const rx::IReadOnlyReactiveProperty<EToolLockState>& flaskLockStateRx() const override { return flask; }
    // Logs the write and leaves pots as it was. GetPotIndexToUnlock therefore gives the same index
    // again after a pot was readied, and a test that applies two pot rewards would have to update
    // pots itself in between.
    void SetPotLockState(int potIndex, EToolLockState state) override { potLockWrites.emplace_back(potIndex, state); }
    // The tool locks, unlike the pot locks, are written into the live properties, so the value a
    // test reads back is the same one that subscribers of mortarLockStateRx see.
    void SetMortarLockState(EToolLockState state) override { mortar.SetValue(state); }
    void SetFlaskLockState(EToolLockState state) override { flask.SetValue(state); }
    // Finds the lowest index whose state is exactly Locked and passes over pots that are
    // ReadyToUnlock. For {Unlocked, ReadyToUnlock, Locked, Locked, Locked} it returns 2. With no
    // Locked pot it returns -1, which a caller must test for before using the result as an index.
    int GetPotIndexToUnlock() const override {
        for (size_t i = 0; i < pots.size(); ++i)
            if (pots[i] == EToolLockState::Locked) return static_cast<int>(i);
        return -1;
    }
    void SetPotActiveSkin(int potIndex, const std::string& skin) override { skinWrites.emplace_back(potIndex, skin); }

    std::vector<EToolLockState> pots = std::vector<EToolLockState>(5, EToolLockState::Locked);
    rx::ReactiveProperty<EToolLockState> mortar{EToolLockState::Locked};
    rx::ReactiveProperty<EToolLockState> flask{EToolLockState::Locked};
    std::vector<std::pair<int, EToolLockState>> potLockWrites;
    std::vector<std::pair<int, std::string>> skinWrites;
};

// A field with a number of free cells; each placement takes one.
struct FakeField final : MergeField::IMergeFieldService {
    const rx::IReadOnlyReactiveProperty<bool>& isInitialised() const override { return initialised; }
    const rx::IReadOnlyReactiveProperty<MergeField::EEnergySpendMode>& energySpendMode() const override { return mode; }
    // Logs the attempt before looking at the free cells, so refused placements appear in calls as
    // well. With one free cell, two attempts give Success then NoSpace, leave freeCells at 0 and
    // leave two entries in calls.
    MergeField::EActionStatus TryPlacePendingRewardItem(const std::string& itemId, platform::Vector3 position,
                                                        const std::optional<std::string>& flightFlavor) override {
        // Of the position only x is kept, which is enough to recognise the throw origin that a
        // test puts on the gateway.
        calls.push_back({itemId, position.x, flightFlavor});
        if (freeCells == 0) return MergeField::EActionStatus::NoSpace;
        --freeCells;
        return MergeField::EActionStatus::Success;
    }
    // Generators play no part here: both generator calls answer None, and GetGeneratorStatus
    // leaves its output pointer unwritten.
    MergeField::EActionStatus TryTriggerGenerator(const std::shared_ptr<MergeField::FieldItem>&) override {
        return MergeField::EActionStatus::None;
    }
    MergeField::EActionStatus GetGeneratorStatus(const std::shared_ptr<MergeField::FieldItem>&,
                                                 MergeField::GeneratorFieldItem*&) override {
        return MergeField::EActionStatus::None;
    }
    void HighlightItems(const std::string&, bool) override {}

    struct Call {
        std::string id;
        float x;
        std::optional<std::string> flavor;
    };
    // Zero by default, so the field refuses placements until a test gives it room.
    int freeCells = 0;
    std::vector<Call> calls;
    rx::ReactiveProperty<bool> initialised{true};
    rx::ReactiveProperty<MergeField::EEnergySpendMode> mode{MergeField::EEnergySpendMode::Default};
};

// Static data whose only content is the item descriptor table.
class FakeStaticData final : public Data::IStaticDataService {
public:
    // Leaf1 and Leaf2 are the only ids in the descriptor table, so a reward for another id, such
    // as Pebble9, takes the unknown-item path. The other tables are loaded from empty arrays
    // because the interface returns references, and each reference needs a real object behind it.
    FakeStaticData()
        : _layout(testsupport::LoadTable<MergeField::MergeFieldConfigRepository>("[]")),
          _generators(testsupport::LoadTable<MergeField::GeneratorConfigsRepository>("[]")),
          _boosters(testsupport::LoadTable<MergeField::BoosterConfigsRepository>("[]")),
          _descriptors(testsupport::LoadTable<MergeField::ItemDescriptorsRepository>(R"([
            {"id":"Leaf1","category":"Leaf","type":"Item","lvl":"1","localizationKey":"leaf1"},
            {"id":"Leaf2","category":"Leaf","type":"Item","lvl":"2","localizationKey":"leaf2"}])")),
          _itemConfigs(testsupport::LoadTable<Data::ItemConfigsDataRepository>("[]")),
          _nicknames(testsupport::LoadTable<Data::FakeNicknamesRepository>("[]")),
          _orders(testsupport::LoadTable<Data::StaticOrdersV2Repository>("[]")),
          _categories(testsupport::LoadTable<Data::CategoryConfigsDataRepository>("[]")) {}

    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return _state; }
    const MergeField::MergeFieldConfigRepository& mergeFieldConfig() const override { return *_layout; }
    const MergeField::GeneratorConfigsRepository& generatorConfigs() const override { return *_generators; }
    const MergeField::BoosterConfigsRepository& boosterConfigs() const override { return *_boosters; }
    const MergeField::ItemDescriptorsRepository& itemDescriptors() const override { return *_descriptors; }
    const Data::ItemConfigsDataRepository& itemConfigsData() const override { return *_itemConfigs; }
    const Data::FakeNicknamesRepository& fakeNicknamesConfig() const override { return *_nicknames; }
    const Data::StaticOrdersV2Repository& staticOrdersV2() const override { return *_orders; }
    const Data::CategoryConfigsDataRepository& categoryConfigsData() const override { return *_categories; }

private:
    // Loaded from the start, so code that looks at the loading state does not have to wait for it
    // in these tests.
    rx::ReactiveProperty<Core::ELoadingState> _state{Core::ELoadingState::Loaded};
    // The repositories are owned here and handed out by reference, so a reference taken from an
    // accessor is valid only as long as this object lives.
    std::unique_ptr<MergeField::MergeFieldConfigRepository> _layout;
    std::unique_ptr<MergeField::GeneratorConfigsRepository> _generators;
    std::unique_ptr<MergeField::BoosterConfigsRepository> _boosters;
    std::unique_ptr<MergeField::ItemDescriptorsRepository> _descriptors;
    std::unique_ptr<Data::ItemConfigsDataRepository> _itemConfigs;
    std::unique_ptr<Data::FakeNicknamesRepository> _nicknames;
    std::unique_ptr<Data::StaticOrdersV2Repository> _orders;
    std::unique_ptr<Data::CategoryConfigsDataRepository> _categories;
};

using P = PendingRewardData;

// The reward service with every controller of the rewards subsystem; the
// optional collaborators are bound only when the test asks for them.
class FeatureControllerTest : public testing::Test {
protected:
    // Binds the services first, then registers the controllers, starts the container and builds
    // the reward service on the same factory. With withFeatures false, pending, currency and
    // static data are still bound, while progress, coin craze, inventory and the gateway are left
    // out, which lets a test see how controllers behave without them. The log is cleared at the
    // top so that later line counts cover this test alone.
    void Start(bool withFeatures = true) {
        platform::Log::ClearRecent();
        container.BindInstance<IPendingRewardService>(pending);
        container.BindInstance<ICurrencyService>(currency);
        container.BindInstance<Data::IStaticDataService>(staticData);
        if (withFeatures) {
            container.BindInstance<Progress::IPlayerProgressService>(progress);
            container.BindInstance<SpecialEvents::CoinCraze::ICoinCrazeService>(coinCraze);
            container.BindInstance<MergeScreen::Tools::IPlayerInventoryService>(inventory);
            container.BindInstance<MergeFieldPlacementGateway>(gateway);
        }
        DefaultRewardControllers::Register(*factory);
        container.Start(loop);
        service = std::make_shared<RewardService>(factory, containers);
    }

    // Takes one reward from Registered through Granting and asks for Granted in a single call. The
    // promise is returned because the end state depends on the kind: experience stays Granted
    // until Complete is called, tools have already reached Completed, and a skipped reward stays
    // in Granting.
    std::shared_ptr<RewardPromise> Apply(const RewardData& reward) {
        auto promise = service->Register(reward);
        promise->Grant(true).ApplyGrant();
        return promise;
    }

    // Gives a copy in push order, so the top of the stack is the last element. A copy taken before
    // a further grant does not follow later changes.
    std::vector<P> Pending() const { return pending->mergeFieldPendingRewards(); }

    // Initialisers further down use loop, container and broker. Members are initialised in
    // declaration order, so these three must stay above the ones that take them.
    platform::FrameLoop loop;
    di::Container container;
    rx::MessageBroker broker;
    // Built without a tutorial service and without an id check. The refusal of unknown ids seen in
    // these tests therefore comes from the merge field controller and not from the stack.
    std::shared_ptr<PendingRewardService> pending = std::make_shared<PendingRewardService>(nullptr, nullptr);
    std::shared_ptr<ICurrencyService> currency = std::make_shared<CurrencyService>(&loop, &broker);
    std::shared_ptr<FakeStaticData> staticData = std::make_shared<FakeStaticData>();
    std::shared_ptr<FakeProgress> progress = std::make_shared<FakeProgress>();
    std::shared_ptr<FakeCoinCraze> coinCraze = std::make_shared<FakeCoinCraze>();
    std::shared_ptr<FakeInventory> inventory = std::make_shared<FakeInventory>();
    // Not bound in the container. A test connects it by setting gateway->field, and leaving that
    // unset stands for a closed merge screen.
    std::shared_ptr<FakeField> field = std::make_shared<FakeField>();
    std::shared_ptr<MergeFieldPlacementGateway> gateway = std::make_shared<MergeFieldPlacementGateway>();
    std::shared_ptr<PredefinedRewardContainers> containers = std::make_shared<PredefinedRewardContainers>(broker);
    std::shared_ptr<RewardControllerFactory> factory = std::make_shared<RewardControllerFactory>(container);
    std::shared_ptr<RewardService> service;
};

// The keys are the strings that rewards carry as their type, such as the third argument of
// RewardData("PotSkinCopper", 1, "Pot"). Streaming the key into the check names the one that is
// absent when the loop fails.
TEST_F(FeatureControllerTest, EveryRewardKindButTheMiniMergeQueueHasAController) {
    Start();
    for (const char* key : {"Container", "General", "StickerPack", "Currency", "CoinCurrency", "EnergyCurrency",
                            "GemCurrency", "Xp", "RoomUnlock", "Renovation", "Cleanup", "StoryMessenger", "CoinCraze",
                            "MortarTool", "FlaskTool", "Pot", "MergeFieldGeneral"})
        EXPECT_TRUE(factory->IsRegistered(key)) << key;
    EXPECT_FALSE(factory->IsRegistered("MiniMergeGeneral")) << "the mini-merge event registers its own";
}

TEST_F(FeatureControllerTest, ExperienceIsPromisedAndLeftToThePresentation) {
    Start();
    auto xp = Apply(RewardData("Xp", 35, "Xp"));
    EXPECT_EQ(progress->promised, std::vector<int>{35});
    EXPECT_EQ(xp->currentState(), EPromiseState::Granted) << "the collect flight completes it";
    // Completing changes the state only. The size check below guards against the 35 points being
    // promised a second time at this step.
    xp->Complete();
    EXPECT_EQ(xp->currentState(), EPromiseState::Completed);
    EXPECT_EQ(progress->promised.size(), 1u);
}

// These kinds need no presentation step, so their promises are Completed by the time Apply
// returns. The reward count becomes the minutes of the coin craze, 15 here, while a tool goes from
// Locked to ReadyToUnlock and not straight to Unlocked.
TEST_F(FeatureControllerTest, CoinCrazeAndToolRewardsApplyAndCompleteThemselves) {
    Start();
    auto craze = Apply(RewardData("CoinCraze", 15, "CoinCraze"));
    auto mortar = Apply(RewardData("Mortar", 1, "MortarTool"));
    auto flask = Apply(RewardData("Flask", 1, "FlaskTool"));
    EXPECT_EQ(coinCraze->minutes, std::vector<int>{15});
    EXPECT_EQ(inventory->mortar.Value(), EToolLockState::ReadyToUnlock);
    EXPECT_EQ(inventory->flask.Value(), EToolLockState::ReadyToUnlock);
    for (const auto& p : {craze, mortar, flask}) EXPECT_EQ(p->currentState(), EPromiseState::Completed) << p->ToString();
}

TEST_F(FeatureControllerTest, PotRewardDressesAndReadiesTheFirstLockedPot) {
    Start();
    // Pots 0 and 1 are taken out of the running in two different ways, which leaves 2 as the first
    // Locked index. The ReadyToUnlock pot matters: if it counted as locked, a second reward would
    // overwrite the skin of a pot that is already readied.
    inventory->pots[0] = EToolLockState::Unlocked;
    inventory->pots[1] = EToolLockState::ReadyToUnlock;
    auto pot = Apply(RewardData("PotSkinCopper", 1, "Pot"));
    EXPECT_EQ(inventory->skinWrites, (std::vector<std::pair<int, std::string>>{{2, "PotSkinCopper"}}));
    EXPECT_EQ(inventory->potLockWrites, (std::vector<std::pair<int, EToolLockState>>{{2, EToolLockState::ReadyToUnlock}}));
    EXPECT_EQ(pot->currentState(), EPromiseState::Completed);
}

TEST_F(FeatureControllerTest, PotRewardWithNoLockedPotIsSkippedWithoutWritingPotMinusOne) {
    Start();
    // With all five pots Unlocked the lookup answers -1. Both setters take the index as given, so
    // the controller has to skip ahead of the first write, and the two empty logs show that it
    // does.
    inventory->pots.assign(5, EToolLockState::Unlocked);
    auto pot = Apply(RewardData("PotSkinCopper", 1, "Pot"));
    EXPECT_TRUE(inventory->skinWrites.empty());
    EXPECT_TRUE(inventory->potLockWrites.empty());
    EXPECT_TRUE(pot->isFailed());
    EXPECT_EQ(pot->currentState(), EPromiseState::Granting) << "a skip while applying stops the change";
    EXPECT_EQ(testsupport::LogLinesWith("No locked pot left for skin PotSkinCopper"), 1);
}

TEST_F(FeatureControllerTest, WithoutTheirServicesFeatureRewardsAreSkippedWithAReason) {
    // The controllers are still registered, so a reward can be registered without its service and
    // the absence only shows when the grant is applied.
    Start(false);
    const std::vector<std::pair<RewardData, std::string>> cases{
        {RewardData("Xp", 10, "Xp"), "No player progress to promise experience to."},
        {RewardData("PotSkinCopper", 1, "Pot"), "No player inventory to unlock a pot in."},
        {RewardData("Mortar", 1, "MortarTool"), "No player inventory to unlock the mortar in."},
        {RewardData("Flask", 1, "FlaskTool"), "No player inventory to unlock the flask in."},
    };
    for (const auto& [reward, reason] : cases) {
        auto promise = service->Register(reward);
        EXPECT_FALSE(promise->isFailed()) << "the kind still registers: " << reward.type();
        std::string skipped;
        // The skip is raised inside ApplyGrant, so the handler has to be in place before that call
        // to catch the reason.
        auto sub = promise->onSkipped().Subscribe([&skipped](const std::string& r) { skipped = r; });
        promise->Grant(true).ApplyGrant();
        EXPECT_EQ(skipped, "Reward couldn't be granted. " + reason) << reward.type();
        // The handler writes to a string that lives for one pass of the loop, so the subscription
        // is ended before that string goes away.
        sub.Dispose();
    }
}

// No fake stands behind these four kinds, yet the grant must still reach Granted without failing
// and then hold there until Complete is called from outside. The same id serves all four, since
// the type is what picks the controller.
TEST_F(FeatureControllerTest, StoryAndTowerKindsRegisterAndWaitForTheirFeature) {
    Start();
    for (const char* type : {"RoomUnlock", "Renovation", "Cleanup", "StoryMessenger"}) {
        auto promise = Apply(RewardData("room_2", 1, type));
        EXPECT_FALSE(promise->isFailed()) << type;
        EXPECT_EQ(promise->currentState(), EPromiseState::Granted) << type;
        promise->Complete();
        EXPECT_EQ(promise->currentState(), EPromiseState::Completed) << type;
    }
}

TEST_F(FeatureControllerTest, MergeFieldItemsFillTheFieldAndTheRestWaitsOnTheStack) {
    Start();
    // The gateway is already bound at this point. Its fields are read when a reward is granted, so
    // setting them after Start still affects the grants below.
    gateway->field = field;
    gateway->throwOrigin = platform::Vector3(4.5f, 1, 0);
    gateway->flightFlavor = "ruvara_chest";
    field->freeCells = 1;

    // Three Leaf2 meet one free cell: the first is placed, the second is refused and the third is
    // not tried, which explains two calls. The remaining 3 - 1 = 2 items go to the stack as two
    // records of one item each, and the reward completes because the whole count has found a
    // place.
    auto reward = Apply(RewardData("Leaf2", 3, "MergeFieldGeneral"));
    ASSERT_EQ(field->calls.size(), 2u) << "placing stops at the first refusal";
    EXPECT_EQ(field->calls[0].id, "Leaf2");
    // 4.5 has an exact binary form, so the float can be compared with plain equality.
    EXPECT_EQ(field->calls[0].x, 4.5f);
    EXPECT_EQ(field->calls[0].flavor, std::optional<std::string>("ruvara_chest"));
    EXPECT_EQ(Pending(), std::vector<P>(2, P("Leaf2", 1, ERewardType::General)));
    EXPECT_TRUE(gateway->lastGrantWentToPending);
    EXPECT_EQ(reward->currentState(), EPromiseState::Completed);

    // Room for both items this time: 5 - 2 = 3 cells stay free. The stack still holds the two
    // Leaf2 records from before, so a new grant does not move waiting items onto the field.
    field->freeCells = 5;
    Apply(RewardData("Leaf1", 2, "MergeFieldGeneral"));
    EXPECT_EQ(field->freeCells, 3);
    EXPECT_EQ(Pending().size(), 2u);
    EXPECT_FALSE(gateway->lastGrantWentToPending) << "each grant clears the flag first";
}

TEST_F(FeatureControllerTest, MergeFieldItemsGoToTheStackWhileTheScreenIsClosed) {
    Start();
    // gateway->field is unset, so no placement is tried and the count of 3 becomes three records
    // of one item. The stack counts as delivery, which is why the promise completes here as well.
    auto reward = Apply(RewardData("Leaf1", 3, "MergeFieldGeneral"));
    EXPECT_EQ(Pending(), std::vector<P>(3, P("Leaf1", 1, ERewardType::General)));
    EXPECT_TRUE(gateway->lastGrantWentToPending);
    EXPECT_EQ(reward->currentState(), EPromiseState::Completed);
}

TEST_F(FeatureControllerTest, UnknownOrEmptyMergeFieldItemsGiveNothingButComplete) {
    Start();
    gateway->field = field;
    // Plenty of room is offered so that a full field cannot be the reason nothing is placed.
    field->freeCells = 5;
    // Set to true by hand so that the false expected below shows the grants cleared it. Starting
    // from false, the check would pass even if they left the flag alone.
    gateway->lastGrantWentToPending = true;
    auto unknown = Apply(RewardData("Pebble9", 2, "MergeFieldGeneral"));
    auto empty = Apply(RewardData("Leaf1", 0, "MergeFieldGeneral"));
    EXPECT_EQ(testsupport::LogLinesWith("[MergeFieldGeneralRewardController] Unknown item id 'Pebble9' x2"), 1);
    EXPECT_TRUE(field->calls.empty());
    EXPECT_TRUE(Pending().empty());
    EXPECT_FALSE(gateway->lastGrantWentToPending);
    EXPECT_EQ(unknown->currentState(), EPromiseState::Completed);
    EXPECT_EQ(empty->currentState(), EPromiseState::Completed);
}

// Once the children are applied, the coin craze and the merge item have completed, the pot has
// failed, and experience and the room are still Granted. The container waits for those last two,
// so completing child 0 is not enough and completing child 4 settles it.
TEST_F(FeatureControllerTest, AContainerOfFeatureRewardsCompletesWhenTheLastIsPresented) {
    Start();
    inventory->pots.assign(5, EToolLockState::Unlocked);   // the pot child will fail
    // The id "chest" ties this definition to the reward applied below. The order of the list gives
    // the child indices used later: 0 is the experience, 2 the pot and 4 the room.
    containers->Define("chest", "Container",
                       {{"Xp", 20, "Xp"}, {"CoinCraze", 10, "CoinCraze"}, {"PotSkinCopper", 1, "Pot"},
                        {"Leaf1", 1, "MergeFieldGeneral"}, {"room_2", 1, "RoomUnlock"}});
    auto chest = Apply(RewardData("chest", 1, "Container"));
    std::vector<std::shared_ptr<RewardPromise>> children;
    ASSERT_TRUE(service->TryGetInnerPromises(*chest, children));
    // An ASSERT, because the test goes on to index up to children[4], which would read past the
    // end of a shorter list.
    ASSERT_EQ(children.size(), 5u);

    for (const auto& child : children) child->Grant(true).ApplyGrant();
    EXPECT_EQ(progress->promised, std::vector<int>{20});
    EXPECT_EQ(coinCraze->minutes, std::vector<int>{10});
    EXPECT_TRUE(children[2]->isFailed());
    // No field is set on the gateway in this test, so the leaf goes to the stack.
    EXPECT_EQ(Pending(), std::vector<P>{P("Leaf1", 1, ERewardType::General)});
    EXPECT_EQ(chest->currentState(), EPromiseState::Granted) << "experience and the room wait for their flights";

    children[0]->Complete();
    EXPECT_EQ(chest->currentState(), EPromiseState::Granted);
    children[4]->Complete();
    EXPECT_EQ(chest->currentState(), EPromiseState::Completed) << "the failed pot counts as settled";
}

} // namespace
