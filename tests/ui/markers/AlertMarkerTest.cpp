/*
 * Checks the alert marker from the state behind it to the icon on screen. A view asks an alert
 * service for the state of a kind, shows or hides its content node and requests an icon by key
 * from the sprite service. MarkerWorld builds such a view by hand over a sprite service that
 * records keys. The alerts come either from the real service over a player's score or from a table
 * that counts how often it is asked. Further tests cover a score restored from the save store and
 * the pulse animation, which needs no alerts.
 */
#include "ui/markers/AlertAnimation.h"
#include "ui/markers/AlertFactory.h"
#include "ui/markers/AlertService.h"
#include "ui/markers/AlertView.h"
#include "ui/markers/IAlertState.h"
#include "ui/markers/PlayerServiceExample.h"

#include "core/save/SaveService.h"
#include "data/sprites/ISpriteService.h"
#include "platform/core/FrameLoop.h"
#include "platform/di/Container.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace Orchardy::Scripts::Core;
using namespace Orchardy::Scripts::Core::Alert;

// Keeps the requested keys in order instead of loading pictures, so a test can compare the whole
// list. The returned handle is an empty disposable because there is nothing to release.
class RecordingSprites : public Orchardy::Scripts::Data::Sprites::ISpriteService {
public:
    std::vector<std::string> set;
    std::shared_ptr<rx::IDisposable> SetSpriteSingle(platform::ui::Image&, const std::string& key) override {
        set.push_back(key);
        return std::make_shared<rx::Disposable>(rx::Disposable::Empty());
    }
    void SetSprite(platform::ui::Image&, Orchardy::Scripts::Data::Sprites::ECurrencyIconType) override {}
    bool IsMissingSprite(const platform::render::Sprite*) override { return false; }
};

// A marker over a button, as a screen carries it.
struct MarkerWorld {
    // Declared first because the tweens, scenes and interface below are constructed from it;
    // members are destroyed in reverse order, so the loop also goes last.
    platform::FrameLoop loop;
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    platform::ui::UiSystem ui{loop};
    platform::scene::Scene& scene = scenes.CreateScene("Main");
    std::shared_ptr<RecordingSprites> sprites = std::make_shared<RecordingSprites>();
    AlertView* view = nullptr;

    // The view sits on the parent and the picture on a child, so hiding the content does not
    // deactivate the node that carries the view. The node fields and both services are set before
    // a test calls Check.
    explicit MarkerWorld(std::shared_ptr<IAlertService> alerts) {
        platform::scene::Node* marker = scene.CreateNode("Marker");
        platform::scene::Node* content = marker->CreateChild("Content");
        content->AddComponent<platform::ui::RectTransform>();
        auto* icon = content->AddComponent<platform::ui::Image>();
        view = marker->AddComponent<AlertView>();
        view->Content = content;
        view->IconImage = icon;
        view->Construct(std::move(alerts), sprites);
    }
    bool shown() const { return view->Content->activeSelf(); }
};

// Builds a service whose factory hands back one ready-made state whatever kind is asked for. The
// real factory takes the player from the container, and both are locals that end with this
// function, so the state is created here while they exist.
std::shared_ptr<AlertService> ServiceOver(const std::shared_ptr<PlayerServiceExample>& player) {
    di::Container container;
    container.BindInstance<PlayerServiceExample>(player);
    AlertFactory factory(container);
    struct Once : IAlertFactory {
        std::shared_ptr<IAlertState> state;
        std::shared_ptr<IAlertState> Create(EAlertType) override { return state; }
    };
    auto once = std::make_shared<Once>();
    once->state = factory.Create(EAlertType::PlayerScoreAlertExample);
    return std::make_shared<AlertService>(once);
}

// Raises the score through AddScore rather than writing the field. A score already at or above the
// target is left as it is.
void SetScore(PlayerServiceExample& player, int score) {
    while (player._score < score) player.AddScore();
}

