#pragma once
#include "data/static_data/FileRepository.h"
#include "progress/tables/CharacterConfig.h"

#include <map>
#include <optional>
#include <vector>

namespace platform {
class Random;
}

namespace Orchardy::Scripts::Progress {

// The "CharactersListConfig" asset: every character that passes validation by
// id (a later one with the same id wins) and the fallback character used where
// an id is unknown. Invalid configs are logged and left out; nothing raises
// for them. A file that is not a readable asset raises, naming it.
class CharactersConfigRepository final : public Data::FileRepository {
public:
    using FileRepository::FileRepository;

    const std::map<std::string, CharacterConfig>& charactersConfig() const { return _charactersConfig; }
    const std::optional<CharacterConfig>& fallbackCharacterConfig() const { return _fallbackCharacterConfig; }

    // A regular client not in `except`, drawn uniformly; when every one is
    // excepted, any regular client; none when there is no regular client.
    std::optional<CharacterConfig> GetRandomCharacter(const std::vector<std::string>& except, platform::Random& random) const;

protected:
    void OnLoaded(const std::string& fileData) override;

private:
    static bool ValidateConfig(const CharacterConfig& config);
    static std::optional<CharacterConfig> ValidateFallback(const std::optional<CharacterConfig>& fallback);

    std::map<std::string, CharacterConfig> _charactersConfig;
    std::optional<CharacterConfig> _fallbackCharacterConfig;
};

} // namespace Orchardy::Scripts::Progress
