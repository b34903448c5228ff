#pragma once
#include "platform/tween/Tween.h"

namespace platform::tween {

class TweenManager;

namespace detail {
class SequenceCore;
}

// A tween made of tweens and callbacks on one timeline. Build it right
// after Create(), before its first frame; the tweens put into it stop
// running on their own and play, pause and die with the sequence. A
// sequence's own ease defaults to Linear. Loop types: Restart and Yoyo
// (Incremental plays like Restart).
//
//   Sequence s = Sequence::Create();
//   s.AppendInterval(2).Append(DOScale(node, 1.2f, 0.4f)).Append(DOScale(node, 1.0f, 0.4f));
//   s.SetLink(node).OnComplete(again);
class Sequence : public Tween {
public:
    Sequence() = default;
    // Null means the manager of FrameLoop::Current().
    static Sequence Create(TweenManager* manager = nullptr);

    // At the current end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the start of whatever was added last (tween, callback or interval).
    Sequence& Join(const Tween& tween);
    // At `seconds` from the start; may overlap anything.
    Sequence& Insert(float seconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Pushes everything already in the sequence later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float seconds, Callback callback);

private:
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
    detail::SequenceCore* sequence() const;
};

} // namespace platform::tween
