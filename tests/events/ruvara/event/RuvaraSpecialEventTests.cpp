/*
 * Plays the Ruvara order chain from activation through claim, chest and cooldown to the next
 * order, with in-memory fakes for the board, rewards, saves and tables. A claim on the board
 * reaches the event, which registers the chest's promises and starts the cooldown; the tests then
 * read the board, the promises and the event's fields. Time moves when a test suspends it or steps
 * frames. Visit replaces the event but keeps the fakes, so what the chain remembers between visits
 * must come from the saved fields or the board.
 */
#include "RuvaraBoard.h"

#include "events/ruvara/RuvaraOrdersRepository.h"
#include "events/ruvara/RuvaraSpecialEvent.h"

#include "analytics/messages/special_event/RuvaraRepeatableOrderCompletedAnalyticMessage.h"
#include "core/save/ISaveService.h"
#include "core/save/PersistentRegistry.h"
#include "core/save/PersistentType.h"
#include "core/time/TimerTestFixture.h"
#include "merge_field/GeneratorConfigsRepository.h"
#include "orders/rewards/OrderRewards.h"
#include "platform/core/Random.h"
#include "platform/rx/MessageBroker.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"
#include "support/CoinWallet.h"
#include "support/StaticDataStub.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace Orchardy::Scripts;
using Events::Ruvara::RuvaraSpecialEvent;
using ruvaratest::Board;

// Builds one table row as JSON, with numbers written as strings as in the table. The arguments are
// pasted in unescaped, so a quote or backslash in one would break the text.
std::string Row(const std::string& item, const std::string& client, const std::string& name, const std::string& chest) {
    return R"({"CraftTime":"60","Item1":")" + item + R"(","ClientName":")" + client + R"(","OverrideName":")" + name +
           R"(","ChestConfigId":")" + chest + "\"}";
}

struct Tables final : testsupport::StaticDataStub {
    // Rows must have been called before this, as there is no table until then.
    const SpecialEvents::Ruvara::RuvaraOrdersRepository& ruvaraOrders() const override { return *rows; }
    const MergeField::GeneratorConfigsRepository& generatorConfigs() const override { return *generators; }
    // Frees the table loaded before, so a reference obtained from ruvaraOrders() must not be kept
    // across this call.
    void Rows(const std::string& text) { rows = testsupport::LoadTable<SpecialEvents::Ruvara::RuvaraOrdersRepository>(text); }
    std::unique_ptr<SpecialEvents::Ruvara::RuvaraOrdersRepository> rows;
    // Each chest lists a single item, so what it yields doesn't depend on the random seed; the
    // number drawn follows from its 3 or 5 charges.
    std::unique_ptr<MergeField::GeneratorConfigsRepository> generators = testsupport::LoadTable<MergeField::GeneratorConfigsRepository>(
        R"([{"generatorId":"Chest3","skipCost":"0","energyCostPerCharge":"0","isShowAsSource":"FALSE","isFirstChargeHighestQuality":"FALSE","isAllowEnergyCostModifier":"FALSE","cooldownSec":"0","charges":"3","selectionMode":"Random","kind":"Chest","itemId1":"CoinCurrency1","itemChance1":"100"},)"
        R"({"generatorId":"Chest5","skipCost":"0","energyCostPerCharge":"0","isShowAsSource":"FALSE","isFirstChargeHighestQuality":"FALSE","isAllowEnergyCostModifier":"FALSE","cooldownSec":"0","charges":"5","selectionMode":"Random","kind":"Chest","itemId1":"EnergyCurrency1","itemChance1":"100"}])");
};

