/*
 * Checks which windows are shown while a start is open and which are deferred, by offering them
 * through StartRun and comparing what started with what was deferred. A start lasts from before
 * the pre-init hold is lifted until the queue runs dry. In that time windows with a kind compete
 * by priority for two places, and plain windows go ahead of them. After it, the same calls behave
 * like plain enqueues.
 */
#include "QueueWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orchardy::Scripts::Flow::Events;

namespace {

// One event offered at a start: a feature's own window (`kind` set) or a
// plain window event that must show; `draws` false ends its present step at once.
struct Offer {
    const char* name;
    // Decides the path: an empty kind goes through EnqueueEvent and can't be deferred, while a set
    // one goes through EnqueueStartWindow and may be.
    std::optional<EStartWindow> kind;
    bool draws = true;
};

// The callbacks made here capture this, and so do the world's activators, so a run has to stay
// where it was created until its queue is done.
struct StartRun {
    QueueWorld world;
    std::vector<std::string> deferred;
    std::vector<std::shared_ptr<IAwaitableRequest>> requests;

    // The parameter type needs the leading colons because inside this struct the plain name means
    // the method.
    void Offer(const ::Offer& offer) {
        const std::string name = offer.name;
        QueueWorld::Activator activator = offer.draws ? world.Waits(name) : world.Instant(name);
        if (!offer.kind) {
            requests.push_back(world.queue->EnqueueEvent(EGameEventType::Window, std::move(activator)));
            return;
        }
        // The last argument is called when the window is left out of the start, so deferred
        // records the names in the order in which they were passed over.
        requests.push_back(world.queue->EnqueueStartWindow(*offer.kind, std::move(activator), {},
                                                           [this, name] { deferred.push_back(name); }));
    }

    // Lifts the hold as gameplay does, then plays every window shown to its
    // end, one frame apart, the way a player closes them.
    void Play() {
        world.queue->HandlePreInitEvents();
        world.Frame(1);
        // The bound makes a queue that never drains fail the checks afterwards instead of hanging
        // the test.
        for (int guard = 0; guard < 20; ++guard) {
            bool finished = false;
            for (const std::string& name : world.started)
                if (world.pending.count(name) && !world.pending[name].task().IsCompleted()) {
                    world.Finish(name);
                    finished = true;
                }
            world.Frame(2);
            // Stops only after a round that closed nothing and left the start closed. A start
            // still open gets more frames, even with no window showing.
            if (!finished && !world.queue->isStartOpen()) break;
        }
    }
};

} // namespace

// The places go by kind, not by arrival. In the first case welcome and daily take both, and the
// two left out are deferred in priority order too: chain before diamond, although diamond was
// offered first. Plain windows already waiting at the start use up places: season_end and mine_end
// fill both, so daily and mine are deferred.
TEST(StartWindows, AtMostTwoDrawAtAStartChosenByPriorityAndTheRestWaitOnTheirBadges) {
    using K = EStartWindow;
    struct Case {
        const char* name;
        std::vector<Offer> offers;
        std::vector<std::string> shown;
        std::vector<std::string> deferred;
    };
    const Case cases[] = {
        {"priority, not arrival, picks the two",
         {{"diamond", K::DiamondPack}, {"daily", K::LoginRewards}, {"chain", K::ChainPromotion}, {"welcome", K::WelcomeBack}},
         {"welcome", "daily"},
         {"chain", "diamond"}},
        {"one that finds nothing to show leaves its place to the next",
         {{"welcome", K::WelcomeBack, false}, {"daily", K::LoginRewards}, {"season", K::SeasonPass}, {"offer", K::StarterPack}},
         {"welcome", "daily", "season"},
         {"offer"}},
        {"a window the start brings takes a place and is never left out",
         {{"season_end", std::nullopt}, {"mine_end", std::nullopt}, {"daily", K::LoginRewards}, {"mine", K::CrystalMine}},
         {"season_end", "mine_end"},
         {"daily", "mine"}},
        {"a window that must show goes before the start windows waiting",
         {{"daily", K::LoginRewards}, {"welcome", K::WelcomeBack}, {"season_end", std::nullopt}},
         {"season_end", "welcome"},
         {"daily"}},
        {"fewer than two: all shown",
         {{"voyage", K::MiniMerge}},
         {"voyage"},
         {}},
        {"equal kinds keep their order",
         {{"chain_a", K::ChainPromotion}, {"chain_b", K::ChainPromotion}, {"chain_c", K::ChainPromotion}},
         {"chain_a", "chain_b"},
         {"chain_c"}},
    };
    for (const Case& c : cases) {
        StartRun run;
        for (const Offer& offer : c.offers) run.Offer(offer);
        run.Play();
        // The started list holds each activator that ran, also one that drew nothing. That is why
        // the second case lists three names: welcome ends at once and gives its place back, so
        // daily and season fill the two.
        EXPECT_EQ(run.world.started, c.shown) << c.name;
        EXPECT_EQ(run.deferred, c.deferred) << c.name;
        // Being deferred is a normal end: such a request completes successfully, so whoever awaits
        // it is neither cancelled nor failed.
        for (const auto& request : run.requests) EXPECT_TRUE(request->task().IsCompletedSuccessfully()) << c.name;
        EXPECT_FALSE(run.world.queue->isStartOpen()) << c.name;
        EXPECT_FALSE(run.world.queue->isAnyEventInQueue()) << c.name;
    }
}

