/*
 * Keeps one record per character id, made on demand by loading the avatar, and moves the
 * characters between room spots and shared spots. Setup creates Willow, subscribes to the
 * familiar's state and puts saved characters back at once. The two TeleportCharacterTo functions
 * pick a spot, then MoveOnto frees the old one and updates record.room.
 * TeleportCharactersToRoomAndAct hands new locations to the tower service and makes the records,
 * then PlayScene sends bystanders away and runs one TeleportAndAct per participant. Awake and
 * Construct must have run before Setup, which uses the spots and services they fill in.
 */
#include "tower/characters/TowerCharactersView.h"

#include "tower/characters/CharacterSpot.h"
#include "tower/characters/FamiliarTowerCharacter.h"
#include "tower/characters/TowerCharacters.h"
#include "tower/model/ITowerService.h"
#include "tower/model/TowerStateData.h"
#include "tower/rooms/TowerRoomView.h"

#include "data/content/ContentReference.h"
#include "data/content/ContentUtils.h"
#include "data/static_data/IStaticDataService.h"
#include "progress/tables/CharactersConfigRepository.h"
#include "quests/familiar/IFamiliarQuestService.h"
#include "core/reporting/DebugExtension.h"

#include "platform/content/IContentSystem.h"
#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/task/WhenAll.h"

#include <nlohmann/json.hpp>

#include <set>

namespace Orchardy::Scripts::Tower {

namespace {

bool IsWillow(const ITowerCharacterView& character) { return dynamic_cast<const WillowCharacter*>(&character); }

// The first spot free for the character: Willow stands only on Willow's spots, nobody else does.
CharacterSpot* FindSpot(const std::vector<CharacterSpot*>& spots, const ITowerCharacterView* filterFor) {
    for (CharacterSpot* spot : spots) {
        if (!spot || !spot->isAvailable()) continue;
        // Without a filter the Willow flag is ignored. With one, both sides must agree: for anyone
        // but Willow a Willow spot gives true != false and is passed over.
        if (filterFor && spot->isWillowSpot != IsWillow(*filterFor)) continue;
        return spot;
    }
    return nullptr;
}

// Called around waits, so that a cancelled scene stops by exception before it starts further
// moves.
void ThrowIfCancelled(const task::CancellationToken& token) {
    if (token.IsCancellationRequested()) throw task::OperationCanceledException(token);
}

} // namespace

TowerCharactersView::TowerCharactersView(platform::scene::ComponentSettings& settings) {
    // A missing or non-array setting leaves the list empty, and entries that are not strings are
    // skipped.
    if (const nlohmann::json* spots = settings.GetRaw("sharedCharactersSpots"); spots && spots->is_array())
        for (const auto& path : *spots)
            if (path.is_string()) _sharedSpotPaths.push_back(path.get<std::string>());
}

void TowerCharactersView::Awake() {
    InnerView::Awake();
    for (const std::string& path : _sharedSpotPaths) {
        platform::scene::Node* at = node().Find(path);
        CharacterSpot* spot = at ? at->GetComponent<CharacterSpot>() : nullptr;
        // A bad path costs only its own spot; the others still load, and no null enters the list.
        if (!spot) platform::Log::Error("[Tower] shared character spot not found: {}", path);
        else _sharedCharactersSpots.push_back(spot);
    }
}

void TowerCharactersView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the tower (no resources folder); the tables (no resources folder).
    Construct(resolver.TryResolve<ITowerService>(), resolver.TryResolve<Data::IStaticDataService>(),
              resolver.Resolve<Quests::IFamiliarQuestService>());
}

void TowerCharactersView::Construct(std::shared_ptr<ITowerService> towerService,
                                    std::shared_ptr<Data::IStaticDataService> staticDataService,
                                    std::shared_ptr<Quests::IFamiliarQuestService> familiarQuestService) {
    // The tower service and the static data may be null here, so their later uses check first.
    _towerService = std::move(towerService);
    _staticDataService = std::move(staticDataService);
    _familiarQuestService = std::move(familiarQuestService);
}

ITowerCharacterView* TowerCharactersView::FindCharacter(const std::string& characterId) const {
    auto it = _charactersInTower.find(characterId);
    return it == _charactersInTower.end() ? nullptr : it->second.character;
}

