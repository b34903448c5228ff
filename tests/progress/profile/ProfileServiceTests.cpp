/*
 * Checks a player profile's name and avatar list: how they are made for a new player, restored
 * from a record, merged with the config and saved again. Start creates the service and loads a
 * record or the defaults while static data still counts as loading; Load then marks it as loaded,
 * and only then is the list matched with the config. Some tests therefore look at the service both
 * before and after Load. Changes of name and avatar are also followed through the broker messages
 * the world collects.
 */
#include "progress/profile/PlayerProfileService.h"
#include "progress/tables/PlayerProfileConfigRepository.h"

#include "analytics/messages/ProfileAvatarChangedAnalyticMessage.h"
#include "analytics/messages/ProfileNameChangedAnalyticMessage.h"
#include "core/identity/PlayerCode.h"
#include "core/save/PersistentRegistry.h"
#include "core/utils/RandomUtils.h"

#include "platform/core/Random.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"
#include "support/StaticDataStub.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Orchardy::Scripts;
using Analytics::AnalyticMessages::Global::ProfileAvatarChangedAnalyticMessage;
using Analytics::AnalyticMessages::Global::ProfileNameChangedAnalyticMessage;
using Core::ELoadingState;
using Progress::AvatarData;
using Progress::PlayerProfileService;

// Willow is the shipped default; the config's own lock flags are all set.
const char* kConfig = R"({"avatars":[
  {"id":"Acorn","sprite":"S/acorn","isLocked":true},
  {"id":"Willow","sprite":"S/willow","isDefault":true,"isLocked":true},
  {"id":"Moth","sprite":"S/moth","isLocked":true}
]})";

class ProfileStaticData final : public testsupport::StaticDataStub {
public:
    // Starts in Loading so that the service finds no config ready; ProfileWorld::Load makes the
    // switch.
    explicit ProfileStaticData(const char* config) : _profile(testsupport::LoadTable<Progress::PlayerProfileConfigRepository>(config)) {
        state.SetValue(ELoadingState::Loading);
    }
    const Progress::PlayerProfileConfigRepository& playerProfile() const override { return *_profile; }

private:
    std::unique_ptr<Progress::PlayerProfileConfigRepository> _profile;
};

struct ProfileWorld {
    explicit ProfileWorld(const char* config = kConfig, std::string cloudId = "")
        : staticData(std::make_shared<ProfileStaticData>(config)), cloudPlayerId(std::move(cloudId)) {
        subscriptions.Add(broker.Receive<ProfileAvatarChangedAnalyticMessage>().Subscribe(
            [this](const ProfileAvatarChangedAnalyticMessage& m) { avatarMessages.push_back(m.avatarId()); }));
        subscriptions.Add(broker.Receive<ProfileNameChangedAnalyticMessage>().Subscribe(
            [this](const ProfileNameChangedAnalyticMessage& m) { nameMessages.push_back(m.name()); }));
    }
    // The message vectors are declared after subscriptions and so are destroyed before it;
    // disposing here ends the callbacks while the vectors they write to still exist.
    ~ProfileWorld() { subscriptions.Dispose(); }

    // A new service as the save service starts it: the record (defaults when none), then the hooks.
    PlayerProfileService& Start(const std::optional<PlayerProfileService::SaveData>& record = std::nullopt) {
        PlayerProfileService::Dependencies d;
        d.staticData = staticData;
        d.broker = &broker;
        // The seed is fixed so a test can draw the same random code from a generator of its own.
        d.random = std::make_shared<platform::Random>(42);
        // The id is read when the service asks for it, not copied when the service is built.
        d.cloudPlayerId = [this] { return cloudPlayerId; };
        profile = std::make_shared<PlayerProfileService>(std::move(d));
        if (record) profile->LoadSave(*record, 1);
        else profile->LoadDefaults();
        profile->Initialize();
        // The reference is good only while profile holds this service, so a further Start calls
        // for the new one.
        return *profile;
    }
    void Load() { staticData->state.SetValue(ELoadingState::Loaded); }

    // The record as stored and read back.
    std::optional<PlayerProfileService::SaveData> Saved() {
        // An empty result is passed on, as it means the service has nothing to write yet.
        auto save = profile->GetSave();
        if (!save) return std::nullopt;
        return nlohmann::json(*save).get<PlayerProfileService::SaveData>();
    }

    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const AvatarData& avatar : profile->avatars()) ids.push_back(avatar.id);
        return ids;
    }

    std::shared_ptr<ProfileStaticData> staticData;
    std::string cloudPlayerId;
    rx::MessageBroker broker;
    rx::CompositeDisposable subscriptions;
    std::shared_ptr<PlayerProfileService> profile;
    std::vector<std::string> avatarMessages, nameMessages;
};

// avatars may be nullopt, meaning the record has no list; the service then builds one as for a new
// player, and the key is left out of the JSON.
PlayerProfileService::SaveData Record(std::string current, std::string name,
                                      std::optional<std::vector<PlayerProfileService::SaveData::Avatar>> avatars) {
    PlayerProfileService::SaveData save;
    save.profileAvatarId = std::move(current);
    save.playerName = std::move(name);
    save.avatars = std::move(avatars);
    return save;
}

