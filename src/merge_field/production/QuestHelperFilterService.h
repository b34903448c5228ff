#pragma once
#include "merge_field/production/IQuestHelperFilterService.h"

#include <memory>

namespace Orchardy::Scripts::MergeField {

class IQuestProductionContextService;
class MergeFieldConfig;

class QuestHelperFilterService final : public IQuestHelperFilterService {
public:
    // Without a quest context there is never a hint.
    QuestHelperFilterService(std::shared_ptr<const IQuestProductionContextService> questContext,
                             std::shared_ptr<const MergeFieldConfig> mergeFieldConfig)
        : _questContext(std::move(questContext)), _config(std::move(mergeFieldConfig)) {}

    // The quest's item, even when the generator does not list it.
    std::optional<std::string> PickVariantId(const GeneratorConfig& config) override;

private:
    std::shared_ptr<const IQuestProductionContextService> _questContext;
    std::shared_ptr<const MergeFieldConfig> _config;
};

} // namespace Orchardy::Scripts::MergeField
