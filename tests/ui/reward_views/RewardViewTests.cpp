/*
 * Checks what a reward view shows for each kind of reward: its picture, amount text, tier mark and
 * scale. RewardTemplate writes the view's JSON with two options, RewardViewWorld registers the
 * pictures and spawns it, and Setup fills it from a PendingRewardData. The helpers then read the
 * result back from the view's nodes. The later tests cover rewards that cannot be shown and one
 * view set up several times, where state from an earlier reward must not leak into the next.
 */
#include "RewardViewsWorld.h"

#include "ui/reward_views/RewardView.h"

#include "merge_field/model/ItemConfig.h"
#include "rewards/records/PendingRewardData.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace rewardviewstest;
using Rewards::ERewardType;
using Rewards::PendingRewardData;

// The amount starts as "?" so that a test can tell a text Setup never wrote from one it cleared to
// "". The tier mark starts switched off, so seeing it means Setup turned it on.
std::string RewardTemplate(bool isShowOneAmount, bool isExtendContentSize) {
    return std::string(R"({"name": "Reward", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 200]},
        {"type": "CommonRewardView", "rewardSprite": "Icon", "amountText": "Holder/Amount", "amountHolder": "Holder",
         "maxTierIcon": "MaxTier", "isShowOneAmount": )") +
           (isShowOneAmount ? "true" : "false") + R"(, "isExtendContentSize": )" +
           (isExtendContentSize ? "true" : "false") + R"(}],
      "children": [
        {"name": "Icon", "components": [{"type": "RectTransform", "sizeDelta": [120, 120]}, {"type": "Image"}]},
        {"name": "MaxTier", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "Holder", "components": [{"type": "RectTransform"}], "children": [
          {"name": "Amount", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "?"}]}]}]})";
}

struct RewardViewWorld : World {
    RewardViewWorld() {
        // pack_1 is the one sticker pack added here; the test of a lacking pack relies on pack_9
        // staying out of this list.
        for (const char* name : {"items/BreadItem3", "items/BreadItem12", "icons/mortar", "icons/flask", "icons/story",
                                 "icons/renovation", "icons/xp", "icons/room", "icons/coin_craze", "icons/pot_green",
                                 "Stickers/packs/pack_1_icon"})
            game.sprites.AddBlank(name);
        loop.Step(1);
    }
    // Gives null when the template could not be spawned. The view belongs to its scene node, so
    // the caller does not delete it.
    Core::RewardView* Make(bool isShowOneAmount = true, bool isExtendContentSize = false) {
        platform::scene::Node* node = Spawn("Reward", RewardTemplate(isShowOneAmount, isExtendContentSize));
        return node ? node->GetComponent<Core::RewardView>() : nullptr;
    }
};

// A disabled image counts as no picture even if it still holds a sprite, so a leftover sprite
// cannot pass for a visible one.
std::string SpriteName(const Core::RewardView& view) {
    const platform::ui::Image* image = view.rewardSprite();
    return image->enabled() && image->sprite() ? image->sprite()->name : "<none>";
}

// Reads the holder's switch, not the text: a hidden "one" leaves the holder on with an empty text,
// while a story reward switches the holder off.
bool AmountShown(const Core::RewardView& view) { return view.node().Find("Holder")->activeSelf(); }
bool MaxTierShown(const Core::RewardView& view) { return view.node().Find("MaxTier")->activeSelf(); }

struct KindCase {
    const char* name;
    PendingRewardData reward;
    bool isShowOneAmount;
    const char* sprite;
    const char* amount;
    bool amountShown;
    bool maxTierShown;
};

