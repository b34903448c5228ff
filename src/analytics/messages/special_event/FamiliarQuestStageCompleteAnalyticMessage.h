/*
 * Wraps one stage index in an AnalyticRecord, so that a completed stage is reported under a record
 * name of its own.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// A familiar quest stage was completed; its index, counting from 0.
class FamiliarQuestStageCompleteAnalyticMessage final
    : public AnalyticRecord<FamiliarQuestStageCompleteAnalyticMessage, int32_t> {
public:
    static constexpr std::string_view kRecordName = "FamiliarQuestStageCompleteAnalyticMessage";
    static constexpr std::array<std::string_view, 1> kFieldNames{"stageIndex"};

    // Being explicit, it keeps a bare integer from converting into this record. The index is
    // stored as given, with no range check here.
    explicit FamiliarQuestStageCompleteAnalyticMessage(int32_t stageIndex) : AnalyticRecord(stageIndex) {}

    int32_t stageIndex() const { return Get<0>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
