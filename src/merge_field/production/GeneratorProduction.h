#pragma once
#include "merge_field/service/EActionStatus.h"
#include "merge_field/model/ItemProducedData.h"
#include "platform/rx/Subject.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Random;
}
namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::Rewards {
class ICurrencyStorage;
}

namespace Orchardy::Scripts::MergeField {

class FieldItem;
class GeneratorFieldItem;
class HexCell;
class MergeFieldConfig;
class MergeFieldState;
class MergeScreenItemCreator;

// A generator's status and one production: the spend tier, the product with
// its lucky levels, the energy and charges it costs and where it lands.
class GeneratorProduction {
public:
    // `currentDay` gives the player's day of the story; without it no day counts as introductory.
    GeneratorProduction(std::shared_ptr<MergeFieldState> fieldState, std::shared_ptr<MergeScreenItemCreator> itemCreator,
                        std::shared_ptr<const MergeFieldConfig> mergeFieldConfig,
                        std::shared_ptr<const Data::IStaticDataService> staticDataService,
                        std::shared_ptr<Rewards::ICurrencyStorage> energyStorage,
                        std::shared_ptr<platform::Random> random, std::function<int32_t()> currentDay);
    ~GeneratorProduction();

    // Charges first, then (except for chests) a free cell, then the base cost in shown energy.
    EActionStatus GetGeneratorStatus(const std::shared_ptr<FieldItem>& item, GeneratorFieldItem*& generator) const;

    // Produces the override (or the generator's own draw); a spent one-shot generator then leaves the field.
    void ProduceWith(GeneratorFieldItem& generator, const std::optional<std::string>& overrideProductId);
    // One production only; a failure is logged and what was spent before it stays spent.
    void ProduceOnce(GeneratorFieldItem& generator, const std::optional<std::string>& overrideProductId);
    // A one-shot generator (no cooldown) with no charges left is taken off its cell and disposed.
    void RemoveIfSpentOneShot(GeneratorFieldItem& generator);
    // Where the out-of-charge analytics message goes; without it none is sent.
    void SetBroker(rx::MessageBroker* broker) { _broker = broker; }

    rx::Observable<ItemProducedData> itemsProducedRx() const { return _itemsProducedRx.AsObservable(); }
    rx::Observable<HexCell*> cellItemUpdateRx() const { return _cellItemUpdateRx.AsObservable(); }

private:
    struct Product {
        std::string id;
        int32_t luckyLevels = 0;
    };
    void Produce(GeneratorFieldItem& generator, const std::optional<std::string>& overrideProductId);
    Product Resolve(const GeneratorFieldItem& generator, const std::string& rolledId, bool isLuckyEligible,
                    int32_t lvlBoost, int32_t& chainLvlCount) const;
    int32_t ChainLvlCount(const std::string& productId) const;
    void Place(GeneratorFieldItem& generator, const Product& product);
    bool IsIntroductoryDay() const;

    std::shared_ptr<MergeFieldState> _fieldState;
    std::shared_ptr<MergeScreenItemCreator> _itemCreator;
    std::shared_ptr<const MergeFieldConfig> _config;
    std::shared_ptr<const Data::IStaticDataService> _staticData;
    std::shared_ptr<Rewards::ICurrencyStorage> _energy;
    std::shared_ptr<platform::Random> _random;
    std::function<int32_t()> _currentDay;
    rx::MessageBroker* _broker = nullptr;
    rx::Subject<ItemProducedData> _itemsProducedRx;
    rx::Subject<HexCell*> _cellItemUpdateRx;
};

} // namespace Orchardy::Scripts::MergeField
