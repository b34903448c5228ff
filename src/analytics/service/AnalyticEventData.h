#pragma once
#include "analytics/service/AnalyticEventParams.h"
#include "analytics/service/EAnalyticSenderType.h"

#include <string>

namespace Orchardy::Scripts::Analytics {

// One event as it is handed to the backends, base parameters included.
struct AnalyticEventData {
    std::string eventName;
    AnalyticEventParams eventParams;
    EAnalyticSenderType senderType = EAnalyticSenderType::All;
};

} // namespace Orchardy::Scripts::Analytics
