/*
 * Builds a merge field in memory for tests, with no files involved. Layout text is put together
 * with LayoutRow and OpenLayout, parsed into tables by FakeStaticData, and joined by Field with a
 * config and a fake player level into a MergeFieldState. Constructing a Field creates these
 * objects but leaves loading to the caller: Defaults() loads and initialises in one go, while a
 * test that needs another source works on the state directly. The parts stay public, so a test can
 * change the level or inspect the config later.
 */
#pragma once
#include "core/loading/ELoadingState.h"
#include "data/static_data/CategoryConfigsDataRepository.h"
#include "data/static_data/FakeNicknamesRepository.h"
#include "data/static_data/IStaticDataService.h"
#include "data/static_data/ItemConfigsDataRepository.h"
#include "data/static_data/StaticOrdersV2Repository.h"
#include "merge_field/BoosterConfigsRepository.h"
#include "merge_field/GeneratorConfigsRepository.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "merge_field/MergeFieldConfigRepository.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/model/MergeFieldState.h"
#include "platform/rx/ReactiveProperty.h"
#include "progress/IPlayerProgressService.h"
#include "support/TableFixture.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>
#include <string>

namespace fieldtest {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::MergeField;

// Static data over tables given as JSON text; unused tables are empty.
class FakeStaticData final : public Data::IStaticDataService {
public:
    // Layout and descriptors have to be given, while generators and boosters default to empty
    // tables. All tables are parsed once here, and the getters return references that are good
    // only as long as this object lives.
    FakeStaticData(const std::string& layout, const std::string& descriptors, const std::string& generators = "[]",
                   const std::string& boosters = "[]")
        : _layout(testsupport::LoadTable<MergeFieldConfigRepository>(layout)),
          _generators(testsupport::LoadTable<GeneratorConfigsRepository>(generators)),
          _boosters(testsupport::LoadTable<BoosterConfigsRepository>(boosters)),
          _descriptors(testsupport::LoadTable<ItemDescriptorsRepository>(descriptors)),
          _itemConfigs(testsupport::LoadTable<Data::ItemConfigsDataRepository>("[]")),
          _nicknames(testsupport::LoadTable<Data::FakeNicknamesRepository>("[]")),
          _orders(testsupport::LoadTable<Data::StaticOrdersV2Repository>("[]")),
          _categories(testsupport::LoadTable<Data::CategoryConfigsDataRepository>("[]")) {}

    // Reports Loaded from the start and never changes, so code that waits for static data finds it
    // ready at once.
    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return _state; }
    const MergeFieldConfigRepository& mergeFieldConfig() const override { return *_layout; }
    const GeneratorConfigsRepository& generatorConfigs() const override { return *_generators; }
    const BoosterConfigsRepository& boosterConfigs() const override { return *_boosters; }
    const ItemDescriptorsRepository& itemDescriptors() const override { return *_descriptors; }
    const Data::ItemConfigsDataRepository& itemConfigsData() const override { return *_itemConfigs; }
    const Data::FakeNicknamesRepository& fakeNicknamesConfig() const override { return *_nicknames; }
    const Data::StaticOrdersV2Repository& staticOrdersV2() const override { return *_orders; }
    const Data::CategoryConfigsDataRepository& categoryConfigsData() const override { return *_categories; }

private:
    rx::ReactiveProperty<Core::ELoadingState> _state{Core::ELoadingState::Loaded};
    std::unique_ptr<MergeFieldConfigRepository> _layout;
    std::unique_ptr<GeneratorConfigsRepository> _generators;
    std::unique_ptr<BoosterConfigsRepository> _boosters;
    std::unique_ptr<ItemDescriptorsRepository> _descriptors;
    std::unique_ptr<Data::ItemConfigsDataRepository> _itemConfigs;
    std::unique_ptr<Data::FakeNicknamesRepository> _nicknames;
    std::unique_ptr<Data::StaticOrdersV2Repository> _orders;
    std::unique_ptr<Data::CategoryConfigsDataRepository> _categories;
};

class FakeProgress final : public Progress::IPlayerProgressService {
public:
    explicit FakeProgress(int level) : level(level) {}
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    // Public so that a test can raise the level during a run and have subscribers told of it.
    rx::ReactiveProperty<int> level;
};