TEST(AlertMarkerTest, TheExampleKindFollowsTheScoreInBandsOfTen) {
    struct Case {
        int score;
        EAlertStateType state;
        const char* sprite;  // null: the icon is left as it was
    };
    // The pairs sit on band edges: 9 is still New while 10 is already Update. Zero stays quiet
    // although it lies in the first ten, and 45 is quiet again. Update, Finish and Warning share
    // one icon key.
    for (const Case& c : {Case{0, EAlertStateType::None, nullptr}, Case{5, EAlertStateType::New, "icon_notification_new"},
                          Case{9, EAlertStateType::New, "icon_notification_new"},
                          Case{10, EAlertStateType::Update, "icon_notification_update"},
                          Case{25, EAlertStateType::Finish, "icon_notification_update"},
                          Case{39, EAlertStateType::Warning, "icon_notification_update"},
                          Case{45, EAlertStateType::None, nullptr}}) {
        // A new player and world for each case keep the recorded keys of one score out of the next
        // comparison.
        auto player = std::make_shared<PlayerServiceExample>();
        SetScore(*player, c.score);
        MarkerWorld world(ServiceOver(player));
        EXPECT_EQ(world.view->Check(EAlertType::PlayerScoreAlertExample), c.state) << c.score;
        EXPECT_EQ(world.shown(), c.sprite != nullptr) << c.score;
        EXPECT_EQ(world.sprites->set, c.sprite ? std::vector<std::string>{c.sprite} : std::vector<std::string>{})
            << c.score;
    }
}

// The in-memory store and the registry live outside the inner block, so they outlast the first
// player and its save service. That block plays the session before the restart.
TEST(AlertMarkerTest, TheMarkerShowsTheScoreThatWasSavedBeforeTheRestart) {
    platform::FrameLoop loop;
    auto store = std::shared_ptr<platform::prefs::SqlitePreferences>(platform::prefs::SqlitePreferences::OpenInMemory());
    PersistentRegistry registry;
    PlayerServiceExample::RegisterPersistence(registry);
    {
        auto player = std::make_shared<PlayerServiceExample>();
        SaveService save(Resolver("Project", [player] { return std::vector<std::shared_ptr<IPersistent>>{player}; }),
                         store, loop, registry);
        save.Initialize();
        SetScore(*player, 7);
        // The score has to be in the store before the service is disposed and the first player
        // goes out of scope.
        save.SaveAll(ESaveLoadReason::AppPause);
        save.Dispose();
    }
    // This player gets no AddScore call, so the 7 read below can only have come through Initialize
    // from the shared store. Seven lies in the New band, hence the visible marker.
    auto player = std::make_shared<PlayerServiceExample>();
    SaveService save(Resolver("Project", [player] { return std::vector<std::shared_ptr<IPersistent>>{player}; }), store,
                     loop, registry);
    save.Initialize();
    EXPECT_EQ(player->ScoreCell().Value(), 7);
    MarkerWorld world(ServiceOver(player));
    EXPECT_EQ(world.view->Check(EAlertType::PlayerScoreAlertExample), EAlertStateType::New);
    EXPECT_TRUE(world.shown());
    save.Dispose();
}

// Kinds answered from a table, counting the questions.
struct TableAlerts : IAlertService {
    struct State : IAlertState {
        EAlertStateType value;
        // Mutable because the question is a const call that still has to be counted.
        mutable int asked = 0;
        EAlertStateType GetAlertState(const void*) const override {
            ++asked;
            return value;
        }
    };
    std::map<int, std::shared_ptr<State>> states;
    // A kind that was not added gives null, which is the case the missing-state test relies on.
    std::shared_ptr<IAlertState> GetAlertByType(EAlertType type) const override {
        auto found = states.find(static_cast<int>(type));
        return found == states.end() ? nullptr : found->second;
    }
    // Returns the same object the table holds, so a test can change its value or read its counter
    // later. Adding a type twice replaces the earlier state.
    std::shared_ptr<State> Add(int type, EAlertStateType value) {
        auto s = std::make_shared<State>();
        s->value = value;
        states[type] = s;
        return s;
    }
};

