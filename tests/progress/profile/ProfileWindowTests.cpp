/*
 * Opens the player profile window over in-memory services and checks what it displays and what it
 * sends back to them. Each test builds its own ProfileWindowWorld, which owns the fakes, sets any
 * special starting value, and then calls Open(). After that it works the window's controls and
 * reads either the widgets or the calls the fakes recorded. Time moves through the explicit Step
 * and StepSeconds calls, so a check on something that takes time has to follow one of them.
 */
#include "progress/level/ProgressWorld.h"
#include "ui/widgets/WidgetWorld.h"

#include "progress/profile/IPlayerProfileService.h"
#include "progress/profile/windows/AvatarSlotView.h"
#include "progress/profile/windows/PlayerProfileWindow.h"
#include "progress/windows/LevelWindowComponents.h"

#include "analytics/service/IAnalyticService.h"
#include "core/identity/PlayerCode.h"
#include "data/sprites/ISpriteService.h"
#include "ui/reward_tooltips/RewardTooltipComponents.h"
#include "ui/reward_views/CommonRewardViewComponents.h"
#include "ui/reward_views/MultiRewardsTooltipButtonView.h"
#include "ui/widgets/ProgressBar.h"

#include "platform/device/Clipboard.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/IDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"
#include "ui/windows/WindowComponents.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Orchardy::Scripts;
using Progress::AvatarData;
using Progress::AvatarSlotView;
using Progress::PlayerProfileWindow;
using Progress::ProfileAvatarConfig;

// The setters both record the call and apply it, so a test can tell how often the window asked
// from what the profile now holds.
class FakeProfile final : public Progress::IPlayerProfileService {
public:
    // One avatar for each situation: Willow is unlocked and current, Acorn is locked, Fern is
    // unlocked but not current. The order matters, because the first test compares the check marks
    // and locks slot by slot as {true, false, false} and {false, true, false}.
    FakeProfile() {
        for (auto [id, locked] : {std::pair{"Willow", false}, std::pair{"Acorn", true}, std::pair{"Fern", false}}) {
            // The picture key is built from the id, so Fern gets "Sprites/avatars/Fern", the
            // string the picture checks expect. The id is a plain char pointer here; wrapping it
            // in std::string makes == compare the text and not the addresses.
            ProfileAvatarConfig config{id, std::string("Sprites/avatars/") + id, std::string(id) == "Willow", false, ""};
            list.push_back({id, locked, config});
        }
    }
    const rx::IReadOnlyReactiveProperty<std::string>& currentAvatarIdRx() const override { return current; }
    const std::string& playerName() const override { return name; }
    const std::vector<AvatarData>& avatars() const override { return list; }
    // Returns a reference into the list, which stays good only while the list is not changed. An
    // unknown id throws, so there is no placeholder avatar to mistake for a real one.
    const AvatarData& GetAvatarById(const std::string& id) const override {
        for (const AvatarData& avatar : list)
            if (avatar.id == id) return avatar;
        throw std::out_of_range("Avatar with id " + id + " not found in player profile.");
    }
    // Recorded before the value is published, so anything that reacts to the new id already finds
    // the call in the list.
    void SetCurrentAvatar(const std::string& id) override {
        avatarCalls.push_back(id);
        current.SetValue(id);
    }
    // The name is a plain string, not a reactive property: nobody is told of a change, and a
    // reader sees it only by calling playerName() again.
    void SetPlayerName(const std::string& newName) override {
        nameCalls.push_back(newName);
        name = newName;
    }

    // Has to name an entry of the list, or GetAvatarById throws for the current avatar.
    rx::ReactiveProperty<std::string> current{"Willow"};
    std::string name = "PlayerABC1234";
    std::vector<AvatarData> list;
    // Calls in order, repeats included, so a second save would show up as a second entry.
    std::vector<std::string> avatarCalls, nameCalls;
};

// Level 2 with 20 experience is the start for every test that sets nothing else; the bar then
// reads "20/50".
class FakeProgress final : public Progress::IPlayerProgressService {
public:
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    const rx::IReadOnlyReactiveProperty<int>& playerLevelXpProgressRx() const override { return xp; }
    rx::ReactiveProperty<int> level{2};
    rx::ReactiveProperty<int> xp{20};
};

