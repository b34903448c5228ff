#pragma once
#include "data/static_data/FileRepository.h"
#include "ui/tooltips/TooltipAssetRef.h"

#include <map>

namespace Orchardy::Scripts::Core {

// The "TooltipListConfig" asset: which reward ids have a single-reward
// tooltip, and its template. Empty until loaded; a key written twice keeps
// the later template. A file that is not a readable asset raises, naming it.
class TooltipConfigRepository final : public Data::FileRepository {
public:
    using FileRepository::FileRepository;

    const std::map<std::string, TooltipAssetRef>& tooltips() const { return _tooltips; }

protected:
    void OnLoaded(const std::string& fileData) override;

private:
    std::map<std::string, TooltipAssetRef> _tooltips;
};

} // namespace Orchardy::Scripts::Core
