#pragma once
#include "data/static_data/FileRepository.h"
#include "progress/tables/ProfileAvatarConfig.h"

namespace Orchardy::Scripts::Progress {

// The "PlayerProfileConfig" asset: the avatars of the profile window in slot
// order. A file that is not a readable asset raises, naming it.
class PlayerProfileConfigRepository final : public Data::FileRepository {
public:
    using FileRepository::FileRepository;

    const PlayerProfileConfig& playerProfileConfig() const { return _playerProfileConfig; }

protected:
    void OnLoaded(const std::string& fileData) override;

private:
    PlayerProfileConfig _playerProfileConfig;
};

} // namespace Orchardy::Scripts::Progress