// Only the user id carries a value the tests look at: it is what the window shows when there is no
// cloud player. Events and properties are dropped.
class FakeAnalytics final : public Analytics::IAnalyticService {
public:
    rx::Disposable OnEventTrack(EventTrackHandler) override { return {}; }
    std::string userId() const override { return "analytics-user-7"; }
    void TrackEvent(std::string, Analytics::AnalyticEventParams, Analytics::EAnalyticSenderType) override {}
    void TrackLevelUp(int) override {}
    void SetUserStringProperty(const std::string&, const std::string&) override {}
};

// Keeps every copied text and not just the last, so copying the same text twice can be told from
// copying it once. Before the first copy GetText gives an empty string.
class MemoryClipboard final : public platform::device::IClipboard {
public:
    void SetText(const std::string& text) override { copies.push_back(text); }
    std::string GetText() const override { return copies.empty() ? std::string() : copies.back(); }
    std::vector<std::string> copies;
};

// Remembers which picture each image was last given.
class RecordingSprites final : public Data::Sprites::ISpriteService {
public:
    // A later key for the same image replaces the earlier one. Nothing is loaded, so there is no
    // handle to give back and the result is null.
    std::shared_ptr<rx::IDisposable> SetSpriteSingle(platform::ui::Image& image, const std::string& key) override {
        shown[&image] = key;
        return nullptr;
    }
    void SetSprite(platform::ui::Image&, Data::Sprites::ECurrencyIconType) override {}
    bool IsMissingSprite(const platform::render::Sprite*) override { return false; }
    // Keyed by the image's address. Reading with [] an image that was never given a picture adds
    // an empty key, so the comparison fails with a readable message and does not throw.
    std::map<const platform::ui::Image*, std::string> shown;
};

// The fakes are shared with the window, so a test can change or read them from outside while it is
// open. The window also receives a pointer to the templates and a callback into this object, so
// the world must stay in place and outlive every use of the window.
struct ProfileWindowWorld : widgettest::WidgetWorld {
    std::shared_ptr<FakeProfile> profile = std::make_shared<FakeProfile>();
    std::shared_ptr<FakeProgress> progress = std::make_shared<FakeProgress>();
    std::shared_ptr<progresstest::FakeStaticData> data = std::make_shared<progresstest::FakeStaticData>();
    std::shared_ptr<MemoryClipboard> clipboard = std::make_shared<MemoryClipboard>();
    std::shared_ptr<RecordingSprites> sprites = std::make_shared<RecordingSprites>();
    // The window gets this through a callback that reads the member when called, so a test can
    // clear it after building the world and before Open().
    std::string cloudPlayerId = "cloud-player-42";
    // A member, so that the task object lives on after Open() returns.
    task::Task<void> opening;

    ProfileWindowWorld() {
        Progress::RegisterLevelWindowComponents(components);
        Orchardy::Scripts::Core::RegisterWindowComponents(components);
        Core::RegisterCommonRewardViewComponents(components);
        Core::RegisterRewardTooltipComponents(components);
        const auto assets = testsupport::SourceDir() / "assets";
        // Each key is also the path below assets without its ending: "progress/AvatarSlot" is read
        // from assets/progress/AvatarSlot.json.
        for (const char* key : {"progress/AvatarSlot", "ui/reward_views/MultiRewardsTooltip", "ui/reward_views/RewardLine"}) {
            // A failed load is reported with EXPECT, since the ASSERT macros return from the
            // function and cannot be used in a constructor.
            const auto loaded = templates.LoadFile(key, assets / (std::string(key) + ".json"));
            EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        }
    }

