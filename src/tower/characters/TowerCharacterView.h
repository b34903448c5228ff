#pragma once
#include "tower/characters/CharacterSpot.h"
#include "tower/characters/ITowerCharacterView.h"

#include "core/audio/ISoundService.h"
#include "ui/views/InnerView.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/Lifetime.h"

#include <string>

namespace Orchardy::Scripts::Tower {

class CharacterChoreView;

// Puts the chore bubble under a character at its offset.
void AttachChoreView(platform::scene::Node& character, CharacterChoreView& choreView, platform::Vector3 offset);

// A character standing in the tower over its tower avatar animator T: placed
// on a spot at once or by a teleport, acting, facing, carrying the chore bubble.
//
// Template settings: "animator" (node path of the T, default the first T on
// the view's node or under it), "taskViewOffset" ([x, y, z], where the chore
// bubble sits).
template <class T>
class TowerCharacterView : public Core::InnerView<TowerCharacterViewData>, public ITowerCharacterView {
public:
    TowerCharacterView() = default;
    explicit TowerCharacterView(platform::scene::ComponentSettings& settings)
        : _animatorPath(settings.GetString("animator", "")),
          _taskViewOffset(settings.GetVector3("taskViewOffset", {0, 0, 0})) {}

    const std::string& id() const override { return _id; }
    platform::scene::Node& transform() const override { return node(); }

    void Setup(const TowerCharacterViewData& data) override {
        InnerView::Setup(data);
        _id = data.id;
        if (T* animator = _animator.get()) animator->Setup();
    }

    task::Task<void> TeleportTo(CharacterSpot* spot) override {
        if (!spot || spot->HasCharacter(*this)) return task::CompletedTask();
        return Teleport(this, spot, lifetimeToken());
    }

    void InstantTeleportTo(CharacterSpot* spot) override {
        if (spot) spot->PlaceCharacter(*this);
    }

    task::Task<void> Act() override {
        T* animator = _animator.get();
        return animator ? animator->PlayActAnimation(lifetimeToken()) : task::CompletedTask();
    }
    task::Task<void> Act(const std::string& animationName) override {
        T* animator = _animator.get();
        return animator ? animator->PlayActAnimation(animationName, lifetimeToken()) : task::CompletedTask();
    }

    // The avatar goes; the view and a bubble it carries stay.
    void Hide() override {
        if (T* animator = _animator.get()) animator->node().SetActive(false);
    }
    void Show() override {
        if (T* animator = _animator.get()) animator->node().SetActive(true);
    }

    void MoveAwayInstantly() override { node().setPosition(kAwayPosition); }

    void Flip(bool rightFacing) override {
        if (T* animator = _animator.get()) animator->Flip(rightFacing);
    }

    void AssignTaskView(CharacterChoreView& characterChoreView) override {
        AttachChoreView(node(), characterChoreView, _taskViewOffset);
        _assignedChoreView = &characterChoreView;
    }

    T* animator() const { return _animator.get(); }
    CharacterChoreView* assignedChoreView() const { return _assignedChoreView; }
    platform::Vector3 taskViewOffset() const { return _taskViewOffset; }
    void setTaskViewOffset(platform::Vector3 offset) { _taskViewOffset = offset; }

    static constexpr platform::Vector3 kAwayPosition{0, -10000, 0};

protected:
    void Awake() override {
        InnerView::Awake();
        if (_animatorPath.empty()) {
            _animator = node().GetComponentInChildren<T>(true);
        } else if (platform::scene::Node* at = node().Find(_animatorPath)) {
            _animator = at->GetComponent<T>();
        }
    }

    // Owned by the view's lifetime: destroying the view ends the teleport cancelled.
    static task::Task<void> Teleport(TowerCharacterView* self, CharacterSpot* spot, task::Lifetime life) {
        spot->ReserveFor(*self);
        if (self->_soundService) self->_soundService->Play("AirPuffClip");
        T* animator = self->_animator.get();
        if (animator) {
            task::Task<void> disappear = animator->PlayDisappear(life.token());
            co_await disappear;
        }
        self->InstantTeleportTo(spot);
        animator = self->_animator.get();
        if (animator) {
            task::Task<void> appear = animator->PlayAppear(life.token());
            co_await appear;
        }
    }

    std::string _animatorPath;
    platform::scene::Ref<T> _animator;
    platform::Vector3 _taskViewOffset{};
    std::string _id;
    CharacterChoreView* _assignedChoreView = nullptr;
};

} // namespace Orchardy::Scripts::Tower
