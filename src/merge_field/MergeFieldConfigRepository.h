/*
 * Holds the starting cells of the field, filled by OnLoaded and read through cells().
 */
#pragma once
#include "data/static_data/FileRepository.h"
#include "merge_field/CellStaticData.h"

#include <map>

namespace Orchardy::Scripts::MergeField {

// "mergeFieldConfig": the initial field layout by (column, row).
class MergeFieldConfigRepository final : public Data::FileRepository {
public:
    using Offset = std::pair<int32_t, int32_t>;
    using FileRepository::FileRepository;

    // References to single cells do not outlast the next load, which replaces the whole content of
    // the map.
    const std::map<Offset, CellStaticData>& cells() const { return _cells; }

protected:
    void OnLoaded(const std::string& fileData) override;

private:
    std::map<Offset, CellStaticData> _cells;
};

} // namespace Orchardy::Scripts::MergeField
