#pragma once
#include "data/static_data/AsyncFileRepository.h"
#include "events/starlight_cup/StarlightCupConfig.h"
#include "platform/content/ContentAsset.h"

#include <string>

namespace Orchardy::Scripts::SpecialEvents::StarlightCup::Data {

// The starlight cup's configuration asset; `config` is empty until it loads.
// An asset that did not load, is not JSON or has no balloon map raises.
class StarlightCupConfigRepository final
    : public Scripts::Data::AsyncFileRepository<std::string, platform::content::AssetPtr> {
public:
    using AsyncFileRepository::AsyncFileRepository;

    const StarlightCupConfig& config() const { return _config; }

protected:
    void OnLoaded(const platform::content::AssetPtr& asset) override;

private:
    StarlightCupConfig _config;
};

} // namespace Orchardy::Scripts::SpecialEvents::StarlightCup::Data
