/*
 * Fakes stand in for the services the cup's views talk to: their reactive properties are public,
 * so a test pushes a value and the subscribed view reacts, and their calls end up in counters and
 * vectors the test reads back. MakeRound builds the round data such a test puts into the fake cup.
 * ViewWorld owns one of each fake, registers the component types before anything is spawned, and
 * advances time in frames of 1/60 s. Its container is built on first use and hands windows the
 * same fake instances the test holds.
 */
#pragma once
// The cup's views on an off-screen phone screen, over doubles of the cup
// service, the older grant flow and the player profile.
#include "events/starlight_cup/IStarlightCupSpecialEvent.h"
#include "events/starlight_cup/StarlightCupRoundData.h"
#include "events/starlight_cup/views/StarlightCupViewComponents.h"
#include "events/starlight_cup/views/StarlightCupViewSupport.h"

#include "progress/profile/IPlayerProfileService.h"
#include "rewards/service/IGrantRewardService.h"
#include "ui/widgets/WidgetComponents.h"

#include "platform/di/Container.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/task/CompletedTasks.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"
#include "support/ScreenshotWorld.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace cupviews {

namespace Cup = Orchardy::Scripts::Events::StarlightCup;
namespace Data = Orchardy::Scripts::SpecialEvents::StarlightCup::Data;
namespace Rewards = Orchardy::Scripts::Rewards;
namespace Progress = Orchardy::Scripts::Progress;
using Round = Data::StarlightCupRoundData;

// Records calls and changes nothing in answer to them: StartNewRound and ClaimRound leave `round`
// as it was, so a test that needs the next state has to set it itself.
struct FakeCup final : Cup::IStarlightCupSpecialEvent {
    rx::ReactiveProperty<bool> active{true}, soon{false}, redDot{false};
    rx::ReactiveProperty<std::shared_ptr<Round>> round{nullptr};
    rx::ReactiveProperty<int> place{1};
    std::string balloon;
    int windowRequests = 0, claims = 0;
    std::vector<std::string> started;

    const rx::IReadOnlyReactiveProperty<bool>& isEventActiveRx() const override { return active; }
    const rx::IReadOnlyReactiveProperty<bool>& isComingSoonActiveRx() const override { return soon; }
    const rx::IReadOnlyReactiveProperty<bool>& isRedDotActiveRx() const override { return redDot; }
    const rx::IReadOnlyReactiveProperty<std::shared_ptr<Round>>& raceProgressDataRx() const override { return round; }
    const rx::IReadOnlyReactiveProperty<int>& playerPlaceRx() const override { return place; }
    // Both timers are null, so views over this double are set up with no countdown to read.
    Orchardy::Scripts::Core::ITimer* timer() override { return nullptr; }
    Orchardy::Scripts::Core::ITimer* comingSoonTimer() override { return nullptr; }
    const std::string& selectedBalloonId() const override { return balloon; }
    void BindMergeScreen(std::shared_ptr<Orchardy::Scripts::Orders::IOrdersService>,
                         std::shared_ptr<Orchardy::Scripts::MergeField::IMergeFieldService>) override {}
    void UnbindMergeScreen() override {}
    void ShowWindowEnqueue(const std::string&) override { ++windowRequests; }
    void StartNewRound(const std::string& key) override { started.push_back(key); }
    void ClaimRound() override { ++claims; }
};

// Remembers what was promised, with what the round looked like at that moment, and when the grant came.
struct FakeGrants final : Rewards::IGrantRewardService {
    // Grows with each call and is never cleared, so its size also shows a promise made twice.
    std::vector<Rewards::PendingRewardData> promised;
    // Runs inside PromiseRewards, after the rewards are recorded, so a test can inspect the round,
    // or even destroy the window, in the middle of the caller's claim.
    std::function<void()> onPromise;
    std::vector<double> grantTimes;
    // Not owned. While it is null, grants are recorded at time 0; ViewWorld points it at its own
    // loop.
    platform::FrameLoop* loop = nullptr;

    void PromiseRewards(const std::vector<Rewards::PendingRewardData>& rewards) override {
        promised.insert(promised.end(), rewards.begin(), rewards.end());
        if (onPromise) onPromise();
    }
    // Not a coroutine, so the exception leaves the call itself and does not wait in the returned
    // task.
    task::Task<void> GrantRewards(const std::vector<Rewards::PendingRewardData>&, bool, std::optional<std::string>, bool) override {
        throw std::logic_error("the race pays through its promises");
    }
    task::Task<void> GrantPromisedRewardsIfExist(bool withSummaryView, std::optional<std::string> sourceId, bool withEnqueue,
                                                 int orderOverride) override {
        // EXPECT checks do not stop the function, so a wrong argument fails the test and the time
        // is still recorded.
        EXPECT_TRUE(withSummaryView);
        EXPECT_EQ(sourceId, std::optional<std::string>("StarlightCupSpecialEvent"));
        EXPECT_FALSE(withEnqueue);
        EXPECT_EQ(orderOverride, -1);
        grantTimes.push_back(loop ? loop->time() : 0);
        // The task is already complete, so the double adds no delay to the times a test measures.
        return task::CompletedTask();
    }
    void RegisterAnchor(Rewards::IGrantRewardAnchor&) override {}
    void UnregisterAnchor(Rewards::IGrantRewardAnchor&) override {}
    Rewards::IGrantRewardAnchor* GetAnchorForReward(Rewards::ERewardType) const override { return nullptr; }
};

