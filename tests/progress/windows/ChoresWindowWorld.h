/*
 * Supplies the fakes, sample data and bindings the chores window tests are built on.
 * ChoresServices owns one fake of each service and binds those same objects for the window, so
 * what a test sets on a fake reaches the window and what the window calls is recorded there.
 * FakeScenes holds its loads open until FinishLoad, which lets a test look at the state in
 * between. Chore and Day build the data for Setup, and FakeRequirement stands for the cost of the
 * current chore.
 */
#pragma once
#include "progress/level/ProgressWorld.h"
#include "support/FieldRewardCells.h"
#include "support/TableFixture.h"

#include "progress/IPlayerProgressService.h"
#include "progress/days/ChoresWindowData.h"
#include "progress/days/IChoreRequirementData.h"
#include "progress/tables/CharactersConfigRepository.h"
#include "progress/windows/ChoresWindow.h"

#include "core/scenes/ISceneService.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/CompletionSource.h"

#include <filesystem>

namespace chorestest {

using namespace Orchardy::Scripts;
using Core::Scenes::SceneContext;
using Core::Scenes::SceneName;
using Progress::ChoreData;
using Progress::ChoresWindowData;
using Progress::EChoreType;
using Rewards::ERewardType;
using Rewards::PendingRewardData;

// A cost that can be paid repeatedly while the progress lasts. Goal is fixed, progress can be
// moved by the test at any time.
class FakeRequirement final : public Progress::IChoreRequirementData {
public:
    FakeRequirement(int progress, int goal) : progress_(progress), goal_(goal) {}
    const rx::IReadOnlyReactiveProperty<int32_t>& progressRx() const override { return progress_; }
    int32_t goal() const override { return goal_; }
    // Pays when the progress covers the goal, as the coin requirement does.
    bool tryPass() override {
        // Counted before the check, so refused attempts show as well.
        ++passAttempts;
        if (progress_.Value() < goal_) return false;
        // Spends the goal and keeps the rest: 700 with a goal of 500 leaves 200, and the next
        // attempt is refused.
        progress_.SetValue(progress_.Value() - goal_);
        ++paid;
        return true;
    }
    void SetProgress(int value) { progress_.SetValue(value); }
    int passAttempts = 0;
    int paid = 0;

private:
    rx::ReactiveProperty<int32_t> progress_;
    int32_t goal_;
};

// Holds whatever state the test gives it. Completing a chore only adds to completions; it changes
// neither fulfilled nor completedKeys.
class FakeProgress final : public Progress::IPlayerProgressService {
public:
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    const rx::IReadOnlyReactiveProperty<bool>& isChoreFulfilledRx() const override { return fulfilled; }
    bool IsChoreCompleted(const std::string& fullKey) const override { return completedKeys.contains(fullKey); }
    task::Task<void> CompleteChore() override {
        // Stores -1 when the test set no requirement, which cannot be mistaken for a count of
        // payments.
        completions.push_back(requirement ? requirement->paid : -1);
        return task::CompletedTask();
    }
    rx::ReactiveProperty<int> level{1};
    rx::ReactiveProperty<bool> fulfilled{false};
    std::set<std::string> completedKeys;
    std::shared_ptr<FakeRequirement> requirement;
    // What the requirement had paid at each completion.
    std::vector<int> completions;
};

// Loads finish when the test says so, as a real scene load spans frames.
class FakeScenes final : public Core::Scenes::ISceneService {
public:
    const rx::IReadOnlyReactiveProperty<SceneContext>& currentScene() const override { return current; }
    task::Task<void> Load(SceneName sceneName, bool isWaitSceneInit, bool additive) override {
        loads.push_back({sceneName, isWaitSceneInit, additive});
        // The task stays unfinished until FinishLoad, so code awaiting the load is held at that
        // point.
        pending.emplace_back();
        return pending.back().task();
    }
    task::Task<void> Unload(SceneName) override { return task::CompletedTask(); }
    // Needs at least one earlier Load, as it takes the scene from the last one.
    void FinishLoad() {
        // The scene changes before the tasks complete, so code resumed by them already finds the
        // new scene current.
        current.SetValue({loads.back().scene, Core::Scenes::ESceneState::None});
        // Moved out first because resumed code may call Load again, and adding to the vector being
        // walked would invalidate the loop.
        auto finishing = std::move(pending);
        for (auto& load : finishing) load.TrySetResult();
    }
    struct LoadCall {
        SceneName scene;
        bool waitInit, additive;
    };
    // Starting outside the tower makes a completion go through a scene load unless the test sets
    // another scene.
    rx::ReactiveProperty<SceneContext> current{SceneContext{SceneName::MergeScreenScene, Core::Scenes::ESceneState::None}};
    std::vector<LoadCall> loads;
    std::vector<task::CompletionSource<void>> pending;
};

// Only wren can be found by id. The fallback character has no chore picture of its own.
inline const char* kCharacters = R"({"charactersConfig":[
    {"id":"wren","localizationNameKey":"n_wren","choreAvatarSprite":"Sprites/chore_wren"}],
  "fallbackCharacterConfig":{"id":"villager","localizationNameKey":"n_v","avatarAnimatorReference":"Avatars/v"}})";

