#pragma once
#include "events/starlight_cup/StarlightCupConfig.h"
#include "events/starlight_cup/StarlightCupRoundData.h"
#include "progress/tables/ProfileAvatarConfig.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Random;
}

namespace Orchardy::Scripts::SpecialEvents::StarlightCup::Data {

// Turns an empty round with its racer count into a playable race: target,
// trophies, and for each opponent a name, an avatar, a balloon and a drawn
// simulation model. Draws in a fixed order from the one generator it is given.
class StarlightCupRoundConfigurationHelper {
public:
    explicit StarlightCupRoundConfigurationHelper(std::shared_ptr<platform::Random> random);

    // Target points of a racer count; 0 outside 2 to 5.
    static int32_t TargetPointsOf(int32_t racersCount);

    void InitRoundData(StarlightCupRoundData& data, const std::string& playersBalloon, const StarlightCupConfig& config,
                       const std::vector<std::string>& fakeNicknames, const std::vector<Progress::ProfileAvatarConfig>& avatars);
    void InitRoundRewards(StarlightCupRoundData& data);
    void InitRoundTracks(StarlightCupRoundData& data, const std::string& playersBalloon, const StarlightCupConfig& config,
                         const std::vector<std::string>& fakeNicknames, const std::vector<Progress::ProfileAvatarConfig>& avatars);
    // The models of the racer count, shuffled; all start now on the server clock.
    std::vector<StarlightOpponentModel> GetOpponentModels(const StarlightCupRoundData& data);
    std::vector<StarlightCupPlayerData> GeneratePlayers(const StarlightCupRoundData& data, const std::string& playersBalloon,
                                                        const StarlightCupConfig& config,
                                                        const std::vector<std::string>& fakeNicknames,
                                                        const std::vector<Progress::ProfileAvatarConfig>& avatars);
    Core::Utils::KeyframeCurve GetRandomCurve();

private:
    // A stable sort by one random key per entry, drawn in list order.
    template <class T>
    std::vector<T> Shuffled(std::vector<T> items);
    float RandomValue();

    std::shared_ptr<platform::Random> _random;
};

} // namespace Orchardy::Scripts::SpecialEvents::StarlightCup::Data
