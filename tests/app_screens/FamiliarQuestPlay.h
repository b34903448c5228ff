#pragma once
// The familiar quest played as a player plays it in the in-process app: its
// window watched to the end and closed by its button, the quest offer's
// window that follows it closed, a run quit and its data kept for the next.
#include "MergeScreenApp.h"

#include "core/save/ISaveService.h"
#include "promotions/quest_offer/QuestOfferWindow.h"
#include "quests/familiar/FamiliarQuestSaveData.h"
#include "quests/familiar/views/FamiliarQuestWindow.h"
#include "rewards/grant/GrantRewardWindowData.h"

#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace appscreens::familiar {

// The story's activation as a shipped chapter runs it, on the merge screen.
inline const char* const ACTIVATION_CHAPTER = R"({"name": "familiar_quest_fixture", "text": [
    {"type": "HardcodedActionStep", "customActionId": "FamiliarQuestActivation", "condition": {"sceneName": "MergeScreenScene"}},
    {"type": "BaseStep", "commitChapter": true}
]})";

inline Orchardy::Scripts::Quests::FamiliarQuestWindow* Window(MergeScreenApp& app) {
    return app.InWindows<Orchardy::Scripts::Quests::FamiliarQuestWindow>("FamiliarQuestWindow");
}

template <class T>
T* InScene(InProcessApp& app, const char* name) {
    platform::scene::Scene* scene = app.engine.scenes().activeScene();
    platform::scene::Node* node = nullptr;
    for (platform::scene::Node* root : scene ? scene->GetRootNodes() : std::vector<platform::scene::Node*>{})
        if (!node) node = root->FindChildRecursive(name);
    return node && node->activeInHierarchy() ? node->GetComponent<T>() : nullptr;
}

// Waits for the window's path and stage change to have played, the granted rewards taken
// by the reward window's Claim and the stage's chat skipped; CloseWhenDone then closes it by its button.
inline void PlayUntilDone(MergeScreenApp& app, Orchardy::Scripts::Quests::FamiliarQuestWindow* window) {
    for (int i = 0; i < 60 && !window->isCompletionDone(); ++i) {
        app.StepFrames(20);
        app.SkipStoryChat();
        if (app.IsOpen<Orchardy::Scripts::Rewards::GrantRewardWindowData>()) {
            platform::scene::Node* claim = app.windows().windowCanvas()->FindChildRecursive("Claim");
            if (claim && claim->activeInHierarchy()) app.TapNode(*claim);
        }
    }
    ASSERT_TRUE(window->isCompletionDone());
}

inline void CloseWhenDone(MergeScreenApp& app, Orchardy::Scripts::Quests::FamiliarQuestWindow* window) {
    ASSERT_NO_FATAL_FAILURE(PlayUntilDone(app, window));
    ASSERT_TRUE(window->closeButtonForTests()->interactable());
    // A press right after the reward window's last tap is still the reward window's; the player looks first.
    app.StepFrames(30);
    app.TapNode(window->closeButtonForTests()->node());
    ASSERT_TRUE(app.StepUntil([&] { return Window(app) == nullptr; }));
}

// Two halves of a stage's target put on the field and merged by a drag, as the player makes it.
inline void MergeTwoOnTheField(MergeScreenApp& app, const std::string& itemId) {
    Orchardy::Scripts::MergeField::HexCell* first = app.Place(itemId);
    Orchardy::Scripts::MergeField::HexCell* second = app.Place(itemId);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    app.Drag(*first, app.ScreenOf(*second));
}

// A player whose quest runs at `stageIndex`, every earlier stage collected; `more` adds records of its own.
inline void SeedQuestAt(MergeScreenApp& app, int stageIndex, const std::function<void(platform::prefs::SqlitePreferences&)>& more = {}) {
    Orchardy::Scripts::Quests::FamiliarQuestSaveData save;
    save.isInited = true;
    save.currentStageIndex = stageIndex;
    save.familiarQuestStages = Orchardy::Scripts::Quests::FamiliarQuestConfig::GetConfig();
    for (int i = 0; i < stageIndex; ++i)
        save.familiarQuestStages[static_cast<size_t>(i)].isCompleted = save.familiarQuestStages[static_cast<size_t>(i)].isCollected = true;
    auto& preferences = app.engine.localPlatform()->preferences();
    preferences.SetString("FamiliarQuestService", nlohmann::json(save).dump());
    if (more) more(preferences);
    preferences.Commit();
}

// The quest offer's window, once open with its opening played; null until then.
inline Orchardy::Scripts::Promotions::QuestOfferWindow* OfferWindow(MergeScreenApp& app) {
    auto* window = app.InWindows<Orchardy::Scripts::Promotions::QuestOfferWindow>("QuestOfferWindow");
    return window && window->node().activeInHierarchy() ? window : nullptr;
}
inline Orchardy::Scripts::Promotions::QuestOfferWindow* WaitForOffer(MergeScreenApp& app) {
    Orchardy::Scripts::Promotions::QuestOfferWindow* window = nullptr;
    app.StepUntil([&] {
        window = OfferWindow(app);
        return window && window->closeButtonView()->interactable();
    }, 20);
    return window;
}

// The quest offer that starts with the quest opens its window next; the player closes it.
inline void CloseQuestOffer(MergeScreenApp& app) {
    Orchardy::Scripts::Promotions::QuestOfferWindow* offer = WaitForOffer(app);
    ASSERT_NE(offer, nullptr);
    app.TapNode(offer->closeButtonView()->node());
    ASSERT_TRUE(app.StepUntil([&] { return OfferWindow(app) == nullptr; }));
}

// Every record saved as at a quit, the run ended and its data folder kept in `kept`.
inline void QuitAndKeep(MergeScreenApp& app, const std::filesystem::path& kept) {
    app.boot->container().Resolve<Orchardy::Scripts::Core::ISaveService>()->SaveAll(Orchardy::Scripts::Core::ESaveLoadReason::AppQuit);
    app.EndRun();
    std::filesystem::copy(app.dir.path(), kept, std::filesystem::copy_options::recursive);
}

// A later run over the kept data folder and the same assets.
inline void RestoreKept(MergeScreenApp& app, const std::filesystem::path& kept, const std::filesystem::path& assets) {
    app.assetsDir = assets;
    std::filesystem::copy(kept, app.dir.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

} // namespace appscreens::familiar
