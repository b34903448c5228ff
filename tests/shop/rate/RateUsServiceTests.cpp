/*
 * Tests when RateUsService may ask for a rating and what follows the answer. CanShow is checked
 * directly over a table; the other behaviour runs through a fixture with a real event queue,
 * stepped time and fake windows, links and configuration. A level-up makes the service queue a
 * prompt, the queue presents it, and the window fake holds it open until the test closes it, which
 * lets the queue move on. Tests then compare the window journal, the analytics values and the
 * service's own counters.
 */
#include "core/time/TimerTestFixture.h"

#include "analytics/messages/RateUsShownAnalyticMessage.h"
#include "analytics/messages/RateUsSubmittedAnalyticMessage.h"
#include "cloud/account/StoreListing.h"
#include "core/save/ISaveService.h"
#include "core/save/PersistentRegistry.h"
#include "core/save/PersistentType.h"
#include "core/time/ServerTime.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "flow/events/GameEventsOrchestrator.h"
#include "progress/IPlayerProgressService.h"
#include "shop/rate/RateUsService.h"
#include "shop/rate/RateUsWindowData.h"
#include "ui/windows/IWindowService.h"

#include "platform/device/UrlOpener.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/ReactiveDictionary.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/task/CompletionSource.h"

#include "support/CountingSaves.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

namespace Core = Orchardy::Scripts::Core;
using namespace Orchardy::Scripts::Shop;
namespace Messages = Orchardy::Scripts::Analytics::AnalyticMessages::Global;
using Core::DateTime;
using Core::TimeSpan;

// One hour in ticks, the unit the TimeSpan arguments below are given in, so subtracting 1 means a
// single tick.
constexpr int64_t kHour = 3600LL * DateTime::kTicksPerSecond;

// Each row expected to be false breaks exactly one condition and meets the others, so a failing
// row points at one check. Keep that when adding rows.
TEST(RateUsCanShow, EveryConditionMustHold) {
    const DateTime now = timetest::Utc(2025, 6, 10, 12);
    // A default DateTime stands for no earlier show; the rows with zero shows use it.
    const DateTime never{};
    struct Case {
        const char* what;
        bool enabled, submitted;
        int level, shows;
        DateTime last;
        bool expected;
    };
    // The cooldown bound is inclusive: a last show exactly 168 hours ago passes, and one tick less
    // does not.
    const Case cases[] = {
        {"the first show at the minimum level", true, false, 3, 0, never, true},
        {"switched off (the default)", false, false, 3, 0, never, false},
        {"below the minimum level", true, false, 2, 0, never, false},
        {"after a submitted rating", true, true, 9, 0, never, false},
        {"two shows 6 days ago", true, false, 3, 2, now - TimeSpan(6 * 24 * kHour), false},
        {"two shows exactly 7 x 24 h ago", true, false, 3, 2, now - TimeSpan(7 * 24 * kHour), true},
        {"a tick short of the cooldown", true, false, 3, 2, now - TimeSpan(7 * 24 * kHour - 1), false},
        {"the third show spent long ago", true, false, 9, 3, now - TimeSpan(90 * 24 * kHour), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixed arguments are a minimum level of 3, at most 3 shows and a cooldown of 7 days.
        // EXPECT lets the loop go on, so one run reports every failing row.
        EXPECT_EQ(RateUsService::CanShow(c.enabled, c.submitted, c.level, 3, c.shows, 3, c.last, now, 7), c.expected);
    }
}

struct Progress final : Orchardy::Scripts::Progress::IPlayerProgressService {
    rx::ReactiveProperty<int> level{1};
    rx::Subject<int> lateLevels;
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    rx::Observable<int> playerLevelLateUpdateProgressRx() const override { return lateLevels.AsObservable(); }
};

struct Config final : Core::IRemoteConfigService {
    std::map<std::string, int64_t> values;
    bool enabled = true;
    rx::ReactiveProperty<Core::ELoadingState> state{Core::ELoadingState::Loaded};
    // Answers just the one switch; other keys get the caller's default.
    bool GetBoolValue(const std::string& key, bool d) const override { return key == "rate_us_enabled" ? enabled : d; }
    // No test here fills values, so the service runs on the defaults it passes in. The fixture
    // tests rely on these acting as level 3, three shows and seven days.
    int64_t GetLongValue(const std::string& key, int64_t d) const override {
        const auto it = values.find(key);
        return it == values.end() ? d : it->second;
    }
    double GetDoubleValue(const std::string&, double d) const override { return d; }
    std::string GetStringValue(const std::string&, const std::string& d) const override { return d; }
    std::optional<std::string> GetRemoteText(const std::string&) const override { return std::nullopt; }
    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return state; }
};

