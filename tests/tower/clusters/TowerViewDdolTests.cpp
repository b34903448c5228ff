/*
 * Checks the store that keeps cluster style views by cluster id and style index on one node in the
 * persistent scene. Views are added to the store, may be parked under its node, and are looked up
 * again with a flag that says whether to activate the result. The last test follows two views
 * through a scene change to show that parking is what keeps a view alive.
 */
#include "TowerClusterWorld.h"

#include "tower/clusters/TowerViewDdol.h"

#include "support/LogLines.h"

#include <gtest/gtest.h>

namespace towertest {
namespace {

using Orchardy::Scripts::Tower::TowerViewDdol;

struct Store : TowerClusterWorld, ::testing::Test {
    // The world is a base class, so its scene manager is already built when this initialiser uses
    // it.
    TowerViewDdol* ddol = TowerViewDdol::FindOrCreate(scenes);
};

TEST_F(Store, OneHolderPerRunNamedTowerInstancesInThePersistentScene) {
    EXPECT_EQ(ddol->node().name(), "TowerInstances");
    EXPECT_EQ(ddol->node().scene(), &scenes.persistentScene());
    EXPECT_EQ(TowerViewDdol::FindOrCreate(scenes), ddol);
}

TEST_F(Store, AddingStyleThreeLeavesThreeEmptyEntriesBeforeIt) {
    ClusterStyleView* view = MakeStyle("Style3", {0, 0});
    // The style number is the index in the cluster's list, so adding style 3 first makes the list
    // four long, with indexes 0 to 2 empty.
    ddol->AddClusterStyleView("R1_sofa", 3, view);
    std::vector<ClusterStyleView*> all;
    ASSERT_TRUE(ddol->TryGetClusterStyleViews("R1_sofa", all));
    EXPECT_EQ(all.size(), 4u);
    for (int style = 0; style < 3; ++style) {
        // Starts as a real view, so the null check below proves that a failed lookup clears the
        // output instead of leaving it untouched.
        ClusterStyleView* found = view;
        EXPECT_FALSE(ddol->TryGetClusterStyleView("R1_sofa", style, found, false));
        EXPECT_EQ(found, nullptr);
    }
    ClusterStyleView* found = nullptr;
    EXPECT_TRUE(ddol->TryGetClusterStyleView("R1_sofa", 3, found, false));
    EXPECT_EQ(found, view);
    // 4 is one past the last index and -1 is below the first; both must fail as plain misses.
    EXPECT_FALSE(ddol->TryGetClusterStyleView("R1_sofa", 4, found, false));
    EXPECT_FALSE(ddol->TryGetClusterStyleView("R1_sofa", -1, found, false));
    EXPECT_FALSE(ddol->TryGetClusterStyleViews("R2_bed", all));
}

TEST_F(Store, InvalidParametersAreLoggedAndNothingIsStored) {
    ClusterStyleView* view = MakeStyle("Chair", {0, 0});
    struct Case {
        std::string id;
        int style;
        ClusterStyleView* view;
        std::string message;
    };
    // Each row breaks one parameter and keeps the other two valid, so each check is tested alone.
    // The message must print a missing view as null rather than read its name.
    const Case cases[] = {
        {"", 0, view, "clusterId='', style=0, styleView=Chair"},
        {"R1_chair", -1, view, "clusterId='R1_chair', style=-1, styleView=Chair"},
        {"R1_chair", 1, nullptr, "clusterId='R1_chair', style=1, styleView=null"},
    };
    for (const Case& c : cases) {
        const std::string line = "Invalid parameters for AddClusterStyleView: " + c.message;
        const int before = testsupport::LogLinesWith(line);
        ddol->AddClusterStyleView(c.id, c.style, c.view);
        EXPECT_EQ(testsupport::LogLinesWith(line), before + 1) << c.message;
    }
    std::vector<ClusterStyleView*> all;
    // Two rows used this id, so a rejected call must not even create an empty list for it.
    EXPECT_FALSE(ddol->TryGetClusterStyleViews("R1_chair", all));
    EXPECT_FALSE(ddol->TryGetClusterStyleViews("", all));
}

TEST_F(Store, ParkedViewsStayInactiveUntilAskedToActivateAndSurviveTheScene) {
    Node* cluster = scene.CreateNode("Cluster");
    // The offset separates local from world placement: the parked view is at (11, 2, 0) in the
    // world, yet must keep the local (1, 2, 0) under its new parent.
    cluster->setLocalPosition({10, 0, 0});
    ClusterStyleView* parked = MakeStyle("Parked", {0, 0}, 2, 2, cluster);
    parked->node().setLocalPosition({1, 2, 0});
    ClusterStyleView* shown = MakeStyle("Shown", {0, 0}, 2, 2, cluster);
    // Style 1 is stored before style 0, so filling a lower index later must leave the higher one
    // in place.
    ddol->AddClusterStyleView("R1_lamp", 1, parked);
    ddol->AddClusterStyleView("R1_lamp", 0, shown);
    ddol->EvacuateClusterStyleView(parked);
    EXPECT_EQ(parked->node().parent(), &ddol->node());
    EXPECT_EQ(parked->node().localPosition(), platform::Vector3(1, 2, 0)) << "local placement kept";
    EXPECT_FALSE(parked->node().activeSelf());

    ClusterStyleView* found = nullptr;
    // The last argument is false, so the lookup must find the view without waking it.
    ASSERT_TRUE(ddol->TryGetClusterStyleView("R1_lamp", 1, found, false));
    EXPECT_FALSE(found->node().activeSelf());

    // Leaving the tower: the shown style dies with the scene, the parked one is kept.
    scenes.Register("Empty", [](platform::scene::Scene&) {});
    scenes.LoadScene("Empty");
    // Gives the scene change a few frames to finish; the next line asserts that the old scene is
    // gone before any entry is read.
    Frames(3);
    ASSERT_EQ(scenes.GetSceneByName("TowerScene"), nullptr);
    EXPECT_FALSE(ddol->TryGetClusterStyleView("R1_lamp", 0, found, true)) << "destroyed entries read as empty";
    // The same lookup with true must return the very same object and activate it.
    ASSERT_TRUE(ddol->TryGetClusterStyleView("R1_lamp", 1, found, true));
    EXPECT_EQ(found, parked);
    EXPECT_TRUE(found->node().activeSelf());
}

} // namespace
} // namespace towertest
