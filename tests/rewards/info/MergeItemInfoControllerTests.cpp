/*
 * Checks which details window is opened for an item or generator id and what data it receives. A
 * small JSON table supplies four generators that differ in kind and selection mode, QuestHint
 * supplies a fixed hint, and RecordingWindows keeps the requests for inspection. The first two
 * tests call the controller directly, which needs no scene. The last one goes the whole way from a
 * cell's info button through the container to the window service.
 */
#include "rewards/presentation/info/MergeItemInfoController.h"

#include "InfoWorld.h"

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
#include "merge_field/production/IQuestProductionContextService.h"
#include "orders/windows/ChestDropDetailsWindowData.h"
#include "orders/windows/ItemCategoryDetailsWindowData.h"
#include "orders/windows/QuestBoxDetailsWindowData.h"
#include "support/TableFixture.h"
#include "ui/views/ViewKey.h"

#include "platform/rx/ReactiveProperty.h"

#include <gtest/gtest.h>

using namespace infotest;
using namespace Orchardy::Scripts::MergeField;
using namespace Orchardy::Scripts::Orders;

namespace {

// Static data with the generator table only.
class GeneratorsOnly final : public Data::IStaticDataService {
public:
    // Parses the given table once, at construction. The other repositories are loaded from an
    // empty list, so their accessors can still return a valid reference.
    explicit GeneratorsOnly(const std::string& generators)
        : _generators(testsupport::LoadTable<GeneratorConfigsRepository>(generators)) {}
    // The state is Loaded from the start, so code that waits for static data does not have to
    // wait.
    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return _state; }
    // This accessor and those after it hand out references into members, so the service has to
    // outlive whoever keeps one.
    const MergeFieldConfigRepository& mergeFieldConfig() const override { return *_layout; }
    const GeneratorConfigsRepository& generatorConfigs() const override { return *_generators; }
    const BoosterConfigsRepository& boosterConfigs() const override { return *_boosters; }
    const ItemDescriptorsRepository& itemDescriptors() const override { return *_descriptors; }
    const Data::ItemConfigsDataRepository& itemConfigsData() const override { return *_items; }
    const Data::FakeNicknamesRepository& fakeNicknamesConfig() const override { return *_nicknames; }
    const Data::StaticOrdersV2Repository& staticOrdersV2() const override { return *_orders; }
    const Data::CategoryConfigsDataRepository& categoryConfigsData() const override { return *_categories; }

private:
    // Nothing in this class changes the state after construction.
    rx::ReactiveProperty<Core::ELoadingState> _state{Core::ELoadingState::Loaded};
    std::unique_ptr<GeneratorConfigsRepository> _generators;
    // An empty table still yields a repository object. Leaving the pointer null would break the
    // accessor that dereferences it.
    std::unique_ptr<MergeFieldConfigRepository> _layout = testsupport::LoadTable<MergeFieldConfigRepository>("[]");
    std::unique_ptr<BoosterConfigsRepository> _boosters = testsupport::LoadTable<BoosterConfigsRepository>("[]");
    std::unique_ptr<ItemDescriptorsRepository> _descriptors = testsupport::LoadTable<ItemDescriptorsRepository>("[]");
    std::unique_ptr<Data::ItemConfigsDataRepository> _items = testsupport::LoadTable<Data::ItemConfigsDataRepository>("[]");
    std::unique_ptr<Data::FakeNicknamesRepository> _nicknames = testsupport::LoadTable<Data::FakeNicknamesRepository>("[]");
    std::unique_ptr<Data::StaticOrdersV2Repository> _orders = testsupport::LoadTable<Data::StaticOrdersV2Repository>("[]");
    std::unique_ptr<Data::CategoryConfigsDataRepository> _categories =
        testsupport::LoadTable<Data::CategoryConfigsDataRepository>("[]");
};

// Returns the same hint on each call, so a test can compare the window's hint with it as a whole.
struct QuestHint final : IQuestProductionContextService {
    std::optional<Quests::QuestProductionHint> CurrentHint() const override { return Quests::QuestProductionHint{"Bread", 4}; }
};

// Each row stands for one branch of the choice. Chest has a kind and also the quest mode, to show
// that the kind wins. QuestBox and OrdersBox have a selection mode but no kind, and Oven has
// neither. Numbers are written as strings, as the table loader reads them here. Bread3, used in
// the test below, is absent on purpose: it is an item, not a generator.
const char* kGenerators = R"([
  {"generatorId":"Chest","cooldownSec":"0","charges":"3","energyCostPerCharge":"0","skipCost":"0",
   "kind":"Chest","selectionMode":"QuestHelper","itemId1":"Bread1","itemChance1":"100"},
  {"generatorId":"QuestBox","cooldownSec":"0","charges":"5","energyCostPerCharge":"0","skipCost":"0",
   "selectionMode":"QuestHelper","itemId1":"Bread1","itemChance1":"100"},
  {"generatorId":"OrdersBox","cooldownSec":"0","charges":"2","energyCostPerCharge":"0","skipCost":"0",
   "selectionMode":"OrdersHelper","itemId1":"Bread1","itemChance1":"100"},
  {"generatorId":"Oven","cooldownSec":"60","charges":"4","energyCostPerCharge":"1","skipCost":"5",
   "itemId1":"Bread1","itemChance1":"100"}
])";

} // namespace

