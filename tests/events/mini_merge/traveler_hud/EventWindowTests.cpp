/*
 * Opens the event's card window in each of its kinds and checks what it shows and when its OK
 * button leads to the board. A run sets up the event queue and directory, and the directory's
 * overlay opener is replaced by one that records the source it is given. Open creates the window
 * from its template and sets it up with a kind, and the tests then compare its parts or tap its
 * buttons by screen position.
 */
#include "HudRun.h"

#include "events/mini_merge/directory/MiniMergeEventDirectory.h"
#include "events/mini_merge/traveler/hud/MiniMergeTravelerEventWindow.h"

#include "flow/events/GameEventsOrchestrator.h"
#include "core/time/TimeConverter.h"
#include "ui/widgets/TimerView.h"
#include "platform/task/CompletedTasks.h"
#include "platform/ui/Text.h"

#include "platform/ui/Button.h"

#include <gtest/gtest.h>

namespace {

using namespace hudtest;
using MM::MiniMergeTravelerEventWindow;
using Kind = MM::MiniMergeTravelerEventWindowKind;

// The HUD run plus what the event window needs. The queue is brought up fully before the directory
// receives it. The base class is built first, so the board's loop already exists when the queue
// member takes its address.
struct WindowRun : HudRun {
    explicit WindowRun(int width = 1080, int height = 1920) : HudRun(width, height) {
        queue->Initialize();
        queue->Enable();
        queue->HandlePreInitEvents();
        directory = std::make_shared<MM::MiniMergeEventDirectory>(MM::MiniMergeEventDirectory::Events{event}, queue);
        directory->SetOverlayOpener([this](const std::string& source) {
            opened.push_back(source);
            return task::CompletedTask();
        });
        // The textures belong to the run, so the shared pointer gets a deleter that does nothing.
        // Without it, releasing the board art would delete a cache it does not own.
        boardArt = std::make_unique<MM::MiniMergeBoardArt>(&board->content->sprites, testsupport::SourceDir() / "assets/events/mini_merge/art",
                                                           std::shared_ptr<platform::render::TextureCache>(&textures, [](auto*) {}));
    }
    // Runs before the members and the base are destroyed, so the queue is shut down while the
    // board loop it points to still exists.
    ~WindowRun() { queue->Dispose(); }

    // Passing no event uses the run's own one; another event lets a test show a card for an event
    // that is not running. Construct hands over the services and must come before Setup, which
    // fills the card from the kind.
    MiniMergeTravelerEventWindow& Open(Kind kind, std::shared_ptr<travelertest::MiniMergeTravelerEvent> run = nullptr) {
        platform::scene::Node* made = stage->templates.Instantiate(MM::MiniMergeTravelerStageContent::kEventWindow, *hudRoot);
        window = made->GetComponent<MiniMergeTravelerEventWindow>();
        window->Construct(run ? run : event, directory, templates(), boardArt.get());
        MM::MiniMergeTravelerEventWindowData data;
        data.kind = kind;
        window->Setup(data);
        board->Step(3);
        return *window;
    }
    void TapButton(platform::ui::Button* button) { board->Tap(ScreenOf(*button->node().GetComponent<platform::ui::RectTransform>())); }

    std::shared_ptr<Orchardy::Scripts::Flow::Events::GameEventsOrchestrator> queue =
        std::make_shared<Orchardy::Scripts::Flow::Events::GameEventsOrchestrator>(&board->loop);
    std::shared_ptr<MM::MiniMergeEventDirectory> directory;
    std::unique_ptr<MM::MiniMergeBoardArt> boardArt;
    std::vector<std::string> opened;
    platform::scene::Ref<MiniMergeTravelerEventWindow> window;
};

TEST(MiniMergeTravelerEventWindow, EachKindShowsItsCard) {
    // The flags say which parts are visible. A null caption means that the timer is not checked
    // for that kind.
    struct Case {
        Kind kind;
        const char* name;
        bool started, completed, ended, bar;
        const char* ok;
        const char* caption;
    };
    // ComingSoon and Started share the same root, so the OK text, the caption and the timer are
    // what tell them apart.
    for (const Case& c : {Case{Kind::ComingSoon, "coming_soon", true, false, false, false, "Ok", "Event starts in:"},
                          Case{Kind::Started, "started", true, false, false, false, "Great", "Event ends in:"},
                          Case{Kind::Completed, "completed", false, true, false, true, "Ok", nullptr},
                          Case{Kind::Ended, "ended", false, false, true, true, "Ok", nullptr}}) {
        for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{720, 1280}}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(w));
            // A fresh run for each size keeps one card's state out of the next check.
            WindowRun run(w, h);
            MiniMergeTravelerEventWindow& window = run.Open(c.kind);
            EXPECT_EQ(window.startedRoot()->activeSelf(), c.started);
            EXPECT_EQ(window.completedRoot()->activeSelf(), c.completed);
            EXPECT_EQ(window.endedRoot()->activeSelf(), c.ended);
            EXPECT_EQ(window.itemsBarRoot()->activeSelf(), c.bar);
            EXPECT_EQ(window.okButtonLabel()->text(), c.ok);
            if (c.caption) {
                EXPECT_EQ(window.timerCaption()->text(), c.caption);
                // The started card counts down to the end of the event and the coming-soon card to
                // its start, so each is compared with its own timer.
                const auto& timer = c.kind == Kind::Started ? run.event->timer() : run.event->comingSoonTimer();
                EXPECT_EQ(window.timerView()->label()->text(),
                          Orchardy::Scripts::Core::TimeConverter::ToCountdown(timer.leftTimeRx().Value()));
            }
            if (c.bar) {
                ASSERT_NE(window.itemsBar(), nullptr);
                EXPECT_FALSE(window.itemsBar()->slots().empty()) << "the chain's slots are drawn";
            }
            run.board->Shoot("traveler_event_window_" + std::string(c.name) + "_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
        }
    }
}

// The started card's OK takes the player to the board only while the run is
// on; its close button never does.
TEST(MiniMergeTravelerEventWindow, OnlyTheStartedOkOfARunningEventOpensTheBoard) {
    struct Case {
        Kind kind;
        bool active, viaOk;
        bool opens;
    };
    // The first case is the one that opens the board. Each of the others changes one thing: the
    // button used, whether the event is active, or the kind of card.
    for (const Case c : {Case{Kind::Started, true, true, true}, Case{Kind::Started, true, false, false}, Case{Kind::Started, false, true, false},
                         Case{Kind::Ended, true, true, false}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + (c.active ? " active" : " inactive") + (c.viaOk ? " ok" : " close"));
        WindowRun run;
        // An event made separately stands for the inactive case, while null makes Open fall back
        // to the run's own active one.
        auto idle = run.world.Make();
        MiniMergeTravelerEventWindow& window = run.Open(c.kind, c.active ? nullptr : idle);
        // Fetched before the first tap, which starts closing the card.
        platform::ui::Button* ok = window.okButton();
        run.TapButton(c.viaOk ? window.okButton() : window.closeButton());
        run.TapButton(ok);  // a second click after the card began closing does nothing more
        run.board->Step(5);
        // Comparing the whole list also catches a double opening. In the close-button case the
        // second tap lands on OK, so an empty list shows that OK does nothing once the card is
        // closing.
        EXPECT_EQ(run.opened, c.opens ? std::vector<std::string>{"event_started_card"} : std::vector<std::string>{});
    }
}

} // namespace