// Returns the existing record or loads the avatar and adds one. Null means the character can't be
// shown; as nothing is stored on failure, a later call tries again. Callers keep the pointer while
// other records are added, so the map must keep its elements at stable addresses.
CharacterInTowerRecord* TowerCharactersView::GetOrAddCharacterRecord(const std::string& characterId) {
    if (auto it = _charactersInTower.find(characterId); it != _charactersInTower.end()) return &it->second;
    if (!_staticDataService) {
        platform::Log::Error("[Tower] no static data; character not created: {}", characterId);
        return nullptr;
    }
    const auto& configs = _staticDataService->charactersConfig().charactersConfig();
    const auto config = configs.find(characterId);
    if (config == configs.end()) {
        platform::Log::Error("[Tower] character not in the characters configuration: {}", characterId);
        return nullptr;
    }
    const std::string& address = config->second.towerAvatarAnimatorReference;
    const auto& content = Core::ContentReference::platform().content;
    std::string reason = "content is off";
    // Checked before loading, so content that isn't on the device ends here with a logged reason.
    if (!content || !Core::ContentUtils::IsOnDevice(*content, address, &reason)) {
        platform::Log::Error("[Tower] character avatar not on device: {} ({})", characterId, reason);
        return nullptr;
    }
    Core::ContentReference reference(address);
    Core::ContentReference::NodeHandle handle;
    try {
        handle = reference.InstantiateNodeAsync(&node(), false);
        // Waits for the load inside this call, so callers get a finished record without awaiting.
        handle.WaitForCompletion();
    } catch (const std::exception& e) {
        platform::Log::Error("[Tower] character avatar failed to load: {} ({})", characterId, e.what());
        return nullptr;
    }
    platform::scene::Node* const* result = handle.Succeeded() ? handle.Result() : nullptr;
    // This view may have been destroyed during the wait. The new avatar is then given back and no
    // record is made.
    if (destroyed() || destroyPending()) {
        platform::Log::Error("Failed to create character record for characterId: {}", characterId);
        if (result && *result) Core::ContentReference::ReleaseInstance(*result);
        handle.Release();
        return nullptr;
    }
    ITowerCharacterView* view = result && *result ? (*result)->GetComponent<ITowerCharacterView>() : nullptr;
    // The load may have failed, or the node may lack a character view. The instance, if there is
    // one, is released along with the handle.
    if (!view) {
        platform::Log::Error("[Tower] character avatar failed to load: {} ({})", characterId, handle.Error());
        if (result && *result) Core::ContentReference::ReleaseInstance(*result);
        handle.Release();
        return nullptr;
    }
    handle.Release();
    // Added only once the view is known to exist, so code walking the map can use record.character
    // without a null check.
    CharacterInTowerRecord& record = _charactersInTower[characterId];
    record.character = view;
    view->Setup({characterId});
    // Parked far below the tower until a caller places it on a spot; a character for whom no spot
    // is found stays there.
    view->MoveAwayInstantly();
    return &record;
}

void TowerCharactersView::Setup(const TowerCharactersViewData& data) {
    InnerView::Setup(data);
    // Willow's record comes before the subscription, because CheckFamiliar reads _willowRecord to
    // give the familiar someone to follow.
    _willowRecord = GetOrAddCharacterRecord(kWillowId);
    if (_willowRecord && data.characterChoreView) _willowRecord->character->AssignTaskView(*data.characterChoreView);
    if (_familiarQuestService)
        _familiarQuestService->familiarStateData()
            .Subscribe([this](const Quests::FamiliarStateData& state) {
                CheckFamiliar(state.isTowerAnimationActive, state.isFamiliarCloakActive);
            })
            .AddTo(collector());
    // Without a tower service or saved state nobody is placed, but Willow and the familiar's
    // subscription are already set up.
    if (!_towerService || !_towerService->towerStateData().Value()) return;
    // A copy: placing reads the record only, and a scene must never see a half-changed map.
    const auto saved = _towerService->towerStateData().Value()->charactersInTower;
    for (const auto& [characterId, entry] : saved) {
        CharacterInTowerRecord* record = GetOrAddCharacterRecord(characterId);
        if (!record) continue;
        // Anything not saved in a room goes to a shared spot. Instant placement is used
        // throughout, so restoring plays no teleport effects.
        if (entry.locationType != LocationType::Room) {
            Core::DebugExtension::ForgetWithReport(TeleportCharacterToSharedSpot(record, true));
            continue;
        }
        const auto room = data.towerRoomViews.find(entry.locationId.value_or(""));
        if (room == data.towerRoomViews.end() || !room->second) {
            // The saved entry stays as it is; the character waits outside the rooms.
            platform::Log::Error("[Tower] character {} saved in a room without a view: {}", characterId,
                                 entry.locationId.value_or(""));
            Core::DebugExtension::ForgetWithReport(TeleportCharacterToSharedSpot(record, true));
            continue;
        }
        Core::DebugExtension::ForgetWithReport(TeleportCharacterToRoom(record, room->second, true));
    }
}

