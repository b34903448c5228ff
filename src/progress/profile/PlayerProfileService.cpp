/*
 * Fills the player's profile in two steps. Loading a record, or the defaults, sets the name, the
 * chosen id and perhaps a list of bare ids with lock flags; the first Loaded state of static data
 * then attaches configs to that list or builds a new one. An unset _avatars means there is no list
 * yet, and both GetSave and OnStaticDataLoaded branch on it. The record has to be loaded before
 * static data reports Loaded, because the list is completed once and entries loaded afterwards
 * would stay without configs.
 */
#include "progress/profile/PlayerProfileService.h"

#include "progress/tables/PlayerProfileConfigRepository.h"

#include "analytics/messages/ProfileAvatarChangedAnalyticMessage.h"
#include "analytics/messages/ProfileNameChangedAnalyticMessage.h"
#include "core/identity/PlayerCode.h"
#include "core/boot/BootDiagnostics.h"
#include "core/save/PersistentRegistry.h"
#include "core/utils/ProcessRandom.h"
#include "core/utils/RandomUtils.h"
#include "data/static_data/IStaticDataService.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/rx/MessageBroker.h"

#include <algorithm>
#include <random>
#include <stdexcept>

namespace Orchardy::Scripts::Progress {

using Analytics::AnalyticMessages::Global::ProfileAvatarChangedAnalyticMessage;
using Analytics::AnalyticMessages::Global::ProfileNameChangedAnalyticMessage;

namespace {

// avatars() returns a reference, so the case without a list needs a vector that outlives the call.
const std::vector<AvatarData>& NoAvatars() {
    static const std::vector<AvatarData> none;
    return none;
}

// The pointer leads into `configs` and is good for as long as that vector is unchanged. With
// duplicate ids the first entry wins.
const ProfileAvatarConfig* FindConfig(const std::vector<ProfileAvatarConfig>& configs, const std::string& id) {
    for (const auto& config : configs)
        if (config.id == id) return &config;
    return nullptr;
}

} // namespace

void PlayerProfileService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<PlayerProfileService>("PlayerProfileService");
}

// The broker is read from the member, since the parameter has already been moved from. This relies
// on _dependencies being declared before _broker.
PlayerProfileService::PlayerProfileService(Dependencies dependencies)
    : _dependencies(std::move(dependencies)),
      _broker(_dependencies.broker) {
    if (!_broker) throw std::invalid_argument("PlayerProfileService needs the game's message broker");
    if (!_dependencies.staticData) throw std::invalid_argument("PlayerProfileService needs the static data");
    // The two optional dependencies are filled in here so that DefaultName can use them without a
    // check. The player id stays behind a function, so it is asked for when a default name is made
    // and not at construction.
    if (!_dependencies.random) _dependencies.random = std::make_shared<platform::Random>(Core::Utils::FreshSeed());
    if (!_dependencies.cloudPlayerId) _dependencies.cloudPlayerId = [] { return Core::BootDiagnostics::cloudPlayerId(); };
}

PlayerProfileService::~PlayerProfileService() { _staticDataSubscription.Dispose(); }

void PlayerProfileService::Initialize() {
    // The subscription holds a weak pointer so that it does not keep the service alive. The
    // service must already be owned by a shared_ptr here: otherwise the weak pointer is empty and
    // the list is never built.
    std::weak_ptr<PlayerProfileService> weak = weak_from_this();
    _staticDataSubscription =
        _dependencies.staticData->loadingState().AsObservable().Subscribe([weak](const Core::ELoadingState& state) {
            auto self = weak.lock();
            if (self && state == Core::ELoadingState::Loaded) self->OnStaticDataLoaded();
        });
}

const std::vector<AvatarData>& PlayerProfileService::avatars() const { return _avatars ? *_avatars : NoAvatars(); }

// The reference leads into the list itself, so it must not be kept across LoadSave or
// LoadDefaults, which replace the list.
const AvatarData& PlayerProfileService::GetAvatarById(const std::string& id) const {
    for (const auto& avatar : avatars())
        if (avatar.id == id) return avatar;
    throw std::out_of_range("Avatar with id " + id + " not found in player profile.");
}

// Entries without a config are passed over, so a list that was just loaded from a record has no
// default until static data arrives.
const AvatarData& PlayerProfileService::defaultAvatar() const {
    for (const auto& avatar : avatars())
        if (avatar.config && avatar.config->isDefault) return avatar;
    throw std::out_of_range("Default avatar not found in player profile.");
}

void PlayerProfileService::SetCurrentAvatar(const std::string& currentSelectedAvatarId) {
    // The comparison has to come before SetValue, which would make the two ids equal. Choosing the
    // same avatar again reports nothing.
    if (currentSelectedAvatarId != _currentAvatarIdRx.Value())
        _broker->Publish(ProfileAvatarChangedAnalyticMessage{currentSelectedAvatarId});
    _currentAvatarIdRx.SetValue(currentSelectedAvatarId);
}

void PlayerProfileService::SetPlayerName(const std::string& newName) {
    if (newName != _playerName) _broker->Publish(ProfileNameChangedAnalyticMessage{newName});
    _playerName = newName;
}

// ---- record ----

std::optional<PlayerProfileServiceSave> PlayerProfileService::GetSave() {
    if (!_avatars) return std::nullopt;
    SaveData save;
    save.profileAvatarId = _currentAvatarIdRx.Value();
    save.playerName = _playerName;
    save.avatars.emplace();
    // Configs stay out of the record; MergeStoredList attaches them again from static data.
    for (const auto& avatar : *_avatars) save.avatars->push_back({avatar.id, avatar.isLocked});
    return save;
}

