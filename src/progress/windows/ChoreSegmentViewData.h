/*
 * Pairs one chore with its state as the input for ChoreSegmentView::Setup.
 */
#pragma once
#include "progress/days/EChoreSate.h"
#include "progress/tables/DayProgressData.h"

namespace Orchardy::Scripts::Progress {

struct ChoreSegmentViewData {
    ChoreData chore;
    EChoreSate state = EChoreSate::Open;
};

} // namespace Orchardy::Scripts::Progress
