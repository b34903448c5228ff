#pragma once
#include "merge_screen/tools/pots/EPotInteractionStatus.h"
#include "platform/rx/IReadOnlyReactiveProperty.h"
#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveCollection.h"
#include "platform/rx/ReactiveDictionary.h"

#include <cstdint>
#include <memory>

namespace Orchardy::Scripts::MergeScreen::Tools {

class PotData;
class PotionCraftEvent;

// The turntable of five pots the prepared orders brew in.
class IPotTableService {
public:
    virtual ~IPotTableService() = default;
    // By position, 0 to 4.
    virtual const rx::ReactiveDictionary<int32_t, std::shared_ptr<PotData>>& potsRx() const = 0;
    // None until the table first reports the pot in front.
    virtual const rx::IReadOnlyReactiveProperty<std::shared_ptr<PotData>>& activePotRx() const = 0;
    // Running brewings and those that hold their pot after completion, in the order they started.
    virtual const rx::ReactiveCollection<std::shared_ptr<PotionCraftEvent>>& potionCraftEventsRx() const = 0;
    // Starts brewing the order prepared on the pot cells in the active pot.
    virtual EPotInteractionStatus TriggerActivePot() = 0;
    // The table is asked to turn to that pot.
    virtual rx::Observable<int32_t> switchToPotRequest() const = 0;
    // A completed brewing keeps its pot until its order is claimed.
    virtual bool isClaimLockEnabled() const = 0;
};

// The turntable view reports the pot that ended up in front.
class IPotSelector {
public:
    virtual ~IPotSelector() = default;
    // Indexes outside 0 to 4 are ignored.
    virtual void SetActivePot(int32_t activePotIndex) = 0;
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
