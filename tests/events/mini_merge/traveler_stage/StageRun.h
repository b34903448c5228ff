#pragma once
// A real traveler run of the voyage beside the board's test scene, with the
// traveler's stage props loaded from the shipped assets and the run's stage
// door standing where the stages tab puts it.
#include "../traveler/TravelerWorld.h"
#include "mini_merge_board/BoardScene.h"

#include "events/mini_merge/traveler/items_bar/MiniMergeTravelerItemsBar.h"
#include "events/mini_merge/traveler/items_bar/MiniMergeTravelerItemsBarSlotView.h"
#include "events/mini_merge/traveler/stage/MiniMergeKeyUnlockOverlay.h"
#include "events/mini_merge/views/MiniMergeBoardArt.h"
#include "events/mini_merge/traveler/stage/MiniMergeStageDoorWorldView.h"
#include "events/mini_merge/traveler/stage/MiniMergeTravelOverlay.h"
#include "events/mini_merge/traveler/stage/MiniMergeTravelerStageContent.h"
#include "events/mini_merge/traveler/stage/OpenGateVfx.h"

#include "merge_field/model/HexCoordinates.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

#include <memory>

namespace stagetest {

namespace MM = Orchardy::Scripts::SpecialEvents::MiniMerge;
using MM::MiniMergeStageDoorWorldView;
using platform::Vector2;
using platform::Vector3;

struct StageRun {
    // `voyageBoard`: the board plays the run's own stage layout and items,
    // as the overlay's installer sets it up, and the door is left for its
    // presenter to place. `draw` false: no pictures, for tests that play
    // many seconds.
    explicit StageRun(int width = 1080, int height = 1920, bool voyageBoard = false, bool draw = true) {
        event = world.Make();
        world.Activate(*event, world.Run(-1, 48));
        Orchardy::Scripts::MiniMerge::MiniMergeTestScene::HostHook host;
        if (voyageBoard)
            host = [this](di::Container&, Orchardy::Scripts::MiniMerge::MiniMergeInstaller& installer) {
                const auto* layout = event->fieldData();
                installer.SetRuntimeConfig(event->skinConfig(), layout ? std::optional(*layout) : std::nullopt, event->eventId());
                installer.SetAuxItemConfigSource(event->sharedSkinConfig());
            };
        board = std::make_unique<boardscene::BoardScene>(width, height, host, true, draw);
        stage = MM::MiniMergeTravelerStageContent::Load(testsupport::SourceDir() / "assets", textures);
        EXPECT_NE(stage, nullptr);
        if (!stage) return;
        MiniMergeStageDoorWorldView* created = stage->CreateStageDoor(board->scene);
        if (voyageBoard) {
            created->node().SetActive(false);
            door = created;
        } else {
            door = PlaceDoor(*created);
        }
    }

    // Where the presenter puts it: the stage's door cell, half a unit in front of the grid.
    MiniMergeStageDoorWorldView* PlaceDoor(MiniMergeStageDoorWorldView& view) {
        const auto offset = event->currentStageDoorPosition();
        EXPECT_TRUE(offset.has_value());
        const Vector3 at = Orchardy::Scripts::MergeField::HexCoordinates::ToPosition(
            Orchardy::Scripts::MergeField::HexCoordinates::FromOffsetCoordinates(offset->first, offset->second));
        view.node().setPosition({at.x, at.y, board->built.grid->node().position().z - 0.5f});
        view.node().SetActive(true);
        view.SetLocked(!event->hasKeyRx().Value());
        board->Step(1);
        return &view;
    }

    // The traveler HUD's overlays on a canvas in front of the board camera,
    // above the board's own interface.
    void BuildHud() {
        // The HUD's images draw from the traveler's own pictures.
        board->ui.SetSprites(&stage->sprites);
        platform::scene::Node* hud = board->scene.CreateNode("TravelerHud");
        hud->AddComponent<platform::ui::RectTransform>();
        auto* canvas = hud->AddComponent<platform::ui::Canvas>();
        canvas->setRenderMode(platform::ui::RenderMode::ScreenSpaceCamera);
        canvas->setWorldCamera(&board->camera().camera());
        canvas->setSortingLayer(5);
        canvas->setSortingOrder(50);
        auto* scaler = hud->AddComponent<platform::ui::CanvasScaler>();
        scaler->uiScaleMode = platform::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1080, 1920};
        keyOverlay = stage->templates.Instantiate(MM::MiniMergeTravelerStageContent::kKeyUnlockOverlay, *hud)
                         ->GetComponent<MM::MiniMergeKeyUnlockOverlay>();
        travelOverlay = stage->templates.Instantiate(MM::MiniMergeTravelerStageContent::kTravelOverlay, *hud)
                            ->GetComponent<MM::MiniMergeTravelOverlay>();
        hudRoot = hud;
        board->Step(1);
    }

    // The HUD's items bar over the run, drawing the voyage's item pictures.
    MM::MiniMergeTravelerItemsBar& BuildBar(const std::string& key = MM::MiniMergeTravelerStageContent::kItemsBar) {
        if (!hudRoot) BuildHud();
        art = std::make_unique<MM::MiniMergeBoardArt>(&board->content->sprites, testsupport::SourceDir() / "assets/events/mini_merge/art",
                                                      std::shared_ptr<platform::render::TextureCache>(&textures, [](auto*) {}));
        platform::scene::Node* node = stage->templates.Instantiate(key, *hudRoot);
        bar = node->GetComponent<MM::MiniMergeTravelerItemsBar>();
        bar->Construct(&stage->templates, art.get());
        bar->Setup(event);
        board->Step(2);
        return *bar;
    }

    std::pair<int, int> doorCell() const { return *event->currentStageDoorPosition(); }
    Vector2 doorScreen() {
        const Vector3 p = door->node().position();
        return board->camera().camera().WorldToScreenPoint(Vector2{p.x, p.y});
    }

    travelertest::TravelerWorld world;
    std::shared_ptr<travelertest::MiniMergeTravelerEvent> event;
    platform::render::TextureCache textures;
    std::unique_ptr<MM::MiniMergeTravelerStageContent> stage;
    std::unique_ptr<boardscene::BoardScene> board;
    MiniMergeStageDoorWorldView* door = nullptr;
    MM::MiniMergeKeyUnlockOverlay* keyOverlay = nullptr;
    MM::MiniMergeTravelOverlay* travelOverlay = nullptr;
    platform::scene::Node* hudRoot = nullptr;
    std::unique_ptr<MM::MiniMergeBoardArt> art;
    MM::MiniMergeTravelerItemsBar* bar = nullptr;
};

} // namespace stagetest