TEST(AlertMarkerTest, CheckAnyStopsAtTheFirstKindThatSaysSomething) {
    auto alerts = std::make_shared<TableAlerts>();
    auto quiet = alerts->Add(0, EAlertStateType::None);
    auto fresh = alerts->Add(1, EAlertStateType::New);
    auto never = alerts->Add(2, EAlertStateType::Update);
    MarkerWorld world(alerts);
    EXPECT_EQ(world.view->CheckAny({EAlertType{0}, EAlertType{1}, EAlertType{2}}), EAlertStateType::New);
    EXPECT_TRUE(world.shown());
    EXPECT_EQ(world.sprites->set, std::vector<std::string>{"icon_notification_new"});
    // Kind 1 already answered New, so the third kind must not be asked at all; its own Update
    // would have given another icon.
    EXPECT_EQ(never->asked, 0);

    // Changes the state inside the table through the shared pointer. Now both kinds are quiet, and
    // the marker shown a moment ago has to go away.
    fresh->value = EAlertStateType::None;
    EXPECT_EQ(world.view->CheckAny({EAlertType{0}, EAlertType{1}}), EAlertStateType::None);
    EXPECT_FALSE(world.shown());
}

TEST(AlertMarkerTest, AKindWithoutAStateIsReportedAndHidesTheMarker) {
    // The log is shared by the process; clearing it makes the count of exactly one below refer to
    // this test alone.
    platform::Log::ClearRecent();
    auto alerts = std::make_shared<TableAlerts>();
    alerts->Add(1, EAlertStateType::New);
    MarkerWorld world(alerts);
    // Shows the marker first, so that hiding it later is a real change. The test needs
    // PlayerScoreAlertExample to have a number other than 1, the one kind in the table.
    world.view->Check(EAlertType{1});
    ASSERT_TRUE(world.shown());
    EXPECT_EQ(world.view->Check(EAlertType::PlayerScoreAlertExample), EAlertStateType::None);
    EXPECT_FALSE(world.shown());
    EXPECT_EQ(testsupport::LogLinesWith("Couldn't find PlayerScoreAlertExample in Alert Service"), 1);

    // From here on shown() must not be called, since it reads through Content; only the returned
    // state is checked.
    world.view->Content = nullptr;
    EXPECT_EQ(world.view->Check(EAlertType{1}), EAlertStateType::None) << "a marker without content does nothing";
}

TEST(AlertMarkerTest, ThePulseGrowsAndShrinksWhileEnabledAndRestsWhenDisabled) {
    MarkerWorld world(std::make_shared<TableAlerts>());
    platform::scene::Node* pulse = world.scene.CreateNode("Pulse");
    pulse->AddComponent<AlertAnimation>();
    // Thirty frames of 1/60 s are half a second, the way up to 1.1. Fifteen more end between the
    // two sizes and another fifteen are back at 1, so a full pulse takes one second.
    world.loop.Step(30, 1.0f / 60);
    EXPECT_NEAR(pulse->localScale().x, 1.1f, 1e-4f);
    world.loop.Step(15, 1.0f / 60);
    EXPECT_LT(pulse->localScale().x, 1.1f);
    EXPECT_GT(pulse->localScale().x, 1.0f);
    world.loop.Step(15, 1.0f / 60);
    EXPECT_NEAR(pulse->localScale().x, 1.0f, 1e-4f) << "back and forth";
    // Moves partway into the next growth, so that disabling has a scale to undo.
    world.loop.Step(10, 1.0f / 60);
    pulse->SetActive(false);
    // Compared exactly and without a frame in between: the reset happens during SetActive. The ten
    // frames after it show that no tween goes on scaling the disabled node.
    EXPECT_EQ(pulse->localScale().x, 1.0f);
    world.loop.Step(10, 1.0f / 60);
    EXPECT_EQ(pulse->localScale().x, 1.0f);
}

} // namespace