using SaveFake = testsupport::CountingSaves;

// Windows that stay open until the test closes them; the journal names them.
struct Windows final : Core::IWindowService {
    std::vector<std::string> journal;
    rx::Subject<std::type_index> closes;
    rx::ReactiveDictionary<std::type_index, Core::EWindowState> states;
    // Window types that OpenFor logs but does not open.
    std::set<std::type_index> refused;
    rx::Observable<std::type_index> onWindowOpenRx() const override { return {}; }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return closes.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return states; }
    // The attempt is journalled before the refusal check, so a refused window still leaves an
    // "open" entry. The returned task is complete either way; only states tells whether the window
    // really opened.
    task::Task<void> OpenFor(std::type_index type, std::shared_ptr<Core::WindowData>, std::string source) override {
        journal.push_back("open " + Name(type) + " " + source);
        if (!refused.count(type)) states.Add(type, Core::EWindowState::Opened);
        return task::CompletedTask();
    }
    // Closing a window that is not open returns false, with no journal entry and no event.
    // Otherwise the state is removed and the entry written before the event goes out, so a
    // listener that opens the next window at once still gets its "open" after this "close".
    bool CloseFor(std::type_index type, std::string) override {
        if (!states.Remove(type)) return false;
        journal.push_back("close " + Name(type));
        closes.OnNext(type);
        return true;
    }
    // Waits for the close event and does not look at states, so a wait on a window that never
    // opened would end only by a later close or by cancellation.
    task::Task<void> WaitUntilWindowClose(std::type_index type, task::CancellationToken token) override {
        task::CompletionSource<void> closed;
        // This subscription and the token registration below are locals of the coroutine, so both
        // last until the wait ends and are released with it. The Try calls let whichever comes
        // first, close or cancel, decide the result.
        rx::Disposable watch = closes.Subscribe([closed, type](std::type_index key) mutable {
            if (key == type) closed.TrySetResult();
        });
        auto cancel = token.Register([closed, token]() mutable { closed.TrySetCanceled(token); });
        co_await closed.task();
    }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override {}
    // Short names keep the expected journals readable; a type not known here shows up as "other"
    // and fails the comparison.
    static std::string Name(std::type_index type) {
        if (type == Core::WindowKey<RateUsWindowData>()) return "rate";
        if (type == Core::WindowKey<ContactUsWindowData>()) return "contact";
        return "other";
    }
};

struct Urls final : platform::device::IUrlOpener {
    std::vector<std::string> opened;
    // Reports success without leaving the test, so opened holds the addresses the service asked
    // for.
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

class RateUsTest : public ::testing::Test {
protected:
    // Declared first because the queue and the service are given a pointer to its loop.
    timetest::SteppedTime time{timetest::Utc(2025, 6, 1, 12)};
    rx::MessageBroker broker;
    std::shared_ptr<Progress> progress = std::make_shared<Progress>();
    std::shared_ptr<Config> config = std::make_shared<Config>();
    std::shared_ptr<SaveFake> save = std::make_shared<SaveFake>();
    std::shared_ptr<Windows> windows = std::make_shared<Windows>();
    std::shared_ptr<Urls> urls = std::make_shared<Urls>();
    std::shared_ptr<Orchardy::Scripts::Flow::Events::GameEventsOrchestrator> queue =
        std::make_shared<Orchardy::Scripts::Flow::Events::GameEventsOrchestrator>(&time.loop);
    // Declared before the two watches that write into them, so they are built earlier and
    // destroyed later.
    std::vector<int> shown, submitted;
    rx::Disposable shownWatch =
        broker.Receive<Messages::RateUsShownAnalyticMessage>().Subscribe([this](const auto& m) { shown.push_back(m.showNumber()); });
    rx::Disposable submittedWatch =
        broker.Receive<Messages::RateUsSubmittedAnalyticMessage>().Subscribe([this](const auto& m) { submitted.push_back(m.stars()); });
    std::unique_ptr<RateUsService> service;