// Two listed avatars; any other id throws, as the real profile does.
struct FakeProfile final : Progress::IPlayerProfileService {
    rx::ReactiveProperty<std::string> current{"Willow"};
    std::string name = "Ada";
    std::vector<Progress::AvatarData> list;
    // Mutable because GetAvatarById is const. Failed lookups count too, as the increment comes
    // before the search.
    mutable int lookups = 0;
    FakeProfile() {
        for (const char* id : {"Willow", "Acorn"}) {
            Progress::AvatarData a;
            a.id = id;
            a.isLocked = false;
            // `config` needs a value before the two lines below write through it.
            a.config = Progress::ProfileAvatarConfig{};
            a.config->id = id;
            a.config->sprite = std::string("Sprites/avatars/") + id;
            list.push_back(a);
        }
    }
    const rx::IReadOnlyReactiveProperty<std::string>& currentAvatarIdRx() const override { return current; }
    const std::string& playerName() const override { return name; }
    const std::vector<Progress::AvatarData>& avatars() const override { return list; }
    // The reference points into `list`; adding avatars while one is held could move the storage
    // and leave it dangling.
    const Progress::AvatarData& GetAvatarById(const std::string& id) const override {
        ++lookups;
        for (const auto& a : list)
            if (a.id == id) return a;
        throw std::out_of_range("Avatar with id " + id + " not found in player profile.");
    }
    // Takes an id without checking it, even one for which GetAvatarById would throw.
    void SetCurrentAvatar(const std::string& id) override { current.SetValue(id); }
    void SetPlayerName(const std::string& n) override { name = n; }
};

// A round of `points.size()` racers with the trophies of round `roundCount`
// (three, two, then one), the player on `player`; places follow the points.
inline std::shared_ptr<Round> MakeRound(std::vector<int> points, int player, int target = 125, int roundCount = 0) {
    // Points are set but nothing is marked as animated, claimed or locked. A round made with {125,
    // 40, 10} therefore still has three climbs ahead of it, and a test that wants them done must
    // say so on the tracks.
    auto round = std::make_shared<Round>();
    round->targetPoints = target;
    round->playerTrackIndex = player;
    round->roundCount = roundCount;
    round->racersCount = static_cast<int>(points.size());
    const int trophies = roundCount == 0 ? 3 : roundCount == 1 ? 2 : 1;
    // Place 1 pays 10, place 2 pays 20 and place 3 pays 30, so the count alone tells which trophy
    // was paid.
    for (int p = 1; p <= trophies; ++p)
        round->trophies.push_back({{Rewards::PendingRewardData(Rewards::ERewardType::EnergyCurrency, "EnergyCurrency1", 10 * p)}, p});
    const char* balloons[] = {"balloon_a", "balloon_b", "balloon_c", "balloon_d", "balloon_e"};
    for (size_t i = 0; i < points.size(); ++i) {
        Data::StarlightCupTrackData track;
        track.currentPoints = points[i];
        track.targetPoints = target;
        track.isRealPlayer = static_cast<int>(i) == player;
        // Racers share "Acorn", an id FakeProfile lists, so looking up their avatar does not
        // throw.
        track.playerData = {track.isRealPlayer ? "" : "Rival" + std::to_string(i), "Acorn", balloons[i % 5], track.isRealPlayer};
        round->tracks.push_back(track);
    }
    std::vector<size_t> order(points.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts indices and leaves the tracks in lane order. Points {40, 125} give the order {1, 0},
    // so track 1 gets place 1 and track 0 place 2. The sort is stable: racers level on points are
    // placed by index, and five zeros give places 1 to 5.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return points[a] > points[b]; });
    for (size_t rank = 0; rank < order.size(); ++rank) round->tracks[order[rank]].place = static_cast<int>(rank) + 1;
    return round;
}

// A click as the event system delivers it.
inline void Click(platform::ui::Button* button) {
    // ASSERT leaves this helper only; the calling test runs on after the failure. Whether the
    // button is shown or interactable is not checked here but left to the button.
    ASSERT_NE(button, nullptr);
    platform::ui::PointerEventData click;
    button->OnPointerClick(click);
}

struct ViewWorld : testsupport::ScreenshotWorld {
    ViewWorld() : ScreenshotWorld(540, 960) {
        Orchardy::Scripts::Core::RegisterWidgetComponents(*components);
        Cup::RegisterStarlightCupViewComponents(*components);
        grants->loop = &loop;
    }
    // Rounds to whole frames: 0.07 s is 4.2 frames and runs 4, 0.16 s is 9.6 and runs 10. Short
    // waits can thus differ from the number passed by up to half a frame.
    void Step(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) loop.RunFrame(1.0f / 60);
    }
    // Iterated in key order, which is the order the carousel shows. Tests change it before opening
    // a window.
    std::map<std::string, std::string> balloons{{"balloon_a", "kit_badge"}, {"balloon_b", "kit_close"}};
    Cup::BalloonsSource Balloons() {
        // Captures this world, so the function must not outlive it. It hands out the map's
        // address, not a copy.
        return [this]() -> const std::map<std::string, std::string>* { return &balloons; };
    }
    std::shared_ptr<FakeCup> cup = std::make_shared<FakeCup>();
    std::shared_ptr<FakeGrants> grants = std::make_shared<FakeGrants>();
    std::shared_ptr<FakeProfile> profile = std::make_shared<FakeProfile>();
    // What the game's container hands a window it injects: the run, the grants and the game's broker.
    std::shared_ptr<rx::MessageBroker> broker = std::make_shared<rx::MessageBroker>();
    // Everything is bound before Start, on the first call; later calls return the same container.
    di::Container& Game() {
        if (!game) {
            game = std::make_unique<di::Container>();
            game->BindInstance<Cup::IStarlightCupSpecialEvent>(cup);
            game->BindInstance<Rewards::IGrantRewardService>(grants);
            game->BindInstance(broker);
            game->Start(loop);
        }
        return *game;
    }

private:
    std::unique_ptr<di::Container> game;
};

} // namespace cupviews
