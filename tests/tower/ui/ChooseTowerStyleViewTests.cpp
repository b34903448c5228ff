/*
 * Plays the style panel the way a player would: open it on a cluster, tap toggles, submit, and
 * watch what the panel shows, what the cluster previews and what the record keeps. PanelWorld puts
 * the panel into a small tower world and keeps it inactive until Open shows it. A pick changes
 * only the cluster's temporary style; the record follows after a submit, once the effect has
 * played. Taps need an up-to-date layout and animations need time, so the helpers run both.
 */
#include "tower/ui/ChooseTowerStyleView.h"

#include "tower/ui/TowerUiWorld.h"

#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

namespace {

using namespace toweruitest;

struct PanelWorld : TowerUiWorld {
    ChooseTowerStyleView* panel = nullptr;
    int completed = 0;

    // Small, so the frames draw quickly; the layout scales with the screen.
    PanelWorld() : TowerUiWorld(360, 640) {
        Frame("Room_1", 7.5f);
        Node* node = SpawnUi("ChooseTowerStyleView");
        panel = node ? node->GetComponent<ChooseTowerStyleView>() : nullptr;
        EXPECT_TRUE(panel);
        panel->SetServices(nullptr, sounds, nullptr);
        node->SetActive(false);
    }
    // Shows the panel, gives it the cluster and sets the callback, then waits out the scale-in.
    // The layout comes last, so taps are aimed at the panel's final size. Calling it again
    // switches an open panel to another cluster.
    void Open(const std::string& clusterId) {
        panel->ShowBase();
        panel->Setup(Cluster("Room_1", clusterId));
        panel->onComplete = [this] { ++completed; };
        Seconds(0.4);
        Layout();
    }
    // Returns a reference into the live state, so a test can both read the record and change it.
    TowerClusterStateData& Record(const std::string& clusterId) {
        return (*(*state.towerRooms)["Room_1"].roomClusters)[clusterId];
    }
    // Which toggle images show "on", as 1-based styles.
    std::vector<int> ShownOn() const {
        std::vector<int> on;
        // Toggle k stands for style k + 1, because style 0 is the initial look and has no toggle.
        // A toggle without an image or sprite counts as not on.
        for (size_t k = 0; k < panel->togglesData().size(); ++k) {
            const platform::ui::Image* image = panel->togglesData()[k].target.get();
            if (image && image->sprite() && image->sprite()->name == "style_toggle_on")
                on.push_back(static_cast<int>(k) + 1);
        }
        return on;
    }
    // Takes the 1-based style, so 2 taps the toggle at index 1. The layout is refreshed since the
    // first pick brings up the submit button, which a later tap may aim at.
    void TapStyle(int style) {
        Tap(panel->styleToggle(style - 1)->node());
        Layout();
    }
};

TEST(ChooseTowerStyleViewTest, AClusterAtStyleZeroShowsNoPickAndNoSubmitUntilOneIsPicked) {
    PanelWorld world;
    world.Open("R1_floor");
    EXPECT_TRUE(world.panel->node().activeSelf());
    EXPECT_FLOAT_EQ(world.panel->node().localScale().x, 1) << "scaled in to the authored size";
    EXPECT_TRUE(world.ShownOn().empty());
    EXPECT_FALSE(world.panel->submitButton()->node().activeSelf());

    world.TapStyle(2);
    EXPECT_EQ(world.panel->currentStyle(), 2);
    EXPECT_EQ(world.ShownOn(), std::vector<int>{2});
    EXPECT_TRUE(world.panel->submitButton()->node().activeSelf());
    EXPECT_EQ(world.Cluster("Room_1", "R1_floor")->tempStyle(), 2) << "previewed at once";
    EXPECT_EQ(world.Record("R1_floor").currentStyle, 0) << "the record waits for the submit";
    EXPECT_EQ(world.sounds->played, std::vector<std::string>{"ClickClip"});

    world.TapStyle(3);
    EXPECT_EQ(world.ShownOn(), std::vector<int>{3});
    EXPECT_FALSE(world.panel->styleToggle(1)->isOn()) << "the toggles act as one group";
    EXPECT_EQ(world.Cluster("Room_1", "R1_floor")->tempStyle(), 3);
}

TEST(ChooseTowerStyleViewTest, TurningAToggleOffOrPickingThePickedStyleDoesNotPreviewAgain) {
    PanelWorld world;
    world.Open("R1_floor");
    world.TapStyle(1);
    // The first preview's effect has to run out here, or the check at the end could not tell it
    // from a new one.
    world.Seconds(1.5);
    TowerClusterFxAnimator* fx = world.towerView->towerClusterFxAnimator;
    ASSERT_FALSE(fx->isSwitchRunning());
    world.sounds->played.clear();

    // Tapping the toggle that is on turns it off, but the pick remains. The images follow the
    // panel's current style and not the toggle's own state, so style 1 still shows as on.
    world.TapStyle(1);
    EXPECT_FALSE(world.panel->styleToggle(0)->isOn());
    EXPECT_EQ(world.panel->currentStyle(), 1) << "turning a toggle off does nothing";
    EXPECT_TRUE(world.sounds->played.empty());
    EXPECT_EQ(world.ShownOn(), std::vector<int>{1});

    // The toggle comes on again and clicks, but its style equals the current one, so no new switch
    // starts.
    world.TapStyle(1);
    EXPECT_EQ(world.sounds->played, std::vector<std::string>{"ClickClip"});
    EXPECT_FALSE(fx->isSwitchRunning()) << "the style already picked is not previewed again";
}

TEST(ChooseTowerStyleViewTest, SubmitHidesThePanelCommitsThePickAndCompletesOnce) {
    PanelWorld world;
    world.Open("R1_floor");
    world.TapStyle(2);
    world.Seconds(1.2);
    world.sounds->played.clear();
    world.Tap(world.panel->submitButton()->node());
    EXPECT_EQ(world.sounds->played, std::vector<std::string>{"ClickClip"});
    // Locked at once, while the panel is still scaling out, so a second tap cannot submit twice.
    EXPECT_FALSE(world.panel->submitButton()->interactable());
    world.Seconds(0.35);
    EXPECT_FALSE(world.panel->node().activeSelf()) << "scaled out and put away";
    EXPECT_EQ(world.completed, 0) << "the renovation effect plays first";
    world.Seconds(4);
    EXPECT_EQ(world.Record("R1_floor").currentStyle, 2);
    EXPECT_EQ(world.completed, 1);
    EXPECT_FALSE(world.panel->onComplete) << "cleared after it ran";
}

TEST(ChooseTowerStyleViewTest, ANewClusterRevertsThePreviousPreviewAndShowsItsCommittedStyle) {
    PanelWorld world;
    // The record is changed directly, and the cluster is then told to take its look from it, so
    // both agree on style 1 before the panel opens.
    world.Record("R1_window").currentStyle = 1;
    world.Cluster("Room_1", "R1_window")->SetStyleFromData();
    world.Open("R1_floor");
    world.TapStyle(3);
    world.Seconds(1.2);
    // Opened without submitting the floor's pick, so the preview of style 3 has to be dropped for
    // the recorded 0.
    world.Open("R1_window");
    EXPECT_EQ(world.Cluster("Room_1", "R1_floor")->tempStyle(), 0) << "back to what its record commits";
    EXPECT_EQ(world.panel->currentStyle(), 1);
    EXPECT_EQ(world.ShownOn(), std::vector<int>{1});
    EXPECT_TRUE(world.panel->styleToggle(0)->isOn()) << "the toggles mirror the new cluster's style";
    EXPECT_FALSE(world.panel->styleToggle(2)->isOn());
    // Unlike a cluster at style 0, one that already has a style offers the submit button straight
    // away.
    EXPECT_TRUE(world.panel->submitButton()->node().activeSelf());
    EXPECT_TRUE(world.panel->submitButton()->interactable());
}

} // namespace
