#pragma once
#include "data/static_data/CategoryConfigData.h"
#include "data/static_data/FileRepository.h"

#include <map>

namespace Orchardy::Scripts::Data {

// "categoryConfigs": chain balance by category id. A repeated or missing id fails the load.
class CategoryConfigsDataRepository final : public FileRepository {
public:
    using FileRepository::FileRepository;

    const std::map<std::string, CategoryConfigData>& configs() const { return _configs; }
    // Raises std::out_of_range for an id the table lacks.
    const CategoryConfigData& operator[](const std::string& id) const;

protected:
    void OnLoaded(const std::string& fileData) override;

private:
    std::map<std::string, CategoryConfigData> _configs;
};

} // namespace Orchardy::Scripts::Data
