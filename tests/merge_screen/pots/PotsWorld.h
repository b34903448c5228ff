/*
 * Builds the setting for the pot tests: real order, field, inventory and table services on a
 * hand-driven clock, with a simple wallet and remote config. The constructor prepares everything
 * except the table, so a test can first unlock pots or change the config and then call Make. From
 * then on, changes flow through the services, and subscriptions gather what they announce in
 * messages, analytics and requests.
 */
#pragma once
#include "orders/OrdersWorld.h"

#include "core/time/ServerTime.h"
#include "support/BoolRemoteConfig.h"
#include "merge_field/model/MergeScreenItemCreator.h"
#include "merge_field/service/MergeFieldService.h"
#include "merge_screen/tools/PlayerInventoryService.h"
#include "merge_screen/tools/pots/OrderCraftingMessage.h"
#include "merge_screen/tools/pots/PotData.h"
#include "merge_screen/tools/pots/PotTableService.h"
#include "merge_screen/tools/pots/PotionCraftEvent.h"
#include "orders/analytics/OrderAnalyticMessages.h"
#include "platform/core/Clock.h"
#include "rewards/currency/GemsStorage.h"

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace potstest {

using namespace orderstest;
using namespace Orchardy::Scripts::MergeScreen::Tools;
using Core::TimeSpan;
using Msg = OrderCraftingMessage;

inline TimeSpan Seconds(int64_t s) { return std::chrono::seconds(s); }

// Coins for the orders, gems for the skips.
class Wallet final : public Rewards::ICurrencyService {
public:
    explicit Wallet(rx::MessageBroker& broker) : coins(0, "CoinCurrency", broker), gems(0, "GemCurrency", broker) {}
    Rewards::ICurrencyStorage& coinStorage() override { return coins; }
    // Throws, so a test that comes to need energy fails loudly; the lookups by name below answer
    // null instead.
    Rewards::IEnergyStorage& energyStorage() override { throw std::logic_error("no energy here"); }
    Rewards::ICurrencyStorage& gemsStorage() override { return gems; }
    std::shared_ptr<Rewards::ICurrencyStorage> GetStorageByCurrencyName(const std::string&) override { return nullptr; }
    std::shared_ptr<Rewards::ICurrencyStorage> TryGetStorageByCurrencyName(const std::string&) override { return nullptr; }
    void RegisterGenericCurrencyStorage(const std::string&, std::shared_ptr<Rewards::ICurrencyStorage>) override {}
    Rewards::CoinStorage coins;
    Rewards::GemsStorage gems;
};

using FakeRemoteConfig = testsupport::BoolRemoteConfig;

// The orders world with a game clock, a field service over its field, the
// player's pots and a pot table on top.
struct PotsWorld {
    PotsWorld() {
        // The server time is global and is given pointers to this world's clock, so the world
        // built last sets the time and the destructor clears the pointers before the clock dies.
        Core::ServerTime::SetClocks(&clock, &clock);
        // Switched off before the orders are made, so the board holds only the orders a test
        // creates.
        orders.facade->isOrdersAutocreationEnabled(false);
        orders.Make();
        creator = std::make_shared<MergeField::MergeScreenItemCreator>(orders.field, orders.config, orders.data);
        MergeField::MergeFieldService::Dependencies d;
        d.itemCreator = creator;
        d.fieldState = orders.field;
        d.currencyService = wallet;
        d.staticDataService = orders.data;
        d.mergeFieldConfig = orders.config;
        d.broker = &orders.broker;
        field = std::make_shared<MergeField::MergeFieldService>(std::move(d));
        field->Initialize();
        inventory->LoadDefaults();
        crafting = orders.broker.Receive<Msg>().Subscribe([this](const Msg& m) { messages.push_back(m); });
        brewed = orders.broker.Receive<Orders::OrderBrewingAnalyticMessage>().Subscribe(
            [this](const Orders::OrderBrewingAnalyticMessage& m) { analytics.push_back(m); });
    }
    ~PotsWorld() {
        table.reset();
        if (field) field->Dispose();
        Core::ServerTime::SetClocks(nullptr, nullptr);
    }

    // A new table, loaded from `record` (or its defaults).
    PotTableService& Make(std::optional<PotTableService::SaveData> record = std::nullopt) {
        // The old table is let go before its successor is built on the same services, so the two
        // do not answer the same events.
        table.reset();
        PotTableService::Dependencies d;
        d.ordersService = orders.service;
        d.currencyService = wallet;
        d.mergeFieldService = field;
        d.inventory = inventory;
        d.remoteConfig = remote;
        d.broker = &orders.broker;
        d.frameLoop = &orders.loop;
        table = std::make_shared<PotTableService>(std::move(d));
        if (record) table->LoadSave(*record, 1);
        else table->LoadDefaults();
        // Requests start afresh with each table, while messages and analytics keep growing across
        // calls.
        requests.clear();
        switches = table->switchToPotRequest().Subscribe([this](int32_t index) { requests.push_back(index); });
        return *table;
    }

    void Unlock(std::initializer_list<int> pots) {
        for (int pot : pots) inventory->SetPotLockState(pot, EToolLockState::Unlocked);
    }
    std::shared_ptr<OrderData> Order(const std::vector<std::string>& items, int32_t craftSeconds = 300) {
        return orders.service->CreateCustomOrder(items, "fox", "", craftSeconds, false);
    }
    std::shared_ptr<PotData> Pot(int index) const {
        std::shared_ptr<PotData> pot;
        // Needs a table, so Make comes first. An index without a pot gives a null pointer.
        table->potsRx().TryGet(index, pot);
        return pot;
    }
    // Puts the items on the pot cells, left to right, and lets the orders resolve them.
    void Prepare(const std::vector<std::string>& items) {
        // All three pot cells are written on every call, also those past the end of the list, so
        // an earlier set does not linger; a fourth item would be ignored.
        for (int i = 0; i < 3; ++i) orders.Put(i, 0, i < static_cast<int>(items.size()) ? items[static_cast<size_t>(i)] : "");
        orders.Frame();
    }
    // Game time passes and the countdowns tick.
    void Pass(int64_t seconds) {
        // The clock jumps first, then the loop runs long enough for a tick to see it, so Pass(60)
        // ends a 60 s brewing in one go. The 1.1 s of loop time is not added to the clock: after
        // Pass(30), a 300 s brewing has exactly 270 s left.
        clock.Advance(std::chrono::seconds(seconds));
        orders.Wait(1.1);
    }
    std::vector<Msg> Messages(Msg::EStatus status) const {
        std::vector<Msg> found;
        for (const auto& m : messages)
            if (m.status == status) found.push_back(m);
        return found;
    }
    // Reads the current time, not a fixed start, so a test keeps the value in a local before it
    // calls Pass.
    static Core::DateTime Epoch() { return Core::ServerTime::UtcNow(); }

    platform::ManualClock clock{platform::UtcTime{std::chrono::hours(24 * 365 * 55)}};
    OrdersWorld orders;
    // Declared after `orders`, whose broker it needs when it is built.
    std::shared_ptr<Wallet> wallet = std::make_shared<Wallet>(orders.broker);
    std::shared_ptr<MergeField::MergeScreenItemCreator> creator;
    std::shared_ptr<MergeField::MergeFieldService> field;
    std::shared_ptr<PlayerInventoryService> inventory = std::make_shared<PlayerInventoryService>();
    std::shared_ptr<FakeRemoteConfig> remote = std::make_shared<FakeRemoteConfig>();
    std::shared_ptr<PotTableService> table;
    std::vector<Msg> messages;
    std::vector<Orders::OrderBrewingAnalyticMessage> analytics;
    std::vector<int32_t> requests;
    // Declared last and so destroyed first, before the lists their callbacks write to and the
    // broker in `orders`.
    rx::Disposable crafting, brewed, switches;
};

} // namespace potstest