    // Takes the window through its start in order: services first, then the tooltip button's
    // templates, then Setup and OnSetupDone. Returns null if the template cannot be loaded, which
    // is why each test asserts on the result before using it.
    PlayerProfileWindow* Open() {
        const auto loaded = templates.LoadFile("PlayerProfileWindow",
                                               testsupport::SourceDir() / "assets" / "progress" / "PlayerProfileWindow.json");
        EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        if (!loaded.ok()) return nullptr;
        auto* window = templates.Instantiate(*loaded.value, scene)->GetComponent<PlayerProfileWindow>();
        // The registry is a member of this world, so the shared pointer gets a deleter that does
        // nothing. Without it the last owner would try to delete a member.
        std::shared_ptr<const platform::scene::TemplateRegistry> shared(&templates, [](const auto*) {});
        PlayerProfileWindow::Services services{profile, progress, data, std::make_shared<FakeAnalytics>(), clipboard,
                                               sprites, shared, [this] { return cloudPlayerId; }};
        window->Construct(std::move(services));
        window->tooltipButton()->Construct(shared);
        window->Setup({});
        // The task is stored, not waited for; the two steps after it move the opening along. Tests
        // that read the level or the bar step further themselves.
        opening = window->OnSetupDone();
        Step(2);
        return window;
    }
    // Gives null when no slot has the id. Empty references are skipped before the id is read.
    AvatarSlotView* Slot(PlayerProfileWindow& window, const std::string& id) {
        for (const auto& slot : window.slots())
            if (slot.get() && slot->avatarId() == id) return slot.get();
        return nullptr;
    }
    // The path is made of node names from the window's JSON template, so renaming one of those
    // nodes breaks this lookup.
    std::string LargePicture(PlayerProfileWindow& window) {
        auto* image = window.node().Find("Content/Panel/Avatar/Picture")->GetComponent<platform::ui::Image>();
        return sprites->shown[image];
    }
    // The step gives the effects of the tap time to run before the caller checks them.
    void Tap(AvatarSlotView& slot) {
        widgettest::Click(*slot.selectButton());
        StepSeconds(0.3f);
    }
    // As the field reports an edit that ended with `typed` in it.
    static void EndEdit(platform::ui::InputField& field, const std::string& typed) {
        // The text goes in before the event fires, so the handler finds the field as the player
        // left it, and whatever the handler writes back is what remains.
        field.setText(typed);
        field.onEndEdit().Invoke(typed);
    }
};

TEST(PlayerProfileWindow, ShowsTheProfileItsSlotsTheIdAndTheNextLevel) {
    ProfileWindowWorld w;
    PlayerProfileWindow* window = w.Open();
    ASSERT_NE(window, nullptr);
    // The level and bar texts are read after this wait; the id text is there without it, as the
    // next test shows.
    w.StepSeconds(1.2f);

    ASSERT_EQ(window->slots().size(), 3u);
    std::vector<bool> checked, locked;
    for (const auto& slot : window->slots()) {
        // The slot's own flag and the visible mark must agree: a slot counts as checked only when
        // both are set.
        checked.push_back(slot->isChecked() && slot->checkMark()->activeSelf());
        locked.push_back(slot->lockMark()->activeSelf());
        EXPECT_EQ(w.sprites->shown[slot->avatarImage()], "Sprites/avatars/" + slot->avatarId());
    }
    EXPECT_EQ(checked, (std::vector<bool>{true, false, false})) << "the current avatar's slot";
    EXPECT_EQ(locked, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(w.LargePicture(*window), "Sprites/avatars/Willow");

    EXPECT_EQ(window->nameInput()->text(), "PlayerABC1234");
    // Worked out with PlayerCode and not written down, so the test ties the window to the code of
    // the cloud id without fixing how a code looks.
    const std::string code = *Core::Identity::PlayerCode::From("cloud-player-42");
    EXPECT_EQ(window->idText()->text(), "ID: " + code);

    EXPECT_EQ(window->levelText()->text(), "2");
    // 20 is the fake's progress; 50 comes from the row after the player's level 2, not from the
    // row of level 2.
    EXPECT_EQ(window->progressBar()->progressText()->text(), "20/50") << "the next row's experience";
    EXPECT_FALSE(window->tooltipButton()->isTooltipShowing()) << "the next level's rewards wait for a tap";
}

// The analytics id is used as it is, not turned into a player code. The "ID: " prefix belongs to
// the label and does not reach the clipboard.
TEST(PlayerProfileWindow, WithoutACloudPlayerTheAnalyticsIdIsShownAndCopiedOncePerOpening) {
    ProfileWindowWorld w;
    w.cloudPlayerId.clear();
    PlayerProfileWindow* window = w.Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->idText()->text(), "ID: analytics-user-7");
    widgettest::Click(*window->copyButton());
    widgettest::Click(*window->copyButton());
    EXPECT_EQ(w.clipboard->copies, std::vector<std::string>{"analytics-user-7"}) << "the first click only";
}

