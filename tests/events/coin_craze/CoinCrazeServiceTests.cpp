/*
 * Runs CoinCrazeService on a stepped clock with the project's own event queue, message broker and
 * merge-field configuration, and fakes only the windows. A grant through ActivateCoinCraze sets
 * the saved finish date, starts the countdown, registers the bonus items and sends a started
 * message; a fresh start also queues an event that opens the window. The tests step frames after a
 * grant so that the queue can act, then look at each of those effects. Others cover prolonging,
 * expiry, loading a save, the JSON record and the fill of the timer badge.
 */
#include "core/time/TimerTestFixture.h"

#include "analytics/messages/special_event/CoinCrazeEventStartedAnalyticMessage.h"
#include "core/time/ServerTime.h"
#include "core/time/TimerV2.h"
#include "events/coin_craze/CoinCrazeService.h"
#include "events/coin_craze/CoinCrazeViews.h"
#include "events/coin_craze/CoinCrazeWindowData.h"
#include "flow/events/GameEventsOrchestrator.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/ReactiveDictionary.h"
#include "platform/rx/Subject.h"
#include "platform/task/CompletionSource.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Orchardy::Scripts::SpecialEvents::CoinCraze;
using Orchardy::Scripts::Core::DateTime;
using Orchardy::Scripts::Core::ServerTime;
using Orchardy::Scripts::Core::TimeSpan;
namespace Core = Orchardy::Scripts::Core;
using namespace std::chrono_literals;
using timetest::Utc;

namespace {

using Started = Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent::CoinCrazeEventStartedAnalyticMessage;

// Windows that open at once and close when the test says.
class Windows final : public Core::IWindowService {
public:
    rx::Observable<std::type_index> onWindowOpenRx() const override { return opened_.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return closed_.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return states_; }
    // Every call is logged in opens, even for a window already open, so the tests can count
    // openings; the state entry is added only once.
    task::Task<void> OpenFor(std::type_index type, std::shared_ptr<Core::WindowData>, std::string source) override {
        opens.push_back(source);
        if (!states_.Contains(type)) states_.Add(type, Core::EWindowState::Opened);
        return task::CompletedTask();
    }
    // The state goes first, so whoever is woken by a waiter or by closed_ already sees the window
    // as gone. Closing a window that is not open returns false and wakes nobody.
    bool CloseFor(std::type_index type, std::string) override {
        if (!states_.Remove(type)) return false;
        // Moved out before completing them: code resumed by TrySetResult may wait again, and its
        // new waiter must not land in the vector being walked.
        auto waiters = std::move(waiters_);
        for (auto& waiter : waiters) waiter.TrySetResult();
        closed_.OnNext(type);
        return true;
    }
    // Neither argument is used. A wait ends when CloseFor closes an open window, whichever type it
    // was for, and cancelling the token does not end it.
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken) override {
        waiters_.emplace_back();
        return waiters_.back().task();
    }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override {}

    bool isOpen() const { return states_.Contains(Core::WindowKey<CoinCrazeWindowData>()); }
    std::vector<std::string> opens;

private:
    rx::Subject<std::type_index> opened_;
    rx::Subject<std::type_index> closed_;
    rx::ReactiveDictionary<std::type_index, Core::EWindowState> states_;
    std::vector<task::CompletionSource<void>> waiters_;
};

class CoinCrazeTest : public ::testing::Test {
protected:
    // Declared first because the queue and the services take the address of its loop; members are
    // destroyed in reverse order, so the loop outlives the queue.
    timetest::SteppedTime time{Utc(2025, 6, 1, 12)};
    rx::MessageBroker broker;
    std::shared_ptr<Windows> windows = std::make_shared<Windows>();
    std::shared_ptr<Orchardy::Scripts::Flow::Events::GameEventsOrchestrator> queue =
        std::make_shared<Orchardy::Scripts::Flow::Events::GameEventsOrchestrator>(&time.loop);
    std::shared_ptr<Orchardy::Scripts::MergeField::MergeFieldConfig> field =
        std::make_shared<Orchardy::Scripts::MergeField::MergeFieldConfig>();
    // One pair for each started message: the length granted, then the total length reported with
    // it, both in seconds.
    std::vector<std::pair<double, double>> reported;
    // Declared after broker and reported, and so destroyed before either of them.
    rx::Disposable reports = broker.Receive<Started>().Subscribe(
        [this](const Started& m) { reported.emplace_back(m.duration(), m.totalDuration()); });

