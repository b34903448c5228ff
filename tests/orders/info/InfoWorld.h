/*
 * Builds the scene that info box tests run in: field services from the rules fixture, box
 * templates loaded from JSON, and small in-memory services for windows, toasts, sellability, pots
 * and hints. InfoWorldTest::SetUp wires them in dependency order, then a test calls MakeInfoBox or
 * MakeBoosterBox to instantiate a template under the shared canvas and hand it those services. The
 * in-memory services keep their records, subjects and reactive properties public, so a test can
 * drive a view and then inspect what it asked for. Text and unit lookups are static state, which
 * is set for a test and cleared again afterwards.
 */
#pragma once
#include "merge_field/production/RulesFixture.h"

#include "core/audio/ISoundService.h"
#include "core/time/TimeConverter.h"
#include "support/TextsLocalization.h"
#include "data/localization/LocalizationUtils.h"
#include "merge_field/boosters/FieldBoosters.h"
#include "merge_field/boosters/FieldItemActions.h"
#include "merge_field/discovery/IItemProgressServiceFacade.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "orders/hints/HintService.h"
#include "orders/hints/IHint.h"
#include "orders/info/BoosterInfoBoxView.h"
#include "orders/info/EnergyModeSwitchButton.h"
#include "orders/info/InfoBoxComponents.h"
#include "orders/info/InfoBoxView.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "ui/toasts/IToast.h"
#include "ui/toasts/IToastService.h"
#include "ui/widgets/TimerView.h"
#include "ui/windows/IWindowService.h"

#include "merge_screen/tools/EToolLockState.h"
#include "merge_screen/tools/pots/IPotTableService.h"
#include "merge_screen/tools/pots/PotData.h"
#include "merge_screen/tools/pots/PotionCraftEvent.h"
#include "platform/rx/ReactiveCollection.h"
#include "platform/rx/ReactiveDictionary.h"
#include "platform/rx/Subject.h"
#include "platform/tween/TweenManager.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/Scheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "support/LogLines.h"
#include "support/RecordingSounds.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

namespace infotest {

using namespace rulestest;
using namespace Orchardy::Scripts;

// Show appends to the list but emits nothing on the subject, so subscribers hear of a toast only
// if the test pushes one itself. Both observables come from that one subject, so a pushed value
// reaches show and remove subscribers alike.
struct RecordingToasts final : Core::IToastService {
    rx::Observable<std::shared_ptr<Core::IToast>> onShowToast() const override { return showing.AsObservable(); }
    rx::Observable<std::shared_ptr<Core::IToast>> onRemoveToast() const override { return showing.AsObservable(); }
    void Show(std::shared_ptr<Core::IToast> toast) override { shown.push_back(std::move(toast)); }
    void Remove(std::shared_ptr<Core::IToast>) override {}
    std::vector<std::shared_ptr<Core::IToast>> shown;
    rx::Subject<std::shared_ptr<Core::IToast>> showing;
};

// Opens every window at once and remembers what it was asked for.
struct RecordingWindows final : Core::IWindowService {
    using Core::IWindowService::CloseFor;
    using Core::IWindowService::OpenFor;
    rx::Observable<std::type_index> onWindowOpenRx() const override { return events.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return events.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return states; }
    // The string argument is dropped, and the returned task is already complete, so awaiting code
    // goes on without a real window. Neither the events subject nor the state dictionary is
    // touched here; a test that needs an open or close signal has to raise it.
    task::Task<void> OpenFor(std::type_index type, std::shared_ptr<Core::WindowData> data, std::string) override {
        opens.push_back({type, std::move(data)});
        return task::CompletedTask();
    }
    bool CloseFor(std::type_index, std::string) override { return false; }
    // Completes at once, as though the window had already closed, so code that waits for a window
    // cannot stall a test.
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken) override { return task::CompletedTask(); }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override {}
    struct Open {
        std::type_index type;
        std::shared_ptr<Core::WindowData> data;
    };
    std::vector<Open> opens;
    rx::Subject<std::type_index> events;
    rx::ReactiveDictionary<std::type_index, Core::EWindowState> states;
};

// Item names are "name.<id>"; the level label reads "Lvl".
using FakeLocalization = testsupport::TextsLocalization;

