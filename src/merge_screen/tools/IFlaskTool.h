#pragma once
#include "platform/rx/IReadOnlyReactiveProperty.h"

#include <cstdint>

namespace Orchardy::Scripts::MergeScreen::Tools {

// The merge screen's flask as the chores read it.
class IFlaskTool {
public:
    virtual ~IFlaskTool() = default;
    // How many times the flask has broken; saved with the flask.
    virtual int32_t breaksCount() const = 0;
    // The fill stage, 0 to 3; a subscriber receives the current stage at once.
    virtual const rx::IReadOnlyReactiveProperty<uint8_t>& stageRx() const = 0;
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