// Answers for the characters table alone; everything else is left to the stub it derives from.
class CharactersData final : public testsupport::StaticDataStub {
public:
    CharactersData() : _characters(testsupport::LoadTable<Progress::CharactersConfigRepository>(kCharacters)) {}
    const Progress::CharactersConfigRepository& charactersConfig() const override { return *_characters; }

private:
    std::unique_ptr<Progress::CharactersConfigRepository> _characters;
};

// The window's services, bound as the project container binds them, so the
// window is constructed through its resolver when its template is made.
struct ChoresServices {
    std::shared_ptr<FakeProgress> progress = std::make_shared<FakeProgress>();
    std::shared_ptr<FakeScenes> scenes = std::make_shared<FakeScenes>();
    std::shared_ptr<CharactersData> data = std::make_shared<CharactersData>();
    std::shared_ptr<progresstest::ScriptedWindows> windows = std::make_shared<progresstest::ScriptedWindows>();
    testsupport::FieldRewardCells cells;

    void InjectInto(platform::scene::TemplateRegistry& templates, platform::FrameLoop& loop) {
        const std::filesystem::path folder = testsupport::SourceDir() / "assets";
        // The key is both the name a template is registered under and its path below the assets
        // folder, without the extension.
        for (const char* key : {"progress/ChoreSegment", "progress/LastChoreSegment", "progress/ChoreSegmentRewardTooltip"}) {
            const auto loaded = templates.LoadFile(key, folder / (std::string(key) + ".json"));
            EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        }
        // The registry belongs to the caller, so the deleter does nothing. The caller must keep it
        // alive as long as the container may use it.
        std::shared_ptr<platform::scene::TemplateRegistry> shared(&templates, [](platform::scene::TemplateRegistry*) {});
        cells.InjectInto(templates, loop, [&](di::Container& c) {
            c.BindInstance<Progress::IPlayerProgressService>(progress);
            c.BindInstance<Core::Scenes::ISceneService>(scenes);
            c.BindInstance<Data::IStaticDataService>(data);
            c.BindInstance<Core::IWindowService>(windows);
            c.BindInstance<platform::scene::TemplateRegistry>(shared);
        });
    }
};

// The default giver is the one known to the test characters; pass another id to get a giver that
// is not found.
inline ChoreData Chore(EChoreType type, int price, std::vector<PendingRewardData> rewards = {}, std::string provider = "wren") {
    ChoreData chore;
    chore.type = type;
    chore.title = "Sweep the hall";
    chore.provider = std::move(provider);
    chore.price = price;
    chore.rewards = std::move(rewards);
    return chore;
}

// Day 3 of four chores, at `index`.
inline ChoresWindowData Day(int index, std::vector<ChoreData> chores, std::shared_ptr<FakeRequirement> requirement) {
    ChoresWindowData data;
    data.dayProgressData.id = "day_3";
    // Differs from the day's own id, so this is not the last story day.
    data.dayProgressData.nextDayId = "day_4";
    data.dayProgressData.day = 3;
    data.dayProgressData.chores = std::move(chores);
    data.currentChoreIndex = index;
    data.choreRequirementData = std::move(requirement);
    return data;
}

// The chore art in front of another source.
struct ChoreSprites final : platform::render::ISpriteSource {
    platform::render::SpriteAtlas atlas;
    // Not owned and may be null; then a name missing from the atlas gives null.
    const platform::render::ISpriteSource* fallback = nullptr;
    const platform::render::Sprite* FindSprite(std::string_view name) const override {
        if (const auto* sprite = atlas.FindSprite(name)) return sprite;
        return fallback ? fallback->FindSprite(name) : nullptr;
    }
};

} // namespace chorestest
