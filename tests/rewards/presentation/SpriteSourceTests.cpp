/*
 * Checks the three sprite sources that turn a reward into a picture: merge field items, sticker
 * packs and containers. Each test gives a source its config and a small in-memory set of named
 * sprites, resolves a reward, and compares the sprite's name, scale and star. A reward that cannot
 * be resolved must give a null sprite and exactly one new log line. The merge field tests read the
 * config from the assets folder, so they pick their items by property and not by id.
 */
#include "collections/tables/StickerCollectionAssetsConfigRepository.h"
#include "collections/tables/StickerCollectionConfigRepository.h"
#include "collections/tables/StickerCollectionSetsConfigRepository.h"
#include "collections/tables/StickerCollectionStickerConfigRepository.h"
#include "collections/tables/StickerPackChancesConfigRepository.h"
#include "collections/tables/StickerPackConfigRepository.h"
#include "data/static_data/IStaticDataService.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/model/MergeFieldConfigReader.h"
#include "platform/render/Sprite.h"
#include "platform/rx/ReactiveProperty.h"
#include "rewards/presentation/ContainerArtSpriteSource.h"
#include "rewards/presentation/IRewardPresenter.h"
#include "rewards/presentation/IRewardView.h"
#include "rewards/presentation/MergeFieldItemSpriteSource.h"
#include "rewards/presentation/RewardPresenterResolver.h"
#include "rewards/presentation/RewardViewData.h"
#include "rewards/presentation/RewardsPresentationConfig.h"
#include "rewards/presentation/StickerPackConfigSpriteSource.h"
#include "rewards/records/RewardData.h"
#include "support/LogLines.h"
#include "support/TableFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::Rewards;

// Pictures known by name and size only: enough to be found and measured.
struct NamedSprites final : platform::render::ISpriteSource {
    // The transparent comparator lets find take a string_view without building a string. Map nodes
    // do not move, so pointers returned by FindSprite stay valid while more pictures are added.
    std::map<std::string, platform::render::Sprite, std::less<>> pictures;
    const platform::render::Sprite* FindSprite(std::string_view name) const override {
        auto found = pictures.find(name);
        return found == pictures.end() ? nullptr : &found->second;
    }
    // Pictures are square, 128 by default, and adding a name again replaces its picture.
    void Add(const std::string& name, float size = 128) {
        platform::render::Sprite sprite;
        sprite.name = name;
        sprite.rect = {0, 0, size, size};
        pictures[name] = sprite;
    }
};

// Reads from the source tree, so the test does not depend on the working directory.
std::shared_ptr<MergeField::MergeFieldConfig> ShippedFieldConfig() {
    std::ifstream in(testsupport::SourceDir() / "assets" / "config" / "MergeFieldConfig.json");
    std::stringstream text;
    text << in.rdbuf();
    return MergeField::MergeFieldConfigReader::Parse(text.str());
}

// The first item of the shipped field that is, or is not, the top of its chain.
const MergeField::ItemConfig* FirstItem(const MergeField::MergeFieldConfig& config, bool top) {
    // Items with no sprite name are passed over, since no picture could be registered for them.
    // The pointer belongs to the config, which must outlive its use; null means that no item fits.
    for (const auto& [id, item] : config.itemConfigs())
        if (item->descriptor.isLvlMax == top && !item->sprite.empty()) return item.get();
    return nullptr;
}

// Supplies sticker data only. The assets table comes from the test's JSON and the other four are
// empty.
class StickerStaticData final : public Data::IStaticDataService {
public:
    explicit StickerStaticData(const std::string& assetsJson) {
        const auto stickers = testsupport::LoadTable<Collections::StickerCollectionStickerConfigRepository>("[]");
        const auto sets = testsupport::LoadTable<Collections::StickerCollectionSetsConfigRepository>("[]");
        const auto assets = testsupport::LoadTable<Collections::StickerCollectionAssetsConfigRepository>(assetsJson);
        const auto packs = testsupport::LoadTable<Collections::StickerPackConfigRepository>("[]");
        const auto chances = testsupport::LoadTable<Collections::StickerPackChancesConfigRepository>("[]");
        _stickers = std::make_unique<Collections::StickerCollectionConfigRepository>(*stickers, *sets, *assets, *packs, *chances);
    }
    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return state; }
    const Collections::StickerCollectionConfigRepository& stickerCollectionConfig() const override { return *_stickers; }
    // The getters from here on have no return statement and rely on Missing not coming back. A
    // source that reached for one of these tables would be stopped there and not be handed an
    // empty one.
    const MergeField::MergeFieldConfigRepository& mergeFieldConfig() const override { Missing("mergeFieldConfig"); }
    const MergeField::GeneratorConfigsRepository& generatorConfigs() const override { Missing("generatorConfigs"); }
    const MergeField::BoosterConfigsRepository& boosterConfigs() const override { Missing("boosterConfigs"); }
    const MergeField::ItemDescriptorsRepository& itemDescriptors() const override { Missing("itemDescriptors"); }
    const Data::ItemConfigsDataRepository& itemConfigsData() const override { Missing("itemConfigsData"); }
    const Data::FakeNicknamesRepository& fakeNicknamesConfig() const override { Missing("fakeNicknamesConfig"); }
    const Data::StaticOrdersV2Repository& staticOrdersV2() const override { Missing("staticOrdersV2"); }
    const Data::CategoryConfigsDataRepository& categoryConfigsData() const override { Missing("categoryConfigsData"); }

    rx::ReactiveProperty<Core::ELoadingState> state{Core::ELoadingState::Loaded};