TEST(StartWindows, NoneBeforeTheHoldIsLiftedThenOneAtATimeMostImportantFirst) {
    StartRun run;
    run.Offer({"daily", EStartWindow::LoginRewards});
    run.Offer({"welcome", EStartWindow::WelcomeBack});
    // However long the hold lasts, it neither starts a window nor closes the start.
    run.world.Frame(60);
    EXPECT_TRUE(run.world.started.empty()) << "held while the opening chapters may still come";
    EXPECT_TRUE(run.world.queue->isStartOpen());

    run.world.queue->HandlePreInitEvents();
    run.world.Frame(1);
    EXPECT_EQ(run.world.started, (std::vector<std::string>{"welcome"}));
    run.world.Frame(30);
    EXPECT_EQ(run.world.started, (std::vector<std::string>{"welcome"})) << "the next waits for the first to close";
    run.world.Finish("welcome");
    // Closing the first window starts the second in the same call, with no frame between.
    EXPECT_EQ(run.world.started, (std::vector<std::string>{"welcome", "daily"}));
    run.world.Finish("daily");
    run.world.Frame(2);
    EXPECT_FALSE(run.world.queue->isStartOpen()) << "the queue ran dry: the player has the field";
}

// Here daily has one place when three more arrive. The plain level_up goes first without using a
// place, season takes the second, and offer is deferred because both are gone.
TEST(StartWindows, ArrivalsWhileTheStartShowsAreWeighedAndAfterItTheyArePlainWindows) {
    StartRun run;
    run.Offer({"daily", EStartWindow::LoginRewards});
    run.world.queue->HandlePreInitEvents();
    run.world.Frame(1);
    ASSERT_EQ(run.world.started, (std::vector<std::string>{"daily"}));
    // Handed in by the calendar while the first window shows, and a level-up the claim brings.
    run.Offer({"offer", EStartWindow::DiamondPack});
    run.Offer({"season", EStartWindow::SeasonPass});
    // This plain window arrives with the start already showing, so unlike one waiting from the
    // beginning it costs no place.
    run.Offer({"level_up", std::nullopt});
    run.world.Finish("daily");
    run.world.Frame(2);
    EXPECT_EQ(run.world.started, (std::vector<std::string>{"daily", "level_up"})) << "what play brings goes first";
    run.world.Finish("level_up");
    run.world.Frame(2);
    EXPECT_EQ(run.world.started, (std::vector<std::string>{"daily", "level_up", "season"})) << "and takes no place";
    run.world.Finish("season");
    run.world.Frame(2);
    EXPECT_EQ(run.deferred, (std::vector<std::string>{"offer"}));
    EXPECT_FALSE(run.world.queue->isStartOpen());

    // Mid-session a new run greets the player as before.
    run.Offer({"mine", EStartWindow::CrystalMine});
    run.Offer({"voyage", EStartWindow::MiniMerge});
    run.Offer({"chain", EStartWindow::ChainPromotion});
    run.world.Frame(1);
    run.world.Finish("mine");
    run.world.Frame(1);
    run.world.Finish("voyage");
    run.world.Frame(1);
    // Three windows with a kind play here, more than the two places of a start, and deferred has
    // not grown: once the start has closed, the limit no longer applies.
    EXPECT_EQ(run.world.started, (std::vector<std::string>{"daily", "level_up", "season", "mine", "voyage", "chain"}));
    EXPECT_EQ(run.deferred, (std::vector<std::string>{"offer"}));
}