// Items, tools, pot skins and packs write "x3", currencies and experience a bare "5", a coin craze
// "30 min". With ones hidden, an amount of 1 becomes an empty text, but 2 coins still read "2" and
// a coin craze still reads "1 min". Story, room, renovation and cleanup rewards hide the holder
// and leave the template's "?" in place.
TEST(CommonRewardView, EachKindOfRewardShowsItsPictureAndItsAmount) {
    const KindCase cases[] = {
        {"item", {"BreadItem3", 3, ERewardType::General}, true, "items/BreadItem3", "x3", true, false},
        {"top of its chain", {"BreadItem12", 1, ERewardType::General}, true, "items/BreadItem12", "x1", true, true},
        {"a retired kind number reads as an item", {"BreadItem3", 2, static_cast<ERewardType>(1)}, true,
         "items/BreadItem3", "x2", true, false},
        {"one coin", PendingRewardData::Coin(1), true, "icon_gold_currency", "1", true, false},
        {"one coin, ones hidden", PendingRewardData::Coin(1), false, "icon_gold_currency", "", true, false},
        {"two coins, ones hidden", PendingRewardData::Coin(2), false, "icon_gold_currency", "2", true, false},
        {"energy", PendingRewardData::Energy(5), true, "icon_heart_currency", "5", true, false},
        {"gems", PendingRewardData::Gem(15), true, "icon_prem_currency", "15", true, false},
        {"mortar", {"MortarTool", 2, ERewardType::MortarTool}, true, "icons/mortar", "x2", true, false},
        {"flask, ones hidden", {"FlaskTool", 1, ERewardType::FlaskTool}, false, "icons/flask", "", true, false},
        {"pot skin", {"green", 1, ERewardType::Pot}, true, "icons/pot_green", "x1", true, false},
        {"sticker pack", {"pack_1", 4, ERewardType::StickerPack}, true, "Stickers/packs/pack_1_icon", "x4", true, false},
        {"experience", {"Xp", 40, ERewardType::Xp}, true, "icons/xp", "40", true, false},
        {"coin craze", {"CoinCraze", 30, ERewardType::CoinCraze}, true, "icons/coin_craze", "30 min", true, false},
        {"coin craze, ones hidden", {"CoinCraze", 1, ERewardType::CoinCraze}, false, "icons/coin_craze", "1 min", true, false},
        {"story messenger", {"Story", 5, ERewardType::StoryMessenger}, true, "icons/story", "?", false, false},
        {"room unlock", {"Room", 2, ERewardType::RoomUnlock}, true, "icons/room", "?", false, false},
        {"renovation", {"Sofa", 1, ERewardType::Renovation}, true, "icons/renovation", "?", false, false},
        {"cleanup", {"Dust", 1, ERewardType::Cleanup}, true, "icons/renovation", "?", false, false},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        RewardViewWorld w;
        Core::RewardView* view = w.Make(c.isShowOneAmount);
        ASSERT_NE(view, nullptr);
        view->Setup(c.reward);
        EXPECT_TRUE(view->node().activeSelf());
        EXPECT_EQ(SpriteName(*view), c.sprite);
        EXPECT_EQ(view->amountText()->text(), c.amount);
        EXPECT_EQ(AmountShown(*view), c.amountShown);
        EXPECT_EQ(MaxTierShown(*view), c.maxTierShown);
        EXPECT_EQ(view->id(), c.reward.id);
        // Only field items carry a config, and the retired number 1 has to find one just as
        // General does.
        EXPECT_EQ(view->itemConfig() != nullptr, c.reward.type == ERewardType::General ||
                                                     c.reward.type == static_cast<ERewardType>(1));
    }
}

TEST(CommonRewardView, AnItemTheFieldDoesNotKnowIsReportedOnceAndItsViewSwitchedOff) {
    RewardViewWorld w;
    Core::RewardView* view = w.Make();
    const std::string message = "[RewardView] Invalid reward skipped: type=General, id=NoSuchItem — item config not found";
    // The log may already hold this line from earlier in the run, so the test compares counts
    // rather than expecting exactly one.
    const int before = testsupport::LogLinesWith(message);
    view->Setup({"NoSuchItem", 3, ERewardType::General});
    EXPECT_EQ(testsupport::LogLinesWith(message), before + 1);
    EXPECT_FALSE(view->node().activeSelf());
    EXPECT_EQ(view->itemConfig(), nullptr);
}

// Unlike an unknown item, which is logged and switched off, a pack without a picture lets the
// exception out of Setup, so a caller has to be ready for it.
TEST(CommonRewardView, AStickerPackTheAssetsLackStopsTheSetUp) {
    RewardViewWorld w;
    Core::RewardView* view = w.Make();
    EXPECT_THROW(view->Setup({"pack_9", 1, ERewardType::StickerPack}), std::out_of_range);
}

TEST(CommonRewardView, ExtendedItemsFitTheirDrawingIntoTheFrameAndOtherRewardsKeepTheFramesScale) {
    RewardViewWorld w;
    Core::RewardView* view = w.Make(true, true);
    view->Setup({"BreadItem3", 1, ERewardType::General});
    // The 128-pixel picture holds a 58 x 24 drawing: its wider side fills the frame.
    const float fit = 128.f / 58.f;
    // 128 / 58 is about 2.21, which makes the drawing 128 wide and about 53 high. Scaling by
    // height, 128 / 24, would push the width far past the frame. Both axes take the same factor,
    // so the drawing keeps its shape.
    EXPECT_NEAR(view->rewardSprite()->node().localScale().x, fit, 1e-4f);
    EXPECT_NEAR(view->rewardSprite()->node().localScale().y, fit, 1e-4f);

    // The same view is used again on purpose: the item's scale has to be undone even though the
    // template still asks for extended content.
    view->Setup(PendingRewardData::Gem(3));
    EXPECT_EQ(view->rewardSprite()->node().localScale(), (platform::Vector3{1, 1, 1}));
}

TEST(CommonRewardView, AViewUsedAgainStartsFromItsTemplateButAHiddenAmountStaysHidden) {
    RewardViewWorld w;
    Core::RewardView* view = w.Make();
    view->Setup({"BreadItem12", 2, ERewardType::General});
    ASSERT_TRUE(MaxTierShown(*view));
    view->Setup(PendingRewardData::Coin(40));
    EXPECT_FALSE(MaxTierShown(*view)) << "coins have no tier";
    view->Setup({"Story", 1, ERewardType::StoryMessenger});
    ASSERT_FALSE(AmountShown(*view));
    view->Setup(PendingRewardData::Coin(40));
    EXPECT_TRUE(AmountShown(*view)) << "a story reward's hidden amount does not stick";

    // Hiding by call outlasts later Setups, whereas hiding by kind of reward ends with the next
    // one. The text is still updated while hidden, as the "50" below shows.
    view->HideAmount();
    EXPECT_FALSE(AmountShown(*view));
    view->Setup(PendingRewardData::Coin(50));
    EXPECT_FALSE(AmountShown(*view));
    EXPECT_EQ(view->amountText()->text(), "50");
}

} // namespace
