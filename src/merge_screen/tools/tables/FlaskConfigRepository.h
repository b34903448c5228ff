#pragma once
#include "data/static_data/FileRepository.h"
#include "merge_screen/tools/tables/FlaskTierConfig.h"

#include <vector>

namespace Orchardy::Scripts::MergeScreen::Tools {

// "flaskConfig": the flask's stages in file order; position 0 is stage 1.
// Rows with a blank tier are left out, so later rows move up.
class FlaskConfigRepository final : public Data::FileRepository {
public:
    using FileRepository::FileRepository;

    const std::vector<FlaskTierConfig>& flaskTierConfigs() const { return _flaskTierConfigs; }

protected:
    void OnLoaded(const std::string& fileData) override;

private:
    std::vector<FlaskTierConfig> _flaskTierConfigs;
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