// Keeps each registered promise for the tests to inspect and grants nothing itself. Inside this
// struct the name Rewards means the struct, which is why the namespace of the same name is spelled
// out in full.
struct Rewards final : Orchardy::Scripts::Rewards::IRewardService {
    rx::Subject<std::shared_ptr<Orchardy::Scripts::Rewards::IRewardPromise>> none;
    rx::Subject<Orchardy::Scripts::Rewards::PromiseList> noneList;
    rx::Observable<std::shared_ptr<Orchardy::Scripts::Rewards::IRewardPromise>> onRewardRegistered() const override { return none.AsObservable(); }
    rx::Observable<std::shared_ptr<Orchardy::Scripts::Rewards::IRewardPromise>> onRewardToGrant() const override { return none.AsObservable(); }
    rx::Observable<Orchardy::Scripts::Rewards::PromiseList> onInnerRewardsToGrant() const override { return noneList.AsObservable(); }
    bool isAnyMissedRewards() const override { return false; }
    std::shared_ptr<Orchardy::Scripts::Rewards::RewardPromise> Register(const Orchardy::Scripts::Rewards::RewardData& reward,
                                                                        std::optional<std::string>) override {
        // The uid is the number of promises registered so far, giving uid0, uid1 and so on. The
        // list shares the promise with the caller, so a later change of its state shows up here.
        promises.push_back(std::make_shared<Orchardy::Scripts::Rewards::RewardPromise>(reward, "uid" + std::to_string(promises.size())));
        return promises.back();
    }
    bool TryUnwrapContainer(const Orchardy::Scripts::Rewards::RewardData&, std::vector<Orchardy::Scripts::Rewards::RewardData>&) override {
        return false;
    }
    bool TryGetInnerPromises(const Orchardy::Scripts::Rewards::IRewardPromise&,
                             std::vector<std::shared_ptr<Orchardy::Scripts::Rewards::RewardPromise>>&) override {
        return false;
    }
    bool IsContainer(const Orchardy::Scripts::Rewards::IRewardPromise&) override { return false; }
    task::Task<> GrantMissedRewards() override { return task::CompletedTask(); }
    void GrantInParallel(const Orchardy::Scripts::Rewards::PromiseList&, bool) override {}
    // Counts the promises that have left the Registered state, whichever state they moved on to.
    size_t Granted() const {
        size_t count = 0;
        for (const auto& p : promises)
            if (p->stateRx().Value() != Orchardy::Scripts::Rewards::EPromiseState::Registered) ++count;
        return count;
    }
    std::vector<std::shared_ptr<Orchardy::Scripts::Rewards::RewardPromise>> promises;
};

struct Saves final : Core::ISaveService {
    void LoadAndRegister(const Core::Resolver&) override {}
    void SaveAllAndUnregister(const Core::Resolver&) override {}
    void Save(Core::IPersistent&, Core::ESaveLoadReason) override {}
    // Full saves are what the tests count; a Save of a single object leaves the counter alone.
    void SaveAll(Core::ESaveLoadReason) override { ++saves; }
    void DeleteSave(std::type_index) override {}
    bool isSaveDisabled() const override { return false; }
    void setSaveDisabled(bool) override {}
    rx::Observable<Core::ESaveLoadReason> onBeforeCommit() const override { return {}; }
    rx::Observable<Core::ESaveLoadReason> onSaved() const override { return {}; }
    int saves = 0;
};

// Ruvara's chain on a board of orders, visit by visit: each visit is a new
// object that gets the last one's six saved fields the way the save store hands them.
class RuvaraChainTest : public testing::Test {
protected:
    RuvaraChainTest() : time(*Core::DateTime::FromParts(2027, 2, 6, 12)) {
        // Must come before the first Visit, which looks the event's type up in this registry to
        // carry its fields over.
        RuvaraSpecialEvent::RegisterPersistence(registry);
        // The third row has its own order name and no chest. With three rows, the fourth order is
        // the first to wrap.
        tables->Rows("[" + Row("PlantItem3", "RuvaraQueen", "ruvara_order", "Chest3") + "," +
                     Row("PlantItem4", "RuvaraQueen", "ruvara_order", "Chest5") + "," +
                     Row("PlantItem5", "RuvaraQueen", "ruvara_chest_order", "") + "]");
    }
    ~RuvaraChainTest() override {
        // Runs before the members are destroyed, so the event lets go while the board, broker and
        // loop still exist. The event is null if a test never called Visit.
        if (event) event->Dispose();
    }

    // A merge-screen visit: the fields of the last visit restored, loaded, initialised.
    RuvaraSpecialEvent& Visit() {
        std::vector<std::optional<std::string>> stored;
        const Core::PersistentType* type = registry.Find(std::type_index(typeid(RuvaraSpecialEvent)));
        if (event) {
            // Written out before Dispose, so nothing the disposal does can change the values
            // carried over. Each value keeps the index of its field, and an empty one means the
            // field had nothing to store.
            for (const auto& field : type->fields()) stored.push_back(field.write(*event));
            event->Dispose();
        }
        RuvaraSpecialEvent::Dependencies d;
        d.ordersService = board;
        d.saveService = saves;
        d.rewardService = rewards;
        d.currencyService = wallet;
        d.staticData = tables;
        d.broker = &broker;
        d.random = std::make_shared<platform::Random>(3);
        d.loop = &time.loop;
        event = std::make_shared<RuvaraSpecialEvent>(std::move(d));
        std::string error;
        // Restored before OnLoaded and Initialize, which then find the old state in place. On the
        // first visit the list is empty and the event starts from its defaults.
        for (size_t i = 0; i < stored.size(); ++i)
            if (stored[i]) {
                EXPECT_TRUE(type->fields()[i].read(*event, *stored[i], error)) << error;
            }
        event->OnLoaded(1);
        event->Initialize();
        // The next Visit disposes this object and replaces it, so don't hold the reference across
        // visits; the event member is always the current one.
        return *event;
    }
    // Returns the first order with that client, or null when there is none, so check it where an
    // order may be missing.
    std::shared_ptr<Orders::OrderData> Queen() {
        for (const auto& [id, order] : board->orders)
            if (order->clientId() == "RuvaraQueen") return order;
        return nullptr;
    }

