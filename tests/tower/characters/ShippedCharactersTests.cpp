/*
 * Checks the shipped content against itself: what the character configuration and the story
 * scenarios name must exist in the asset catalogue, on disk and in the shared rig. The first test
 * walks from each person's configured addresses through the catalogue to files, spawns the avatars
 * and compares the skins they wear. The second looks up animation names, fixed ones and those read
 * from the story configuration, in the rig. Failures carry the address or character concerned, so
 * a content mistake can be found without running the game.
 */
#include "tower/characters/TowerScreenWorld.h"

#include "progress/tables/ShippedFiles.h"

#include "progress/avatars/AvatarAnimator.h"
#include "progress/avatars/MessengerAvatarAnimator.h"
#include "progress/tables/CharactersConfigRepository.h"

#include "platform/skeleton/ISkeletonAnimation.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"

#include <fstream>
#include <map>

namespace towertest {
namespace {

using Progress::CharacterConfig;

// Maps each asset's address to its path relative to the content root. If an address occurs twice,
// the later entry wins. A file that cannot be opened makes the parse throw, which fails the
// calling test.
std::map<std::string, std::string> CataloguePaths() {
    std::ifstream in(testsupport::SourceDir() / "assets" / "content" / "catalog_1.126.json");
    const nlohmann::json catalogue = nlohmann::json::parse(in);
    std::map<std::string, std::string> paths;
    for (const auto& asset : catalogue["assets"]) paths[asset["address"]] = asset["path"];
    return paths;
}

// Gives an empty string when the skeleton, its data or its skin is missing, so a broken avatar
// fails the comparison in the caller instead of crashing on a null pointer.
std::string SkinOf(platform::scene::Node& avatar) {
    auto* skeleton = avatar.GetComponentInChildren<platform::skeleton::ISkeletonAnimation>(true);
    return skeleton && skeleton->skeleton() && skeleton->skeleton()->skin() ? skeleton->skeleton()->skin()->name : "";
}

TEST(ShippedCharactersTest, EveryCharactersAvatarsPortraitAndNamePanelResolveInTheContent) {
    TowerScreenWorld world;
    auto repository = LoadShippedAsset<Progress::CharactersConfigRepository>("CharactersListConfig");
    std::vector<CharacterConfig> people;
    for (const auto& [id, config] : repository->charactersConfig()) people.push_back(config);
    ASSERT_TRUE(repository->fallbackCharacterConfig());
    // The fallback is held apart from the map, so it is added by hand to go through the same
    // checks as everyone else.
    people.push_back(*repository->fallbackCharacterConfig());
    // Asserted rather than expected, since the `at` calls below would throw on a missing id, and
    // without these two people their special cases in the loop would go untested.
    ASSERT_TRUE(repository->charactersConfig().contains("Willow"));
    ASSERT_TRUE(repository->charactersConfig().contains("Familiar"));
    EXPECT_FALSE(repository->charactersConfig().at("Willow").isRegularClient);
    EXPECT_FALSE(repository->charactersConfig().at("Familiar").isRegularClient);

    const std::map<std::string, std::string> catalogue = CataloguePaths();
    for (const CharacterConfig& person : people) {
        SCOPED_TRACE(person.id);
        for (const std::string* address : {&person.avatarAnimatorReference, &person.avatarAnimatorReferenceMessenger,
                                           &person.towerAvatarAnimatorReference, &person.namePanelSprite}) {
            // Stops here on an unknown address because the `at` lookups further down rely on all
            // four being present. An assertion leaves the whole test, so people after the first
            // such failure are not checked.
            ASSERT_TRUE(catalogue.contains(*address)) << *address;
            EXPECT_TRUE(std::filesystem::exists(world.root / catalogue.at(*address))) << *address;
        }
        EXPECT_TRUE(world.uiArt.chores.FindSprite(person.choreAvatarSprite)) << person.choreAvatarSprite;

        std::string skin = person.id;
        // Skins are named after the id in lower case, so "Willow" must wear "willow" and, with the
        // cloak, "willow_cloak". The lambda takes an unsigned char because tolower is undefined
        // for negative values.
        std::transform(skin.begin(), skin.end(), skin.begin(), [](unsigned char c) { return std::tolower(c); });
        platform::scene::Node* order = world.SpawnFile(world.root / catalogue.at(person.avatarAnimatorReference));
        ASSERT_TRUE(order);
        EXPECT_TRUE(order->GetComponent<Progress::AvatarAnimator>());
        EXPECT_EQ(SkinOf(*order), skin);
        platform::scene::Node* messenger = world.SpawnFile(world.root / catalogue.at(person.avatarAnimatorReferenceMessenger));
        ASSERT_TRUE(messenger);
        auto* speaker = messenger->GetComponent<Progress::MessengerAvatarAnimator>();
        ASSERT_TRUE(speaker);
        // The cloak skin is worn on request, so it has to be put on before the skin is read.
        speaker->WearCloak();
        EXPECT_EQ(SkinOf(*messenger), skin + "_cloak");
        platform::scene::Node* tower = world.SpawnFile(world.root / catalogue.at(person.towerAvatarAnimatorReference));
        ASSERT_TRUE(tower);
        EXPECT_TRUE(tower->GetComponentInChildren<Tower::TowerAvatarAnimator>(true));
        EXPECT_EQ(SkinOf(*tower), skin);
        // Three cases: Willow needs her own component and an anchor moved away from its parent's
        // origin, the Familiar has no component check here, and everyone else, the fallback
        // included, must be a simple side character.
        if (person.id == "Willow") {
            auto* willow = tower->GetComponent<Tower::WillowCharacter>();
            ASSERT_TRUE(willow);
            ASSERT_TRUE(willow->familiarAnchor());
            EXPECT_NE(willow->familiarAnchor()->localPosition(), (platform::Vector3{0, 0, 0}));
        } else if (person.id != "Familiar") {
            EXPECT_TRUE(tower->GetComponent<Tower::SimpleTowerSideCharacter>());
        }
    }
}

TEST(ShippedCharactersTest, TheRigPlaysWhatTheAvatarsAndTheShippedScenariosName) {
    TowerScreenWorld world;
    const auto* rig = world.skeletons.Find("skeletons/characters");
    ASSERT_TRUE(rig);
    // Order idles and completion, the scenarios' emotions with their idles, the tower's idles and acts.
    for (const char* name : {"idle_0", "idle_1", "idle_2", "complete", "done", "happy", "happy_idle", "worried",
                             "worried_idle", "look_in", "look", "look_out", "wave", "cheer"})
        EXPECT_TRUE(rig->data->FindAnimation(name)) << name;
    std::ifstream in(testsupport::SourceDir() / "assets" / "config" / "StoryMessengerConfig.json");
    const nlohmann::json story = nlohmann::json::parse(in);
    for (const auto& scenario : story["storyMessengerScenarios"]) {
        // Not every message carries an emotion, and a constant JSON object may not be indexed with
        // a missing key, hence the check first. An emotion "happy" needs both "happy" and
        // "happy_idle" in the rig.
        for (const auto& message : scenario["messages"])
            if (message.contains("emotionId")) {
                EXPECT_TRUE(rig->data->FindAnimation(message["emotionId"].get<std::string>()));
                EXPECT_TRUE(rig->data->FindAnimation(message["emotionId"].get<std::string>() + "_idle"));
            }
        for (const auto& participant : scenario["participants"])
            EXPECT_TRUE(rig->data->FindAnimation(participant["animation"].get<std::string>()));
    }
    EXPECT_TRUE(rig->data->FindSkin("familiar_cloak"));
}

} // namespace
} // namespace towertest
