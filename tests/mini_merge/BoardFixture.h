#pragma once
#include "core/time/ITimer.h"
#include "core/time/ServerTime.h"
#include "merge_field/model/HexCoordinates.h"
#include "mini_merge/config/MiniMergeEventConfig.h"
#include "mini_merge/config/MiniMergeEventConfigReader.h"
#include "mini_merge/config/MiniMergeItemResolution.h"
#include "mini_merge/layout/MiniMergeFieldData.h"
#include "mini_merge/model/IMiniMergeSideProductFallback.h"
#include "mini_merge/model/MiniMergeFieldItem.h"
#include "mini_merge/model/MiniMergeFieldState.h"
#include "mini_merge/model/MiniMergeGeneratorItem.h"
#include "mini_merge/model/MiniMergeItemCreator.h"
#include "mini_merge/model/MiniMergeSideProductQueue.h"
#include "mini_merge/progress/IMiniMergeRewardSink.h"
#include "mini_merge/progress/MiniMergeProgressService.h"
#include "mini_merge/save/MiniMergePersistence.h"
#include "mini_merge/service/IMiniMergeCollectHooks.h"
#include "mini_merge/service/MiniMergeFieldService.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Random.h"
#include "platform/rx/Subject.h"
#include "rewards/currency/EnergyStorage.h"
#include "support/RecordingSounds.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace boardtest {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::MiniMerge;
using MergeField::ECellState;
using MergeField::EItemType;
using MergeField::HexCoordinates;
using MergeField::ItemDescriptor;
using ItemPtr = std::shared_ptr<MiniMergeFieldItem>;

inline ItemDescriptor Desc(std::string id, std::string category = "", int lvl = 1, EItemType type = EItemType::Item) {
    return {std::move(id), std::move(category), lvl, type, "", false};
}