// Creates the familiar the first time the tower animation is active, then passes on the cloak
// state at each call. Until then cloak changes are dropped, and a failed load leaves the flag
// unset so that the next active state tries again.
void TowerCharactersView::CheckFamiliar(bool isTowerAnimationActive, bool isFamiliarCloakActive) {
    if (isTowerAnimationActive && !_isFamiliarInited) {
        _familiarRecord = GetOrAddCharacterRecord(kFamiliarId);
        if (_familiarRecord) {
            _isFamiliarInited = true;
            auto* familiar = dynamic_cast<FamiliarTowerCharacter*>(_familiarRecord->character);
            auto* willow = _willowRecord ? dynamic_cast<WillowCharacter*>(_willowRecord->character) : nullptr;
            if (familiar) familiar->FollowCameraAndWillow(_data ? _data->cameraController : nullptr, willow);
            else platform::Log::Error("[Tower] the familiar's avatar carries no familiar view");
        }
    }
    if (!_isFamiliarInited) return;
    // The flag is set only with a non-null _familiarRecord, so the pointer needs no check here.
    if (auto* familiar = dynamic_cast<FamiliarTowerCharacter*>(_familiarRecord->character))
        familiar->ShowCloak(isFamiliarCloakActive);
}

// Returns false only when the character already stands on the target spot, meaning there is
// nothing to move. Otherwise it frees the old spot, clears the room and returns true. For example,
// going from spot A to spot B removes the character from A; a record with no room yet returns true
// straight away.
bool TowerCharactersView::TryRemoveCharacterPrevSpotIfNotTheSame(CharacterInTowerRecord& record, CharacterSpot* spot) {
    if (!record.room) return true;
    CharacterSpot* current = record.room->FindCurrentCharacterSpot(*record.character);
    if (current == spot) return false;
    if (current) current->RemoveCharacter(*record.character);
    record.room = nullptr;
    return true;
}

task::Task<void> TowerCharactersView::MoveOnto(CharacterInTowerRecord& record, ITowerLocationView* location,
                                               CharacterSpot* spot, bool instant) {
    if (!TryRemoveCharacterPrevSpotIfNotTheSame(record, spot)) return task::CompletedTask();
    // Set before the teleport has finished, so record.room names the destination while the effects
    // still play. A second request for the same room then returns at once.
    record.room = location;
    if (instant) {
        record.character->InstantTeleportTo(spot);
        return task::CompletedTask();
    }
    return record.character->TeleportTo(spot);
}

task::Task<void> TowerCharactersView::TeleportCharacterToRoom(CharacterInTowerRecord* record, TowerRoomView* roomView,
                                                              bool instant) {
    // A character already belonging to this room keeps its spot, and the caller's await ends
    // immediately.
    if (!record || !roomView || record->room == roomView) return task::CompletedTask();
    CharacterSpot* spot = FindSpot(roomView->charactersSpots, record->character);
    if (!spot) {
        platform::Log::Error("No available spot for character in room: {}", roomView->towerRoomId);
        return task::CompletedTask();
    }
    return MoveOnto(*record, roomView, spot, instant);
}

task::Task<void> TowerCharactersView::TeleportCharacterToSharedSpot(CharacterInTowerRecord* record, bool instant) {
    if (!record) return task::CompletedTask();
    // No filter: Willow and everyone else share these spots.
    CharacterSpot* spot = FindSpot(_sharedCharactersSpots, nullptr);
    if (!spot) {
        platform::Log::Error("No available shared spot for character");
        return task::CompletedTask();
    }
    // This view is itself the location for shared spots, so a later move finds the spot to free
    // through its FindCurrentCharacterSpot.
    return MoveOnto(*record, this, spot, instant);
}

task::Task<void> TowerCharactersView::TeleportCharactersToRoomAndAct(
    std::string locationId, TowerRoomView* roomView, std::vector<Story::Messenger::StoryParticipant> participants,
    task::CancellationToken token) {
    // A set, so a participant listed twice is reported to the service once.
    std::set<std::string> ids;
    for (const auto& participant : participants) ids.insert(participant.id);
    // Reported before anything moves, so the service is told the destination even if the scene is
    // cancelled midway.
    if (_towerService) _towerService->ChangeCharactersLocations(locationId, LocationType::Room, ids);
    // Loaded up front so that avatar loading doesn't fall between the staggered arrivals. Failures
    // are not fatal: TeleportAndAct skips a participant without a record.
    for (const auto& participant : participants) GetOrAddCharacterRecord(participant.id);
    return PlayScene(this, roomView, std::move(participants), std::move(token), lifetimeToken());
}

