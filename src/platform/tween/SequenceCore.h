#pragma once
#include "platform/tween/TweenCore.h"

#include <memory>
#include <vector>

namespace platform::tween::detail {

// A timeline of tweens and callbacks. The sequence owns its children and
// moves them to its own position every update: forwards in start order,
// backwards (yoyo loops, rewinds) in reverse order, so a later tween of the
// same property always wins. Children read their start values when the
// timeline first reaches them, so "scale up, then back" works as written.
class SequenceCore final : public TweenCore {
public:
    SequenceCore();

    // Each returns false (after logging why) when the change is refused.
    bool Insert(double at, const std::shared_ptr<TweenCore>& child);
    bool Append(const std::shared_ptr<TweenCore>& child) { return Insert(duration, child); }
    bool Join(const std::shared_ptr<TweenCore>& child) { return Insert(lastStart_, child); }
    bool InsertCallback(double at, Callback callback);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);

    size_t entryCount() const { return entries_.size(); }
    void ReleaseResources() override;
    void DropOwnedCallbacks() override;
    bool isSequence() const override { return true; }

protected:
    void Startup() override;
    void Render(int loopIndex, double position) override;
    void RenderStart() override;
    void KillChildren() override;

private:
    struct Entry {
        double start = 0;
        std::shared_ptr<TweenCore> tween; // null for a callback
        Callback callback;
    };

    bool Editable(const char* what) const;
    double TimelinePosition(int loopIndex, double position) const;
    void MoveTo(double to);
    void MoveForward(double from, double to);
    void MoveBackward(double from, double to);

    std::vector<Entry> entries_;
    double lastStart_ = 0; // where Join puts the next tween
    double lastPosition_ = -1; // -1: nothing reached yet in this loop
    int currentLoop_ = 0;
};

} // namespace platform::tween::detail
