#pragma once
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/EventHandlers.h"

#include <cstdint>
#include <string>

namespace platform::scene {
class ComponentSettings;
}

namespace platform::ui {

class Graphic;

// Tints of a selectable's target graphic per state.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    // Seconds (unscaled) a tint change takes; 0 is instant.
    float fadeDuration = 0.1f;
};

// Base of the interactive widgets: tracks hover and press, and shows its
// state on a target graphic (by default the first graphic on its node).
// A widget is interactable when its own flag and every CanvasGroup above
// it allow it. The groups' answer is kept until a group changes
// (CanvasGroup::interactionVersion) or the widget's node changes parent, so
// a steady frame asks no ancestor anything.
class Selectable : public scene::Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    enum class Transition : uint8_t { None, ColorTint };
    enum class SelectionState : uint8_t { Normal, Highlighted, Pressed, Disabled };

    bool interactable() const { return interactable_; }
    void setInteractable(bool value);
    bool IsInteractable() const;

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void setTargetGraphic(Graphic* graphic);

    SelectionState currentState() const { return state_; }

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnTransformParentChanged() override { groupsVersion_ = kStale; }

protected:
    Selectable() = default;
    // Reads "interactable", "transition" ("None" / "ColorTint"), "targetGraphic"
    // (a path below the node), "normalColor", "highlightedColor", "pressedColor",
    // "disabledColor", "colorMultiplier", "fadeDuration".
    explicit Selectable(scene::ComponentSettings& settings);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    // Re-reads the state (groups may have changed) and starts a tint change.
    void RefreshState(bool instant);

private:
    static constexpr uint64_t kStale = ~uint64_t{0};

    SelectionState ComputeState() const;
    bool GroupsAllowInteraction() const;
    void StartTint(Color target, bool instant);
    double UnscaledDelta() const;

    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    SelectionState state_ = SelectionState::Normal;
    scene::Ref<Graphic> targetGraphic_;
    std::string targetGraphicPath_;
    Color fadeFrom_ = Color::White();
    Color fadeTo_ = Color::White();
    float fadeElapsed_ = 0;
    bool fading_ = false;
    mutable bool groupsAllow_ = true;
    mutable uint64_t groupsVersion_ = kStale;
};

} // namespace platform::ui