// A file that cannot be opened gives an empty string, so the error shows up in whatever parses the
// text.
inline std::string ReadAsset(const std::string& relative) {
    std::ifstream in(testsupport::SourceDir() / relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped test skin "mini_merge_test" and its 7 x 9 layout.
inline std::shared_ptr<MiniMergeEventConfig> TestSkin() {
    std::vector<std::string> problems;
    auto skin = MiniMergeEventConfigReader::Parse(ReadAsset("assets/mini_merge/mini_merge_test.json"), "mini_merge_test", &problems);
    // The message is evaluated just when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    return skin;
}
inline std::string TestLayout() { return ReadAsset("assets/mini_merge/mini_merge_test_layout.json"); }

// Builds one cell as a JSON object with its numbers as strings. State and item id are inserted
// without escaping, so they must not contain quotes or backslashes.
inline std::string Row(int column, int row, const std::string& state = "Open", const std::string& itemId = "") {
    return "{\"cellX\":\"" + std::to_string(column) + "\",\"cellY\":\"" + std::to_string(row) + "\",\"cellState\":\"" + state +
           "\",\"itemId\":\"" + itemId + "\"}";
}

// Every cell of width x height Open and empty, except the (column, row) entries of `special` (state, item).
inline std::string Layout(int width, int height, const std::map<std::pair<int, int>, std::pair<std::string, std::string>>& special = {}) {
    std::string text = "[";
    for (int c = 0; c < width; ++c)
        for (int r = 0; r < height; ++r) {
            const auto it = special.find({c, r});
            text += (it == special.end() ? Row(c, r) : Row(c, r, it->second.first, it->second.second)) + ",";
        }
    // Each row ends with a comma, and the last one becomes the closing bracket. Width and height
    // must be at least 1, because with no rows this would overwrite the opening bracket.
    text.back() = ']';
    return text;
}

// Problems found while parsing are reported as test failures, but they do not stop the test.
inline MiniMergeFieldData ParseLayout(const std::string& json) {
    return MiniMergeFieldData::Parse(json, [](const std::string& problem) { ADD_FAILURE() << problem; });
}

// Keeps each grant in call order as a pair of level and rewards, so a test can check both the
// contents and how often it was called.
struct RecordingSink final : IMiniMergeRewardSink {
    void Grant(const std::vector<MiniMergeRewardEntry>& rewards, int forLevel) override { granted.emplace_back(forLevel, rewards); }
    std::vector<std::pair<int, std::vector<MiniMergeRewardEntry>>> granted;
};

struct RecordingFallback final : IMiniMergeSideProductFallback {
    void Send(const std::string& itemId) override { sent.push_back(itemId); }
    std::vector<std::string> sent;
};

// Gives the same value for whatever item is asked about. It is 0 until a test changes it through
// the board's collectValue.
struct FixedCollectValue final : IMiniMergeCollectValueSource {
    int GetCollectValue(const std::string&) const override { return value; }
    int value = 0;
};

// Holds the approval until the test lets it through.
struct LaterGate final : IMiniMergeCollectGate {
    // The cell and item are ignored and approve is stored without being called; a test lets a
    // collect go on by calling the entry in pending.
    void RequestCollect(MiniMergeCell&, const ItemPtr&, std::function<void()> approve) override { pending.push_back(std::move(approve)); }
    std::vector<std::function<void()>> pending;
};

// The game clock and frame loop every board needs: generators count their
// cooldowns on both.
struct Clocked : ::testing::Test {
    Clocked() {
        platform::FrameLoop::SetCurrent(&loop);
        Core::ServerTime::SetClocks(&clock, &clock);
    }
    // The globals are cleared in the destructor's body, before the loop and clock members they
    // point to are destroyed.
    ~Clocked() override {
        Core::ServerTime::ResetForTests();
        platform::FrameLoop::SetCurrent(nullptr);
    }
    // Game time passes and the loop runs long enough for countdowns to tick.
    void Pass(std::chrono::seconds s) {
        clock.Advance(s);
        // Three frames of one second each, however long s is: the clock carries the elapsed time
        // and the loop just gives countdowns a chance to notice it.
        loop.Step(3, 1.0);
    }

    platform::FrameLoop loop;
    platform::ManualClock clock{platform::UtcTime{std::chrono::hours(24 * 365 * 56)}};
};

// One board run: skin, layout, state, creator, queue, progress, service and
// snapshot, wired as the board scene wires them, with an injected frame tick
// and seeded random picks.
struct Board {
    // Needs the loop and clock that Clocked installs, since generators count on them. Without a
    // gate or an aux source, null is passed on for both.
    Board(std::shared_ptr<MiniMergeEventConfig> skinIn, const std::string& layoutJson, std::string contextKey = "mini_merge_test",
          int energyAmount = 100, std::shared_ptr<const IMiniMergeAuxItemConfigSource> aux = nullptr,
          std::shared_ptr<IMiniMergeCollectGate> gateIn = nullptr)
        : skin(std::move(skinIn)), layout(ParseLayout(layoutJson)), state(std::make_shared<MiniMergeFieldState>()),
          gate(std::move(gateIn)) {
        // The state is filled from the skin and layout first, because the creator, the service and
        // the persistence all work on it afterwards.
        state->InitializeFrom(skin, layout, aux);
        creator = std::make_shared<MiniMergeItemCreator>(*state, skin, nullptr, aux);
        queue = std::make_shared<MiniMergeSideProductQueue>();
        sink = std::make_shared<RecordingSink>();
        progress = std::make_shared<MiniMergeProgressService>(skin->tuning.levels, sink);
        energy = std::make_shared<Rewards::EnergyStorage>(energyAmount, 100, 0, "MiniMergeCurrency");
        sounds = std::make_shared<testsupport::RecordingSounds>();
        fallback = std::make_shared<RecordingFallback>();
        collectValue = std::make_shared<FixedCollectValue>();
        MiniMergeFieldService::Dependencies d;
        d.fieldState = state;
        d.config = skin;
        d.itemCreator = creator;
        d.energy = energy;
        d.sound = sounds;
        d.progress = progress;
        d.auxItemConfigSource = aux;
        d.collectValueSource = collectValue;
        d.collectGate = gate;
        d.sideProductQueue = queue;
        d.sideProductFallback = fallback;
        d.frameTick = tick.AsObservable();
        // Captures this, so the board must stay where it was built; a copy or move would leave the
        // service drawing from the old object's random.
        d.random01 = [this] { return random.NextDouble(); };
        // A generator of its own with a fixed seed, so draws made here do not shift the sequence
        // behind random01.
        d.clipRandom = std::make_shared<platform::Random>(3);
        service = std::make_shared<MiniMergeFieldService>(std::move(d));
        service->Initialize();
        // Created after the service is initialised and given the same state, progress, creator and
        // queue, so that it sees what the service changes.
        persistence = std::make_shared<MiniMergePersistence>(state, progress, skin, creator, std::move(contextKey), queue);
    }

    // The next frame begins.
    void Frame() { tick.OnNext(rx::Unit{}); }
    // Takes column and row as in the layout, not hex coordinates, and they must name a cell the
    // layout has.
    MiniMergeCell& Cell(int column, int row) const {
        MiniMergeCell* cell = state->TryGetCellByOffset({column, row});
        EXPECT_NE(cell, nullptr) << "no cell at (" << column << ", " << row << ")";
        return *cell;
    }
    // Null when the cell is empty, which is why IdAt checks before it reads the descriptor.
    ItemPtr ItemAt(int column, int row) const { return Cell(column, row).itemReactive(); }
    std::string IdAt(int column, int row) const {
        const ItemPtr item = ItemAt(column, row);
        return item ? item->descriptor().id : "";
    }
    // Goes through the same creator the service uses, so the item is built from the skin's config
    // for that id.
    ItemPtr Put(int column, int row, const std::string& id) { return creator->CreateItemAt(Cell(column, row), id); }
    // A drag from one cell released on another.
    void Drop(int fromColumn, int fromRow, MiniMergeCell* target) {
        // The service is told only the target, so the item has to be captured in the state first.
        // It is released afterwards, as at the end of a drag, so the next Drop starts with nothing
        // held.
        state->capturedItem().SetValue(ItemAt(fromColumn, fromRow));
        service->MoveCapturedItemToTargetCell(target);
        state->capturedItem().SetValue(nullptr);
    }
    // Both cells must exist here. To pass a null target, use the pointer overload above.
    void Drop(int fromColumn, int fromRow, int toColumn, int toRow) { Drop(fromColumn, fromRow, &Cell(toColumn, toRow)); }
    // Null both for an empty cell and for an item that is not a generator.
    std::shared_ptr<MiniMergeGeneratorItem> GeneratorAt(int column, int row) const {
        return std::dynamic_pointer_cast<MiniMergeGeneratorItem>(ItemAt(column, row));
    }

    std::shared_ptr<MiniMergeEventConfig> skin;
    MiniMergeFieldData layout;
    std::shared_ptr<MiniMergeFieldState> state;
    std::shared_ptr<IMiniMergeCollectGate> gate;
    std::shared_ptr<MiniMergeItemCreator> creator;
    std::shared_ptr<MiniMergeSideProductQueue> queue;
    std::shared_ptr<RecordingSink> sink;
    std::shared_ptr<MiniMergeProgressService> progress;
    std::shared_ptr<Rewards::EnergyStorage> energy;
    std::shared_ptr<testsupport::RecordingSounds> sounds;
    std::shared_ptr<RecordingFallback> fallback;
    std::shared_ptr<FixedCollectValue> collectValue;
    // The tick and the random source are declared ahead of the service that uses them, so the
    // board releases its service first.
    rx::Subject<rx::Unit> tick;
    platform::Random random{42};
    std::shared_ptr<MiniMergeFieldService> service;
    std::shared_ptr<MiniMergePersistence> persistence;
};

// A skin built in code: chains of the given lengths (ids "<category>_<level>").
inline std::shared_ptr<MiniMergeEventConfig> ChainSkin(const std::vector<std::pair<std::string, int>>& chains,
                                                        const std::string& name = "code_skin") {
    auto skin = std::make_shared<MiniMergeEventConfig>(name);
    for (const auto& [id, length] : chains) {
        auto category = std::make_shared<MiniMergeItemCategoryConfig>();
        category->id = id;
        // {"leaf", 3} gives leaf_1, leaf_2 and leaf_3, and only leaf_3 is marked as the last
        // level. A length of 0 gives a category without items.
        for (int lvl = 1; lvl <= length; ++lvl) {
            auto item = std::make_shared<MiniMergeItemConfig>();
            item->descriptor = {id + "_" + std::to_string(lvl), id, lvl, EItemType::Item, "", lvl == length};
            category->items.push_back(item);
        }
        skin->categories.push_back(category);
    }
    return skin;
}

// Adds a one-item generator chain with its tuning.
inline void AddGenerator(MiniMergeEventConfig& skin, MiniMergeGeneratorTuning tuning) {
    auto category = std::make_shared<MiniMergeItemCategoryConfig>();
    category->id = tuning.id + "_chain";
    category->pointsPerCollect = 0;
    auto item = std::make_shared<MiniMergeItemConfig>();
    item->descriptor = {tuning.id, category->id, 1, EItemType::Generator, "", true};
    category->items.push_back(item);
    skin.categories.push_back(category);
    // Moved last, since the category and the item above are still built from tuning.id.
    skin.tuning.generators.push_back(std::move(tuning));
    // The skin may already have been queried, so its caches are dropped once both lists have
    // changed; otherwise lookups could miss the new generator.
    skin.InvalidateCaches();
}

} // namespace boardtest
