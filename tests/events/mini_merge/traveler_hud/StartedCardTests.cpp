/*
 * Checks that a voyage run is greeted by its started card once, in its turn in the presentation
 * queue. Start makes the queue, event and directory, Activate begins the run, StartCard makes the
 * card that watches it, and Release opens the queue's gate. The windows object stays the same
 * through a restart, so its record of opened cards covers the whole test. The mark in the event's
 * save data is what carries the greeting over to the next start.
 */
#include "../traveler/CardWindows.h"
#include "../traveler/TravelerWorld.h"

#include "events/mini_merge/directory/MiniMergeEventDirectory.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEventWindowData.h"
#include "events/mini_merge/traveler/hud/MiniMergeTravelerStartedCard.h"
#include "flow/events/GameEventsOrchestrator.h"
#include "ui/windows/IWindowService.h"

#include "platform/rx/ReactiveDictionary.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/CompletionSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace MM = Orchardy::Scripts::SpecialEvents::MiniMerge;
using travelertest::TravelerWorld;
using Kind = MM::MiniMergeTravelerEventWindowKind;
using travelertest::CardWindows;

// The card over a voyage run, a real presentation queue held at its start-up
// gate until `Release`, and the windows above.
struct CardWorld : TravelerWorld {
    void Start(const MM::MiniMergeTravelerEvent::SaveData* record = nullptr) {
        // Start also serves as a restart, so the old objects go first: the card, then the
        // directory it was given, then the event. A null record begins a run with nothing saved.
        card.reset();
        directory.reset();
        if (event) event->Dispose();
        queue = std::make_shared<Orchardy::Scripts::Flow::Events::GameEventsOrchestrator>(&time.loop);
        queue->Initialize();
        queue->Enable();
        event = Make(record);
        directory = std::make_shared<MM::MiniMergeEventDirectory>(MM::MiniMergeEventDirectory::Events{event}, queue);
    }
    // Kept apart from Start so that a test can activate the run before the card is watching, as
    // the first test does, or after, as the second does.
    void StartCard() {
        card = std::make_shared<MM::MiniMergeTravelerStartedCard>(MM::MiniMergeTravelerStartedCard::Dependencies{directory, queue, windows});
        card->Initialize();
    }
    // Opens the gate, then runs six frames for the queued card to take its turn.
    void Release() {
        queue->HandlePreInitEvents();
        time.Frames(6);
    }
    void CloseCard() {
        windows->CloseFor(Core::WindowKey<MM::MiniMergeTravelerEventWindowData>(), "test");
        time.Frames(4);
    }

    std::shared_ptr<CardWindows> windows = std::make_shared<CardWindows>();
    std::shared_ptr<Orchardy::Scripts::Flow::Events::GameEventsOrchestrator> queue;
    std::shared_ptr<MM::MiniMergeTravelerEvent> event;
    std::shared_ptr<MM::MiniMergeEventDirectory> directory;
    std::shared_ptr<MM::MiniMergeTravelerStartedCard> card;
};

// A run already active when the game starts is greeted once, in its turn;
// the next start of the same run, and a second activation, greet nobody.
TEST(MiniMergeTravelerStartedCard, ARunActiveAtStartIsGreetedOnceAndNotAgainAfterARestart) {
    CardWorld world;
    world.Start();
    world.Activate(*world.event, world.Run(-1, 48));
    ASSERT_TRUE(world.event->isActivated());
    world.StartCard();
    EXPECT_TRUE(world.event->saveData().isStartedCardShown) << "marked when queued";
    EXPECT_TRUE(world.windows->kinds.empty()) << "its turn waits for the start-up gate";
    world.Release();
    EXPECT_EQ(world.windows->kinds, std::vector<Kind>{Kind::Started});
    EXPECT_EQ(world.windows->sources, std::vector<std::string>{MM::MiniMergeTravelerStartedCard::OPEN_SOURCE});
    world.CloseCard();

    // A copy, because Start disposes of this event and replaces it while the record is still
    // needed.
    const auto record = world.event->saveData();
    world.Start(&record);
    world.Activate(*world.event, world.Run(-1, 48));
    world.StartCard();
    world.Release();
    // The list still holds the greeting from before the restart, so a size of 1 means that nothing
    // was added.
    EXPECT_EQ(world.windows->kinds.size(), 1u) << "the restarted run was greeted before";
}

// A run that stops being the active event before its turn opens nothing and keeps its mark.
TEST(MiniMergeTravelerStartedCard, ARunThatEndsBeforeItsTurnOpensNothingAndStaysMarked) {
    CardWorld world;
    world.Start();
    world.StartCard();
    world.Activate(*world.event, world.Run(-1, 1));
    ASSERT_TRUE(world.event->saveData().isStartedCardShown);
    // One second past an hour. The gate is still closed, so the run ends with its card queued but
    // not yet shown.
    world.time.Seconds(3601);
    ASSERT_FALSE(world.event->isActivated());
    world.Release();
    EXPECT_TRUE(world.windows->kinds.empty());
    EXPECT_TRUE(world.event->saveData().isStartedCardShown);
}

} // namespace