    // The event gets raw pointers to this loop and to the broker, so both are declared before it
    // and outlive it.
    timetest::SteppedTime time;
    rx::MessageBroker broker;
    Core::PersistentRegistry registry;
    std::shared_ptr<Board> board = std::make_shared<Board>();
    std::shared_ptr<Tables> tables = std::make_shared<Tables>();
    std::shared_ptr<Rewards> rewards = std::make_shared<Rewards>();
    std::shared_ptr<Saves> saves = std::make_shared<Saves>();
    std::shared_ptr<testsupport::CoinWallet> wallet = std::make_shared<testsupport::CoinWallet>(broker);
    std::shared_ptr<RuvaraSpecialEvent> event;
};

TEST_F(RuvaraChainTest, ActivationPostsTheFirstRowOnceAndSavesNothing) {
    Visit().Activate();
    // A second activation must not post another order or move the chain on.
    event->Activate();
    ASSERT_EQ(board->orders.Count(), 1u);
    auto first = Queen();
    EXPECT_EQ(first->name(), "first_ruvara_order");
    EXPECT_TRUE(first->isSpecial());
    EXPECT_EQ(board->created[0], std::vector<std::string>{"PlantItem3"});
    EXPECT_EQ(event->currentOrderIndex(), 0);
    EXPECT_EQ(event->currentCycleIndex(), 0);
    EXPECT_EQ(first->reward().Get<Orders::CoinsOrderReward>(), 1) << "a price of nothing still pays one coin";
    EXPECT_EQ(saves->saves, 0);
    EXPECT_EQ(event->ResolveChestConfigId(*first), "Chest3");
}

TEST_F(RuvaraChainTest, TheChainWrapsToTheFirstRowInTheNextCycleWithItsSchemeName) {
    Visit().Activate();
    // Called directly to walk the chain without claims and cooldowns in between.
    event->CreateOrder(std::nullopt);
    event->CreateOrder(std::nullopt);
    event->CreateOrder(std::nullopt);
    std::vector<std::string> names;
    for (const auto& [id, order] : board->orders) names.push_back(order->name());
    // After the first order, names end in the cycle and then the row: "ruvara_order_0_1" is cycle
    // 0, row 1, and the fourth order is cycle 1, row 0. The part in front is the row's own
    // OverrideName.
    EXPECT_EQ(names, (std::vector<std::string>{"first_ruvara_order", "ruvara_order_0_1", "ruvara_chest_order_0_2", "ruvara_order_1_0"}));
    EXPECT_EQ(event->currentCycleIndex(), 1);
    std::shared_ptr<Orders::OrderData> wrapped;
    // Leaves the last order in the board's iteration order, which the list of names above has
    // shown to be the newest one.
    for (const auto& [id, order] : board->orders) wrapped = order;
    EXPECT_EQ(event->ResolveRowIndex(*wrapped), 0);
}

TEST_F(RuvaraChainTest, AClaimStartsThreeHoursAndTheNextVisitAfterThemPostsTheNextRow) {
    Visit().Activate();
    std::vector<std::pair<int32_t, int32_t>> reported;
    auto watch = broker.Receive<Analytics::AnalyticMessages::SpecialEvent::RuvaraRepeatableOrderCompletedAnalyticMessage>().Subscribe(
        [&reported](const auto& m) { reported.emplace_back(m.orderIndex(), m.cycleIndex()); });
    // Taken just before the claim, with no frame stepped in between, so the end can be compared to
    // the exact tick.
    const Core::DateTime claimedAt = Core::ServerTime::UtcNow();
    board->Claim(Queen());
    const int64_t end = event->chestOrderCooldownEndTicks();
    EXPECT_EQ(end, (claimedAt + std::chrono::hours(3)).ticks) << "exactly three hours in ticks since 0001-01-01";
    // The claimed order is reported as index 0 of cycle 0, with a single message for the claim.
    EXPECT_EQ(reported, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}}));
    EXPECT_TRUE(event->isCooldownTimerRunning());

    // One second short of the end; the two seconds added further down put the clock one second
    // past it. The visits here don't activate the event again, yet the chain goes on.
    time.Suspend(std::chrono::hours(3) - std::chrono::seconds(1));
    Visit();
    EXPECT_EQ(Queen(), nullptr) << "a second before the end nothing is posted";
    EXPECT_EQ(event->chestOrderCooldownEndTicks(), end);

    time.Suspend(std::chrono::seconds(2));
    const int before = saves->saves;
    Visit();
    ASSERT_NE(Queen(), nullptr) << "a second after the end the next order is posted at once";
    EXPECT_EQ(Queen()->name(), "ruvara_order_0_1");
    // Posting the next order sets the end back to 0, the value for no cooldown.
    EXPECT_EQ(event->chestOrderCooldownEndTicks(), 0);
    EXPECT_GT(saves->saves, before);
}

