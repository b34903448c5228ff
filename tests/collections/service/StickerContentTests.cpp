/*
 * Checks the shipped sticker tables against each other and against the pack ids that code, bundled
 * data and remote values name. The first test gathers ids into one map, from the id to the first
 * place that named it, and then looks up every entry in the joined configuration. The second
 * counts the stickers of each set and checks the album's shape. Both read real files below
 * SourceDir(), so a change of shipped data alone can make them fail.
 */
#include "collections/model/StarsShopConfig.h"
#include "collections/service/StickerCollectionService.h"
#include "collections/tables/StickerCollectionAssetsConfigRepository.h"
#include "collections/tables/StickerCollectionConfigRepository.h"
#include "collections/tables/StickerCollectionSetsConfigRepository.h"
#include "collections/tables/StickerCollectionStickerConfigRepository.h"
#include "collections/tables/StickerPackChancesConfigRepository.h"
#include "collections/tables/StickerPackConfigRepository.h"
#include "data/static_data/FolderFileReader.h"
#include "data/static_data/ResourcesFileProvider.h"
#include "events/starter_bonus/StarterBonusMission.h"
#include "progress/days/windows/ComingSoonWindow.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::Collections;

// The assets table comes from assets/config, while the other tables go through
// ResourcesFileProvider. The address is passed on as given, so the folder reader has to resolve
// it.
class ConfigAssets final : public Data::IFileProvider {
public:
    std::string GetFile(const std::string& address) const override {
        return Data::FolderFileReader::Read(testsupport::SourceDir() / "assets" / "config", address);
    }
};

template <class Repository>
std::unique_ptr<Repository> Shipped(const std::string& file) {
    auto repository = std::make_unique<Repository>(
        std::make_unique<Data::ResourcesFileProvider>(testsupport::SourceDir() / "Orchardy" / "Resources"));
    repository->Load(file);
    return repository;
}

// The number 13 and the text "13" are different JSON values, so each needs its own comparison. A
// value of another type compares unequal and does not throw.
bool IsStickerPackKind(const nlohmann::json& value) {
    return value == "StickerPack" || value == 13 || value == "13";
}

// Every id a shipped document names as a sticker pack reward: the id beside a
// type of "StickerPack" (13 in the older records), whichever way the
// document spells the pair ("type"/"id", "dayRewardType"/"dayReward",
// "Reward2_type"/"Reward2_id", "rewardType1"/"rewardId1").
void CollectPackIds(const nlohmann::json& node, const std::string& where, std::map<std::string, std::string>& ids) {
    if (node.is_array()) {
        for (const auto& item : node) CollectPackIds(item, where, ids);
        return;
    }
    if (!node.is_object()) return;
    for (const auto& [key, value] : node.items()) {
        // Nested objects are searched on their own, because a type and its id only pair up within
        // the same object.
        if (value.is_structured()) {
            CollectPackIds(value, where, ids);
            continue;
        }
        if (!IsStickerPackKind(value)) continue;
        // The id's key is derived from the type's key: "Reward2_type" loses five characters and
        // becomes "Reward2_id", "rewardType1" keeps its "1" and becomes "rewardId1",
        // "dayRewardType" loses four and becomes "dayReward". The "rewardType" test must come
        // before the "Type" one, or a bare "rewardType" would look for "reward" instead of
        // "rewardId".
        std::string idKey;
        if (key == "type") idKey = "id";
        else if (key.ends_with("_type")) idKey = key.substr(0, key.size() - 5) + "_id";
        else if (key.starts_with("rewardType")) idKey = "rewardId" + key.substr(10);
        else if (key.ends_with("Type")) idKey = key.substr(0, key.size() - 4);
        else continue;
        // A missing, empty or non-text id is skipped. emplace leaves an existing entry alone, so
        // the first place that named an id stays in the failure message.
        const auto id = node.find(idKey);
        if (id != node.end() && id->is_string() && !id->get<std::string>().empty()) ids.emplace(id->get<std::string>(), where);
    }
}

// Reads the folder itself and not its subfolders; a missing folder throws and fails the test.
void CollectFromFolder(const std::filesystem::path& folder, std::map<std::string, std::string>& ids) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // With exceptions off, malformed text gives a discarded value, and that file adds no ids.
        const auto json = nlohmann::json::parse(in, nullptr, false);
        if (!json.is_discarded()) CollectPackIds(json, entry.path().filename().string(), ids);
    }
}