task::Task<void> TowerCharactersView::PlayScene(TowerCharactersView* self, TowerRoomView* roomView,
                                                std::vector<Story::Messenger::StoryParticipant> participants,
                                                task::CancellationToken token, task::Lifetime life) {
    ThrowIfCancelled(token);
    const auto isParticipant = [&participants](const std::string& id) {
        for (const auto& p : participants)
            if (p.id == id) return true;
        return false;
    };
    bool someoneLeft = false;
    if (roomView) {
        for (CharacterSpot* spot : roomView->charactersSpots) {
            // A copy, because sending a character away removes it from the spot during the loop.
            const std::vector<ITowerCharacterView*> standing = spot->characters();
            for (ITowerCharacterView* character : standing) {
                if (isParticipant(character->id())) continue;
                auto it = self->_charactersInTower.find(character->id());
                // A character standing here without a record is not managed by this view and is
                // left alone.
                if (it == self->_charactersInTower.end()) continue;
                // Not awaited: bystanders leave together, and the fixed delay below gives them
                // time to go.
                Core::DebugExtension::ForgetWithReport(self->TeleportCharacterToSharedSpot(&it->second, false));
                someoneLeft = true;
            }
        }
    }
    if (someoneLeft) {
        co_await task::Delay(kBystandersLeaveMs, token);
        ThrowIfCancelled(token);
    }
    std::vector<task::Task<void>> tasks;
    for (size_t i = 0; i < participants.size(); ++i) {
        // Arrivals are staggered by index: with three participants the delays are 0, 1 and 2 times
        // kParticipantsIntervalMs.
        tasks.push_back(
            TeleportAndAct(self, participants[i], roomView, kParticipantsIntervalMs * static_cast<int>(i), token, life));
        ThrowIfCancelled(token);
    }
    // The scene ends when every participant's task has ended; with no participants there is
    // nothing to await.
    if (!tasks.empty()) co_await task::WhenAll(std::move(tasks));
}

task::Task<void> TowerCharactersView::TeleportAndAct(TowerCharactersView* self,
                                                     Story::Messenger::StoryParticipant participant,
                                                     TowerRoomView* roomView, int delayMs, task::CancellationToken token,
                                                     task::Lifetime) {
    if (delayMs > 0) co_await task::Delay(delayMs, token);
    // Also covers the first participant, whose zero delay skips the wait above.
    ThrowIfCancelled(token);
    auto it = self->_charactersInTower.find(participant.id);
    if (it == self->_charactersInTower.end()) co_return;
    // Used again after the teleport is awaited, so entries must not be erased from the map while a
    // scene runs.
    CharacterInTowerRecord* record = &it->second;
    // Completes at once if the participant is already in the room or no spot is free; the act
    // below is still played.
    co_await self->TeleportCharacterToRoom(record, roomView, false);
    if (participant.animation.empty()) co_return;
    task::Task<void> act = record->character->Act(participant.animation);
    // Checked after Act has been called, so the flag drops only the wait, not the act itself.
    if (participant.dontAwaitAnimation) co_return;
    co_await act;
    ThrowIfCancelled(token);
}

task::Task<void> TowerCharactersView::TeleportWillowTo(TowerRoomView* roomView, bool isInstant) {
    // A missing Willow record is passed on as null, which gives a completed task.
    return TeleportCharacterToRoom(_willowRecord, roomView, isInstant);
}

bool TowerCharactersView::TryGetWillowRoom(TowerRoomView*& roomView) const {
    // On a shared spot the location is this view, not a room, so the cast gives null and the
    // result is false. The out parameter is written either way.
    roomView = _willowRecord ? dynamic_cast<TowerRoomView*>(_willowRecord->room) : nullptr;
    return roomView != nullptr;
}

// Searches the shared spots only; null means the character stands on none of them.
CharacterSpot* TowerCharactersView::FindCurrentCharacterSpot(const ITowerCharacterView& character) const {
    for (CharacterSpot* spot : _sharedCharactersSpots)
        if (spot->HasCharacter(character)) return spot;
    return nullptr;
}

void TowerCharactersView::Hide() {
    // Only the avatars are switched off; spots and record.room stay as they are, so Show needs no
    // placing.
    for (auto& [id, record] : _charactersInTower) record.character->Hide();
}

void TowerCharactersView::Show() {
    for (auto& [id, record] : _charactersInTower) record.character->Show();
}

task::Task<void> TowerCharactersView::PlayAllActs() {
    std::vector<task::Task<void>> acts;
    // All acts are requested first and then awaited together, so they overlap instead of running
    // in turn.
    for (auto& [id, record] : _charactersInTower) acts.push_back(record.character->Act());
    return task::WhenAll(std::move(acts));
}

} // namespace Orchardy::Scripts::Tower
