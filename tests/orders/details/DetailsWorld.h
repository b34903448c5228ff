/*
 * Stands up a scene in which the details windows can be opened for real while the services around
 * them only record or answer from fixed data. DetailsWorld builds the field, wallet, progress and
 * generator table, loads the window templates, binds the services into a container and lets the
 * template injector hand that container to each view as it is made. A test sets up progress or
 * offers first, calls Make for a window, runs its Setup, and then reads the nodes or the lists
 * kept by the fakes. The fakes are shared with the container, so a test sees the same objects the
 * windows use.
 */
#pragma once
// The details windows from the shipped templates over a small field of
// chains, a generator table, a wallet and recorded services.
#include "support/LogLines.h"
#include "support/StaticDataStub.h"
#include "support/TableFixture.h"
#include "support/TempDir.h"
#include "ui/widgets/WidgetWorld.h"

#include "merge_field/GeneratorConfigsRepository.h"
#include "merge_field/discovery/CategoryState.h"
#include "merge_field/discovery/IItemState.h"
#include "merge_field/discovery/ItemProgressServiceFacade.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/service/IMergeFieldService.h"
#include "orders/windows/DetailsWindowComponents.h"
#include "progress/collections/ProgressCollectionsComponents.h"
#include "rewards/currency/CurrencyService.h"
#include "shop/IShopService.h"
#include "shop/model/GemOfferData.h"
#include "shop/model/OutOfGemsBalance.h"
#include "shop/ShopWindowData.h"
#include "ui/hud/HudComponents.h"
#include "ui/views/ViewBehaviour.h"
#include "ui/windows/IWindowService.h"
#include "ui/windows/WindowComponents.h"

#include "platform/di/Container.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/ReactiveDictionary.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Node.h"
#include "platform/task/CompletedTasks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <typeindex>
#include <vector>

namespace detailstest {

using namespace Orchardy::Scripts;
using MergeField::EItemType;

// Takes the place of the window service and writes down requests without showing or destroying a
// window. The two using lines keep the inherited overloads of OpenFor and CloseFor visible, since
// an override would otherwise hide those that share its name.
struct RecordingWindows final : Core::IWindowService {
    using Core::IWindowService::CloseFor;
    using Core::IWindowService::OpenFor;
    // The open and close streams share one subject, and no method here fires it, so a subscriber
    // hears nothing unless a test pushes a value into events.
    rx::Observable<std::type_index> onWindowOpenRx() const override { return events.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return events.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return states; }
    task::Task<void> OpenFor(std::type_index type, std::shared_ptr<Core::WindowData> data, std::string) override {
        // The data is kept with its type, so a test can later cast it to the expected window data
        // and look at its fields, as the shop button test does. The name argument is dropped.
        opens.push_back({type, std::move(data)});
        return task::CompletedTask();
    }
    bool CloseFor(std::type_index type, std::string) override {
        // A close is counted even if no such window was opened through this service, and it
        // reports success. The size of closes therefore tells how often closing was requested, not
        // how many windows went away.
        closes.push_back(type);
        return true;
    }
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken) override { return task::CompletedTask(); }
    void ClearCanvases() override {}
    // There is no canvas here; windows in these tests are parented by DetailsWorld::Make instead.
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override {}
    struct Open {
        std::type_index type;
        std::shared_ptr<Core::WindowData> data;
    };
    rx::Subject<std::type_index> events;
    rx::ReactiveDictionary<std::type_index, Core::EWindowState> states;
    std::vector<Open> opens;
    std::vector<std::type_index> closes;
};