    // The queue is set up and enabled before the service exists, so a prompt from the first
    // level-up can be presented at once.
    RateUsTest() {
        queue->Initialize();
        queue->Enable();
        queue->HandlePreInitEvents();
        service = std::make_unique<RateUsService>(Deps());
        service->Initialize();
    }
    // The service goes first, while the queue it was given still works.
    ~RateUsTest() override {
        service.reset();
        queue->Dispose();
    }

    // Every service built from this shares the same queue, windows, broker and links, which the
    // test with a second player depends on.
    RateUsService::Dependencies Deps() {
        RateUsService::Dependencies d;
        d.remoteConfig = config;
        d.playerProgress = progress;
        d.gameEventsOrchestrator = queue;
        d.windowService = windows;
        d.saveService = save;
        d.urlOpener = urls;
        d.broker = &broker;
        d.loop = &time.loop;
        return d;
    }
    // The level is set before the late event is sent, so a listener to that event already reads
    // the new value. The two frames then give the queue time to present a prompt.
    void LevelUp(int level) {
        progress->level.SetValue(level);
        progress->lateLevels.OnNext(level);
        time.Frames(2);
    }
    // The frames after the close let the waiting service resume and, after a low rating, open the
    // contact window.
    void Close(const char* which) {
        if (std::string(which) == "rate") windows->CloseFor(Core::WindowKey<RateUsWindowData>(), "");
        else windows->CloseFor(Core::WindowKey<ContactUsWindowData>(), "");
        time.Frames(2);
    }
};

TEST_F(RateUsTest, LevelUpsInARowQueueOnePromptThatCountsAndSavesItsShow) {
    LevelUp(2);
    EXPECT_TRUE(windows->journal.empty()) << "level 2 is below the minimum";
    // Two level-ups before the queue presents anything: one prompt.
    queue->Disable();
    // Levels 3 and 4 both qualify, but the disabled queue holds the first prompt back, so the
    // second must find it still queued and add nothing.
    LevelUp(3);
    LevelUp(4);
    EXPECT_TRUE(service->isQueued());
    queue->Enable();
    time.Frames(2);
    EXPECT_EQ(windows->journal, std::vector<std::string>{"open rate auto"});
    EXPECT_FALSE(service->isQueued());
    EXPECT_EQ(service->showCount(), 1);
    // Bounded on both sides rather than compared for equality, since the stepped frames have moved
    // time past the fixture's start by the moment of the show.
    EXPECT_GT(service->lastShownUtc(), timetest::Utc(2025, 6, 1, 12));
    EXPECT_LE(service->lastShownUtc(), Core::ServerTime::UtcNow());
    EXPECT_EQ(save->saves, 1);
    EXPECT_EQ(shown, std::vector<int>{1});
    EXPECT_TRUE(queue->isAnyEventInQueue()) << "the show holds the queue until the window closes";
    Close("rate");
    EXPECT_FALSE(queue->isAnyEventInQueue());
    // The two entries are the opening and the closing of the rating window.
    EXPECT_EQ(windows->journal.size(), 2u) << "closed without a rating: no contact window";
}

// Closing without a rating counts as a show: the next one waits the
// cooldown, and after the third none follows.
TEST_F(RateUsTest, ShowsWithoutARatingWaitTheCooldownUpToTheMaximum) {
    // The first round shows at level 4 and is held back at level 11; the next shows at level 5.
    // The level drops between rounds, so what counts is reaching the minimum, not setting a new
    // highest level.
    for (int show = 1; show <= 3; ++show) {
        LevelUp(3 + show);
        // ASSERT, because the rest of the round makes sense only with a window open.
        ASSERT_EQ(service->showCount(), show);
        Close("rate");
        LevelUp(10 + show);
        EXPECT_EQ(service->showCount(), show) << "inside the cooldown";
        // Exactly the cooldown, which is enough because the bound is inclusive.
        time.Suspend(std::chrono::hours(7 * 24));
    }
    // The last round has already waited out the cooldown, so only the maximum of three can stop
    // this one.
    LevelUp(20);
    EXPECT_EQ(service->showCount(), 3);
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3}));
}

