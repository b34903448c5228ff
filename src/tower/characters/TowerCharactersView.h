#pragma once
#include "tower/characters/ITowerCharacterView.h"

#include "story/messenger/StoryMessengerScenario.h"
#include "ui/views/InnerView.h"

#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
}
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::Quests {
class IFamiliarQuestService;
}

namespace Orchardy::Scripts::Tower {

class CharacterChoreView;
class ITowerCameraController;
class ITowerService;
class TowerRoomView;

struct TowerCharactersViewData {
    std::map<std::string, TowerRoomView*> towerRoomViews;
    CharacterChoreView* characterChoreView = nullptr;
    ITowerCameraController* cameraController = nullptr;

    TowerCharactersViewData() = default;
    TowerCharactersViewData(std::map<std::string, TowerRoomView*> rooms, CharacterChoreView* choreView,
                            ITowerCameraController* camera)
        : towerRoomViews(std::move(rooms)), characterChoreView(choreView), cameraController(camera) {}
    bool operator==(const TowerCharactersViewData&) const = default;
};

// A character view made in this scene and the place whose spot holds it:
// a room, this view for a shared spot, or none while it stands nowhere.
struct CharacterInTowerRecord {
    ITowerCharacterView* character = nullptr;
    ITowerLocationView* room = nullptr;
};

// The tower's people: creates the character views on first need from the
// characters configuration, places everyone in the room its saved location
// names (or on a shared spot outside the rooms), gathers a story scene's
// participants in its room and plays their acts. The saved locations are
// the tower state's; this view only reads them and moves them through the
// tower service when a story scene changes them.
//
// Template settings: "sharedCharactersSpots" (paths of the shared spots, in order).
class TowerCharactersView : public Core::InnerView<TowerCharactersViewData>, public ITowerLocationView {
public:
    static constexpr const char* kWillowId = "Willow";
    static constexpr const char* kFamiliarId = "Familiar";
    static constexpr int kBystandersLeaveMs = 200;
    static constexpr int kParticipantsIntervalMs = 300;

    TowerCharactersView() = default;
    explicit TowerCharactersView(platform::scene::ComponentSettings& settings);

    using Core::InnerView<TowerCharactersViewData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<ITowerService> towerService, std::shared_ptr<Data::IStaticDataService> staticDataService,
                   std::shared_ptr<Quests::IFamiliarQuestService> familiarQuestService);

    void Setup(const TowerCharactersViewData& data) override;

    task::Task<void> TeleportCharactersToRoomAndAct(std::string locationId, TowerRoomView* roomView,
                                                    std::vector<Story::Messenger::StoryParticipant> participants,
                                                    task::CancellationToken token);
    task::Task<void> TeleportWillowTo(TowerRoomView* roomView, bool isInstant);
    bool TryGetWillowRoom(TowerRoomView*& roomView) const;
    CharacterSpot* FindCurrentCharacterSpot(const ITowerCharacterView& character) const override;
    void Hide() override;
    void Show() override;
    task::Task<void> PlayAllActs();

    std::vector<CharacterSpot*> _sharedCharactersSpots;
    const std::map<std::string, CharacterInTowerRecord>& charactersInTower() const { return _charactersInTower; }
    ITowerCharacterView* FindCharacter(const std::string& characterId) const;
    bool isFamiliarInited() const { return _isFamiliarInited; }

protected:
    void Awake() override;

private:
    CharacterInTowerRecord* GetOrAddCharacterRecord(const std::string& characterId);
    void CheckFamiliar(bool isTowerAnimationActive, bool isFamiliarCloakActive);
    task::Task<void> TeleportCharacterToRoom(CharacterInTowerRecord* record, TowerRoomView* roomView, bool instant);
    task::Task<void> TeleportCharacterToSharedSpot(CharacterInTowerRecord* record, bool instant);
    // False when the character already stands on `spot`.
    bool TryRemoveCharacterPrevSpotIfNotTheSame(CharacterInTowerRecord& record, CharacterSpot* spot);
    task::Task<void> MoveOnto(CharacterInTowerRecord& record, ITowerLocationView* location, CharacterSpot* spot,
                              bool instant);
    static task::Task<void> PlayScene(TowerCharactersView* self, TowerRoomView* roomView,
                                      std::vector<Story::Messenger::StoryParticipant> participants,
                                      task::CancellationToken token, task::Lifetime life);
    static task::Task<void> TeleportAndAct(TowerCharactersView* self, Story::Messenger::StoryParticipant participant,
                                           TowerRoomView* roomView, int delayMs, task::CancellationToken token,
                                           task::Lifetime life);

    std::vector<std::string> _sharedSpotPaths;
    std::shared_ptr<ITowerService> _towerService;
    std::shared_ptr<Data::IStaticDataService> _staticDataService;
    std::shared_ptr<Quests::IFamiliarQuestService> _familiarQuestService;
    std::map<std::string, CharacterInTowerRecord> _charactersInTower;
    CharacterInTowerRecord* _willowRecord = nullptr;
    CharacterInTowerRecord* _familiarRecord = nullptr;
    bool _isFamiliarInited = false;
};

} // namespace Orchardy::Scripts::Tower
