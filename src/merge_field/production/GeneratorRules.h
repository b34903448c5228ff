#pragma once
#include "core/save/IManualPersistent.h"
#include "merge_field/production/MergeFieldServiceSaveData.h"
#include "merge_field/service/IGeneratorRules.h"
#include "platform/rx/CompositeDisposable.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Orchardy::Scripts::Core {
class IRemoteConfigService;
class PersistentRegistry;
}
namespace Orchardy::Scripts::Promotions {
class IOutOfEnergyWindowOpener;
}

namespace Orchardy::Scripts::MergeField {

class GeneratorProduction;
class IChooseRewardWindowOpener;
class IProductPicker;
class MergeFieldService;

// What a tap on the field does: generators produce for energy (or let the
// player pick from a chest), currency items pay out, boosters say whether they
// work. Plugs itself into the field service and keeps the player's spend mode
// in the record "MergeFieldService".
class GeneratorRules final : public IGeneratorRules, public Core::ManualPersistent<MergeFieldServiceSaveData> {
public:
    static constexpr const char* kEnergyModeEnabledKey = "energy_mode_enabled";
    static constexpr const char* kEnergyModeMinLevelKey = "energy_mode_min_level";
    static constexpr bool kEnergyModeEnabledDefault = true;
    static constexpr int32_t kEnergyModeMinLevelDefault = 15;

    struct Dependencies {
        MergeFieldService* service = nullptr;
        std::shared_ptr<GeneratorProduction> production;
        // Optional from here on: without remote values the defaults hold, without a level the mode stays locked.
        std::shared_ptr<const Core::IRemoteConfigService> remoteConfig;
        std::function<int32_t()> playerLevel;
        std::shared_ptr<Promotions::IOutOfEnergyWindowOpener> outOfEnergyWindow;
        std::shared_ptr<IChooseRewardWindowOpener> chooseRewardWindow;
        std::shared_ptr<IProductPicker> questHelperPicker;
        std::shared_ptr<IProductPicker> ordersHelperPicker;
    };

    explicit GeneratorRules(Dependencies dependencies);
    ~GeneratorRules() override;
    static void RegisterPersistence(Core::PersistentRegistry& registry);

    // A tap on any field item. Taken by value (and held by the overrides): a
    // caller may pass a cell's own handle, which a tap can empty.
    EActionStatus TriggerItem(std::shared_ptr<FieldItem> item);
    EActionStatus TryTriggerGenerator(const std::shared_ptr<FieldItem>& item) override;
    EActionStatus GetGeneratorStatus(const std::shared_ptr<FieldItem>& item, GeneratorFieldItem*& generator) override;

    bool isEnergyModeEnabled() const;
    int32_t energyModeMinLevel() const;
    bool isEnergyModeUnlocked() const;

    std::optional<MergeFieldServiceSaveData> GetSave() override;
    void LoadSave(const MergeFieldServiceSaveData& save, int saveVersion) override;
    void LoadDefaults() override;

    // A generator tapped without energy opens the refills' window; without an opener the field says so itself.
    bool opensOutOfEnergyWindow() const { return _outOfEnergyWindow != nullptr; }

private:
    EActionStatus RunGenerator(const std::shared_ptr<GeneratorFieldItem>& generator);
    EActionStatus StartPlayerPick(const std::shared_ptr<GeneratorFieldItem>& generator);
    void FinishPlayerPick(const std::shared_ptr<GeneratorFieldItem>& generator, const std::optional<std::string>& chosenId);
    void Produce(const std::shared_ptr<GeneratorFieldItem>& generator, const std::optional<std::string>& overrideProductId);
    EActionStatus PayOutCurrency(const std::shared_ptr<FieldItem>& item);

    MergeFieldService& _service;
    std::shared_ptr<GeneratorProduction> _production;
    std::shared_ptr<const Core::IRemoteConfigService> _remoteConfig;
    std::function<int32_t()> _playerLevel;
    std::shared_ptr<Promotions::IOutOfEnergyWindowOpener> _outOfEnergyWindow;
    std::shared_ptr<IChooseRewardWindowOpener> _chooseRewardWindow;
    std::shared_ptr<IProductPicker> _questHelperPicker;
    std::shared_ptr<IProductPicker> _ordersHelperPicker;
    // Shared with pending chest picks, so a pick answered after the rules are gone does nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    rx::CompositeDisposable _subscriptions;
};

} // namespace Orchardy::Scripts::MergeField