    // The queue is running before Make is first called, so a grant can queue its window event
    // straight away.
    CoinCrazeTest() {
        queue->Initialize();
        queue->Enable();
        queue->HandlePreInitEvents();
    }
    ~CoinCrazeTest() override { queue->Dispose(); }

    // A service as the container makes it: loaded from `save` (none: defaults), then initialised.
    std::unique_ptr<CoinCrazeService> Make(std::optional<CoinCrazeSaveData> save = std::nullopt) {
        // Each service shares the fixture's queue, windows, field and broker, so effects left by
        // one service are still there for the next one made in the same test.
        CoinCrazeService::Dependencies d{queue, windows, field, nullptr, &broker, &time.loop};
        auto service = std::make_unique<CoinCrazeService>(std::move(d));
        if (save)
            service->LoadSave(*save, 1);
        else
            service->LoadDefaults();
        // Follows the load because whether a craze resumes here depends on the finish date and
        // flag just loaded.
        service->Initialize();
        return service;
    }
    // The entry under this key in the shared field configuration is there only while a craze runs,
    // so it shows whether merges pay the bonus.
    bool BonusRegistered() const { return field->mergeBonusItemsData().contains("CoinCraze"); }
};

TEST_F(CoinCrazeTest, AFirstGrantStartsTheCrazeOpensTheWindowAndReportsItsLength) {
    auto service = Make();
    EXPECT_FALSE(service->isCoinCrazeActive().Value());
    EXPECT_EQ(service->timer(), nullptr);
    // Read before the grant, as the finish date is expected to be exactly this instant plus 15
    // minutes.
    const DateTime start = ServerTime::UtcNow();
    service->ActivateCoinCraze(15);
    // The window opens through the queue, which needs frames to reach the event.
    time.Frames(2);

    EXPECT_TRUE(service->isCoinCrazeActive().Value());
    EXPECT_TRUE(service->saveData().isInited);
    EXPECT_EQ(service->saveData().coinCrazeFinishDate, start + 15min);
    ASSERT_NE(service->timer(), nullptr);
    EXPECT_TRUE(service->timer()->isRunningRx().Value());
    EXPECT_EQ(windows->opens, std::vector<std::string>{"auto"});
    ASSERT_TRUE(BonusRegistered());
    EXPECT_EQ(field->mergeBonusItemsData().at("CoinCraze"),
              (std::vector<Orchardy::Scripts::MergeField::MergeBonusItemData>{{"CoinCurrency1", 10}, {"CoinCurrency2", 7}}));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_DOUBLE_EQ(reported[0].first, 900);
    EXPECT_NEAR(reported[0].second, 900, 1);
}

// Worked through: 15 minutes granted, 5 pass, 10 remain. Another 15 makes 25 minutes, or 1500
// seconds left, while the message still gives the new grant as 900.
TEST_F(CoinCrazeTest, AGrantWhileRunningProlongsFromTheCurrentEndWithoutAWindow) {
    auto service = Make();
    service->ActivateCoinCraze(15);
    time.Frames(2);
    const DateTime firstEnd = service->saveData().coinCrazeFinishDate;
    time.Seconds(5 * 60);
    service->ActivateCoinCraze(15);
    time.Frames(2);

    EXPECT_EQ(service->saveData().coinCrazeFinishDate, firstEnd + 15min);
    EXPECT_EQ(windows->opens.size(), 1u) << "only the fresh start opens the window";
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_DOUBLE_EQ(reported[1].first, 900);
    EXPECT_NEAR(reported[1].second, 1500, 1);
    EXPECT_NEAR(Core::TotalSeconds(service->timer()->leftTimeRx().Value()), 1500, 1);
}

