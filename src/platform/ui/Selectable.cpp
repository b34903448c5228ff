/*
 * Turns hover, press, a widget's own flag and the groups above it into one selection state, and
 * shows that state as a tint on the target graphic. The pointer handlers and setters change a flag
 * and then call RefreshState, which picks the state and hands its colour to StartTint. StartTint
 * either sets the tint at once or records a fade, which Update carries forward. Update also
 * refreshes the state each time it runs, because a change in a group does not call the widget.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EnumSetting.h"
#include "platform/ui/Graphic.h"

#include <algorithm>

namespace platform::ui {

Selectable::Selectable(scene::ComponentSettings& settings)
    : interactable_(settings.GetBool("interactable", true)),
      targetGraphicPath_(settings.GetString("targetGraphic", "")) {
    // The names stand in the same order as the values of Transition, so a new value needs its name
    // at the same place.
    static const char* const kTransitions[] = {"None", "ColorTint"};
    transition = ReadEnumSetting(settings, "transition", kTransitions, Transition::ColorTint);
    colors.normalColor = settings.GetColor("normalColor", colors.normalColor);
    colors.highlightedColor = settings.GetColor("highlightedColor", colors.highlightedColor);
    colors.pressedColor = settings.GetColor("pressedColor", colors.pressedColor);
    colors.disabledColor = settings.GetColor("disabledColor", colors.disabledColor);
    colors.colorMultiplier = settings.GetFloat("colorMultiplier", colors.colorMultiplier);
    colors.fadeDuration = settings.GetFloat("fadeDuration", colors.fadeDuration);
    if (colors.fadeDuration < 0) settings.AddProblem("fadeDuration", "must not be negative");
}

// A graphic set from code before this runs is kept. A path that finds nothing logs a warning and
// leaves the target null, without falling back to the node's own graphic; that fallback is only
// for an empty path.
void Selectable::Awake() {
    if (targetGraphic_) return;
    if (!targetGraphicPath_.empty()) {
        scene::Node* target = node().Find(targetGraphicPath_);
        Graphic* graphic = target ? target->GetComponent<Graphic>() : nullptr;
        if (!graphic) Log::Warning("[Ui] {} finds no graphic at \"{}\"", node().path(), targetGraphicPath_);
        targetGraphic_ = graphic;
        return;
    }
    targetGraphic_ = node().GetComponent<Graphic>();
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
    RefreshState(true);
}

void Selectable::setInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    RefreshState(false);
}

bool Selectable::IsInteractable() const { return interactable_ && GroupsAllowInteraction(); }

// Walks the groups only when the shared version differs from the one the answer was stored under.
// Storing kStale as the version forces the next call to ask again.
bool Selectable::GroupsAllowInteraction() const {
    const uint64_t version = CanvasGroup::interactionVersion();
    if (groupsVersion_ != version) {
        groupsAllow_ = CanvasGroup::AllowsInteraction(node());
        groupsVersion_ = version;
    }
    return groupsAllow_;
}

void Selectable::OnEnable() {
    // Groups may have changed while the widget was away without moving the version.
    groupsVersion_ = kStale;
    // Instant, so the tint is set even if the state is still Normal and no old fade shows.
    RefreshState(true);
}

// Clears the pointer flags so that a widget disabled under a held pointer does not come back
// pressed. The tint returns to white only with ColorTint, as otherwise this class did not set it.
void Selectable::OnDisable() {
    pointerInside_ = false;
    pointerDown_ = false;
    state_ = SelectionState::Normal;
    fading_ = false;
    if (Graphic* g = targetGraphic_.get(); g && transition == Transition::ColorTint) g->setTint(Color::White());
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    RefreshState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    RefreshState(false);
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    RefreshState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    RefreshState(false);
}

// The order of the tests is the priority: disabled beats pressed, and pressed beats highlighted. A
// pointer that is held down and then leaves the widget therefore still gives Pressed until it is
// released.
Selectable::SelectionState Selectable::ComputeState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RefreshState(bool instant) {
    const SelectionState next = ComputeState();
    // An unchanged state leaves a running fade alone; without this test the call in Update would
    // restart the fade every frame. An instant refresh goes on, as the graphic itself may be new.
    if (next == state_ && !instant) return;
    state_ = next;
    if (transition != Transition::ColorTint) return;
    Color c = colors.normalColor;
    switch (state_) {
    case SelectionState::Normal: c = colors.normalColor; break;
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    const float m = colors.colorMultiplier;
    // The multiplier scales alpha too: with 0.5, a highlighted colour of 0.96 and alpha 1 becomes
    // 0.48 and alpha 0.5.
    StartTint({c.r * m, c.g * m, c.b * m, c.a * m}, instant);
}

void Selectable::StartTint(Color target, bool instant) {
    Graphic* g = targetGraphic_.get();
    if (!g) return;
    if (instant || colors.fadeDuration <= 0) {
        g->setTint(target);
        fading_ = false;
        return;
    }
    // Starts from the tint now shown, so a fade interrupted halfway turns towards the new colour
    // without a jump.
    fadeFrom_ = g->tint();
    fadeTo_ = target;
    fadeElapsed_ = 0;
    fading_ = true;
}

// Gives 0 for a node outside a scene, which holds a fade where it is.
double Selectable::UnscaledDelta() const {
    scene::Scene* scene = node().scene();
    return scene ? scene->manager().frameLoop().unscaledDeltaTime() : 0;
}

void Selectable::Update() {
    // A group above may have switched interaction off since the last frame.
    RefreshState(false);
    if (!fading_) return;
    Graphic* g = targetGraphic_.get();
    if (!g) {
        fading_ = false;
        return;
    }
    fadeElapsed_ += static_cast<float>(UnscaledDelta());
    // With a duration of 0.1, 0.025 seconds elapsed give t = 0.25. The cap at 1 makes a long frame
    // end exactly on the target colour.
    const float t = std::min(1.0f, fadeElapsed_ / colors.fadeDuration);
    g->setTint(Color::Lerp(fadeFrom_, fadeTo_, t));
    if (t >= 1) fading_ = false;
}

} // namespace platform::ui
