#pragma once
#include "data/static_data/FileRepository.h"
#include "progress/tables/DayProgressData.h"

#include <map>

namespace Orchardy::Scripts::Progress {

// The "PlayerProgressConfig" asset: the story days by id and the order in
// which chores unlock tower rooms. Every accepted chore ends with one added
// {"xp", XP_PER_CHORE, Xp} reward. A missing day document or a day without an
// id is logged and left out; a document that cannot be read raises, naming the
// asset, the day and the chore.
class PlayerProgressConfigRepository final : public Data::FileRepository {
public:
    using FileRepository::FileRepository;

    static constexpr int32_t XP_PER_CHORE = 10;

    const std::map<std::string, DayProgressData>& daysProgressData() const { return _daysProgressData; }
    // "Room_1" first, then each RoomUnlock reward's id in document, chore and reward order.
    const std::vector<std::string>& roomsUnlockOrder() const { return _roomsUnlockOrder; }

protected:
    void OnLoaded(const std::string& fileData) override;

private:
    bool ValidateDayProgress(DayProgressData& day, const std::string& dayProgressFileName, std::vector<std::string>& rooms) const;

    std::map<std::string, DayProgressData> _daysProgressData;
    std::vector<std::string> _roomsUnlockOrder;
};

} // namespace Orchardy::Scripts::Progress
