/*
 * Checks how a reward finds its presenter entry and what that entry puts into a view: text,
 * sprite, star and scale. Entries are set in a RewardsPresentationConfig, a
 * RewardPresenterResolver picks one for a reward and an optional context, and the resulting
 * presenter fills a view that keeps the data for the test. Two further parts are checked without a
 * resolver: the order of reward kinds and the load report on entries that would wait without end.
 */
#include "platform/render/Sprite.h"
#include "rewards/presentation/ConfigDrivenPresenter.h"
#include "rewards/presentation/IRewardView.h"
#include "rewards/presentation/ISpriteSource.h"
#include "rewards/presentation/RewardPresenterResolver.h"
#include "rewards/presentation/RewardViewData.h"
#include "rewards/presentation/RewardsPresentationConfig.h"
#include "rewards/presentation/RewardsPriorityResolver.h"
#include "rewards/records/RewardData.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

using namespace Orchardy::Scripts::Rewards;

namespace {

// In the format, "{0}" is replaced by the amount, so distinct words around it tell a test which
// entry was picked.
std::shared_ptr<RewardPresenterConfig> Entry(std::string textFormat, std::string collectType = "currency") {
    auto entry = std::make_shared<RewardPresenterConfig>();
    entry->textFormat = std::move(textFormat);
    entry->collectAnimationSettings.type = std::move(collectType);
    return entry;
}

// Returns the same sprite object each time, so a test can compare pointers to prove that the
// picture came from here. Its key must equal an entry's spriteSource for the entry to use it.
class ScaledSource final : public ISpriteSource {
public:
    const std::string& type() const override { return key; }
    ResolvedRewardSprite Resolve(const RewardData&) override { return {sprite, platform::Vector2{2.f, 4.f}, true}; }
    std::string key = "itemConfig";
    std::shared_ptr<const platform::render::Sprite> sprite =
        std::make_shared<platform::render::Sprite>(platform::render::Sprite{"Plant3", {}, {}, {}, 100, {}});
};

struct CapturingView final : IRewardView {
    void Setup(const RewardViewData& data) override { last = data; }
    RewardViewData last;
};

} // namespace

// A lower number comes earlier and kinds may share one. Matching is case-sensitive: "xp" gets
// 999999 like an unknown or empty type, while "Xp" gets 0.
TEST(RewardsPriorityResolverTest, KindsLandInTheirOrderAndEverythingElseLast) {
    const std::pair<const char*, int> cases[] = {
        {"Xp", 0},         {"CoinCurrency", 0}, {"StickerPack", 0}, {"StoryMessenger", 1}, {"RoomUnlock", 2},
        {"Cleanup", 3},    {"Renovation", 4},   {"Container", 999999}, {"Pot", 999999}, {"xp", 999999}, {"", 999999},
    };
    for (const auto& [type, priority] : cases) EXPECT_EQ(RewardsPriorityResolver::Resolve(type), priority) << type;
}

// The reward id and the context are joined with an underscore, so Chest1 in "shop" finds
// "Chest1_shop". With no context or with "quest" that key does not match and the type's entry is
// used; a reward with neither gets the fallback.
TEST(RewardPresenterResolverTest, ContextEntryWinsOnlyWithItsContext) {
    auto config = std::make_shared<RewardsPresentationConfig>();
    config->SetFallbackConfig(Entry("fallback {0}"));
    config->SetEntry("GemCurrency", Entry("type {0}"));
    config->SetEntry("Chest1_shop", Entry("id+context {0}"));
    RewardPresenterResolver resolver(config, {});
    const RewardData chest("Chest1", 2, "GemCurrency");

    EXPECT_EQ(resolver.Resolve(chest, std::string("shop"))->FormatAmount(chest), "id+context 2");
    EXPECT_EQ(resolver.Resolve(chest, std::nullopt)->FormatAmount(chest), "type 2");
    EXPECT_EQ(resolver.Resolve(chest, std::string("quest"))->FormatAmount(chest), "type 2");
    const RewardData other("Other", 2, "Xp");
    EXPECT_EQ(resolver.Resolve(other, std::string("shop"))->FormatAmount(other), "fallback 2");
}

