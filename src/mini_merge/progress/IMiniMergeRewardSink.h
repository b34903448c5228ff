#pragma once
#include "mini_merge/records/MiniMergeRewardEntry.h"

#include <vector>

namespace Orchardy::Scripts::MiniMerge {

// Board hook: receives the rewards of each completed board level (1 for the
// first entry of the track). The host decides what they mean.
class IMiniMergeRewardSink {
public:
    virtual ~IMiniMergeRewardSink() = default;
    virtual void Grant(const std::vector<MiniMergeRewardEntry>& rewards, int forLevel) = 0;
};

// Pays nothing; the board's default when its host binds no sink.
class MiniMergeNullRewardSink final : public IMiniMergeRewardSink {
public:
    static MiniMergeNullRewardSink& instance() {
        static MiniMergeNullRewardSink none;
        return none;
    }
    void Grant(const std::vector<MiniMergeRewardEntry>&, int) override {}
};

} // namespace Orchardy::Scripts::MiniMerge