private:
    std::unique_ptr<Collections::StickerCollectionConfigRepository> _stickers;
};

struct CapturingView final : IRewardView {
    void Setup(const RewardViewData& data) override { last = data; }
    RewardViewData last;
};

// Uses one item below the top of its chain and one at the top, since only the latter may carry the
// star. Both pictures are registered, so a null sprite would point to the source and not to the
// setup.
TEST(MergeFieldItemSpriteSource, GivesTheItemsPictureItsSlotScaleAndTheTopOfChainStar) {
    auto config = ShippedFieldConfig();
    ASSERT_NE(config, nullptr);
    const MergeField::ItemConfig* low = FirstItem(*config, false);
    const MergeField::ItemConfig* top = FirstItem(*config, true);
    ASSERT_TRUE(low && top);
    NamedSprites sprites;
    sprites.Add(low->sprite);
    sprites.Add(top->sprite);
    MergeFieldItemSpriteSource source(config, &sprites);
    EXPECT_EQ(source.type(), "itemConfig");

    const ResolvedRewardSprite lowSprite = source.Resolve(RewardData(low->descriptor.id, 1, "MergeFieldGeneral"));
    ASSERT_NE(lowSprite.sprite, nullptr);
    EXPECT_EQ(lowSprite.sprite->name, low->sprite);
    ASSERT_TRUE(lowSprite.scaleToExtend.has_value());
    // The expected scale is worked out by the item itself from the same picture, so the test
    // follows changes to the shipped drawing.
    const platform::Vector3 expected = low->EvaluateContentDerivedScaleForUi(&sprites.pictures[low->sprite]);
    EXPECT_FLOAT_EQ(lowSprite.scaleToExtend->x, expected.x);
    EXPECT_FLOAT_EQ(lowSprite.scaleToExtend->y, expected.y);
    // If the expected scale were 1, a source that ignored the item's scale could pass the
    // comparisons above, so the item must have a scale that tells the two apart.
    EXPECT_NE(expected.x, 1.f) << "the shipped item's drawing does not fill its picture, so the scale is not trivial";
    EXPECT_FALSE(lowSprite.isMaxLvl);

    EXPECT_TRUE(source.Resolve(RewardData(top->descriptor.id, 1, "MergeFieldGeneral")).isMaxLvl);
}

// An unknown id must not stop the caller: it gets a result with neither picture nor scale. The log
// is counted before and after, because only the difference belongs to this call.
TEST(MergeFieldItemSpriteSource, AnUnknownItemGivesNoPictureAndIsReported) {
    NamedSprites sprites;
    MergeFieldItemSpriteSource source(ShippedFieldConfig(), &sprites);
    const int before = testsupport::LogLinesWith("[RewardView] Invalid reward skipped: type=MergeFieldGeneral, id=NoSuchItem9 — item config not found");

    const ResolvedRewardSprite none = source.Resolve(RewardData("NoSuchItem9", 1, "MergeFieldGeneral"));
    EXPECT_EQ(none.sprite, nullptr);
    EXPECT_FALSE(none.scaleToExtend.has_value());
    EXPECT_EQ(testsupport::LogLinesWith("[RewardView] Invalid reward skipped: type=MergeFieldGeneral, id=NoSuchItem9 — item config not found"),
              before + 1);
}

