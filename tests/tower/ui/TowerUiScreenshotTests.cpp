/*
 * Brings the tower's interface into three chosen states and takes a picture of each at two phone
 * sizes. Each test builds a world of the parameter's size, spawns the templates it needs, lets
 * time and layout settle and ends in Shot(). The checks before the shot confirm that the state to
 * be pictured was really reached.
 */
#include "tower/characters/TowerCharactersView.h"
#include "tower/model/TowerService.h"
#include "tower/ui/ChooseTowerStyleView.h"
#include "tower/ui/DayProgressButton.h"
#include "tower/ui/MergeScreenButton.h"
#include "tower/ui/NavigateBackMarker.h"

#include "tower/ui/TowerUiWorld.h"

#include "progress/collections/ProgressCollectionsComponents.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

namespace {

using namespace toweruitest;

class TowerUiScreens : public ::testing::TestWithParam<Size> {};

TEST_P(TowerUiScreens, TheStyleChoiceOverARoomWithTheMarkerPointingBack) {
    TowerUiWorld world(GetParam().width, GetParam().height);
    world.Frame("Room_1", 7.5f);
    auto* marker = world.SpawnUi("NavigateBackMarker")->GetComponent<NavigateBackMarker>();
    auto* panel = world.SpawnUi("ChooseTowerStyleView")->GetComponent<ChooseTowerStyleView>();
    marker->Setup(world.cameraController);
    RoomClusterView* window = world.Cluster("Room_1", "R1_window");
    panel->ShowBase();
    panel->Setup(window);
    world.Seconds(0.5);
    world.Layout();
    // Toggles are counted from zero and styles from one: tapping toggle 1 is what makes
    // currentStyle() return 2 below.
    world.Tap(panel->styleToggle(1)->node());
    world.Seconds(1.2);
    // The player has panned right, away from the window.
    platform::Bounds bounds;
    ASSERT_TRUE(window->TryGetCurrentStyleBounds(bounds));
    const platform::Vector3 at = world.camera->node().localPosition();
    // Moves the camera node directly and not through Fit(), so the jump is immediate: 4.8 units to
    // the right and 1 up from the framed position.
    world.camera->node().setLocalPosition({at.x + 4.8f, at.y + 1, at.z});
    marker->Activate({bounds.min().x, bounds.min().y, bounds.size().x, bounds.size().y});
    world.Layout();
    // The canvas catches up with the camera a frame after the move and the marker reads it a frame
    // later, so one layout step alone would be too early for the alpha check.
    world.screen.loop.Step(2);
    EXPECT_EQ(marker->canvasGroup()->alpha, 1);
    EXPECT_EQ(panel->currentStyle(), 2);
    world.Shot("tower_style_choice_marker", GetParam());
}

TEST_P(TowerUiScreens, TheCharactersInTheirRoomsWithTheFamiliar) {
    TowerUiWorld world(GetParam().width, GetParam().height);
    auto service = std::make_shared<TowerService>(world.staticData);
    TowerStateData saved = world.state;
    // `saved` is a copy, so the world's own state is untouched. Two characters stand in Room_1,
    // while the third has neither a room nor a location.
    saved.charactersInTower = {{"Willow", {"Willow", "Room_1", LocationType::Room}},
                               {"bramble", {"bramble", "Room_1", LocationType::Room}},
                               {"wren", {"wren", std::nullopt, LocationType::None}}};
    service->LoadSave(saved, 1);
    auto* view = world.screen.SpawnFile(kAssets / "tower" / "TowerCharactersView.json")->GetComponent<TowerCharactersView>();
    auto familiar = std::make_shared<FamiliarQuest>();
    familiar->state.SetValue({true, false});
    world.Frame("Room_1", 10);
    // Comes after Frame(), which would otherwise overwrite this position.
    world.camera->node().setLocalPosition({-0.5f, 1, 0});
    view->Construct(service, world.staticData, familiar);
    view->Setup({world.rooms, nullptr, &world.cameraController});
    world.Seconds(3);
    TowerRoomView* room = nullptr;
    EXPECT_TRUE(view->TryGetWillowRoom(room));
    world.Shot("tower_characters_in_rooms", GetParam());
}

TEST_P(TowerUiScreens, TheDisplaysButtons) {
    TowerUiWorld world(GetParam().width, GetParam().height);
    // The collections button uses components that the world does not register itself, so they must
    // be known before its template is instantiated.
    Orchardy::Scripts::Progress::RegisterProgressCollectionsComponents(*world.screen.components);
    world.Frame("Room_1", 10);
    auto* day = world.SpawnUi("DayProgressButton")->GetComponent<DayProgressButton>();
    ASSERT_NE(day, nullptr);
    day->redDot()->SetActive(true);
    ASSERT_NE(world.SpawnUi("MergeScreenButton")->GetComponent<MergeScreenButton>(), nullptr);
    Node* book = world.SpawnUnderCanvas(kAssets / "progress" / "collections" / "ProgressCollectionsButton.json");
    ASSERT_NE(book, nullptr);
    auto* rect = book->GetComponent<platform::ui::RectTransform>();
    // With both anchors in the lower left corner, the anchored position is an offset from that
    // corner: 150 canvas units right and 360 up, whatever the phone size.
    rect->setAnchorMin({0, 0});
    rect->setAnchorMax({0, 0});
    rect->setAnchoredPosition({150, 360});
    // No collections service stands behind this button here, so its dot is set by hand, as the day
    // button's is.
    book->Find("RedDot")->SetActive(false);
    world.Layout();
    world.Shot("tower_buttons", GetParam());
}

INSTANTIATE_TEST_SUITE_P(Phones, TowerUiScreens, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, hence the plain "x", as in 1080x1920.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