TEST_F(RuvaraChainTest, ACooldownEndingWhileAChestOrderIsThereKeepsItsEnd) {
    Visit().Activate();
    board->Claim(Queen());
    const int64_t end = event->chestOrderCooldownEndTicks();
    // This order has a choice name, but its client is the queen, and that is enough to hold back
    // the next chain order.
    board->CreateCustomOrder({"PlantItem3"}, "RuvaraQueen", "ruvara_choice_0", 60, true);
    // The end passes by two seconds during a single visit, so the running timer is tested here and
    // not the check made on loading.
    time.Seconds(3 * 3600 + 2);
    EXPECT_EQ(board->orders.Count(), 1u) << "no second chest order is posted beside the one there";
    // The end goes back to 0 when a next order is posted; here none was, so it stays.
    EXPECT_EQ(event->chestOrderCooldownEndTicks(), end);
}

TEST_F(RuvaraChainTest, AnOlderSavesRuvaraOrderBecomesAChestOrderOncePerVisit) {
    // Three candidates for the conversion: a numbered name, a plain one and a choice name. The
    // first two qualify, which is what makes the limit per visit visible.
    auto old = board->CreateCustomOrder({}, "Ruvara", "ruvara_order_7", 60, true);
    auto second = board->CreateCustomOrder({}, "Ruvara", "ruvara_old", 60, true);
    auto choice = board->CreateCustomOrder({}, "Ruvara", "ruvara_choice_0", 60, true);
    Visit();
    EXPECT_EQ(old->clientId(), "Ruvara") << "an inactive chain converts nothing";
    Visit().Activate();
    // Removed, not claimed: the board is free of a queen's order and no cooldown has started, so
    // the next visit can convert the old one.
    board->orders.Remove(Queen()->id());
    Visit();
    EXPECT_EQ(old->clientId(), "RuvaraQueen");
    EXPECT_EQ(second->clientId(), "Ruvara") << "one order a visit";
    EXPECT_EQ(choice->clientId(), "Ruvara") << "a choice order is never converted";
    EXPECT_EQ(event->legacyConvertedOrderId(), old->id());
    EXPECT_EQ(event->legacyMatchedRowIndex(), 0) << "no items: the row of the nearest price";
    EXPECT_TRUE(old->reward().Find<Orders::CoinsOrderReward>());
    // From here the converted order behaves like one of the chain: claiming it clears the
    // remembered id to -1 and starts a cooldown.
    board->Claim(old);
    EXPECT_EQ(event->legacyConvertedOrderId(), -1);
    EXPECT_GT(event->chestOrderCooldownEndTicks(), 0);
}

TEST_F(RuvaraChainTest, WithoutAPanelTheChestIsGrantedAFrameAfterTheClaimAndOnlyOnce) {
    Visit().Activate();
    auto order = Queen();
    board->Claim(order);
    EXPECT_EQ(rewards->promises.size(), 3u) << "Chest3 draws three items";
    // The promises exist as soon as the claim is made but are still ungranted, as the grant waits
    // for the next frame.
    EXPECT_EQ(rewards->Granted(), 0u);
    time.Frames(1);
    EXPECT_EQ(rewards->Granted(), 3u);
    for (const auto& p : rewards->promises) EXPECT_EQ(p->data().type(), "MergeFieldGeneral");
    // Enters the claim handling directly with an order already processed, which must not draw the
    // chest again.
    event->ProcessChestClaim(*order);
    EXPECT_EQ(rewards->promises.size(), 3u) << "a second claim of the same order plans nothing";
}

TEST_F(RuvaraChainTest, ARowOfAnotherClientGetsNoCoinsNoChestAndEndsTheChain) {
    // Swapped in before the first Visit, so the event never sees the three default rows.
    tables->Rows("[" + Row("PlantItem3", "wren", "ruvara_order", "Chest3") + "]");
    Visit().Activate();
    // Queen() would return null for this client, so the order is taken straight from the board.
    auto order = *board->orders.begin();
    int32_t coins = 0;
    EXPECT_FALSE(order.second->reward().TryGet<Orders::CoinsOrderReward>(coins));
    board->Claim(order.second);
    // One frame more than a chest without a panel needs, so a late grant would show.
    time.Frames(2);
    EXPECT_TRUE(rewards->promises.empty());
    // No cooldown starts, so nothing is due to post a next order.
    EXPECT_EQ(event->chestOrderCooldownEndTicks(), 0);
}

} // namespace