// Runs the whole path: the entry names "itemConfig", the resolver finds the source by that type,
// and the presenter copies picture and star into the view. The entry sets no text format, so an
// amount of 2 shows as "2".
TEST(MergeFieldItemSpriteSource, AnEntryNamingItFillsTheStandardViewThroughTheResolver) {
    auto fieldConfig = ShippedFieldConfig();
    const MergeField::ItemConfig* top = FirstItem(*fieldConfig, true);
    ASSERT_NE(top, nullptr);
    NamedSprites sprites;
    sprites.Add(top->sprite);
    auto config = std::make_shared<RewardsPresentationConfig>();
    auto entry = std::make_shared<RewardPresenterConfig>();
    entry->spriteSource = "itemConfig";
    config->SetFallbackConfig(entry);
    RewardPresenterResolver resolver(config, {std::make_shared<MergeFieldItemSpriteSource>(fieldConfig, &sprites)});
    const RewardData reward(top->descriptor.id, 2, "MergeFieldGeneral");
    CapturingView view;

    resolver.Resolve(reward, std::nullopt)->SetupView(view, reward, true, false, 0);
    ASSERT_NE(view.last.sprite, nullptr);
    EXPECT_EQ(view.last.sprite->name, top->sprite);
    EXPECT_TRUE(view.last.hasMaxLvlStar);
    EXPECT_EQ(view.last.text, "2");
}

// The pack's rewardIcon in the assets JSON is the name looked up among the sprites. Unlike a field
// item, a pack brings neither a scale nor a star.
TEST(StickerPackConfigSpriteSource, GivesThePacksRewardIconOrReportsAPackWithoutSettings) {
    auto staticData = std::make_shared<StickerStaticData>(
        R"({"sets": {}, "packs": {"pack_1": {"rewardIcon": "Stickers/pack_1_icon", "animationController": "", "audioPath": ""}}})");
    NamedSprites sprites;
    sprites.Add("Stickers/pack_1_icon");
    StickerPackConfigSpriteSource source(staticData, &sprites);
    EXPECT_EQ(source.type(), "stickerPackConfig");

    const ResolvedRewardSprite pack = source.Resolve(RewardData("pack_1", 1, "StickerPack"));
    ASSERT_NE(pack.sprite, nullptr);
    EXPECT_EQ(pack.sprite->name, "Stickers/pack_1_icon");
    EXPECT_FALSE(pack.scaleToExtend.has_value());
    EXPECT_FALSE(pack.isMaxLvl);

    const char* report = "[RewardView] Invalid reward skipped: type=StickerPack, id=pack_9 — sticker pack config not found";
    const int before = testsupport::LogLinesWith(report);
    // pack_9 has no settings in the JSON, so there is no icon name to look up; the result is null
    // and one line is logged.
    EXPECT_EQ(source.Resolve(RewardData("pack_9", 1, "StickerPack")).sprite, nullptr);
    EXPECT_EQ(testsupport::LogLinesWith(report), before + 1);
}

// A container's art is named by the longest prefix of its id; an id no prefix
// names still shows the plain chest, and a name the sprites lack gives none.
TEST(ContainerArtSpriteSource, TheLongestPrefixNamesTheArtAndOtherContainersShowThePlainChest) {
    NamedSprites sprites;
    for (const char* name : {"chest", "bundle", "diamond"}) sprites.Add(name);
    ContainerArt art;
    art.fallbackSprite = "chest";
    // The first two prefixes overlap on purpose. An id ending in "bundle.diamond.plus" matches
    // both, and taking the first match in this order would give "bundle" where "diamond" is
    // expected.
    art.spriteByIdPrefix = {{"PurchaseRedelivery_", "bundle"}, {"PurchaseRedelivery_fennwick.bundle.diamond", "diamond"},
                            {"Lost_", "no_such_sprite"}};
    ContainerArtSpriteSource source(art, &sprites);
    EXPECT_EQ(source.type(), "containerArt");
    const struct {
        const char* id;
        const char* sprite;
    } cases[] = {
        {"PurchaseRedelivery_fennwick.bundle.diamond.plus", "diamond"},
        {"PurchaseRedelivery_fennwick.bundle.magic", "bundle"},
        {"DiscoPartySlot_disco_1_3", "chest"},
        {"Purchase", "chest"},
    };
    for (const auto& c : cases) {
        const ResolvedRewardSprite resolved = source.Resolve(RewardData(c.id, 1, "Container"));
        ASSERT_NE(resolved.sprite, nullptr) << c.id;
        EXPECT_EQ(resolved.sprite->name, c.sprite) << c.id;
    }
    // Lost_1 does match a prefix, but the sprite named there does not exist. The plain chest is
    // only for ids that no prefix names, so the result is null with one warning.
    const int warned = testsupport::LogLinesWith("[ContainerArt] no sprite 'no_such_sprite' for the container Lost_1");
    EXPECT_EQ(source.Resolve(RewardData("Lost_1", 1, "Container")).sprite, nullptr);
    EXPECT_EQ(testsupport::LogLinesWith("[ContainerArt] no sprite 'no_such_sprite' for the container Lost_1") - warned, 1);
}

} // namespace
