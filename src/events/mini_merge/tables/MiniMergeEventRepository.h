#pragma once
#include "data/static_data/FileRepository.h"
#include "events/mini_merge/tables/MiniMergeEventRegistry.h"

#include <vector>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// "miniMergeEvent": the registered mini-merge events in registry order. The
// static data applies each row's "<id>_localization" overlay from here.
// Bad content never throws: a malformed registry simply has no rows.
class MiniMergeEventRepository final : public Data::FileRepository {
public:
    using FileRepository::FileRepository;

    const std::vector<MiniMergeEventRegistry::Row>& registryRows() const { return _registryRows; }

protected:
    void OnLoaded(const std::string& fileData) override { _registryRows = MiniMergeEventRegistry::Parse(fileData); }

private:
    std::vector<MiniMergeEventRegistry::Row> _registryRows;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