TEST(PlayerProfileService, NewPlayerIsNamedAfterThePlayerCodeOrARandomCode) {
    struct Case {
        const char* name;
        std::string cloudId;
        std::string expected;
    };
    // Seeded like the service's generator, so it yields the same 7 characters, provided the
    // service draws the name before anything else from its own.
    platform::Random sameSeed(42);
    const Case cases[] = {
        {"cloud player", "cloud-player-7f3a", "Player" + *Core::Identity::PlayerCode::From("cloud-player-7f3a")},
        {"no cloud player", "", "Player" + Core::Utils::RandomUtils::RandomString(sameSeed, 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileWorld world(kConfig, c.cloudId);
        auto& profile = world.Start();
        EXPECT_EQ(profile.playerName(), c.expected);
        // "Player" has 6 characters and the code 7, which makes 13; the code starts at index 6.
        ASSERT_EQ(profile.playerName().size(), 13u);
        for (char ch : profile.playerName().substr(6))
            EXPECT_TRUE((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) << profile.playerName();
        EXPECT_EQ(profile.currentAvatarId(), "Willow");
    }
}

// The config locks all three avatars, yet a new player gets them unlocked, so the lock comes from
// the player's list and not from the config.
TEST(PlayerProfileService, NewPlayerGetsEveryConfigAvatarUnlockedOnceStaticDataLoads) {
    ProfileWorld world;
    auto& profile = world.Start();
    EXPECT_TRUE(profile.avatars().empty());
    EXPECT_FALSE(world.Saved()) << "a save before static data has loaded writes nothing";

    world.Load();
    EXPECT_EQ(world.Ids(), (std::vector<std::string>{"Acorn", "Willow", "Moth"}));
    for (const AvatarData& avatar : profile.avatars()) {
        EXPECT_FALSE(avatar.isLocked) << avatar.id;
        // The config link is checked before it is followed, because an avatar can be without one.
        ASSERT_TRUE(avatar.config) << avatar.id;
        EXPECT_EQ(avatar.config->id, avatar.id);
    }
    EXPECT_EQ(profile.currentAvatar().config->sprite, "S/willow");

    auto saved = world.Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->profileAvatarId, "Willow");
    EXPECT_EQ(saved->playerName, profile.playerName());
    ASSERT_TRUE(saved->avatars);
    ASSERT_EQ(saved->avatars->size(), 3u);
    EXPECT_EQ((*saved->avatars)[2].id, "Moth");
    EXPECT_FALSE((*saved->avatars)[2].isLocked);
}

TEST(PlayerProfileService, CurrentAvatarAfterTheListIsBuilt) {
    struct Case {
        const char* name;
        const char* config;
        std::optional<PlayerProfileService::SaveData> record;
        std::string expected;
    };
    // A new player starts out on Willow. With A and B both marked default, B, the later one, takes
    // over; with no default Willow stays if listed, and otherwise the first entry, A, is taken. A
    // stored choice is kept when the config still has it, even if the stored list lacks it, as
    // with Moth. A record without a list counts as a new player, so its Acorn gives way to Willow.
    const Case cases[] = {
        {"last default of a new player wins",
         R"({"avatars":[{"id":"A","sprite":"a","isDefault":true},{"id":"B","sprite":"b","isDefault":true},{"id":"C","sprite":"c"}]})",
         std::nullopt, "B"},
        {"no default keeps a listed id", R"({"avatars":[{"id":"Willow","sprite":"w"},{"id":"C","sprite":"c"}]})", std::nullopt,
         "Willow"},
        {"no default and an unlisted id takes the first",
         R"({"avatars":[{"id":"A","sprite":"a"},{"id":"C","sprite":"c"}]})", std::nullopt, "A"},
        {"stored choice stays", kConfig, Record("Moth", "Pip", {{{"Willow", false}, {"Moth", false}}}), "Moth"},
        {"stored choice the config dropped falls back to the default", kConfig,
         Record("Gone", "Pip", {{{"Gone", false}, {"Acorn", false}}}), "Willow"},
        {"a stored choice the config added since joins the list", kConfig,
         Record("Moth", "Pip", {{{"Acorn", false}}}), "Moth"},
        {"stored record without a list is built anew", kConfig, Record("Acorn", "Pip", std::nullopt), "Willow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileWorld world(c.config);
        auto& profile = world.Start(c.record);
        world.Load();
        EXPECT_EQ(profile.currentAvatarId(), c.expected);
        EXPECT_NO_THROW((void)profile.currentAvatar());
        EXPECT_TRUE(profile.currentAvatar().config);
    }
}

// The stored order Moth, Gone, Acorn stays as it is, and Willow, found only in the config, is
// added at the end unlocked. Gone keeps its place and is saved again, though it has no config.
TEST(PlayerProfileService, StoredListKeepsOrderAndLocksGainsNewAvatarsAndKeepsDroppedOnes) {
    ProfileWorld world;
    auto& profile = world.Start(Record("Acorn", "Pip", {{{"Moth", true}, {"Gone", false}, {"Acorn", false}}}));
    EXPECT_EQ(world.Saved()->avatars->size(), 3u) << "a loaded list saves even before static data";
    world.Load();

    EXPECT_EQ(world.Ids(), (std::vector<std::string>{"Moth", "Gone", "Acorn", "Willow"}));
    EXPECT_TRUE(profile.GetAvatarById("Moth").isLocked);
    EXPECT_FALSE(profile.GetAvatarById("Gone").config) << "nothing to show for an avatar the config dropped";
    EXPECT_FALSE(profile.GetAvatarById("Willow").isLocked);
    EXPECT_EQ(profile.GetAvatarById("Moth").config->sprite, "S/moth");
    EXPECT_EQ(profile.playerName(), "Pip");

    auto saved = world.Saved();
    ASSERT_TRUE(saved && saved->avatars);
    ASSERT_EQ(saved->avatars->size(), 4u);
    EXPECT_EQ((*saved->avatars)[0].id, "Moth");
    EXPECT_TRUE((*saved->avatars)[0].isLocked);
    EXPECT_EQ((*saved->avatars)[1].id, "Gone");

    // A later Loaded in the same run (a content refresh) does not rebuild the list.
    world.staticData->state.SetValue(ELoadingState::Loading);
    world.Load();
    EXPECT_EQ(world.Ids().size(), 4u);
}

// The list has one avatar and no default. Loading still works, since A becomes the current avatar
// as the first entry; only asking for the default raises.
TEST(PlayerProfileService, UnknownAvatarAndMissingDefaultRaiseTheirMessages) {
    ProfileWorld world(R"({"avatars":[{"id":"A","sprite":"a"}]})");
    auto& profile = world.Start();
    world.Load();
    // Another exception type would not be caught here and would fail the test, so the type is
    // checked along with the text.
    try {
        (void)profile.GetAvatarById("Nobody");
        ADD_FAILURE() << "an unknown id raises";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Avatar with id Nobody not found in player profile.");
    }
    try {
        (void)profile.defaultAvatar();
        ADD_FAILURE() << "a list without a default raises";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Default avatar not found in player profile.");
    }
}

TEST(PlayerProfileService, SettersPublishOnlyRealChanges) {
    ProfileWorld world;
    auto& profile = world.Start(Record("Willow", "Pip", {{{"Willow", false}, {"Acorn", false}}}));
    world.Load();
    // Subscribing delivers the current id at once, so Willow heads the list before anything
    // changes; the repeated Acorn adds no second entry.
    std::vector<std::string> seen;
    rx::CompositeDisposable watching;
    watching.Add(profile.currentAvatarIdRx().Subscribe([&](const std::string& id) { seen.push_back(id); }));

    // These values are the ones already loaded, so no message may follow.
    profile.SetCurrentAvatar("Willow");
    profile.SetPlayerName("Pip");
    EXPECT_TRUE(world.avatarMessages.empty());
    EXPECT_TRUE(world.nameMessages.empty());

    profile.SetCurrentAvatar("Acorn");
    profile.SetCurrentAvatar("Acorn");
    profile.SetPlayerName("Bramble");
    EXPECT_EQ(world.avatarMessages, std::vector<std::string>{"Acorn"});
    EXPECT_EQ(world.nameMessages, std::vector<std::string>{"Bramble"});
    EXPECT_EQ(seen, (std::vector<std::string>{"Willow", "Acorn"}));

    auto saved = world.Saved();
    EXPECT_EQ(saved->profileAvatarId, "Acorn");
    EXPECT_EQ(saved->playerName, "Bramble");
    // Ends the subscription while seen, which its callback writes to, is still in scope.
    watching.Dispose();
}

TEST(PlayerProfileService, RecordTextRoundTripsAndAnythingButAnObjectIsNotARecord) {
    auto text = nlohmann::json(Record("Moth", "Pip", {{{"Moth", true}}}));
    // nlohmann::json sorts object keys by name, so the text is the same whatever order the fields
    // are written in.
    EXPECT_EQ(text.dump(), R"({"avatars":[{"id":"Moth","isLocked":true}],"playerName":"Pip","profileAvatarId":"Moth"})");
    EXPECT_FALSE(nlohmann::json(Record("Moth", "Pip", std::nullopt)).contains("avatars"));

    // All five are valid JSON, so the throw comes from reading the record and not from the parser:
    // three are not objects, one has a string for the list, and one has a number for an avatar.
    for (const char* broken : {"[]", "\"Willow\"", "3", R"({"avatars":"Moth"})", R"({"avatars":[1]})"}) {
        SCOPED_TRACE(broken);
        EXPECT_ANY_THROW((void)nlohmann::json::parse(broken).get<PlayerProfileService::SaveData>());
    }

    Core::PersistentRegistry registry;
    PlayerProfileService::RegisterPersistence(registry);
    // Asserted first because the next line dereferences the result.
    ASSERT_TRUE(registry.Find(typeid(PlayerProfileService)));
    EXPECT_EQ(registry.Find(typeid(PlayerProfileService))->name(), "PlayerProfileService");
}

} // namespace
