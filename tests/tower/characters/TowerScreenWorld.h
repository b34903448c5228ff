/*
 * Builds a screenshot scene with the tower's character art loaded and spawns avatars and the chore
 * bubble into it. The world's constructor loads the atlases and the rig and then registers the
 * component types, so templates are spawned only after it has run. A bubble reads from objects the
 * world owns: a progress state that tests write to directly, day tables parsed from the JSON
 * below, and a wallet on the world's broker. What the bubble shows is then seen through the
 * world's own camera.
 */
#pragma once
#include "events/ruvara/RuvaraQueenAvatarAnimator.h"
#include "support/CoinWallet.h"
#include "support/RecordingSounds.h"
#include "support/ScreenshotWorld.h"
#include "support/StaticDataStub.h"
#include "support/TableFixture.h"

#include "progress/IPlayerProgressService.h"
#include "progress/avatars/AvatarComponents.h"
#include "progress/days/IChoreRequirementData.h"
#include "progress/days/PlayerProgressStateData.h"
#include "progress/tables/PlayerProgressConfigRepository.h"
#include "progress/windows/LevelWindowComponents.h"
#include "tower/characters/CharacterChoreView.h"
#include "tower/characters/TowerCharacters.h"
#include "ui/rewards/RewardWidgetComponents.h"

#include "platform/particles/ParticleComponents.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/skeleton/SkeletonComponents.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/ui/Canvas.h"
#include "platform/view/Camera.h"

#include <memory>
#include <string>

namespace towertest {

using namespace Orchardy::Scripts;

// day_1: 1500 coins, then flask stage 3.
inline const char* kTowerDays = R"({"dayProgressJsons": [
  {"name": "day_1", "text": {"id": "day_1", "nextDayId": "day_2", "day": 1, "chores": [
    {"type": 0, "title": "Sweep", "price": 200, "rewards": []},
    {"type": 1, "title": "Brew", "price": 3, "rewards": []}]}},
  {"name": "day_2", "text": {"id": "day_2", "nextDayId": "day_2", "day": 2, "chores": [
    {"type": 0, "title": "Hearth", "price": 100, "rewards": []}]}}]})";

// Tests move the counter by writing to progress_, and whoever observes progressRx() sees that same
// property change.
class Requirement final : public Progress::IChoreRequirementData {
public:
    Requirement(int progress, int goal) : progress_(progress), goal_(goal) {}
    const rx::IReadOnlyReactiveProperty<int32_t>& progressRx() const override { return progress_; }
    int32_t goal() const override { return goal_; }
    // Passing is a plain comparison that spends nothing: with a goal of 200, 199 fails and 200
    // passes, and asking again gives the same answer until progress_ changes.
    bool tryPass() override { return progress_.Value() >= goal_; }
    rx::ReactiveProperty<int32_t> progress_;
    int32_t goal_;
};

// The day's state as the progress service keeps it: a switch makes the new
// chore's requirement first, then moves the index.
class BubbleProgress final : public Progress::IPlayerProgressService {
public:
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    const rx::IReadOnlyReactiveProperty<bool>& isChoreFulfilledRx() const override { return fulfilled; }
    const Progress::IPlayerProgressStateData& progressData() const override { return state; }
    std::shared_ptr<Progress::IChoreRequirementData> dayChoreRequirementData() const override { return requirement; }
    bool isComingSoonActive() const override { return comingSoon; }
    void ShowDayProgress() override { ++shown; }

    // Setting the index can notify subscribers during the call, and one that then asks for
    // dayChoreRequirementData() has to get the new chore's object. In the other order it would
    // pair the new index with the old requirement. The index is not checked against the day's
    // chores.
    void SwitchChore(int index, std::shared_ptr<Requirement> next) {
        requirement = std::move(next);
        state.choreIndexRx.SetValue(index);
    }

    rx::ReactiveProperty<int> level{1};
    rx::ReactiveProperty<bool> fulfilled{false};
    Progress::PlayerProgressStateData state{"day_1", 1, 0};
    // The goal of 200 equals the price of the first chore of day_1 in kTowerDays. The two numbers
    // are written separately, so change them together.
    std::shared_ptr<Requirement> requirement = std::make_shared<Requirement>(0, 200);
    bool comingSoon = false;
    int shown = 0;
};

class DaysData final : public testsupport::StaticDataStub {
public:
    DaysData() : _days(testsupport::LoadTable<Progress::PlayerProgressConfigRepository>(kTowerDays)) {}
    // The table belongs to this object, so the reference holds only as long as the DaysData does.
    const Progress::PlayerProgressConfigRepository& playerProgressConfigs() const override { return *_days; }

private:
    std::unique_ptr<Progress::PlayerProgressConfigRepository> _days;
};