// Answers as a field that is ready from the start and lets its actions succeed without doing
// anything. HighlightItems is the one call that leaves a trace.
struct RecordingField final : MergeField::IMergeFieldService {
    const rx::IReadOnlyReactiveProperty<bool>& isInitialised() const override { return initialised; }
    const rx::IReadOnlyReactiveProperty<MergeField::EEnergySpendMode>& energySpendMode() const override { return mode; }
    MergeField::EActionStatus TryPlacePendingRewardItem(const std::string&, platform::Vector3, const std::optional<std::string>&) override {
        return MergeField::EActionStatus::Success;
    }
    MergeField::EActionStatus TryTriggerGenerator(const std::shared_ptr<MergeField::FieldItem>&) override {
        return MergeField::EActionStatus::Success;
    }
    MergeField::EActionStatus GetGeneratorStatus(const std::shared_ptr<MergeField::FieldItem>&, MergeField::GeneratorFieldItem*&) override {
        return MergeField::EActionStatus::Success;
    }
    void HighlightItems(const std::string& itemId, bool includeProducerGenerators) override {
        // Keeps the item id with the flag for the makers, in call order, so that a test can check
        // both what was highlighted and that it happened once.
        highlights.push_back({itemId, includeProducerGenerators});
    }
    rx::ReactiveProperty<bool> initialised{true};
    rx::ReactiveProperty<MergeField::EEnergySpendMode> mode{MergeField::EEnergySpendMode::Default};
    std::vector<std::pair<std::string, bool>> highlights;
};

// Flash sales from a list the test writes; a purchase pays as the shop does, by the list's own record.
struct FakeShop final : Shop::IShopService {
    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return loading; }
    const rx::IReadOnlyReactiveProperty<bool>& isAvailableRx() const override { return available; }
    const rx::IReadOnlyReactiveProperty<bool>& isRedDotActive() const override { return redDot; }
    const rx::IReadOnlyReactiveProperty<bool>& isRewardAdUnavailableRx() const override { return adsUnavailable; }
    void TryPurchaseSupply(const Shop::SupplyOfferData& offer, std::function<void()> onComplete, std::function<void()> onSuccess) override {
        // The address is stored before the refusal check, so a refused purchase is listed too. It
        // also lets a test prove that the caller passed the list's own element and not a copy.
        // Such addresses hold only while the offers vector is not resized or refilled.
        purchases.push_back(&offer);
        // A refusal reports completion without success and leaves countLeft as it was.
        if (refuse) {
            if (onComplete) onComplete();
            return;
        }
        // The interface hands the offer over as const, but the elements of offers are not const
        // objects, so writing through the cast is allowed. The count drops before either callback
        // runs, so a callback that reads the offer sees the new number: with 2 left, onSuccess
        // already finds 1.
        const_cast<Shop::SupplyOfferData&>(offer).countLeft -= 1;
        if (onComplete) onComplete();
        if (onSuccess) onSuccess();
    }
    int GetAdsRequired(const Shop::SupplyOfferData&) const override { return 1; }
    void TryPurchaseBooster(const Shop::GemOfferData&, std::function<void()>) override {}
    // Hands out the test's own vector, not a copy, so pointers taken into it can be compared with
    // the elements of offers.
    std::shared_ptr<const std::vector<Shop::SupplyOfferData>> GetFlashSaleOffers() override { return offers; }
    std::shared_ptr<const std::vector<Shop::SupplyOfferData>> GetDailySupplies() const override { return nullptr; }
    std::shared_ptr<const std::vector<Shop::SupplyOfferData>> GetStickerPackOffers() const override { return nullptr; }
    const std::vector<Shop::GemOfferData>& GetBoosterSupplies() override { return boosters; }
    void ResetFlashSales(const std::string&) override {}
    int flashSalesRefreshAdsRequired() override { return 0; }
    int flashSalesRefreshAdsWatched() const override { return 0; }
    void TryRefreshFlashSalesForAd(std::function<void()>) override {}
    const Core::IReadOnlyTimer* dailyResetTimer() const override { return nullptr; }
    rx::Observable<rx::Unit> onFlashSalesReset() const override { return rx::Observable<rx::Unit>::Never(); }
    // Never emits, so a view that changes after a purchase in these tests has learnt of it from
    // the callbacks of TryPurchaseSupply.
    rx::Observable<Shop::SupplyOfferData> onSupplyPurchased() const override { return rx::Observable<Shop::SupplyOfferData>::Never(); }
    Shop::ShopBundleOfferData* GetShopBundleOfferData(const std::string&) override { return nullptr; }
    const Shop::Data::MagicBundleOfferData* GetMagicBundleOffer(const std::string&) override { return nullptr; }
    bool GrantMagicBundle(const Shop::Data::MagicBundleOfferData&) override { return false; }
    const std::vector<Shop::Data::OutOfGemsOfferData>& GetGemOffers() override { return gemOffers; }
    bool IsFirstPurchaseBonusAvailable(const Shop::Data::OutOfGemsOfferData&) const override { return false; }
    void MarkFirstPurchaseBonusUsed(const Shop::Data::OutOfGemsOfferData&) override {}

    // Builds an offer whose reward is a single item. Offer(Gems, "Leaf3", 15, 2) is one Leaf3 for
    // 15 gems, which can be bought twice.
    static Shop::SupplyOfferData Offer(Shop::EPurchaseType type, const std::string& itemId, int price, int countLeft) {
        Shop::SupplyOfferData offer;
        offer.purchaseType = type;
        offer.price = price;
        offer.countLeft = countLeft;
        offer.reward = Rewards::RewardData(itemId, 1, "MergeFieldGeneral");
        return offer;
    }

    rx::ReactiveProperty<Core::ELoadingState> loading{Core::ELoadingState::Loaded};
    // Open by default; a test closes the shop by setting this to false before it opens the window.
    rx::ReactiveProperty<bool> available{true};
    rx::ReactiveProperty<bool> redDot{false};
    // Views can subscribe to this, so a test may flip it while a window is open and check that the
    // button follows.
    rx::ReactiveProperty<bool> adsUnavailable{false};
    // Fill the vector through the pointer before opening a window. The object stays the same, so
    // whoever holds it sees the new contents.
    std::shared_ptr<std::vector<Shop::SupplyOfferData>> offers = std::make_shared<std::vector<Shop::SupplyOfferData>>();
    std::vector<Shop::GemOfferData> boosters;
    std::vector<Shop::Data::OutOfGemsOfferData> gemOffers;
    std::vector<const Shop::SupplyOfferData*> purchases;
    // Set to true to make later purchases take the refusal path.
    bool refuse = false;
};