TEST(MergeItemInfoController, OpensTheDetailsWindowThatFitsTheItemOrGenerator) {
    auto windows = std::make_shared<RecordingWindows>();
    // No container or scene is needed: the three collaborators are passed in directly.
    MergeItemInfoController controller(windows, std::make_shared<GeneratorsOnly>(kGenerators),
                                       std::make_shared<QuestHint>());
    // The order of the ids fixes the indexes below: opened[0] is the chest and opened[4] the
    // bread. The transforms and the other presentation arguments are null, as opening a window
    // does not need them here.
    for (const char* id : {"Chest", "QuestBox", "OrdersBox", "Oven", "Bread3"})
        controller.PresentRewardInfo(RewardData(id, 1, "MergeItem"), nullptr, nullptr, nullptr, nullptr);
    // Fatal on purpose, since the checks below index up to opened[4].
    ASSERT_EQ(windows->opened.size(), 5u);
    for (const Opened& o : windows->opened) EXPECT_EQ(o.source, "unknown");

    EXPECT_EQ(windows->opened[0].type, Core::WindowKey<ChestDropDetailsWindowData>()) << "a chest, whatever its mode";
    // The record keeps its shared ownership, so the raw pointer from the cast is valid while the
    // list is left alone.
    auto* chest = dynamic_cast<ChestDropDetailsWindowData*>(windows->opened[0].data.get());
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->config.id, "Chest");
    // The chest and the orders box open with the same data type. This flag tells them apart: true
    // for the chest, false for the orders box.
    EXPECT_TRUE(chest->isItemCountShown);

    EXPECT_EQ(windows->opened[1].type, Core::WindowKey<QuestBoxDetailsWindowData>());
    auto* quest = dynamic_cast<QuestBoxDetailsWindowData*>(windows->opened[1].data.get());
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->config.id, "QuestBox");
    // The table holds the charges as the text "5"; by the time they reach the window they are a
    // number.
    EXPECT_EQ(quest->charges, 5);
    EXPECT_EQ(quest->questHint, (Quests::QuestProductionHint{"Bread", 4})) << "the running quest's hint";

    auto* orders = dynamic_cast<ChestDropDetailsWindowData*>(windows->opened[2].data.get());
    ASSERT_NE(orders, nullptr);
    EXPECT_EQ(orders->config.id, "OrdersBox");
    EXPECT_FALSE(orders->isItemCountShown);

    // Index 3 is a generator with neither kind nor selection mode, and index 4 is an id the
    // generator table does not know. Both end in the same category window.
    for (size_t i : {3u, 4u}) {
        auto* category = dynamic_cast<ItemCategoryDetailsWindowData*>(windows->opened[i].data.get());
        ASSERT_NE(category, nullptr) << "a plain generator or an item shows its chain";
        // The window receives the id of the tapped reward, not the item the generator would
        // produce: Oven, not Bread1.
        EXPECT_EQ(category->itemId, i == 3 ? "Oven" : "Bread3");
    }
}

TEST(MergeItemInfoController, WithoutAQuestContextTheQuestBoxHasNoHintAndWithoutWindowsNothingOpens) {
    auto windows = std::make_shared<RecordingWindows>();
    // With a null quest context the quest box still opens its window; only the hint is left empty.
    MergeItemInfoController noContext(windows, std::make_shared<GeneratorsOnly>(kGenerators), nullptr);
    noContext.PresentRewardInfo(RewardData("QuestBox", 1, "MergeItem"), nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(windows->opened.size(), 1u);
    auto* quest = dynamic_cast<QuestBoxDetailsWindowData*>(windows->opened[0].data.get());
    ASSERT_NE(quest, nullptr);
    EXPECT_FALSE(quest->questHint.has_value());

    // With a null window service the call has to return quietly. The one record from the first
    // controller stays the only one.
    MergeItemInfoController noWindows(nullptr, std::make_shared<GeneratorsOnly>(kGenerators), nullptr);
    noWindows.PresentRewardInfo(RewardData("Chest", 1, "MergeItem"), nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(windows->opened.size(), 1u);
}

TEST(MergeItemInfoController, AnItemCellsInfoButtonOpensItsDetails) {
    // The item details controller needs static data, which InfoWorld does not bind by default. The
    // quest context bound here is found by InfoWorld's check and replaces the default one.
    InfoWorld w(1080, 1920, [](di::Container& c) {
        c.Bind<Data::IStaticDataService>().FromInstance(std::make_shared<GeneratorsOnly>(kGenerators));
        c.Bind<IQuestProductionContextService>().FromInstance(std::make_shared<QuestHint>());
    });
    // Set before the cell is created, because its Setup decides whether the info button has a
    // controller behind it.
    w.resolver->entries["Oven"] = {"item_details", ""};
    Click(InfoWorld::InfoButton(*w.Cell(RewardData("Oven", 1, "MergeItem"))));
    ASSERT_EQ(w.windows->opened.size(), 1u);
    // Oven has no kind or mode, so the tap ends in the same category window as the direct call in
    // the first test.
    EXPECT_EQ(w.windows->opened[0].type, Core::WindowKey<ItemCategoryDetailsWindowData>());
}