// A layout row as the balance sheet writes it.
inline std::string LayoutRow(int column, int row, const std::string& state, const std::string& itemId = "",
                             int lvlBlock = 0, bool isAnchor = false) {
    // Numbers and booleans are written as quoted strings too, so column 1 becomes "1" and a
    // missing anchor "false". Nothing is escaped, so a quote or backslash in state or itemId would
    // break the JSON.
    return "{\"column\":\"" + std::to_string(column) + "\",\"row\":\"" + std::to_string(row) + "\",\"cellState\":\"" +
           state + "\",\"itemId\":\"" + itemId + "\",\"lvlBlock\":\"" + std::to_string(lvlBlock) +
           "\",\"isAnchor\":\"" + (isAnchor ? "true" : "false") + "\"}";
}

// Every cell of a width × height grid Open, except the rows `special` gives by (column, row).
inline std::string OpenLayout(int width, int height, const std::map<std::pair<int, int>, std::string>& special = {}) {
    std::string text = "[";
    for (int c = 0; c < width; ++c)
        for (int r = 0; r < height; ++r) {
            // Cells are written column by column. An entry of special whose key lies outside the
            // grid is never looked up and so has no effect.
            auto it = special.find({c, r});
            text += (it != special.end() ? it->second : LayoutRow(c, r, "Open")) + ",";
        }
    // Turns the comma after the last row into the closing bracket. This needs at least one cell:
    // with a width or height of 0 it would overwrite the opening bracket.
    text.back() = ']';
    return text;
}

// The constructor of Field passes this table for every field, so these are the ids its items can
// have. Levels are quoted as in the layout rows. Dust4 and Root4 stand alone in their chains, so a
// level says nothing about a position in this list.
inline const char* kDescriptors = R"([
  {"id":"Leaf1","category":"Leaf","type":"Item","lvl":"1","localizationKey":"leaf1"},
  {"id":"Leaf2","category":"Leaf","type":"Item","lvl":"2","localizationKey":"leaf2"},
  {"id":"Leaf3","category":"Leaf","type":"Item","lvl":"3","localizationKey":"leaf3"},
  {"id":"Dust4","category":"DustItem","type":"Item","lvl":"4","localizationKey":"dust4"},
  {"id":"Root4","category":"Root","type":"Item","lvl":"4","localizationKey":"root4"},
  {"id":"Basket","category":"Baskets","type":"Generator","lvl":"1","localizationKey":"basket"},
  {"id":"Odd","category":"Odd","type":"Booster","lvl":"1","localizationKey":"odd"},
  {"id":"Axe","category":"SplitterBooster","type":"Booster","lvl":"1","localizationKey":"axe"},
  {"id":"Twin","category":"ClonerBooster","type":"Booster","lvl":"1","localizationKey":"twin"},
  {"id":"Clock","category":"BrewSkipperBooster","type":"Booster","lvl":"1","localizationKey":"clock"}
])";

// Sets only the size and leaves the rest at its defaults. Nothing here compares the size with the
// layout text, so the caller must keep the two in agreement.
inline std::shared_ptr<MergeFieldConfig> MakeConfig(int width, int height) {
    auto config = std::make_shared<MergeFieldConfig>();
    config->gridWidth = width;
    config->gridHeight = height;
    return config;
}

// A field of the given layout, loaded from defaults or a record, then initialised.
struct Field {
    // Members are initialised in the order of declaration, and state is built from the three
    // before it, so it must stay last.
    std::shared_ptr<FakeStaticData> data;
    std::shared_ptr<MergeFieldConfig> config;
    std::shared_ptr<FakeProgress> progress;
    std::shared_ptr<MergeFieldState> state;

    Field(int width, int height, const std::string& layout, int playerLevel = 1,
          const std::string& generators = "[]", const std::string& boosters = "[]")
        : data(std::make_shared<FakeStaticData>(layout, kDescriptors, generators, boosters)),
          config(MakeConfig(width, height)),
          progress(std::make_shared<FakeProgress>(playerLevel)),
          state(std::make_shared<MergeFieldState>(config, data, progress)) {}

    // Loading comes first, so that Initialize() works on a filled field. The returned reference is
    // good as long as something still holds state.
    MergeFieldState& Defaults() {
        state->LoadDefaults();
        state->Initialize();
        return *state;
    }
};

} // namespace fieldtest
