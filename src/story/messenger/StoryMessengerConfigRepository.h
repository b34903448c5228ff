#pragma once
#include "data/static_data/FileRepository.h"
#include "story/messenger/StoryMessengerScenario.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>

namespace Orchardy::Scripts::Story::Messenger {

// The messenger's scenarios and the pictures they can show, read from the
// "StoryMessengerConfig" asset. A scenario that cannot be read fails the load
// with a message naming it; the repository then stays unloaded.
class StoryMessengerConfigRepository final : public Data::FileRepository {
public:
    explicit StoryMessengerConfigRepository(std::unique_ptr<Data::IFileProvider> provider);

    // Picture id → content address of its sprite.
    const std::map<std::string, std::string>& imageSprites() const { return _imageSprites; }
    const std::map<std::string, StoryMessengerScenario>& scenarioConfigs() const { return _scenarioConfigs; }

protected:
    void OnLoaded(const std::string& fileData) override;

private:
    std::map<std::string, std::string> _imageSprites;
    std::map<std::string, StoryMessengerScenario> _scenarioConfigs;
};

} // namespace Orchardy::Scripts::Story::Messenger