TEST(ConfigDrivenPresenterTest, AmountTextAndExtendScale) {
    auto config = std::make_shared<RewardsPresentationConfig>();
    auto entry = Entry("x{0}");
    entry->spriteSource = "itemConfig";
    config->SetFallbackConfig(entry);
    auto source = std::make_shared<ScaledSource>();
    RewardPresenterResolver resolver(config, {source});
    auto presenter = resolver.Resolve(RewardData("Plant3", 3, "General"), std::nullopt);
    CapturingView view;

    // No extending is asked for here, so the scale stays 1 although the source offers 2 by 4. An
    // amount of 3 shows its text without being forced.
    presenter->SetupView(view, RewardData("Plant3", 3, "General"), false, false, 0);
    EXPECT_EQ(view.last.text, "x3");
    EXPECT_EQ(view.last.sprite, source->sprite);
    EXPECT_TRUE(view.last.hasMaxLvlStar);
    EXPECT_FLOAT_EQ(view.last.scaleToExtend.x, 1.f);

    // An amount of 1 leaves the text empty unless the first flag asks for it, as the next call
    // does. A margin of 0.5 leaves no room, so the scale drops to 0.
    presenter->SetupView(view, RewardData("Plant3", 1, "General"), false, true, 0.7f);   // margin clamps to 0.5
    EXPECT_FALSE(view.last.text.has_value());
    EXPECT_FLOAT_EQ(view.last.scaleToExtend.x, 0.f);
    // With the margin at 0 the source's own scale of 2 by 4 comes through whole.
    presenter->SetupView(view, RewardData("Plant3", 1, "General"), true, true, -1.f);    // margin clamps to 0
    EXPECT_EQ(view.last.text, "x1");
    EXPECT_FLOAT_EQ(view.last.scaleToExtend.x, 2.f);
    EXPECT_FLOAT_EQ(view.last.scaleToExtend.y, 4.f);
}

// A custom prefab draws itself, so ResolveSprite gives null even though the named source could
// supply a picture. The flight still needs one and takes it from the collect settings. An empty
// format shows the bare amount.
TEST(ConfigDrivenPresenterTest, CustomPrefabHasNoSpriteButFliesTheCollectSprite) {
    auto config = std::make_shared<RewardsPresentationConfig>();
    auto entry = Entry("");
    entry->rewardViewType = ERewardViewType::CustomPrefab;
    entry->spriteSource = "itemConfig";
    auto flying = std::make_shared<platform::render::Sprite>();
    entry->collectAnimationSettings.sprite = flying;
    config->SetFallbackConfig(entry);
    RewardPresenterResolver resolver(config, {std::make_shared<ScaledSource>()});
    const RewardData reward("Plant3", 1, "General");
    auto presenter = resolver.Resolve(reward, std::nullopt);

    EXPECT_EQ(presenter->ResolveSprite(reward).sprite, nullptr);
    EXPECT_EQ(presenter->ResolveCollectedSprite(reward), flying);
    EXPECT_EQ(presenter->FormatAmount(reward), "1");
}

TEST(RewardsPresentationConfigTest, NoneEntriesForRewardsThatWaitAreReportedAtLoad) {
    RewardsPresentationConfig config;
    config.SetEntry("Xp", Entry("", "none"));                 // completes by its presentation: would hang
    config.SetEntry("CoinCurrency_shop", Entry("", "none"));  // same, with a context
    config.SetEntry("Pot", Entry("", "none"));                // completes itself after apply
    config.SetEntry("Plant3", Entry("", "none"));             // an item id: its type is not known here
    config.SetEntry("GemCurrency", Entry("", "currency"));
    config.SetFallbackConfig(Entry("", "general"));

    // The result is in key order, not in the order of the SetEntry calls. Pot and Plant3 are left
    // out for the reasons given beside them, and GemCurrency because it has a flight.
    EXPECT_EQ(config.FindNoneEntriesThatWait(), (std::vector<std::string>{"CoinCurrency_shop", "Xp"}));
    // The log's ring keeps earlier runs' lines, so only this report's are counted.
    const auto before = testsupport::LogLinesWith("Entry 'Xp' shows its reward without a flight");
    config.ReportNoneEntriesThatWait();
    EXPECT_EQ(testsupport::LogLinesWith("Entry 'Xp' shows its reward without a flight") - before, 1);

    config.SetFallbackConfig(Entry("", "none"));
    // The fallback can serve rewards that wait, so it is reported too, after the named entries.
    EXPECT_EQ(config.FindNoneEntriesThatWait().back(), "(fallback)");
}
