#include "platform/tween/TweenManager.h"

#include "platform/core/Log.h"
#include "platform/tween/TweenCore.h"

#include <algorithm>

namespace platform::tween {

namespace {

struct Registry {
    std::vector<TweenManager*> live;
    std::vector<TweenManager*> owned; // made on demand by For()
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

TweenManager::TweenManager(FrameLoop* loop)
    : loop_(loop ? loop : FrameLoop::Current()) {
    if (!loop_) {
        Log::Error("[Tween] A tween manager needs a frame loop; none is current");
        return;
    }
    update_ = loop_->Add(FramePhase::Update, [this] { Update(); }, kUpdateOrder);
    TheRegistry().live.push_back(this);
}

TweenManager::~TweenManager() {
    if (updating_) Log::Error("[Tween] A tween manager was destroyed by one of its own tweens");
    update_.Reset();
    auto& live = TheRegistry().live;
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    MergeAdded();
    byTarget_.Clear();
    // Silently: callbacks could reach objects that are being torn down too.
    for (auto& tween : tweens_) {
        tween->active = false;
        tween->playing = false;
        tween->manager = nullptr;
        if (!tween->parent) tween->ReleaseResources();
    }
}

TweenManager* TweenManager::For(FrameLoop* loop) {
    if (!loop) loop = FrameLoop::Current();
    if (!loop) return nullptr;
    auto& registry = TheRegistry();
    // A loop that is gone leaves its made-on-demand manager behind; another
    // loop may even have its address now.
    for (auto it = registry.owned.begin(); it != registry.owned.end();) {
        if ((*it)->update_.active()) {
            ++it;
            continue;
        }
        TweenManager* stale = *it;
        it = registry.owned.erase(it);
        delete stale;
    }
    for (auto it = registry.live.rbegin(); it != registry.live.rend(); ++it)
        if ((*it)->loop_ == loop && (*it)->update_.active()) return *it;
    auto* made = new TweenManager(loop);
    registry.owned.push_back(made);
    return made;
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
    if (!tween) return;
    tween->manager = this;
    byTarget_.Add(tween->target(), tween.get());
    added_.push_back(std::move(tween));
}

void TweenManager::Reindex(detail::TweenCore& tween, const void* previous) {
    Unindex(tween, previous);
    byTarget_.Add(tween.target(), &tween);
}

void TweenManager::Unindex(detail::TweenCore& tween, const void* target) { byTarget_.Remove(target, &tween); }

void TweenManager::MergeAdded() {
    if (added_.empty()) return;
    tweens_.insert(tweens_.end(), std::make_move_iterator(added_.begin()), std::make_move_iterator(added_.end()));
    added_.clear();
}

void TweenManager::Update() {
    MergeAdded();
    updating_ = true;
    const double scaled = loop_->deltaTime();
    const double unscaled = loop_->unscaledDeltaTime();
    // By index: tweens made meanwhile go to added_, so this list stays put.
    bool movedFinite = false;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        detail::TweenCore& tween = *tweens_[i];
        tween.Step(scaled, unscaled);
        movedFinite = movedFinite || (tween.loops >= 0 && tween.active && tween.playing && tween.delayDone && !tween.parent);
    }
    movedFinite_ = movedFinite;
    updating_ = false;
    DropDead();
}

void TweenManager::DropDead() {
    auto dead = [this](const std::shared_ptr<detail::TweenCore>& tween) {
        if (!tween->parent && tween->active) return false;
        if (tween->target()) Unindex(*tween, tween->target());
        tween->manager = nullptr;
        if (tween->parent) return true; // its sequence runs it now
        tween->ReleaseResources();
        return true;
    };
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), dead), tweens_.end());
}

size_t TweenManager::activeCount() const {
    auto live = [](const std::shared_ptr<detail::TweenCore>& tween) { return tween->active && !tween->parent; };
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), live) +
                               std::count_if(added_.begin(), added_.end(), live));
}

template <typename Match>
size_t TweenManager::KillMatching(Match match, bool complete) {
    size_t killed = 0;
    // Killing runs callbacks, which may start tweens; both lists are walked
    // by index so those are seen too and nothing is invalidated.
    auto walk = [&](std::vector<std::shared_ptr<detail::TweenCore>>& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            std::shared_ptr<detail::TweenCore> tween = list[i];
            if (!tween->active || tween->parent || !match(*tween)) continue;
            tween->Kill(complete);
            ++killed;
        }
    };
    walk(tweens_);
    walk(added_);
    return killed;
}

size_t TweenManager::KillTweensOf(const void* target, bool complete) {
    size_t killed = 0;
    // Killing runs callbacks, which may start more tweens of the target: they
    // join the end of the chain, so those go too. Killed tweens stay chained
    // until DropDead, which runs outside any kill.
    for (detail::TweenCore* tween = byTarget_.First(target); tween; tween = tween->targetNext) {
        if (!tween->active || tween->parent || tween->target() != target) continue;
        // What Kill does for a live top-level tween, without its checks again.
        if (complete) tween->Complete();
        else tween->KillNow();
        ++killed;
    }
    return killed;
}

bool TweenManager::HasTweensOf(const void* target) const {
    for (detail::TweenCore* tween = byTarget_.First(target); tween; tween = tween->targetNext)
        if (tween->active && !tween->parent && tween->target() == target) return true;
    return false;
}

size_t TweenManager::KillTweensWithId(std::string_view id, bool complete) {
    return KillMatching([id](const detail::TweenCore& t) { return !t.id.empty() && t.id == id; }, complete);
}

void TweenManager::KillAll(bool complete) {
    KillMatching([](const detail::TweenCore&) { return true; }, complete);
}

} // namespace platform::tween