// The timers' unit letters for the duration of a test.
struct UnitLookup {
    // Turns a key into the part after its first dot, so "unit.h" reads "h". A key without a dot
    // comes back whole: find yields npos, and adding one wraps it to position 0.
    UnitLookup() {
        Core::TimeConverter::SetLookup([](std::string_view key) {
            return std::string(key.substr(key.find('.') + 1));
        });
    }
    // The lookup is static, so it is replaced by an empty one here; otherwise the letters would
    // leak into later tests. Two overlapping instances would share that one lookup, and the first
    // to go would clear it for both.
    ~UnitLookup() { Core::TimeConverter::SetLookup({}); }
};

// Sellable is what the item's row says; every level counts as discovered.
struct RowSellable final : MergeField::IItemProgressServiceFacade {
    // Keeps a reference, not a copy, so the config has to outlive this object, and edits made to
    // it later are seen.
    explicit RowSellable(const MergeField::MergeFieldConfig& config) : config(config) {}
    const std::map<std::string, const MergeField::ICategoryState*>& categoryStates() const override { return none; }
    rx::Observable<MergeField::ItemProgressStateChangeData> onItemStateChangeRx() const override { return changes.AsObservable(); }
    bool IsAllowedToProduce(const MergeField::ItemDescriptor&, int32_t) const override { return true; }
    bool IsProducible(const MergeField::ItemDescriptor&) const override { return true; }
    // An unknown id and an item without data both count as not sellable. The flag is read on each
    // call, so SetSellable works even after this object is built. The category's
    // allowToSellFromTier plays no part in this answer.
    bool IsSellable(const MergeField::ItemDescriptor& desc) const override {
        const MergeField::ItemConfig* item = config.TryGetItemConfig(desc.id);
        return item && item->data && item->data->isSellable;
    }
    rx::Observable<MergeField::ItemCounts> ObserveItemCounts(const std::string&) override { return counts.AsObservable(); }
    // Reports no state and leaves the out parameter as the caller set it.
    bool TryGetCategoryState(const std::string&, MergeField::ECategoryState&) const override { return false; }
    const MergeField::MergeFieldConfig& config;
    std::map<std::string, const MergeField::ICategoryState*> none;
    rx::Subject<MergeField::ItemProgressStateChangeData> changes;
    rx::Subject<MergeField::ItemCounts> counts;
};

using MergeScreen::Tools::PotData;
using MergeScreen::Tools::PotionCraftEvent;

// One unlocked pot, always the active one.
struct OnePot final : MergeScreen::Tools::IPotTableService {
    // The pot is published through activePotRx, while the dictionary behind potsRx stays empty; a
    // view that looks its pot up by index finds none here.
    OnePot() : pot(std::make_shared<PotData>(0, lock, skin, active.AsObservable())) { activePot.SetValue(pot); }
    const rx::ReactiveDictionary<int32_t, std::shared_ptr<PotData>>& potsRx() const override { return pots; }
    const rx::IReadOnlyReactiveProperty<std::shared_ptr<PotData>>& activePotRx() const override { return activePot; }
    const rx::ReactiveCollection<std::shared_ptr<PotionCraftEvent>>& potionCraftEventsRx() const override { return events; }
    MergeScreen::Tools::EPotInteractionStatus TriggerActivePot() override { return {}; }
    rx::Observable<int32_t> switchToPotRequest() const override { return requests.AsObservable(); }
    bool isClaimLockEnabled() const override { return false; }

    // The lock, skin and active properties must stay declared above pot: members are initialised
    // in declaration order, and the pot's initialiser already uses all three.
    rx::ReactiveProperty<MergeScreen::Tools::EToolLockState> lock{MergeScreen::Tools::EToolLockState::Unlocked};
    rx::ReactiveProperty<std::string> skin{"default"};
    rx::ReactiveProperty<bool> active{true};
    std::shared_ptr<PotData> pot;
    rx::ReactiveProperty<std::shared_ptr<PotData>> activePot{nullptr};
    rx::ReactiveDictionary<int32_t, std::shared_ptr<PotData>> pots;
    rx::ReactiveCollection<std::shared_ptr<PotionCraftEvent>> events;
    rx::Subject<int32_t> requests;
};

// Counts the idle passes that reach it.
struct CountingHint final : Orders::IHint {
    // Returning false says that nothing was shown, so the counter measures how often the hint was
    // asked, not how often a hint appeared.
    bool TryShow() override {
        ++shows;
        return false;
    }
    void Hide() override {}
    int shows = 0;
};

