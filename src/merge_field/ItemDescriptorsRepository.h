#pragma once
#include "data/static_data/FileRepository.h"
#include "merge_field/ItemDescriptor.h"

#include <map>

namespace Orchardy::Scripts::MergeField {

// "itemDescriptors": every item kind by id. A chain's last row is its top
// level; a chain whose last row is not its highest lvl is logged as a warning
// naming the chain, since the field would then stop merging too early.
class ItemDescriptorsRepository final : public Data::FileRepository {
public:
    using FileRepository::FileRepository;

    const std::map<std::string, ItemDescriptor>& descriptors() const { return _descriptors; }
    // Raises std::out_of_range for an id the table lacks.
    const ItemDescriptor& operator[](const std::string& id) const { return _descriptors.at(id); }

protected:
    void OnLoaded(const std::string& fileData) override;

private:
    std::map<std::string, ItemDescriptor> _descriptors;
};

} // namespace Orchardy::Scripts::MergeField