TEST_F(CoinCrazeTest, TheCrazeEndsOnTimeAndAGrantAfterItStartsAfresh) {
    auto service = Make();
    service->ActivateCoinCraze(1);
    time.Frames(2);
    // Ends the first start's window event, so the queue is free for the one the second start adds.
    windows->CloseFor(Core::WindowKey<CoinCrazeWindowData>(), "test");
    // One second more than the one-minute craze.
    time.Seconds(61);
    EXPECT_FALSE(service->isCoinCrazeActive().Value());
    EXPECT_FALSE(BonusRegistered()) << "merges drop no more coins";

    const DateTime now = ServerTime::UtcNow();
    service->ActivateCoinCraze(10);
    time.Frames(2);
    EXPECT_TRUE(service->isCoinCrazeActive().Value());
    EXPECT_EQ(service->saveData().coinCrazeFinishDate, now + 10min) << "an expired craze starts from now";
    EXPECT_EQ(windows->opens, (std::vector<std::string>{"auto", "auto"}));
}

TEST_F(CoinCrazeTest, TheWindowEventLastsUntilTheWindowCloses) {
    auto service = Make();
    service->ActivateCoinCraze(15);
    time.Frames(2);
    EXPECT_TRUE(queue->isAnyEventInQueue());
    windows->CloseFor(Core::WindowKey<CoinCrazeWindowData>(), "test");
    // The closed window completes the event's wait, but the queue needs a few frames to let the
    // event go.
    time.Frames(3);
    EXPECT_FALSE(queue->isAnyEventInQueue());
}

TEST_F(CoinCrazeTest, ARestartResumesARunningCrazeQuietlyAndLeavesAnExpiredOneAlone) {
    const DateTime now = ServerTime::UtcNow();
    const struct {
        const char* name;
        CoinCrazeSaveData save;
        bool active;
    } cases[] = {
        {"running", {now + 10min, true}, true},
        {"expired", {now - 1min, true}, false},
        {"never started", {now + 10min, false}, false},
    };
    // The cases share the clock, the field and the window log; only the service is new each time.
    for (const auto& c : cases) {
        auto service = Make(c.save);
        time.Frames(2);
        EXPECT_EQ(service->isCoinCrazeActive().Value(), c.active) << c.name;
        EXPECT_EQ(BonusRegistered(), c.active) << c.name;
        // Opening the window and sending the started message belong to a grant, so resuming a
        // saved craze does neither.
        EXPECT_TRUE(windows->opens.empty()) << c.name;
        EXPECT_TRUE(reported.empty()) << c.name;
        EXPECT_EQ(service->saveData(), c.save) << c.name << ": loading changes nothing";
        if (c.active) {
            // Ten minutes and two seconds take the resumed craze past its end. This also clears
            // the bonus entry, which the next cases expect to be absent.
            time.Seconds(10 * 60 + 2);
            EXPECT_FALSE(service->isCoinCrazeActive().Value()) << c.name;
            EXPECT_FALSE(BonusRegistered()) << c.name;
        }
    }
}

TEST_F(CoinCrazeTest, TheRecordKeepsItsFieldNamesAndReadsBack) {
    const CoinCrazeSaveData save{Utc(2025, 6, 1, 12, 30), true};
    const nlohmann::json json = save;
    // These names are the stored format: renaming one would leave the value in existing saves
    // unread.
    EXPECT_TRUE(json.contains("coinCrazeFinishDate"));
    EXPECT_EQ(json.at("isInited"), true);
    EXPECT_EQ(json.get<CoinCrazeSaveData>(), save);
    // A record without fields must read as the defaults and not throw.
    EXPECT_EQ(nlohmann::json::object().get<CoinCrazeSaveData>(), CoinCrazeSaveData{});
}

TEST(CoinCrazeTimerBadge, TheFillGrowsOverTheCountdownAndStaysInRange) {
    timetest::SteppedTime time{Utc(2025, 6, 1, 12)};
    Core::TimerV2 timer(&time.loop);
    // Before the first Start the total is zero, so the fill cannot be found by dividing by it.
    EXPECT_EQ(CoinCrazeTimerBadge::FillFor(timer, 0s), 0) << "a timer never started has no length";
    timer.Start(100s);
    // The fill is the part already elapsed: 75 of 100 seconds left gives 0.25. Outside the range
    // it is held at the ends, so 150 left would be -0.5 and gives 0, and -5 left would be 1.05 and
    // gives 1.
    const struct {
        TimeSpan left;
        float fill;
    } cases[] = {{100s, 0}, {75s, 0.25f}, {0s, 1}, {150s, 0} /* a restart reads more left than total */, {-5s, 1}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(CoinCrazeTimerBadge::FillFor(timer, c.left), c.fill);
}

} // namespace