// Static data with a generator table and nothing else added to the stub.
class GeneratorData final : public testsupport::StaticDataStub {
public:
    // The table is parsed once here. The reference returned by generatorConfigs stays good as long
    // as this object lives.
    explicit GeneratorData(const std::string& table) : _generators(testsupport::LoadTable<MergeField::GeneratorConfigsRepository>(table)) {}
    const MergeField::GeneratorConfigsRepository& generatorConfigs() const override { return *_generators; }

private:
    std::unique_ptr<MergeField::GeneratorConfigsRepository> _generators;
};

// Leaf (4) is made by the baskets at levels 2, 5 and 7; Basket (8) has no
// maker, Basket1 makes seeds; Crate1 makes nothing; Pebble (2) has neither
// maker nor comment; DustItem comes from the mortar (though Basket3 lists
// it); the boosters and the charcoal have comments, OddBooster none.
inline std::string GeneratorRow(const std::string& id, const std::vector<std::pair<std::string, int>>& products,
                                const char* selection = "Random", const char* kind = "Generator", const char* shown = "TRUE") {
    // Numbers and flags are written as strings, so the row reads as text cells throughout. A test
    // that needs another selection mode, kind or source flag passes it as an argument.
    nlohmann::json row = {{"generatorId", id}, {"cooldownSec", "60"}, {"charges", "9"}, {"energyCostPerCharge", "1"},
                          {"skipCost", "1"}, {"isShowAsSource", shown}, {"isFirstChargeHighestQuality", "FALSE"},
                          {"isAllowEnergyCostModifier", "FALSE"}, {"selectionMode", selection}, {"kind", kind}};
    // Product columns count from 1 while the vector counts from 0. Basket2 with {Seed1, 80} and
    // {Leaf1, 20} gets itemId1 and itemChance1 for the seed, then itemId2 and itemChance2 for the
    // leaf. An empty list adds no columns, which is how Crate1 ends up without products.
    for (size_t i = 0; i < products.size(); ++i) {
        row["itemId" + std::to_string(i + 1)] = products[i].first;
        row["itemChance" + std::to_string(i + 1)] = std::to_string(products[i].second);
    }
    return row.dump();
}

