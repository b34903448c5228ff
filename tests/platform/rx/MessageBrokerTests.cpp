#include "Recorder.h"

#include "platform/rx/MessageBroker.h"
#include "platform/rx/MessageBrokerBinding.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using rxtest::Recorder;

struct LevelReached {
    int level;
};
struct ShopOpened {
    std::string from;
};

TEST(MessageBroker, DeliversByTypeToCurrentReceiversOnly) {
    rx::MessageBroker broker;
    broker.Publish(LevelReached{1}); // nobody listens yet: nothing is kept

    std::vector<int> levels;
    std::vector<std::string> shops;
    auto a = broker.Receive<LevelReached>().Subscribe([&](const LevelReached& m) { levels.push_back(m.level); });
    auto b = broker.Receive<ShopOpened>().Subscribe([&](const ShopOpened& m) { shops.push_back(m.from); });
    broker.Publish(LevelReached{2});
    broker.Publish(ShopOpened{"hud"});
    a.Dispose();
    broker.Publish(LevelReached{3});

    EXPECT_EQ(levels, std::vector<int>{2});
    EXPECT_EQ(shops, std::vector<std::string>{"hud"});
}

TEST(MessageBroker, BrokersAreIndependent) {
    rx::MessageBroker one;
    rx::MessageBroker two;
    Recorder<LevelReached> r;
    auto s = r.Watch(one.Receive<LevelReached>());
    two.Publish(LevelReached{5});
    EXPECT_TRUE(r.values.empty());
    EXPECT_EQ(&rx::MessageBroker::Default(), &rx::MessageBroker::Default());
}

TEST(MessageBroker, PublishingFromAReceiverIsDeliveredToo) {
    rx::MessageBroker broker;
    std::vector<std::string> seen;
    auto relay = broker.Receive<LevelReached>().Subscribe([&](const LevelReached& m) {
        seen.push_back("level " + std::to_string(m.level));
        broker.Publish(ShopOpened{"level-up"});
    });
    auto shop = broker.Receive<ShopOpened>().Subscribe([&](const ShopOpened& m) { seen.push_back("shop " + m.from); });
    broker.Publish(LevelReached{4});
    EXPECT_EQ(seen, (std::vector<std::string>{"level 4", "shop level-up"}));
}

TEST(MessageBroker, SubscriptionsOutlivingTheBrokerAreSafe) {
    auto broker = std::make_unique<rx::MessageBroker>();
    auto stream = broker->Receive<LevelReached>();
    rx::Disposable subscription = stream.Subscribe([](const LevelReached&) {});
    broker.reset();
    subscription.Dispose();
    Recorder<LevelReached> late;
    auto l = late.Watch(stream);
    EXPECT_TRUE(late.values.empty());
}

// Default() answers the broker of the game bound last that still lives: a
// game's messages never reach the receivers of another game or of the
// process, and an earlier game's broker answers again once the later one is
// gone, whichever order they go in.
TEST(MessageBroker, DefaultIsTheBrokerOfTheGameBoundLast) {
    rx::MessageBroker& process = rx::MessageBroker::Default();
    std::vector<int> onProcess;
    auto p = process.Receive<LevelReached>().Subscribe([&](const LevelReached& m) { onProcess.push_back(m.level); });

    rx::MessageBroker first;
    rx::MessageBroker second;
    std::optional<rx::MessageBrokerBinding> firstBound(std::in_place, first);
    EXPECT_EQ(&rx::MessageBroker::Default(), &first);
    std::optional<rx::MessageBrokerBinding> secondBound(std::in_place, second);
    EXPECT_EQ(&rx::MessageBroker::Default(), &second);

    std::vector<int> onFirst;
    auto f = first.Receive<LevelReached>().Subscribe([&](const LevelReached& m) { onFirst.push_back(m.level); });
    rx::MessageBroker::Default().Publish(LevelReached{2});
    EXPECT_TRUE(onFirst.empty()) << "the second game's message reached the first";

    // The later game ends first: the earlier one answers again.
    secondBound.reset();
    EXPECT_EQ(&rx::MessageBroker::Default(), &first);
    rx::MessageBroker::Default().Publish(LevelReached{3});
    // Bound again, then the earlier one ends first: the later one still answers.
    secondBound.emplace(second);
    firstBound.reset();
    EXPECT_EQ(&rx::MessageBroker::Default(), &second);
    secondBound.reset();

    EXPECT_EQ(&rx::MessageBroker::Default(), &process);
    rx::MessageBroker::Default().Publish(LevelReached{4});
    EXPECT_EQ(onFirst, std::vector<int>{3});
    EXPECT_EQ(onProcess, std::vector<int>{4});
}

} // namespace