// The phone screen with the tower's art: the characters' rig and sheet, the
// chore icons for the bubble, every component the avatar and bubble
// templates name, and a world camera over the tower (10 units high).
struct TowerScreenWorld : testsupport::ScreenshotWorld {
    // Members are destroyed in reverse order, so the skeleton library goes before this sheet,
    // whose address it is given when the rig is loaded.
    platform::render::SpriteAtlas characterSheet;
    platform::skeleton::SkeletonLibrary skeletons;
    struct UiArt final : platform::render::ISpriteSource {
        platform::render::SpriteAtlas chores;
        const platform::render::ISpriteSource* kit = nullptr;
        const platform::render::Sprite* FindSprite(std::string_view name) const override {
            // Chore icons win when both sources know a name. A miss goes straight to kit, so kit
            // has to be set before the first lookup.
            if (const auto* sprite = chores.FindSprite(name)) return sprite;
            return kit->FindSprite(name);
        }
    } uiArt;
    platform::view::Camera* camera = nullptr;
    rx::MessageBroker broker;
    std::shared_ptr<BubbleProgress> progress = std::make_shared<BubbleProgress>();
    std::shared_ptr<DaysData> days = std::make_shared<DaysData>();
    // The broker is declared above, so it is already constructed when this initializer passes it
    // on.
    std::shared_ptr<testsupport::CoinWallet> wallet = std::make_shared<testsupport::CoinWallet>(broker);
    std::shared_ptr<testsupport::RecordingSounds> sounds = std::make_shared<testsupport::RecordingSounds>();
    const std::filesystem::path root = testsupport::SourceDir() / "assets";

    TowerScreenWorld(int w = 1080, int h = 1920) : ScreenshotWorld(w, h) {
        // The loop stays current until the destructor clears it. Clearing sets null and does not
        // restore an earlier loop, so keep one world alive at a time.
        platform::FrameLoop::SetCurrent(&loop);
        EXPECT_TRUE(characterSheet.Load(root / "skeletons" / "characters.atlas.json", textures));
        // The rig is resolved against the character sheet, which is why the sheet is loaded first.
        const auto rig = skeletons.LoadFile("skeletons/characters", root / "skeletons" / "characters.json", &characterSheet);
        // EXPECT is used because ASSERT returns from the function, which a constructor does not
        // allow. Setup therefore goes on after a failed load.
        EXPECT_TRUE(rig.data) << (rig.problems.empty() ? std::string() : rig.problems.front());
        EXPECT_TRUE(uiArt.chores.Load(assets / "icons" / "ChoreSpriteAtlas.json", textures, scale()));
        uiArt.kit = &sprites;
        ui.SetSprites(&uiArt);
        platform::skeleton::RegisterSkeletonComponents(*components, skeletons);
        platform::particles::RegisterParticleComponents(*components, &characterSheet);
        UI::RegisterRewardWidgetComponents(*components);
        Progress::RegisterLevelWindowComponents(*components);
        Progress::RegisterAvatarComponents(*components);
        Events::Ruvara::RegisterRuvaraComponents(*components);
        Tower::RegisterTowerCharacterComponents(*components);
        sceneRenderer.background = platform::Color::FromRgba8(0x9C, 0xC3, 0xD5);
        platform::scene::Node* eye = scene.CreateNode("TowerCamera");
        // An orthographic size of 5 is half the height, so at y = 3 the camera sees y from -2 to
        // 8. At 1080 by 1920 the width is 10 * 1080 / 1920 = 5.625 units.
        eye->setPosition({0, 3, 0});
        camera = eye->AddComponent<platform::view::Camera>();
        camera->camera().orthographicSize = 5;
    }
    ~TowerScreenWorld() { platform::FrameLoop::SetCurrent(nullptr); }

    platform::scene::Node* Avatar(const std::string& address) {
        return SpawnFile(root / "Avatars" / (address + ".json"));
    }

    // The bubble on its world canvas, seen through the tower camera.
    Tower::CharacterChoreView* Bubble() {
        // A failed spawn gives null to the caller, so tests check the result before using it.
        platform::scene::Node* node = SpawnFile(root / "tower" / "CharacterChoreView.json");
        if (!node) return nullptr;
        node->GetComponent<platform::ui::Canvas>()->setWorldCamera(&camera->camera());
        auto* bubble = node->GetComponent<Tower::CharacterChoreView>();
        // Each bubble made here shares the world's progress, days and wallet, so a later write to
        // progress reaches them all.
        bubble->Construct(progress, days, wallet);
        bubble->SetServices(nullptr, sounds, nullptr);
        return bubble;
    }
};

} // namespace towertest