// Joins the rows into one JSON array. There is a row for each Basket and Crate level that
// DetailsField creates, and the chances within a row that has products add up to 100. Keep both in
// step when a chain gets longer, and remember that several tests rely on which basket lists Leaf1.
inline std::string GeneratorTable() {
    return "[" + GeneratorRow("Basket1", {{"Seed1", 100}}) + "," + GeneratorRow("Basket2", {{"Seed1", 80}, {"Leaf1", 20}}) + "," +
           GeneratorRow("Basket3", {{"Seed1", 60}, {"DustItem1", 40}}) + "," + GeneratorRow("Basket4", {{"Seed2", 100}}) + "," +
           GeneratorRow("Basket5", {{"Leaf1", 50}, {"Seed2", 50}}) + "," + GeneratorRow("Basket6", {{"Seed3", 100}}) + "," +
           GeneratorRow("Basket7", {{"Leaf1", 100}}) + "," + GeneratorRow("Basket8", {{"Seed3", 100}}) + "," +
           GeneratorRow("Crate1", {}) + "," + GeneratorRow("Crate2", {{"Pebble1", 100}}) + "]";
}

// Builds the chains that the generator table and the tests refer to by id. An item id is the chain
// id followed by its level, so the ids in GeneratorTable must follow the same pattern.
inline std::shared_ptr<MergeField::MergeFieldConfig> DetailsField() {
    auto config = std::make_shared<MergeField::MergeFieldConfig>();
    // Each entry gives the chain id, its number of levels and its type. {"Leaf", 4, Item} yields
    // Leaf1 to Leaf4.
    for (auto [id, levels, type] : {std::tuple{"Leaf", 4, EItemType::Item}, std::tuple{"Seed", 3, EItemType::Item},
                                    std::tuple{"Basket", 8, EItemType::Generator}, std::tuple{"Crate", 2, EItemType::Generator},
                                    std::tuple{"Pebble", 2, EItemType::Item}, std::tuple{"DustItem", 2, EItemType::Item},
                                    std::tuple{"PyroCharcoalItem", 1, EItemType::Item}, std::tuple{"ClonerBooster", 2, EItemType::Booster},
                                    std::tuple{"SplitterBooster", 2, EItemType::Booster}, std::tuple{"BrewSkipperBooster", 1, EItemType::Booster},
                                    std::tuple{"OddBooster", 1, EItemType::Booster}}) {
        auto category = std::make_shared<MergeField::ItemCategoryConfig>();
        category->id = id;
        category->type = type;
        // Levels start at 1 and are pushed in rising order, so level n sits at index n - 1 of
        // itemConfigs.
        for (int level = 1; level <= levels; ++level) {
            auto item = std::make_shared<MergeField::ItemConfig>();
            item->descriptor.id = std::string(id) + std::to_string(level);
            item->descriptor.categoryId = id;
            item->descriptor.lvl = level;
            item->descriptor.type = type;
            // True for the last level alone: Leaf4 but not Leaf3. A one-level chain such as
            // OddBooster is at its top from the start.
            item->descriptor.isLvlMax = level == levels;
            item->sprite = "items/" + item->descriptor.id;
            category->itemConfigs.push_back(item);
        }
        config->categoryConfigs.push_back(category);
    }
    // Runs after the loop, when each category and its items are in place.
    config->RebuildItemConfigs();
    return config;
}

// The base world for the details window tests. The broker is declared before the wallet that holds
// its address, so it is destroyed after it; keep that order when adding members.
struct DetailsWorld : widgettest::WidgetWorld {
    rx::MessageBroker broker;
    std::shared_ptr<MergeField::MergeFieldConfig> field = DetailsField();
    std::shared_ptr<Rewards::CurrencyService> wallet = std::make_shared<Rewards::CurrencyService>(&loop, &broker);
    std::shared_ptr<MergeField::ItemProgressServiceFacade> progress;
    std::shared_ptr<GeneratorData> data = std::make_shared<GeneratorData>(GeneratorTable());
    std::shared_ptr<RecordingWindows> windows = std::make_shared<RecordingWindows>();
    std::shared_ptr<RecordingField> mergeField = std::make_shared<RecordingField>();
    std::shared_ptr<FakeShop> shop = std::make_shared<FakeShop>();
    di::Container container;
    platform::scene::Node* canvas = nullptr;

