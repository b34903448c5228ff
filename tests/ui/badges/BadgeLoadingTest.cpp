/*
 * Follows a badge from its availability stream to a node under a holder: a registration listens to
 * the stream, true starts a content load, the loaded template is published in a snapshot, and the
 * holders of that area create instances from it. Loads take simulated time, so the tests push
 * values, call Settle to run frames, and then look at nodes, log lines and reference counts. The
 * reference count of an address shows whether its template was loaded and given back. A template
 * must be written before its load starts, except where a failing load is the point.
 */
#include "BadgeWorld.h"

#include "support/LogLines.h"

namespace badgetest {
namespace {

using testsupport::LogLinesWith;

TEST(BadgeLoadingTest, ABadgeIsShownWhileAvailableAndItsTemplateGoesBackWhenItIsNot) {
    BadgeWorld world;
    world.WriteBadge("EnergyPactBadge");
    BadgeHolderView* holder = world.AddHolder(Holder::TowerRight);
    rx::Subject<bool> available;
    auto registration = world.service->Register(Holder::TowerRight, "EnergyPactBadge", available, 960);

    available.OnNext(false);  // the loader starts unavailable: nothing to do
    world.Settle();
    EXPECT_EQ(world.References("EnergyPactBadge"), 0);
    EXPECT_FALSE(holder->node().activeSelf()) << "a holder with no badge hides";

    available.OnNext(true);
    // No frame has run since the first true, so this one arrives while that load is still in
    // flight and must not start another.
    available.OnNext(true);
    world.Settle();
    EXPECT_EQ(world.References("EnergyPactBadge"), 1) << "one load, however often the value repeats";
    EXPECT_EQ(BadgeWorld::Shown(*holder), (std::vector<std::string>{"EnergyPactBadge"}));
    EXPECT_TRUE(holder->node().activeSelf());
    EXPECT_NE(holder->GetBadge("EnergyPactBadge"), nullptr);

    available.OnNext(false);
    // Looked up before any frame runs: the withdrawal reaches the holder inside OnNext. The node
    // and the template reference are checked after Settle, because they go in later frames.
    EXPECT_EQ(holder->GetBadge("EnergyPactBadge"), nullptr);
    world.Settle();
    EXPECT_TRUE(BadgeWorld::Shown(*holder).empty());
    EXPECT_EQ(world.References("EnergyPactBadge"), 0) << "released once the instance is destroyed";
    EXPECT_FALSE(holder->node().activeSelf());
}

TEST(BadgeLoadingTest, OnlyTheLastOfQuickAvailabilityChangesIsPublished) {
    BadgeWorld world;
    world.WriteBadge("StarterPackBadge");
    BadgeHolderView* holder = world.AddHolder(Holder::TowerRight);
    std::vector<size_t> snapshotSizes;
    // The spy is attached before the first load, so it records the empty snapshot handed out on
    // attaching and then each later publication for the area.
    auto spy = world.service->AttachHolder(Holder::TowerRight, [&](const auto& s) { snapshotSizes.push_back(s.size()); });
    rx::Subject<bool> available;
    auto registration = world.service->Register(Holder::TowerRight, "StarterPackBadge", available, 980);

    available.OnNext(true);
    // Two steps of 10 ms use up 20 of the 100 ms latency, so the first load is still running when
    // the value changes.
    world.loop.Step(2, 0.010f);
    available.OnNext(false);
    // This true starts a new load and does not revive the first one. Both loads finish during
    // Settle, and the first result has to be given back.
    available.OnNext(true);
    world.Settle();

    EXPECT_EQ(BadgeWorld::Shown(*holder), (std::vector<std::string>{"StarterPackBadge"}));
    EXPECT_EQ(world.References("StarterPackBadge"), 1) << "the stale load was released, not published";
    // The 0 comes from attaching and the 1 from the second load. Publishing the stale load as
    // well, or an empty snapshot for the brief false, would add an entry.
    EXPECT_EQ(snapshotSizes, (std::vector<size_t>{0, 1})) << "published exactly once";
}

TEST(BadgeLoadingTest, DisposingTheRegistrationMidLoadReleasesWhatArrivesAndRemovesShownBadges) {
    BadgeWorld world;
    world.WriteBadge("QuestOfferBadge");
    BadgeHolderView* holder = world.AddHolder(Holder::TowerRight);
    rx::Subject<bool> available;
    auto inFlight = world.service->Register(Holder::TowerRight, "QuestOfferBadge", available, 930);
    available.OnNext(true);
    // No frame has run since the true above, so the load cannot have finished. Its template still
    // arrives later, when there is no registration left to own it.
    inFlight.Dispose();
    world.Settle();
    EXPECT_EQ(world.References("QuestOfferBadge"), 0);
    EXPECT_EQ(world.service->loaderCount(), 0u);
    EXPECT_FALSE(available.HasObservers());

    // The same area and address can be registered again once the first registration is gone. This
    // time the badge is on screen before the disposal, which covers the other half of the cleanup.
    auto shown = world.service->Register(Holder::TowerRight, "QuestOfferBadge", available, 930);
    available.OnNext(true);
    world.Settle();
    ASSERT_EQ(BadgeWorld::Shown(*holder).size(), 1u);
    shown.Dispose();
    world.Settle();
    EXPECT_TRUE(BadgeWorld::Shown(*holder).empty());
    EXPECT_EQ(world.References("QuestOfferBadge"), 0);
}

TEST(BadgeLoadingTest, HoldersOrderTheirBadgesByPriorityThenAddress) {
    BadgeWorld world;
    for (const char* address : {"FamiliarQuestBadge", "CoinCrazeBadge", "B", "A"}) world.WriteBadge(address);
    BadgeHolderView* early = world.AddHolder(Holder::TowerLeft, "Early");
    rx::Subject<bool> available;
    std::vector<rx::Disposable> registrations;
    // B is registered before A at the same priority of 950, so registration order would give the
    // wrong result and only the address can break the tie.
    registrations.push_back(world.service->Register(Holder::TowerLeft, "B", available, 950));
    registrations.push_back(world.service->Register(Holder::TowerLeft, "CoinCrazeBadge", available, 990));
    registrations.push_back(world.service->Register(Holder::TowerLeft, "A", available, 950));
    registrations.push_back(world.service->Register(Holder::TowerLeft, "FamiliarQuestBadge", available, 1000));
    available.OnNext(true);
    world.Settle();
    // Priorities run from high to low, 1000, 990, then the two at 950, where A comes before B.
    const std::vector<std::string> expected{"FamiliarQuestBadge", "CoinCrazeBadge", "A", "B"};
    EXPECT_EQ(BadgeWorld::Shown(*early), expected);

    BadgeHolderView* late = world.AddHolder(Holder::TowerLeft, "Late");
    world.Settle();
    EXPECT_EQ(BadgeWorld::Shown(*late), expected) << "a late holder gets the published badges at once";
    for (const char* address : {"A", "B", "CoinCrazeBadge", "FamiliarQuestBadge"})
        EXPECT_EQ(world.References(address), 1) << address << ": one load shared by every holder";
}

TEST(BadgeLoadingTest, AFailedLoadIsReportedAndTriedAgainWhenAHolderOfItsAreaArrives) {
    BadgeWorld world;
    // No template has been written for this address yet, so the first load fails.
    world.AddHolder(Holder::OrderPanelWidgets, "Panel");
    rx::Subject<bool> available;
    auto registration = world.service->Register(Holder::OrderPanelWidgets, "WeeklyGoalsWidget", available, 990);
    available.OnNext(true);
    world.Settle();
    EXPECT_EQ(LogLinesWith("Badge OrderPanelWidgets/WeeklyGoalsWidget failed during load/register"), 1);

    // From here on an attempt would succeed. A count of zero below therefore means that no load
    // was started, not that one failed again.
    world.WriteBadge("WeeklyGoalsWidget");
    world.AddHolder(Holder::TowerLeft, "Other area");
    world.Settle();
    EXPECT_EQ(world.References("WeeklyGoalsWidget"), 0) << "a holder of another area starts no attempt";

    // The stream has not spoken again since its first true, so the arrival of this holder alone
    // brings the retry about.
    BadgeHolderView* second = world.AddHolder(Holder::OrderPanelWidgets, "Second panel");
    world.Settle();
    EXPECT_EQ(BadgeWorld::Shown(*second), (std::vector<std::string>{"WeeklyGoalsWidget"}));
}

TEST(BadgeLoadingTest, ABadgeFailingInItsSetupIsReportedOnceRemovedAndNotCreatedAgain) {
    BadgeWorld world;
    // The flag is read by ProbeBadge's settings constructor and makes its SetupBadge throw. The
    // template itself loads well, so the failure belongs to the instance and not to the load.
    world.WriteBadge("EnergyPactBadge", R"({"type": "ProbeBadge", "failSetup": true})");
    world.WriteBadge("DiscoPartyBadge");
    BadgeHolderView* holder = world.AddHolder(Holder::TowerRight);
    rx::Subject<bool> available;
    auto failing = world.service->Register(Holder::TowerRight, "EnergyPactBadge", available, 960);
    available.OnNext(true);
    world.Settle();
    EXPECT_EQ(LogLinesWith("Badge TowerRight/EnergyPactBadge failed during setup: no timer for this badge"), 1);
    EXPECT_TRUE(BadgeWorld::Shown(*holder).empty());
    // The failed badge was the holder's only one, so the holder hides as if it had none.
    EXPECT_FALSE(holder->node().activeSelf());

    rx::Subject<bool> other;
    auto working = world.service->Register(Holder::TowerRight, "DiscoPartyBadge", other, 950);
    other.OnNext(true);  // a new snapshot still lists the failed registration
    world.Settle();
    EXPECT_EQ(BadgeWorld::Shown(*holder), (std::vector<std::string>{"DiscoPartyBadge"}));
    EXPECT_EQ(LogLinesWith("failed during setup"), 1) << "the suppressed badge was not tried again";
}

TEST(BadgeLoadingTest, ATemplateWithoutABadgeViewIsReportedAndNothingIsShown) {
    BadgeWorld world;
    // Valid JSON with a RectTransform but no badge component. It passes the load, and the report
    // names the later step in which the holder creates the instance.
    world.Write("SeasonPassBadge.json", R"({"name": "SeasonPassBadge", "components": [{"type": "RectTransform"}]})");
    BadgeHolderView* holder = world.AddHolder(Holder::TowerLeft);
    rx::Subject<bool> available;
    auto registration = world.service->Register(Holder::TowerLeft, "SeasonPassBadge", available, 940);
    available.OnNext(true);
    world.Settle();
    EXPECT_EQ(LogLinesWith("Badge TowerLeft/SeasonPassBadge failed during holder create: A managed badge prefab "
                           "requires BadgeView on its root."),
              1);
    EXPECT_TRUE(BadgeWorld::Shown(*holder).empty());
    EXPECT_EQ(holder->instanceCount(), 0u);
}

TEST(BadgeLoadingTest, CallerErrorsRaiseAtOnce) {
    BadgeWorld world;
    rx::Subject<bool> available;
    // An address of spaces counts as empty.
    EXPECT_THROW((void)world.service->Register(Holder::TowerLeft, "  ", available, 1), std::invalid_argument);
    EXPECT_THROW((void)world.service->Register(static_cast<Holder>(7), "X", available, 1), std::out_of_range);
    EXPECT_THROW(BadgeService(nullptr, world.components), std::invalid_argument);
    // The refused registrations left no loader behind, so a caller that catches the exception has
    // nothing to undo.
    EXPECT_EQ(world.service->loaderCount(), 0u);
}

} // namespace
} // namespace badgetest
