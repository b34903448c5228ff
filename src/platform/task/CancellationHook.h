#pragma once

namespace task::detail {

class CancellationState;

// The engine's own way to watch a token, for waits and awaiters that watch
// one on every await: the hook lives inside its owner and is chained into the
// token's list in place, so linking and unlinking it allocate nothing and
// count no references. The owner unlinks it before going away (the
// destructor does too); a state that goes first unlinks its hooks itself.
// Engine-internal.
class CancellationHook {
public:
    // Runs once on cancellation, after the hook was unlinked; `state` is the
    // state being canceled, alive for the call.
    using Fire = void (*)(CancellationHook& hook, CancellationState& state);

    explicit CancellationHook(Fire fire) noexcept : fire_(fire) {}
    ~CancellationHook() { Unlink(); }
    CancellationHook(const CancellationHook&) = delete;
    CancellationHook& operator=(const CancellationHook&) = delete;

    bool linked() const { return state_ != nullptr; }
    // The state it is linked to, or null.
    CancellationState* watched() const { return state_; }
    void Unlink() noexcept {
        if (state_) UnlinkFromState();
    }

private:
    friend class CancellationState;
    void UnlinkFromState() noexcept;

    Fire fire_;
    CancellationState* state_ = nullptr;
    CancellationHook* prev_ = nullptr;
    CancellationHook* next_ = nullptr;
};

} // namespace task::detail
