/*
 * Tests the service's own bookkeeping without loads or scene nodes: finished BadgeRegistration
 * objects go in through Register, and callbacks attached for an area receive ordered snapshots.
 * Deliveries happen inside the calls that cause them, so the checks follow directly and no frames
 * are run. Disposing a handle withdraws its registration or detaches its holder, unless a newer
 * registration has already taken its place.
 */
#include "ui/badges/BadgeService.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace Orchardy::Scripts::UI;
using Holder = EBadgeHolderType;

// The template argument only has to be a non-null shared pointer. An int will do, because no
// instance is created from it in these tests.
std::shared_ptr<const BadgeRegistration> Badge(const char* address, int priority, Holder holder = Holder::TowerLeft) {
    return std::make_shared<BadgeRegistration>(address, holder, std::make_shared<int>(0), priority);
}

// Keeps the order of the snapshot, so that one comparison checks both order and content.
std::vector<std::string> Addresses(const BadgeService::Snapshot& snapshot) {
    std::vector<std::string> out;
    for (const auto& r : snapshot) out.push_back(r->address);
    return out;
}

TEST(BadgeServiceTest, SnapshotsOrderByPriorityThenAddressInCodeUnitOrder) {
    BadgeService service;
    std::vector<rx::Disposable> handles;
    // The three badges of priority 5 are given as b, B, a. By code unit B (66) comes before a (97)
    // and b (98), while a comparison that ignores case would put a first.
    for (auto badge : {Badge("VitrageBadge", 970), Badge("FamiliarQuestBadge", 1000), Badge("b", 5), Badge("B", 5),
                       Badge("a", 5), Badge("NoAdsOfferBadge", 1000, Holder::TowerRight)})
        handles.push_back(service.Register(badge));
    EXPECT_EQ(Addresses(service.GetSnapshot(Holder::TowerLeft)),
              (std::vector<std::string>{"FamiliarQuestBadge", "VitrageBadge", "B", "a", "b"}));
    EXPECT_EQ(Addresses(service.GetSnapshot(Holder::TowerRight)), (std::vector<std::string>{"NoAdsOfferBadge"}));
    // An area without registrations gives an empty snapshot and does not throw.
    EXPECT_TRUE(service.GetSnapshot(Holder::MainQuestOrder).empty());
    EXPECT_EQ(service.registrationCount(), 6u);
}

TEST(BadgeServiceTest, HoldersGetTheInitialSnapshotAndEveryChangeOfTheirAreaOnly) {
    BadgeService service;
    std::vector<std::vector<std::string>> left, right;
    auto leftHolder = service.AttachHolder(Holder::TowerLeft, [&](const auto& s) { left.push_back(Addresses(s)); });
    auto rightHolder = service.AttachHolder(Holder::TowerRight, [&](const auto& s) { right.push_back(Addresses(s)); });
    EXPECT_EQ(left.size(), 1u);
    EXPECT_TRUE(left[0].empty());

    auto a = service.Register(Badge("A", 1));
    auto b = service.Register(Badge("B", 2));
    a.Dispose();
    // Attaching gives the empty list, then A arrives, then B goes in front because its priority of
    // 2 is higher than 1, and disposing A leaves B.
    EXPECT_EQ(left, (std::vector<std::vector<std::string>>{{}, {"A"}, {"B", "A"}, {"B"}}));
    EXPECT_EQ(right.size(), 1u) << "right holder saw only its initial snapshot";

    leftHolder.Dispose();
    auto c = service.Register(Badge("C", 3));
    EXPECT_EQ(left.size(), 4u) << "a detached holder hears nothing";
    EXPECT_EQ(service.holderCount(), 1u);
}

TEST(BadgeServiceTest, ANewRegistrationReplacesTheOldUnderTheSameKey) {
    BadgeService service;
    auto first = Badge("Offer", 1);
    auto second = Badge("Offer", 2);
    auto firstHandle = service.Register(first);
    // Registering the same object twice leaves one entry.
    auto again = service.Register(first);
    EXPECT_EQ(service.registrationCount(), 1u);
    // Area and address make up the key and priority does not, so this Offer takes the place of the
    // one with priority 1.
    auto secondHandle = service.Register(second);
    EXPECT_FALSE(service.IsCurrent(first));
    EXPECT_TRUE(service.IsCurrent(second));
    firstHandle.Dispose();  // the replaced one withdraws nothing
    EXPECT_TRUE(service.IsCurrent(second));
    secondHandle.Dispose();
    EXPECT_EQ(service.registrationCount(), 0u);
}

TEST(BadgeServiceTest, DeliveriesQueuedInsideACallbackRunAfterItAndAFailingOneIsReported) {
    BadgeService service;
    std::vector<std::string> order;
    rx::Disposable inner;
    auto holder = service.AttachHolder(Holder::TowerLeft, [&](const auto& s) {
        order.push_back("outer:" + std::to_string(s.size()));
        // A default-made Disposable reads as disposed, so the inner holder is attached once, at
        // the first snapshot of one badge, while the outer callback is still running.
        if (s.size() == 1 && inner.IsDisposed())
            inner = service.AttachHolder(Holder::TowerLeft, [&](const auto& t) { order.push_back("inner:" + std::to_string(t.size())); });
        if (s.size() == 2) throw std::runtime_error("broken badge");
    });
    auto a = service.Register(Badge("A", 1));
    // The inner holder's initial snapshot waits in the queue until the outer callback returns, so
    // inner:1 comes after outer:1 and appears once.
    EXPECT_EQ(order, (std::vector<std::string>{"outer:0", "outer:1", "inner:1"}));
    auto b = service.Register(Badge("B", 1));  // the outer callback throws; the inner still hears it
    EXPECT_EQ(order.back(), "inner:2");
}

TEST(BadgeServiceTest, RejectsBadArguments) {
    BadgeService service;
    // The first three cases are refused by BadgeRegistration's constructor, before a service is
    // involved.
    EXPECT_THROW(Badge(" ", 1), std::invalid_argument);
    EXPECT_THROW(BadgeRegistration("A", Holder::TowerLeft, std::shared_ptr<const void>(), 1), std::invalid_argument);
    EXPECT_THROW(Badge("A", 1, static_cast<Holder>(7)), std::out_of_range);
    // Tests the range below its lower end. The 7 above tests it beyond the upper one.
    EXPECT_THROW(service.GetSnapshot(static_cast<Holder>(-1)), std::out_of_range);
    EXPECT_THROW(auto h = service.AttachHolder(Holder::TowerLeft, nullptr), std::invalid_argument);
    EXPECT_THROW(auto h = service.Register(nullptr), std::invalid_argument);
}

} // namespace