// A pack id that names no pack of the tables only shows when a player is
// granted it; every id the code, the tables and the shipped remote values
// name is checked against the tables and their art here.
TEST(StickerContent, EveryPackIdTheGameNamesIsAPackOfTheTablesWithArtAndACardPerChanceRow) {
    const auto stickers = Shipped<StickerCollectionStickerConfigRepository>("stickerCollectionStickers");
    const auto sets = Shipped<StickerCollectionSetsConfigRepository>("stickerCollectionSets");
    const auto packs = Shipped<StickerPackConfigRepository>("stickerCollectionPacks");
    const auto chances = Shipped<StickerPackChancesConfigRepository>("stickerCollectionPackChances");
    StickerCollectionAssetsConfigRepository assets(std::make_unique<ConfigAssets>());
    assets.Load("StickerCollectionAssetsConfig");
    const StickerCollectionConfigRepository config(*stickers, *sets, assets, *packs, *chances);

    std::map<std::string, std::string> named;
    for (const std::string& id : StickerCollectionService::OrderPackIds()) named.emplace(id, "static orders");
    for (const auto& offer : StarsShopConfig::Create().offersConfig)
        for (const auto& reward : offer.rewards)
            if (reward.type == Rewards::ERewardType::StickerPack) named.emplace(reward.id, offer.chestId);
    for (const auto& mission : SpecialEvents::StarterBonus::StarterBonusConfigHelper::GetMissionsData())
        for (const auto& reward : mission.missionRewards)
            if (reward.type == Rewards::ERewardType::StickerPack) named.emplace(reward.id, "starter bonus");
    for (const auto& offer : Progress::ComingSoonWindow::Offers()) named.emplace(offer.reward.id, offer.offerId);
    for (const char* id : {"starter_pack", "large_common_pack", "diamond_pack"}) named.emplace(id, "the packs other features grant");
    // Remembered so that the check below can prove the documents added at least one id of their
    // own. Without it, a key spelling that no longer matches would leave the test passing on the
    // ids from code alone.
    const size_t fromCode = named.size();
    CollectFromFolder(testsupport::SourceDir() / "Orchardy" / "Resources" / "Data", named);
    CollectFromFolder(testsupport::SourceDir() / "assets" / "config", named);
    {
        // Parsing throws here, so a missing or malformed remote file fails the test instead of
        // being skipped.
        std::ifstream in(testsupport::SourceDir() / "assets" / "platform" / "remote_config.json");
        CollectPackIds(nlohmann::json::parse(in), "remote_config.json", named);
    }
    EXPECT_GT(named.size(), fromCode) << "the tables and the remote values name packs too";
    for (const char* id : {"pack_1", "pack_2"}) EXPECT_TRUE(named.contains(id)) << id << " is still named by the login rewards and the shop";

    for (const auto& [id, where] : named) {
        SCOPED_TRACE(id + " (" + where + ")");
        const PackConfig* pack = config.packsConfig().Find(id);
        // The pack is dereferenced next, so an unknown id has to end the test; ids that sort after
        // it are then not checked in that run.
        ASSERT_NE(pack, nullptr) << "no pack of the tables";
        EXPECT_EQ(pack->chancesPerCard.size(), static_cast<size_t>(pack->cardsTotal)) << "one chance row per card";
        EXPECT_TRUE(config.assetsConfig()->packs.contains(id)) << "no art in StickerCollectionAssetsConfig";
    }
}

TEST(StickerContent, TheShippedAlbumHasAtLeastFourRegularSetsOfNineFromLevelSeven) {
    const auto stickers = Shipped<StickerCollectionStickerConfigRepository>("stickerCollectionStickers");
    const auto sets = Shipped<StickerCollectionSetsConfigRepository>("stickerCollectionSets");
    std::map<std::string, int> perSet;
    // Sets without stickers have no entry yet; perSet[id] below creates one at zero, so such a set
    // fails the comparison.
    for (const auto& [id, sticker] : stickers->stickers()) ++perSet[sticker.setId];
    int regular = 0;
    for (const auto& [id, set] : sets->sets()) {
        SCOPED_TRACE(id);
        // Only regular sets count towards the four, but size, level and rewards are checked for
        // every set.
        if (set.type == EStickerSetType::Regular) ++regular;
        EXPECT_EQ(perSet[id], StickerSetStateData::stickersPerSet);
        EXPECT_GE(set.unlockLevel, 7);
        EXPECT_FALSE(set.rewards.empty());
    }
    EXPECT_GE(regular, 4);
}

} // namespace
