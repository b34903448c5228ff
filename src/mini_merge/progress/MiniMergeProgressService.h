#pragma once
#include "mini_merge/records/MiniMergeLevelConfig.h"
#include "platform/rx/ReactiveProperty.h"

#include <memory>
#include <vector>

namespace Orchardy::Scripts::MiniMerge {

class IMiniMergeRewardSink;

// A board's own level track: collected points fill the current target; each
// full target is a level whose rewards go to the reward sink. Level n means
// the first n entries are done.
class MiniMergeProgressService {
public:
    // A null sink pays nothing.
    MiniMergeProgressService(std::vector<MiniMergeLevelConfig> levels, std::shared_ptr<IMiniMergeRewardSink> sink = nullptr);

    const std::vector<MiniMergeLevelConfig>& levels() const { return _levels; }
    const rx::IReadOnlyReactiveProperty<int>& pointsRx() const { return _points; }
    const rx::IReadOnlyReactiveProperty<int>& levelRx() const { return _level; }
    const rx::IReadOnlyReactiveProperty<int>& pointsTargetRx() const { return _target; }
    bool isMaxed() const { return _level.Value() >= static_cast<int>(_levels.size()); }

    // Nothing below 1 or once maxed; one gain may complete several levels,
    // granted in turn after points, target and level are published. The
    // surplus past the last level is dropped.
    void AddPoints(int amount);
    // Restores a saved position without granting anything; both values are clamped to the track.
    void Seed(int points, int level);

private:
    int TargetOf(int level) const;
    void Publish(int points, int level);

    std::vector<MiniMergeLevelConfig> _levels;
    std::shared_ptr<IMiniMergeRewardSink> _sink;
    rx::ReactiveProperty<int> _points{0};
    rx::ReactiveProperty<int> _level{0};
    rx::ReactiveProperty<int> _target{0};
};

} // namespace Orchardy::Scripts::MiniMerge
