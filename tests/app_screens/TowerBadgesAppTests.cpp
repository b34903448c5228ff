// The tower's right side with everything the game can put there at once: at
// level 8 during the seasonal sale, with the calendar's other promotions
// running beside it, every badge stays inside its holder, clear of the quests
// button, and takes a tap at its centre itself.
#include "InProcessApp.h"
#include "ui/toasts/IToastService.h"
#include "ui/toasts/TextToast.h"
#include "ui/toasts/TextToastView.h"
#include "support/ScreenRects.h"
#include "support/ScreenshotPixels.h"
#include "support/TempDir.h"

#include "core/time/ServerTime.h"
#include "progress/IPlayerProgressService.h"
#include "promotions/black_friday/BlackFridayPromotionService.h"
#include "quests/daily/views/DailyQuestsButton.h"
#include "tower/screen/TowerScreen.h"
#include "ui/badges/BadgeHolderView.h"
#include "ui/windows/IWindowService.h"

#include "platform/render/SoftwareDevice.h"
#include "platform/scene/Node.h"
#include "platform/ui/RaycastResult.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/FramePresenter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Promotions = Orchardy::Scripts::Promotions;
namespace UI = Orchardy::Scripts::UI;
using platform::Rect;

// The screen of one parameterised run, in pixels. The app, the software device and the screenshot
// names all take it, so rects and tap points share one scale.
struct Size {
    int width, height;
};
// GoogleTest accepts only letters, digits and underscores in a parameter's name and wants the
// names distinct; 1080 by 1920 becomes 1080x1920, which meets both.
std::string SizeName(const ::testing::TestParamInfo<Size>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// Keeps the first 19 characters, the length of YYYY-MM-DDTHH:MM:SS, and closes them with Z, so a
// fraction or an offset after the seconds is cut off.
std::string Stamp(Core::DateTime at) { return at.ToIso8601().substr(0, 19) + "Z"; }

Rect ScreenRect(const platform::scene::Node& node) {
    return testsupport::CoveredBy(*node.GetComponent<platform::ui::RectTransform>());
}

// Half a pixel of rounding at the shared edges of neighbours.
bool Inside(const Rect& inner, const Rect& outer) { return testsupport::Inside(inner, outer, 0.5f); }
bool Overlap(const Rect& a, const Rect& b) { return testsupport::Overlap(a, b, 0.5f); }

// Climbs from the node through its parents, counting the root itself as within. A raycast can hit
// a picture or label deep inside a badge, so comparing the hit with the badge alone would reject
// good taps. A null node gives false.
bool IsWithin(const platform::scene::Node* node, const platform::scene::Node& root) {
    for (; node; node = node->parent())
        if (node == &root) return true;
    return false;
}

class TowerBadgesInTheApp : public ::testing::TestWithParam<Size> {};

TEST_P(TowerBadgesInTheApp, AFullRightHolderDuringTheSaleKeepsEveryBadgeInsideItClearOfTheQuestsButtonAndOfToasts) {
    const Size size = GetParam();
    appscreens::InProcessApp app({float(size.width), float(size.height)});
    platform::render::SoftwareDevice device(size.width, size.height);
    // A player whose sticker album opened before: the calendar's chains run while it does.
    app.chaptersPlayedBefore.push_back("tutorial_sticker_collections");
    app::LocalPlatform& platform = app.StartPlatform();
    // Written and committed before StartBoot, so the stored activation is there when the game
    // boots.
    platform.preferences().SetString("StickerCollectionService", R"({"isActivated": true})");
    platform.preferences().Commit();
    // The schedule is laid out around the app's own clock, not the machine's, because the test
    // moves that clock by hand later.
    const Core::DateTime now = Core::DateTime::FromUnixMilliseconds(
        std::chrono::duration_cast<std::chrono::milliseconds>(app.clock.UtcNow().time_since_epoch()).count());
    // Each run starts 71 hours before now and ends 120 hours after it. The one-hour advance
    // further down brings the time since the start to 72 hours, three full days, with the end
    // still far off.
    auto run = [&](const char* feature, const char* config) {
        return nlohmann::json{{"featureName", feature}, {"startDate", Stamp(now - std::chrono::hours(71))},
                              {"endDate", Stamp(now + std::chrono::hours(120))}, {"configId", config}, {"comingSoonHours", 0}};
    };
    nlohmann::json schedule = nlohmann::json::array({run("BlackFridayPromotion", "black_friday_config_base"),
                                                     run("EnergyPactPromotion", "energy_pact_config_base"),
                                                     run("DiamondPackPromotion", "diamond_pack_promotion_config_base"),
                                                     run("DiscoPartyPromotion", "disco_party_config_a"),
                                                     run("ChainPromotion", "chain_promotion_config_a"),
                                                     run("MiniMergeTravelerSpecialEvent", "mm_voyage")});
    // Balances come from the shipped configuration, so the promotions run on the game's own
    // numbers. A missing key makes at throw, which fails the test at once.
    const nlohmann::json shipped =
        nlohmann::json::parse(std::ifstream(testsupport::SourceDir() / "assets" / "platform" / "remote_config.json")).at("values");
    // A player past the chain's first day, whose introductory chain runs from the start.
    nlohmann::json chains = shipped.at("chain_promotion_balance");
    chains["introUnlockAfterDay"] = 0;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before StartBoot. The schedule goes in as a string of JSON inside the JSON, hence its own
    // dump, while the balances stay objects. The level gates set here drop to 1, so those
    // promotions need not wait for level 8.
    std::ofstream(app.root / "data" / "remote_config.json")
        << nlohmann::json{{"values",
                           {{"event_calendar_schedule", schedule.dump()},
                            {"sticker_collection_min_level", 1},
                            {"energy_pact_promotion_enabled", true},
                            {"energy_pact_promotion_min_level", 1},
                            {"diamond_pack_promotion_min_level", 1},
                            {"disco_party_promotion_min_level", 1},
                            {"chain_promotion_enabled", true},
                            {"chain_promotion_balance", chains},
                            {"mini_merge_traveler_enabled", true},
                            {"mini_merge_traveler_min_level", 1},
                            {"mini_merge_traveler_balance", shipped.at("mini_merge_traveler_balance")},
                            {"mini_merge_traveler_progress_offer_balance", shipped.at("mini_merge_traveler_progress_offer_balance")},
                            {"quest_offer_enabled", true}}}}
               .dump();
    app.StartBoot();
    // Gives up after 3600 frames, so a boot that hangs ends in the assertion below instead of
    // looping for ever.
    for (int frame = 0; frame < 60 * 60 && !app.InGameplay(); ++frame) app.StepFrames(1);
    ASSERT_TRUE(app.InGameplay());
    app.StepFrames(60);
    app.WaitForPromisedChapters();
    auto& container = app.boot->container();
    auto windows = container.Resolve<Core::IWindowService>();
    auto sale = container.Resolve<Promotions::BlackFridayPromotionService>();
    auto progress = container.Resolve<Orchardy::Scripts::Progress::IPlayerProgressService>();
    // The level is read again before each step of five XP, and the loop ends on reaching 8. The
    // cap of 2000 steps, 10000 XP in all, ends it if the level stops rising; the assertion on the
    // run then prints the level reached.
    for (int i = 0; i < 2000 && progress->playerLevelRx().Value() < 8; ++i) {
        progress->PromiseXp(5);
        progress->IncrementXp(5);
    }
    // The promotions' own windows open at their start; passed by, the late level-up reaches the sale.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        app.StepFrames(1);
        app.SkipStoryChat();
        windows->CloseAll("test");
    }
    // The run and the sale are separate states: the run must be active here, while the sale is
    // checked only after its presentation is marked as shown and an hour has passed.
    ASSERT_TRUE(sale->isRunActiveRx().Value()) << "begun at level 8; level " << progress->playerLevelRx().Value();
    sale->MarkPresentationShown();
    app.clock.Advance(std::chrono::hours(1));
    for (int frame = 0; frame < 60 * 40; ++frame) {
        app.StepFrames(1);
        app.SkipStoryChat();
        app.SkipIntroComics();
        windows->CloseAll("test");  // whatever the promotions open on their own, passed by
    }
    ASSERT_TRUE(sale->isSaleActiveRx().Value());

    auto* screen = app.engine.scenes().FindFirstObjectOfType<Orchardy::Scripts::Tower::TowerScreen>();
    ASSERT_NE(screen, nullptr);
    UI::BadgeHolderView* holder = screen->rightBadges();
    ASSERT_NE(holder, nullptr);
    std::vector<platform::scene::Node*> badges;
    std::string names;
    // Direct children alone count, and hidden ones are passed over, so the geometry checks cover
    // just what is on screen.
    for (size_t i = 0; i < holder->node().childCount(); ++i)
        if (platform::scene::Node* child = holder->node().GetChild(i); child->activeInHierarchy()) {
            badges.push_back(child);
            names += child->name() + " ";
        }
    // Every badge of the right side the game can show at this point of play (the quest offer waits for a
    // familiar quest, which the story starts elsewhere).
    for (const char* address : {"NoAdsOfferBadge", "StarterBonusBadge", "StarterPackBadge", "ChainPromotionBadge", "EnergyPactBadge",
                                "DiscoPartyBadge", "DiamondPackOfferBadge", "BlackFridayStampCardBadge", "BlackFridaySamePriceBadge",
                                "BlackFridayMarketBadge", "MiniMergeProgressOfferBadge"})
        EXPECT_NE(holder->GetBadge(address), nullptr) << address << " shows; shown: " << names;
    // Nine shown badges are the least that passes, and eleven addresses are looked up above. With
    // eight or fewer the holder would not be crowded and the checks below would prove little.
    EXPECT_GT(badges.size(), 8u) << "more badges than two columns hold at full size: " << names;

    platform::view::FramePresenter presenter{app.loop, app.engine.sceneRenderer(), device, false};
    EXPECT_TRUE(presenter.Capture(testsupport::ScreenshotPath("tower_right_badges_" + std::to_string(size.width) + "x" +
                                                                    std::to_string(size.height) + ".png")));

    const Rect bounds = ScreenRect(holder->node());
    const Rect quests = ScreenRect(screen->dailyQuestsButton()->node());
    for (size_t i = 0; i < badges.size(); ++i) {
        const Rect covered = ScreenRect(*badges[i]);
        SCOPED_TRACE(badges[i]->name());
        EXPECT_TRUE(Inside(covered, bounds)) << "leaves the holder";
        EXPECT_FALSE(Overlap(covered, quests)) << "covers the quests button";
        // Starting at i + 1 compares each pair once and never a badge with itself; eleven badges
        // make 55 pairs.
        for (size_t j = i + 1; j < badges.size(); ++j) EXPECT_FALSE(Overlap(covered, ScreenRect(*badges[j]))) << badges[j]->name();
        std::vector<platform::ui::RaycastResult> hits;
        app.engine.ui().RaycastAll(appscreens::CentreOf(*badges[i]), hits);
        ASSERT_FALSE(hits.empty());
        // The front hit is taken as the one that receives the tap; something lying over the
        // badge's centre would stand there instead.
        EXPECT_TRUE(IsWithin(hits.front().node, *badges[i])) << "a tap at its centre reaches " << hits.front().node->path();
    }
    std::vector<platform::ui::RaycastResult> hits;
    app.engine.ui().RaycastAll(appscreens::CentreOf(screen->dailyQuestsButton()->node()), hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_TRUE(IsWithin(hits.front().node, screen->dailyQuestsButton()->node())) << "the quests button takes its own taps";

    // A notice shows between the badge columns, over none of them: a long one, wrapped.
    app.boot->container().Resolve<Core::IToastService>()->Show(
        std::make_shared<Core::TextToast>("Day 14 chest: 25 gems and a sticker pack"));
    app.StepFrames(30);
    auto* toast = app.engine.scenes().FindFirstObjectOfType<Core::TextToastView>();
    ASSERT_NE(toast, nullptr) << "the toast shows";
    EXPECT_TRUE(presenter.Capture(testsupport::ScreenshotPath("tower_right_badges_toast_" + std::to_string(size.width) + "x" +
                                                                    std::to_string(size.height) + ".png")));
    const Rect notice = ScreenRect(toast->node());
    // A copy, so the left side's badges join for the toast check alone. The left holder may be
    // null, and then the right side's are checked on their own.
    std::vector<platform::scene::Node*> everyBadge = badges;
    if (UI::BadgeHolderView* left = screen->leftBadges())
        for (size_t i = 0; i < left->node().childCount(); ++i)
            if (platform::scene::Node* child = left->node().GetChild(i); child->activeInHierarchy()) everyBadge.push_back(child);
    for (platform::scene::Node* badge : everyBadge) EXPECT_FALSE(Overlap(notice, ScreenRect(*badge))) << "the toast covers " << badge->name();
    EXPECT_FALSE(Overlap(notice, quests)) << "the toast covers the quests button";
    // The run ends first and the clocks go after it, so code still running during the shutdown has
    // a time source. Clearing them keeps this app's clock out of the next test.
    app.EndRun();
    Core::ServerTime::SetClocks(nullptr, nullptr);
}

// Both sizes are 9 to 16, one 1.5 times the other, so the same layout is checked at two scales
// while the half-pixel tolerance stays fixed.
INSTANTIATE_TEST_SUITE_P(Sizes, TowerBadgesInTheApp, ::testing::Values(Size{1080, 1920}, Size{720, 1280}), SizeName);

} // namespace