TEST_F(RateUsTest, FourStarsOfferTheContactWindowFiveOpenTheStorePageAndEitherEndsThePrompt) {
    LevelUp(3);
    // Submitted while the rating window is still open: the contact window must follow its close,
    // as the journal order below checks.
    service->Submit(4);
    Close("rate");
    EXPECT_EQ(windows->journal, (std::vector<std::string>{"open rate auto", "close rate", "open contact auto"}));
    EXPECT_TRUE(urls->opened.empty());
    EXPECT_TRUE(queue->isAnyEventInQueue()) << "the contact window is part of the show";
    Close("contact");
    EXPECT_FALSE(queue->isAnyEventInQueue());
    EXPECT_TRUE(service->isSubmitted());

    // Far beyond the cooldown and with two shows left, so nothing but the submitted rating can
    // hold the prompt back.
    time.Suspend(std::chrono::hours(30 * 24));
    LevelUp(9);
    EXPECT_EQ(service->showCount(), 1) << "a submitted rating is final";

    // A second player, who gives five stars.
    auto fresh = std::make_unique<RateUsService>(Deps());
    fresh->Initialize();
    // The first service still listens to the same level-ups but has its rating, so the single
    // "open" below comes from the new one. Only the journal is cleared; submitted keeps the 4 from
    // before.
    windows->journal.clear();
    LevelUp(10);
    fresh->Submit(5);
    Close("rate");
    EXPECT_EQ(windows->journal, (std::vector<std::string>{"open rate auto", "close rate"}));
    EXPECT_EQ(urls->opened, std::vector<std::string>{Orchardy::Scripts::Cloud::StoreListing::PageUrl()});
    // The literal is checked besides PageUrl, because comparing with the function alone would pass
    // whatever it returned.
    EXPECT_EQ(urls->opened.front(), "https://play.google.com/store/apps/details?id=fennwick");
    EXPECT_EQ(submitted, (std::vector<int>{4, 5}));
}

TEST_F(RateUsTest, AWindowThatDoesNotOpenLetsTheShowGoOnAtOnce) {
    // Must be set before the level-up, since OpenFor reads it when the queue presents the prompt.
    windows->refused.insert(Core::WindowKey<RateUsWindowData>());
    LevelUp(3);
    // The show is counted although no window appeared.
    EXPECT_EQ(service->showCount(), 1);
    // A service that waited here regardless would hold the queue for good, as no close event comes
    // for a window that never opened.
    EXPECT_FALSE(queue->isAnyEventInQueue()) << "no window to wait for";
}

// Only the show count, the last show and the submit are stored: a prompt
// queued but not yet shown when the game stops is not carried over.
TEST_F(RateUsTest, TheQueuedPromptIsNotSaved) {
    Core::PersistentRegistry registry;
    RateUsService::RegisterPersistence(registry);
    const Core::PersistentType* type = registry.Find(std::type_index(typeid(RateUsService)));
    // ASSERT, because the pointer is used right after.
    ASSERT_NE(type, nullptr);
    std::vector<std::string> names;
    for (const auto& field : type->fields()) names.push_back(field.name);
    // Compares names and order, so adding, renaming or moving a stored field fails here and has to
    // be a deliberate change.
    EXPECT_EQ(names, (std::vector<std::string>{"_showCount", "_lastShownUtc", "_isSubmitted"}));
}

} // namespace