// Calls the click handler directly, with no hit testing and no press or release events. The event
// is marked eligible by hand for that reason. A missing button is a fatal failure, but it leaves
// only this helper; the calling test runs on unless it checks for the failure.
inline void ClickButton(platform::scene::Node& node) {
    auto* button = node.GetComponent<platform::ui::Button>();
    ASSERT_NE(button, nullptr) << node.path();
    platform::ui::PointerEventData click;
    click.eligibleForClick = true;
    button->OnPointerClick(click);
}

// The rules' field with its item actions and boosters, the shipped info box
// templates, and recording window, sound, toast and hint services.
class InfoWorldTest : public RulesTest {
protected:
    // The base set-up and MakeRules run first because the lines after them dereference
    // world.config and service. The order below matters for the same reason: each object is built
    // after the ones it is given.
    void SetUp() override {
        RulesTest::SetUp();
        MakeRules();
        sellable = std::make_unique<RowSellable>(*world.config);
        FieldItemActions::Dependencies deps;
        deps.service = service.get();
        actions = std::make_unique<FieldItemActions>(deps);
        boosters = std::make_unique<FieldBoosters>(*service, nullptr);
        // Fills the texts from the config's own descriptors, so an item with id X reads "name.X"
        // whatever its key looks like. If two descriptors shared a key, the later one would win.
        for (const auto& [id, descriptor] : world.data->itemDescriptors().descriptors())
            localization->texts[descriptor.localizationKey] = "name." + id;
        localization->texts["id_level_short"] = "Lvl";
        Core::LocalizationUtils::Init(localization);
        // The template registry is built on this component registry, so the component types are
        // registered before any template is loaded.
        platform::ui::RegisterUiComponents(components);
        Orders::RegisterInfoBoxComponents(components, nullptr);
        components.Register<Core::TimerView>("TimerView");
        for (const char* name : {"InfoBoxView", "BoosterInfoBoxCanvas"}) {
            // The name given here is the one the Make methods pass to Instantiate, so both have to
            // change together. The file itself is read from the source tree's assets folder.
            const auto loaded = templates.LoadFile(std::string("orders/info/") + name,
                                                   testsupport::SourceDir() / "assets" / "orders" / "info" / (std::string(name) + ".json"));
            ASSERT_TRUE(loaded.ok()) << loaded.Describe();
        }
        // The list names the hint by its type, and the call below supplies the instance of that
        // type. Tests keep access to it through the hints member to read its counter.
        hintService = std::make_shared<Orders::HintService>(nullptr, nullptr,
                                                            std::vector<std::type_index>{typeid(CountingHint)}, &world.loop);
        hintService->RegisterHint(hints);
    }
    // Takes things down in the reverse order of SetUp: the hint service, which was given the
    // world's loop, goes first, then the boosters and actions that work on the field service, and
    // the base fixture last.
    void TearDown() override {
        hintService->Dispose();
        boosters.reset();
        actions.reset();
        Core::LocalizationUtils::Init(nullptr);
        RulesTest::TearDown();
    }

    // Works for any view with a matching SetServices. All views receive the same recorders, so a
    // test reads sounds, toasts and opened windows in one place, whichever view caused them.
    template <class T>
    void Serve(T& view) {
        view.SetServices(windows, sound, toasts);
    }

    // Returns null if the template cannot be instantiated or its root lacks the view component, so
    // tests should assert on the result. The services go in before Construct, and Setup runs last,
    // when every dependency is in place.
    Orders::InfoBoxView* MakeInfoBox() {
        platform::scene::Node* node = templates.Instantiate("orders/info/InfoBoxView", *root);
        auto* box = node ? node->GetComponent<Orders::InfoBoxView>() : nullptr;
        if (!box) return nullptr;
        Serve(*box);
        // The energy button is a view of its own inside the template; it needs its own services
        // and the broker, which the box's dependencies do not carry.
        if (auto* energy = node->Find("Energy/EnergyButton")->GetComponent<Orders::EnergyModeSwitchButton>()) {
            Serve(*energy);
            energy->SetBroker(&world.broker);
        }
        // These are plain pointers to objects the fixture keeps owning, so a box must not be used
        // once TearDown has released them.
        Orders::InfoBoxView::Dependencies d;
        d.mergeFieldService = service.get();
        d.mergeFieldConfig = world.config.get();
        d.itemActions = actions.get();
        d.generatorRules = rules.get();
        d.itemProgressService = sellable.get();
        d.hintService = hintService.get();
        box->Construct(d);
        box->Setup();
        return box;
    }

