/*
 * Opens the coming soon window with a chosen coin balance, checks which packs offer their buy
 * button, then taps one pack twice in quick succession. The balance is set around the middle
 * pack's price of 750, first one coin short and then exact. The purchase is checked from both
 * sides, in the coin storage and in the pending rewards.
 */
#include "InProcessApp.h"
#include "support/ScreenshotPixels.h"

#include "progress/days/ComingSoonWindowData.h"
#include "progress/days/windows/ComingSoonWindow.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/service/IPendingRewardService.h"
#include "ui/windows/IWindowService.h"

#include "platform/render/SoftwareDevice.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/FramePresenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Progress = Orchardy::Scripts::Progress;
namespace Rewards = Orchardy::Scripts::Rewards;

using appscreens::CentreOf;

struct Size {
    int width, height;
};
class ComingSoonInTheApp : public ::testing::TestWithParam<Size> {};

// The shown coins decide which packs can be bought; a double tap buys once.
TEST_P(ComingSoonInTheApp, TheCoinsShowTheAffordablePacksAndADoubleTapBuysOnce) {
    const Size size = GetParam();
    appscreens::InProcessApp run({static_cast<float>(size.width), static_cast<float>(size.height)});
    ASSERT_TRUE(run.BootToGameplay());
    Rewards::ICurrencyStorage& coins = run.boot->container().Resolve<Rewards::ICurrencyService>()->coinStorage();
    // Adds the difference to 749 instead of a fixed sum, so the starting balance does not matter:
    // from 200 coins it adds 549.
    coins.Add(749 - coins.amount(), "test");
    auto windows = run.boot->container().Resolve<Core::IWindowService>();
    auto open = windows->OpenFor(Progress::ComingSoonWindowData{}, "unknown");
    run.StepFrames(90);
    platform::scene::Node* node = windows->windowCanvas()->FindChildRecursive("ComingSoonWindow");
    ASSERT_NE(node, nullptr);
    auto* window = node->GetComponent<Progress::ComingSoonWindow>();
    const auto& cards = window->packsCardViews();
    ASSERT_EQ(cards.size(), 3u);
    // Reads the buttons anew on each call, one flag per card in card order, so the same check
    // serves before and after the balance changes.
    const auto shown = [&] {
        std::vector<bool> out;
        for (const auto& card : cards) out.push_back(card->buyButton()->node().activeSelf());
        return out;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false})) << "749 coins";
    EXPECT_EQ(cards[1]->disabledPriceText()->text(), "750");

    platform::render::SoftwareDevice device{size.width, size.height};
    platform::view::FramePresenter presenter{run.loop, run.engine.sceneRenderer(), device};
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("coming_soon_" + name + ".png")));

    coins.Add(1, "test");
    run.StepFrames(2);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false})) << "750 coins";
    // Taken before the first tap, so the second press lands on the same spot even if the card has
    // changed by then.
    const platform::Vector2 buy = CentreOf(cards[1]->buyButton()->node());
    // Both taps are scripted together, with no other step between them, so the second follows the
    // first as closely as the pointer allows.
    run.backend.PressAt(buy).NextFrame().Release().NextFrame().PressAt(buy).NextFrame().Release().NextFrame();
    run.StepFrames(6);
    // The balance was exactly one price, so a single payment leaves 750 - 750 = 0.
    EXPECT_EQ(coins.amount(), 0) << "paid once";
    const auto& pending = run.boot->container().Resolve<Rewards::IPendingRewardService>()->mergeFieldPendingRewards();
    ASSERT_FALSE(pending.empty());
    EXPECT_EQ(pending.back().id, "large_rare_pack") << "the pack waits in the pending rewards";
    // The last entry alone would look the same if the pack had been added twice, so the entries
    // with its id are counted too.
    EXPECT_EQ(std::count_if(pending.begin(), pending.end(), [](const auto& r) { return r.id == "large_rare_pack"; }), 1);
    run.StepFrames(120);
    run.EndRun();
}

INSTANTIATE_TEST_SUITE_P(Phones, ComingSoonInTheApp, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
