/*
 * Reports one claimed reward with its level, track and pass state, as four positional values in an
 * AnalyticRecord.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// A season pass reward was claimed; the track in lower case, level 0 for an endless reward.
class SeasonPassRewardClaimedAnalyticMessage final
    : public AnalyticRecord<SeasonPassRewardClaimedAnalyticMessage, int32_t, NullableString, bool, NullableString> {
public:
    static constexpr std::string_view kRecordName = "SeasonPassRewardClaimedAnalyticMessage";
    static constexpr std::array<std::string_view, 4> kFieldNames{"level", "track", "isEndless", "state"};

    // Level and isEndless are stored independently, so the caller must pass 0 together with true
    // for an endless reward. The track is not put into lower case here either; it has to arrive
    // that way.
    SeasonPassRewardClaimedAnalyticMessage(int32_t level, NullableString track, bool isEndless, NullableString state)
        : AnalyticRecord(level, std::move(track), isEndless, std::move(state)) {}

    int32_t level() const { return Get<0>(); }
    const NullableString& track() const { return Get<1>(); }
    bool isEndless() const { return Get<2>(); }
    const NullableString& state() const { return Get<3>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