    // Here the template's root is a canvas and the view sits on a child node, hence the extra
    // Find. The pot service is passed on as given and has to outlive the box's use of it. Unlike
    // MakeInfoBox, no Setup call follows Construct.
    Orders::BoosterInfoBoxView* MakeBoosterBox(const MergeScreen::Tools::IPotTableService* pots) {
        platform::scene::Node* canvas = templates.Instantiate("orders/info/BoosterInfoBoxCanvas", *root);
        platform::scene::Node* node = canvas ? canvas->Find("BoosterInfoBoxView") : nullptr;
        auto* box = node ? node->GetComponent<Orders::BoosterInfoBoxView>() : nullptr;
        if (!box) return nullptr;
        Serve(*box);
        Orders::BoosterInfoBoxView::Dependencies d;
        d.mergeFieldService = service.get();
        d.mergeFieldConfig = world.config.get();
        d.boosters = boosters.get();
        d.potTableService = pots;
        box->Construct(d);
        return box;
    }

    // A wrong path is recorded as a non-fatal failure that names the path, and null is returned,
    // so callers still have to check the result.
    static platform::scene::Node* Node(const platform::scene::Component& view, const char* path) {
        platform::scene::Node* found = view.node().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found;
    }
    // Yields a marker text when the node or its Text is missing, so a comparison fails readably
    // instead of crashing.
    static std::string Label(const platform::scene::Component& view, const char* path) {
        platform::scene::Node* found = Node(view, path);
        auto* text = found ? found->GetComponent<platform::ui::Text>() : nullptr;
        return text ? text->text() : "<no label>";
    }

    // Writes into the shared config, so the change holds for every user of that item until the
    // test ends. The item has to exist and carry data.
    void SetAmount(const std::string& id, int32_t amount) { world.config->GetItemConfig(id).data->amount = amount; }
    void SetBubblePrice(const std::string& id, int32_t gems) { world.config->GetItemConfig(id).data->bubblePopCost = gems; }
    // The flag is set per item, but the tier is stored on the item's category, so it applies to
    // the category's other items too. Ids from one category write the same tier again, which does
    // no harm. Nothing here resets a flag that was set earlier.
    void SetSellable(const std::set<std::string>& ids, int32_t fromTier) {
        for (const std::string& id : ids) {
            ItemConfig& item = world.config->GetItemConfig(id);
            item.data->isSellable = true;
            world.config->GetItemCategoryConfig(item.descriptor.categoryId).allowToSellFromTier = fromTier;
        }
    }

    // Declared first so that it is destroyed last of these members: the unit lookup is still in
    // place while the scene and its views are torn down.
    UnitLookup units;
    platform::tween::TweenManager tweens{&world.loop};
    task::Scheduler scheduler{world.loop};
    platform::scene::SceneManager scenes{world.loop};
    platform::scene::ComponentRegistry components;
    // Takes the component registry in its initialiser, so it has to stay declared below it. In the
    // same way, scene and root depend on the scene manager above them.
    platform::scene::TemplateRegistry templates{components};
    platform::scene::Scene& scene = scenes.CreateScene("MergeScreen");
    platform::scene::Node* root = scene.CreateNode("Canvas");
    std::shared_ptr<FakeLocalization> localization = std::make_shared<FakeLocalization>();
    std::shared_ptr<testsupport::RecordingSounds> sound = std::make_shared<testsupport::RecordingSounds>();
    std::shared_ptr<RecordingToasts> toasts = std::make_shared<RecordingToasts>();
    std::shared_ptr<RecordingWindows> windows = std::make_shared<RecordingWindows>();
    std::shared_ptr<CountingHint> hints = std::make_shared<CountingHint>();
    // These four stay empty until SetUp, because their constructors need objects that are prepared
    // there.
    std::shared_ptr<Orders::HintService> hintService;
    std::unique_ptr<RowSellable> sellable;
    std::unique_ptr<FieldItemActions> actions;
    std::unique_ptr<FieldBoosters> boosters;
};

} // namespace infotest
