#pragma once
#include "merge_field/model/EEnergySpendMode.h"
#include "merge_field/service/EActionStatus.h"
#include "platform/math/Vector.h"
#include "platform/rx/IReadOnlyReactiveProperty.h"

#include <memory>
#include <optional>
#include <string>

namespace Orchardy::Scripts::MergeField {

class FieldItem;
class GeneratorFieldItem;

// The part of the field service other subsystems see (reward placement,
// orders, the info box).
class IMergeFieldService {
public:
    virtual ~IMergeFieldService() = default;

    virtual const rx::IReadOnlyReactiveProperty<bool>& isInitialised() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<EEnergySpendMode>& energySpendMode() const = 0;
    // NoSpace when the field has no empty open or pot cell; the id must name a known item.
    virtual EActionStatus TryPlacePendingRewardItem(const std::string& itemId, platform::Vector3 position,
                                                    const std::optional<std::string>& flightFlavor) = 0;
    virtual EActionStatus TryTriggerGenerator(const std::shared_ptr<FieldItem>& item) = 0;
    // None for an item that is not a generator; `generator` is set for one that is.
    virtual EActionStatus GetGeneratorStatus(const std::shared_ptr<FieldItem>& item, GeneratorFieldItem*& generator) = 0;
    virtual void HighlightItems(const std::string& itemId, bool includeProducerGenerators) = 0;
};

} // namespace Orchardy::Scripts::MergeField