    // withField and withShop decide whether those two services are bound at all. Leaving one out
    // models a scene that lacks the service, which differs from a shop that is bound but not
    // available.
    explicit DetailsWorld(bool withField = true, bool withShop = true) {
        // The wallet gets its defaults before the progress facade is built on it.
        wallet->LoadDefaults();
        progress = std::make_shared<MergeField::ItemProgressServiceFacade>(field, wallet);
        // Component types have to be known before a template that names them can be instantiated,
        // so the registrations come first.
        Progress::RegisterProgressCollectionsComponents(components);
        UI::RegisterHudComponents(components);
        Orders::RegisterDetailsWindowComponents(components);
        // The windows grow in and shrink away as they do in the game.
        Core::RegisterWindowComponents(components);
        const auto folder = testsupport::SourceDir() / "assets" / "orders" / "windows";
        // The windows together with the slot and button templates they are filled with. A window
        // that starts using another template needs it listed here.
        for (const char* name : {"ItemCategoryDetailsWindowView", "ChestDropDetailsWindow", "QuestBoxDetailsWindow", "DetailsItemSlot",
                                 "DetailsLastItemSlot", "DetailsSimpleItemSlot", "DropVariantSlot", "BuyForGemsSlotButton",
                                 "BuyForAdSlotButton"}) {
            // The registry key is the folder path plus the name, for instance
            // orders/windows/DetailsItemSlot, and Make builds its key the same way.
            const auto loaded = templates.LoadFile(std::string("orders/windows/") + name, folder / (std::string(name) + ".json"));
            // EXPECT and not ASSERT, because a fatal assertion returns from its function and
            // GoogleTest does not allow it in a constructor. Loading goes on, so one run reports
            // each template that fails.
            EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        }
        container.Bind<MergeField::ItemProgressServiceFacade>().FromInstance(progress);
        container.Bind<MergeField::MergeFieldConfig>().FromInstance(field);
        container.Bind<Rewards::ICurrencyService>().FromInstance(std::static_pointer_cast<Rewards::ICurrencyService>(wallet));
        // The broker is a member of this world, so the container gets a shared pointer with no
        // owner behind it: it points at the broker but never deletes it. The template registry
        // below is bound in the same way.
        container.BindInstance(std::shared_ptr<rx::MessageBroker>(std::shared_ptr<void>(), &broker));
        container.Bind<Data::IStaticDataService>().FromInstance(std::static_pointer_cast<Data::IStaticDataService>(data));
        container.Bind<Core::IWindowService>().FromInstance(std::static_pointer_cast<Core::IWindowService>(windows));
        container.Bind<platform::scene::TemplateRegistry>().FromInstance(
            std::shared_ptr<platform::scene::TemplateRegistry>(std::shared_ptr<void>{}, &templates));
        if (withField) container.Bind<MergeField::IMergeFieldService>().FromInstance(std::static_pointer_cast<MergeField::IMergeFieldService>(mergeField));
        if (withShop) container.Bind<Shop::IShopService>().FromInstance(std::static_pointer_cast<Shop::IShopService>(shop));
        // Started once the bindings above are complete and before any view can ask for them.
        container.Start(loop);
        // Runs for components made from templates and gives those that are views their services,
        // so a test need not call Construct itself. The lambda captures this, so a world must stay
        // where it was built and not be copied or moved.
        templates.SetInjector([this](platform::scene::Component& component) {
            if (auto* view = dynamic_cast<Core::ViewBehaviour*>(&component)) view->Construct(container);
        });
        // The parent for the windows that Make creates, 1080 by 1920, so that rects and anchors
        // have a fixed size to work from.
        canvas = Spawn({{"name", "Canvas"}, {"components", {{{"type", "RectTransform"}, {"sizeDelta", {1080, 1920}}}, {{"type", "Canvas"}}}}});
    }

    // The id must be a chain from DetailsField, such as "Leaf" and not "Leaf1", because the result
    // is dereferenced unchecked.
    MergeField::CategoryState& Category(const std::string& id) { return *progress->FindCategoryState(id); }
    // Instantiates a window under the canvas and returns its component from the root node. Gives
    // null when nothing was made or the root has no TWindow. The window is still empty then; the
    // caller has to run Setup on it.
    template <class TWindow>
    TWindow* Make(const char* key) {
        platform::scene::Node* made = templates.Instantiate(std::string("orders/windows/") + key, *canvas);
        return made ? made->GetComponent<TWindow>() : nullptr;
    }
    // Searches the whole subtree by node name, and the tests treat null as "not shown".
    static platform::scene::Node* Find(const platform::scene::Node& root, const std::string& name) { return root.FindChildRecursive(name); }
};

} // namespace detailstest
