#pragma once
#include "data/static_data/FileRepository.h"
#include "events/mini_merge/tables/MiniMergeEventRegistry.h"
#include "events/mini_merge/tables/MiniMergeSpecialEventConfig.h"
#include "events/mini_merge/tables/MiniMergeTravelerConfig.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// "miniMergeEvent": the registered mini-merge events in registry order, and
// one parsed config for every event whose tabs load. The static data applies
// each row's "<id>_localization" overlay from here. Bad content never
// throws: it is logged and skips its event, and the other events still load.
class MiniMergeEventRepository final : public Data::FileRepository {
public:
    static constexpr const char* EVENT_CONFIG_TAB = "eventConfig";
    static constexpr const char* FIELD_CONFIG_TAB = "fieldConfig";
    static constexpr const char* TRAVELER_EVENT_TYPE = "traveler";
    static constexpr const char* STAGES_TAB = "stages";
    static constexpr const char* MERGE_PRODUCTS_TAB = "mergeProducts";
    static constexpr const char* PROGRESS_COLLECTIONS_TAB = "progressCollections";

    using FileRepository::FileRepository;

    const std::vector<MiniMergeEventRegistry::Row>& registryRows() const { return _registryRows; }
    const std::vector<std::shared_ptr<const MiniMergeSpecialEventConfig>>& configs() const { return _configs; }
    // The first config of that id; null for none.
    std::shared_ptr<const MiniMergeSpecialEventConfig> Find(const std::string& configId) const;

    // The first row of an event config tab; null (logged) when the tab has no rows.
    static std::shared_ptr<MiniMergeTokensEventConfig> ParseEventConfig(const std::string& json, const std::string& registryId,
                                                                        const std::string& fileName);
    // Whole numbers: blanks around and a leading sign, nothing else.
    static std::optional<int> ParseInt(const std::string& cell);
    // Commas read as decimal points.
    static std::optional<float> ParseFloat(const std::string& cell);

protected:
    void OnLoaded(const std::string& fileData) override;

private:
    std::shared_ptr<MiniMergeSpecialEventConfig> LoadTokensEvent(const MiniMergeEventRegistry::Row& row) const;
    std::shared_ptr<MiniMergeSpecialEventConfig> TryBuildTravelerConfig(const MiniMergeEventRegistry::Row& row) const;
    bool TryRead(const std::string& file, std::string& text) const;

    std::vector<MiniMergeEventRegistry::Row> _registryRows;
    std::vector<std::shared_ptr<const MiniMergeSpecialEventConfig>> _configs;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
