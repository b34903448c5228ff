#pragma once
#include "merge_field/service/EActionStatus.h"

#include <memory>

namespace Orchardy::Scripts::MergeField {

class FieldItem;
class GeneratorFieldItem;

// Generator taps and production, plugged into the field service by the
// production rules so the service answers IMergeFieldService's generator calls.
class IGeneratorRules {
public:
    virtual ~IGeneratorRules() = default;
    virtual EActionStatus TryTriggerGenerator(const std::shared_ptr<FieldItem>& item) = 0;
    virtual EActionStatus GetGeneratorStatus(const std::shared_ptr<FieldItem>& item, GeneratorFieldItem*& generator) = 0;
};

} // namespace Orchardy::Scripts::MergeField
