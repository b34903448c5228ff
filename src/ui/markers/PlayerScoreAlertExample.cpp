/*
 * Maps the player's score to an alert state, reading the score afresh on each call and ignoring
 * the parameter.
 */
#include "ui/markers/PlayerScoreAlertExample.h"

#include "ui/markers/PlayerServiceExample.h"

#include <stdexcept>

namespace Orchardy::Scripts::Core::Alert {

PlayerScoreAlertExample::PlayerScoreAlertExample(std::shared_ptr<PlayerServiceExample> playerServiceExample)
    : _playerServiceExample(std::move(playerServiceExample)) {
    if (!_playerServiceExample) throw std::invalid_argument("playerServiceExample");
}

EAlertStateType PlayerScoreAlertExample::GetAlertState(const void*) const {
    const int score = _playerServiceExample->ScoreCell().Value();
    // Tested in rising order with exclusive upper bounds: 4 gives None, 5 New, 10 Update, 29
    // Finish, 39 Warning and 40 None again.
    if (score < 5) return EAlertStateType::None;
    if (score < 10) return EAlertStateType::New;
    if (score < 20) return EAlertStateType::Update;
    if (score < 30) return EAlertStateType::Finish;
    if (score < 40) return EAlertStateType::Warning;
    return EAlertStateType::None;
}

} // namespace Orchardy::Scripts::Core::Alert
