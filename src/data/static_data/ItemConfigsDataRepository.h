#pragma once
#include "data/static_data/FileRepository.h"
#include "data/static_data/ItemConfigData.h"

#include <map>

namespace Orchardy::Scripts::Data {

// "itemConfigs": item balance by item id. A repeated or missing id fails the load.
class ItemConfigsDataRepository final : public FileRepository {
public:
    using FileRepository::FileRepository;

    const std::map<std::string, ItemConfigData>& configs() const { return _configs; }
    // Raises std::out_of_range for an id the table lacks.
    const ItemConfigData& operator[](const std::string& id) const;

protected:
    void OnLoaded(const std::string& fileData) override;

private:
    std::map<std::string, ItemConfigData> _configs;
};

} // namespace Orchardy::Scripts::Data
