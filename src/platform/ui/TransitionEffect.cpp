/*
 * Swaps a material of its own onto the node's graphic while enabled and feeds it the rate. The
 * rate outlives the swap: it can be set before the first enable, and OnEnable writes it out.
 */
#include "platform/ui/TransitionEffect.h"

#include "platform/core/FrameLoop.h"
#include "platform/render/MaterialInstance.h"
#include "platform/render/MaterialProperty.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

TransitionEffect::TransitionEffect(scene::ComponentSettings& settings)
    : autoPlaySpeed(settings.GetFloat("autoPlaySpeed", 0)) {
    const float rate = settings.GetFloat("transitionRate", 0);
    if (rate < 0 || rate > 1) settings.AddProblem("transitionRate", "must be 0..1");
    rate_ = std::clamp(rate, 0.0f, 1.0f);
}

void TransitionEffect::setTransitionRate(float rate) {
    rate_ = std::clamp(rate, 0.0f, 1.0f);
    Write();
}

void TransitionEffect::OnEnable() {
    graphic_ = node().GetComponent<Graphic>();
    if (!graphic_) return;
    // Taken before the swap, or the earlier material would be lost.
    previous_ = graphic_->material();
    if (!own_) own_ = render::MaterialInstance::Create("UI/Transition");
    graphic_->setMaterial(own_);
    Write();
}

void TransitionEffect::OnDisable() {
    // A material someone else set in the meantime is left in place.
    if (graphic_ && graphic_->material() == own_) graphic_->setMaterial(previous_);
    graphic_ = nullptr;
    previous_.reset();
}

void TransitionEffect::Update() {
    if (autoPlaySpeed == 0 || !node().scene()) return;
    const float delta = static_cast<float>(node().scene()->manager().frameLoop().deltaTime());
    const float next = rate_ + autoPlaySpeed * delta;
    // Keeps the fraction in either direction: 1.1 becomes 0.1, and with a negative speed -0.2
    // becomes 0.8.
    rate_ = next - std::floor(next);
    Write();
}

void TransitionEffect::Write() {
    // The property id is looked up once and shared by all effects.
    static const uint16_t rateId = render::MaterialProperty::Id("_TransitionRate");
    if (own_) own_->SetFloat(rateId, rate_);
}

} // namespace platform::ui
