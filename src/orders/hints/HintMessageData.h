#pragma once
#include "orders/hints/EHintMessageType.h"

#include "platform/math/Vector.h"

#include <string>
#include <utility>

namespace Orchardy::Scripts::Orders {

// A short text the hint panel shows at a world point.
struct HintMessageData {
    std::string message;
    platform::Vector3 position{};
    EHintMessageType type = EHintMessageType::Error;
    // 0 or more replaces the panel's default lifetime; negative keeps it.
    float overrideLifetimeSec = -1;

    static HintMessageData FromWorldPos(std::string message, platform::Vector3 position, EHintMessageType type,
                                        float overrideLifetimeSec) {
        return HintMessageData{std::move(message), position, type, overrideLifetimeSec};
    }
};

} // namespace Orchardy::Scripts::Orders