namespace {

// The first `limit` characters of UTF-8 text (a character being a lead byte
// with its continuation bytes), never cutting one in two.
std::string FirstCharacters(const std::string& text, size_t limit) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // The count is compared before it is raised, so the cut falls where character limit + 1
        // begins. With limit 2 and the bytes 61 C3 A9 62, 61 and C3 are counted, A9 is skipped as
        // a continuation byte, and at 62 the count is 2, so the first three bytes are returned.
        // Text of exactly `limit` characters reaches the end and comes back whole.
        if (characters++ == limit) return text.substr(0, i);
    }
    return text;
}

} // namespace

void PlayerProfileService::LoadSave(const SaveData& save, int) {
    _currentAvatarIdRx.SetValue(save.profileAvatarId);
    _playerName = FirstCharacters(save.playerName, kNameLimit);
    // FirstCharacters returns a prefix, so a smaller byte size means that something was cut.
    if (_playerName.size() < save.playerName.size())
        platform::Log::Warning("[PlayerProfile] the saved name of {} bytes is longer than the name field takes; it is cut "
                               "to {} characters",
                               save.playerName.size(), kNameLimit);
    // Without a list the id set above is provisional: BuildNewList replaces it with the id of a
    // config marked default, if there is one.
    if (!save.avatars) {
        _avatars.reset();
        return;
    }
    _avatars.emplace();
    for (const auto& avatar : *save.avatars) _avatars->push_back({avatar.id, avatar.isLocked, std::nullopt});
}

void PlayerProfileService::LoadDefaults() {
    _currentAvatarIdRx.SetValue(kDefaultAvatarId);
    _avatars.reset();
    _playerName = DefaultName();
}

// A random code of 7 characters after "Player" makes a name of 13, which is within kNameLimit and
// so is not cut when the record is loaded again.
std::string PlayerProfileService::DefaultName() {
    std::optional<std::string> code = Core::Identity::PlayerCode::From(_dependencies.cloudPlayerId());
    if (!code) code = Core::Utils::RandomUtils::RandomString(*_dependencies.random, kRandomCodeLength);
    return kNamePrefix + *code;
}

// ---- the list ----

void PlayerProfileService::OnStaticDataLoaded() {
    // Loaded can be reported more than once. Later reports leave the list alone, so an avatar
    // chosen in the meantime is not reset by BuildNewList.
    if (_isListBuilt) return;
    _isListBuilt = true;
    const auto& configs = _dependencies.staticData->playerProfile().playerProfileConfig().avatars;
    if (_avatars) MergeStoredList(configs);
    else BuildNewList(configs);
    // This has to follow the merge or build, because it judges entries by the configs attached
    // there.
    KeepCurrentIdShowable();
}

void PlayerProfileService::BuildNewList(const std::vector<ProfileAvatarConfig>& configs) {
    _avatars.emplace();
    for (const auto& config : configs) {
        // New players may pick any avatar; the config's own lock flag is for the editor.
        _avatars->push_back({config.id, false, config});
        // If no config is marked default, the id stays as loaded and KeepCurrentIdShowable settles
        // it.
        if (config.isDefault) _currentAvatarIdRx.SetValue(config.id);
    }
}

// A stored list keeps its order and lock flags. Avatars the config added since
// join at the end as a new player would get them; entries the config dropped
// stay in the record (a later config may bring them back) but have nothing to show.
void PlayerProfileService::MergeStoredList(const std::vector<ProfileAvatarConfig>& configs) {
    for (auto& avatar : *_avatars) {
        const ProfileAvatarConfig* config = FindConfig(configs, avatar.id);
        if (config) avatar.config = *config;
        else platform::Log::Warning("[PlayerProfileService] stored avatar '{}' is not in the profile config", avatar.id);
    }
    // For example, stored A, B and configs B, C give A, B, C: A keeps its place without a config,
    // B has gained one, and C joins unlocked.
    for (const auto& config : configs) {
        const bool isStored = std::any_of(_avatars->begin(), _avatars->end(),
                                          [&](const AvatarData& avatar) { return avatar.id == config.id; });
        if (!isStored) _avatars->push_back({config.id, false, config});
    }
}

// Everything that shows the current avatar reads its config's sprite, so the
// current id always names an entry with a config: else the default's, else the first's.
void PlayerProfileService::KeepCurrentIdShowable() {
    const auto showable = [](const AvatarData& avatar) { return avatar.config.has_value(); };
    // Both branches of OnStaticDataLoaded leave _avatars set, so it can be dereferenced here.
    const auto& list = *_avatars;
    const auto current = std::find_if(list.begin(), list.end(),
                                      [&](const AvatarData& avatar) { return avatar.id == _currentAvatarIdRx.Value(); });
    if (current != list.end() && showable(*current)) return;
    auto fallback = std::find_if(list.begin(), list.end(),
                                 [](const AvatarData& avatar) { return avatar.config && avatar.config->isDefault; });
    if (fallback == list.end()) fallback = std::find_if(list.begin(), list.end(), showable);
    // With no config at all to fall back on, the current id is left unchanged.
    if (fallback == list.end()) {
        platform::Log::Error("[PlayerProfileService] the profile config has no avatar to show");
        return;
    }
    // Logged before SetValue, while the reactive value still holds the id being replaced.
    platform::Log::Warning("[PlayerProfileService] avatar '{}' cannot be shown; '{}' is chosen instead",
                           _currentAvatarIdRx.Value(), fallback->id);
    _currentAvatarIdRx.SetValue(fallback->id);
}

} // namespace Orchardy::Scripts::Progress