TEST(PlayerProfileWindow, AtTheHighestLevelTheBarIsFullAndTheTooltipListsNothing) {
    ProfileWindowWorld w;
    w.progress->level.SetValue(5);  // the table's last row
    PlayerProfileWindow* window = w.Open();
    ASSERT_NE(window, nullptr);
    w.StepSeconds(1.2f);
    EXPECT_EQ(window->levelText()->text(), "5");
    // The fake still reports 20 experience, but with no next row to measure against the bar shows
    // "MAX" in place of a fraction.
    EXPECT_EQ(window->progressBar()->progressText()->text(), "MAX");
    EXPECT_FALSE(window->tooltipButton()->isTooltipShowing()) << "an empty list opens nothing by itself";
}

TEST(PlayerProfileWindow, APickedAvatarIsCheckedAndBecomesCurrentOnlyOnSaveALockedOneIsIgnored) {
    ProfileWindowWorld w;
    PlayerProfileWindow* window = w.Open();
    ASSERT_NE(window, nullptr);
    AvatarSlotView* willow = w.Slot(*window, "Willow");
    AvatarSlotView* acorn = w.Slot(*window, "Acorn");
    AvatarSlotView* fern = w.Slot(*window, "Fern");
    // All three are dereferenced below, so a missing slot has to end the test here.
    ASSERT_TRUE(willow && acorn && fern);

    w.Tap(*acorn);
    EXPECT_EQ(window->selectedAvatarId(), "Willow") << "a locked avatar changes nothing";
    EXPECT_TRUE(willow->isChecked());
    EXPECT_FALSE(acorn->isChecked());
    EXPECT_EQ(w.LargePicture(*window), "Sprites/avatars/Willow");

    w.Tap(*fern);
    EXPECT_EQ(window->selectedAvatarId(), "Fern");
    EXPECT_TRUE(fern->isChecked());
    EXPECT_FALSE(willow->isChecked()) << "the previous slot lets go";
    EXPECT_EQ(w.LargePicture(*window), "Sprites/avatars/Fern");
    // Up to this point the choice lives only in the window: selectedAvatarId and the large picture
    // have moved to Fern while the profile still has Willow.
    EXPECT_TRUE(w.profile->avatarCalls.empty()) << "nothing changes before the save";

    widgettest::Click(*window->saveButton());
    widgettest::Click(*window->saveButton());
    EXPECT_EQ(w.profile->avatarCalls, std::vector<std::string>{"Fern"}) << "the first click only";
    // The save sends the name along with the avatar, even though nobody edited it here.
    EXPECT_EQ(w.profile->nameCalls, std::vector<std::string>{"PlayerABC1234"});
}

// No save is pressed: a finished edit reaches the profile by itself. Only the outer blanks go, so
// "Moss Wick" keeps its inner space, while "   " trims to nothing, makes no call and puts
// "PlayerABC1234" back.
TEST(PlayerProfileWindow, AnEndedNameEditIsTrimmedAndTakenAtOnceABlankOneRestoresTheName) {
    struct Case {
        const char* typed;
        const char* field;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"  Bramble  ", "Bramble", {"Bramble"}},
        {"   ", "PlayerABC1234", {}},
        {"", "PlayerABC1234", {}},
        {"Moss Wick", "Moss Wick", {"Moss Wick"}},
    };
    for (const Case& c : cases) {
        // A new world for each case, because an accepted name stays in the fake profile and would
        // change both the restored name and the recorded calls of the next case.
        ProfileWindowWorld w;
        PlayerProfileWindow* window = w.Open();
        ASSERT_NE(window, nullptr);
        w.EndEdit(*window->nameInput(), c.typed);
        EXPECT_EQ(window->nameInput()->text(), c.field) << "typed \"" << c.typed << "\"";
        EXPECT_EQ(w.profile->nameCalls, c.calls) << "typed \"" << c.typed << "\"";
    }
}

TEST(PlayerProfileWindow, ANameEditEndedAfterTheWindowClosedReachesNoOne) {
    ProfileWindowWorld w;
    PlayerProfileWindow* window = w.Open();
    ASSERT_NE(window, nullptr);
    // Taken while the window is open, since the edit is reported through it after the close.
    platform::ui::InputField* field = window->nameInput();
    auto closing = window->CloseWindow();
    w.StepSeconds(1);
    ProfileWindowWorld::EndEdit(*field, "Late");
    // "Late" is not blank, so a handler still listening would have recorded it just as it does
    // "Bramble".
    EXPECT_TRUE(w.profile->nameCalls.empty());
}

} // namespace
