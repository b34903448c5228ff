/*
 * Carries points over a fixed list of levels and pays the rewards of each level completed.
 * AddPoints and Seed both end in Publish, but only AddPoints calls the sink.
 */
#include "mini_merge/progress/MiniMergeProgressService.h"

#include "mini_merge/progress/IMiniMergeRewardSink.h"

#include <algorithm>
#include <utility>

namespace Orchardy::Scripts::MiniMerge {

MiniMergeProgressService::MiniMergeProgressService(std::vector<MiniMergeLevelConfig> levels, std::shared_ptr<IMiniMergeRewardSink> sink)
    : _levels(std::move(levels)), _sink(std::move(sink)) {
    _target.SetValue(TargetOf(0));
}

int MiniMergeProgressService::TargetOf(int level) const {
    // Past the last entry the target is 0, which is also what an empty track starts with.
    return level < static_cast<int>(_levels.size()) ? _levels[level].EffectiveTarget() : 0;
}

void MiniMergeProgressService::Publish(int points, int level) {
    _points.SetValue(points);
    _target.SetValue(TargetOf(level));
    // The level is set last, so its observers already read the points and target that belong to
    // it.
    _level.SetValue(level);
}

void MiniMergeProgressService::AddPoints(int amount) {
    if (amount < 1 || isMaxed()) return;
    const int count = static_cast<int>(_levels.size());
    long long total = static_cast<long long>(_points.Value()) + amount;
    int level = _level.Value();
    std::vector<std::pair<const std::vector<MiniMergeRewardEntry>*, int>> reached;
    // With targets 100, 50 and 80, 90 points at level 0 and a gain of 70, the total goes 160, 60,
    // 10 and the level ends at 2 with 10 points.
    while (level < count && total >= TargetOf(level)) {
        total -= TargetOf(level);
        reached.emplace_back(&_levels[level].rewards, level + 1);
        ++level;
    }
    Publish(level < count ? static_cast<int>(total) : 0, level);
    if (!_sink) return;
    for (const auto& [rewards, forLevel] : reached) _sink->Grant(*rewards, forLevel);
}

void MiniMergeProgressService::Seed(int points, int level) {
    const int count = static_cast<int>(_levels.size());
    level = std::clamp(level, 0, count);
    // Stopping one below the target keeps a seeded position from resting on a full level. Targets
    // are at least 1, so the upper bound never drops below 0.
    if (level < count) points = std::clamp(points, 0, TargetOf(level) - 1);
    else points = 0;
    Publish(points, level);
}

} // namespace Orchardy::Scripts::MiniMerge
