/*
 * Forwards the building calls of a Sequence handle to the SequenceCore behind it. Create makes
 * that core and adds it to a manager; on an empty handle the other calls change nothing and still
 * return the handle, so a chain can go on. The core's true or false answer is dropped here, so a
 * refused change shows only in the log.
 */
#include "platform/tween/Sequence.h"

#include "platform/core/Log.h"
#include "platform/tween/SequenceCore.h"
#include "platform/tween/TweenManager.h"

namespace platform::tween {

Sequence Sequence::Create(TweenManager* manager) {
    if (!manager) manager = TweenManager::For();
    if (!manager) {
        Log::Error("[Tween] No frame loop to run a sequence on");
        return {};
    }
    auto core = std::make_shared<detail::SequenceCore>();
    manager->Add(core);
    return Sequence(std::move(core));
}

// The cast holds because Create, the only user of the private constructor, always passes a
// SequenceCore.
detail::SequenceCore* Sequence::sequence() const { return static_cast<detail::SequenceCore*>(core_.get()); }

Sequence& Sequence::Append(const Tween& tween) {
    if (core_) sequence()->Append(tween.core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (core_) sequence()->Join(tween.core());
    return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    if (core_) sequence()->Insert(seconds, tween.core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (core_) sequence()->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (core_) sequence()->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    // The duration is read at the moment of the call, so tweens appended later do not move this
    // callback.
    if (core_) sequence()->InsertCallback(sequence()->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, Callback callback) {
    if (core_) sequence()->InsertCallback(seconds, std::move(callback));
    return *this;
}

} // namespace platform::tween
