/*
 * Marks the window's opening by its type alone, since the record stores no values.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <string>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase {

// The coming-soon window was set up to show.
class ComingSoonWindowOpenedAnalyticMessage final
    : public AnalyticRecord<ComingSoonWindowOpenedAnalyticMessage> {
public:
    static constexpr std::string_view kRecordName = "ComingSoonWindowOpenedAnalyticMessage";
    // The size of 0 matches the base's template list, which names this class and no value types.
    static constexpr std::array<std::string_view, 0> kFieldNames{};

    ComingSoonWindowOpenedAnalyticMessage() : AnalyticRecord() {}
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase
