#pragma once
#include "platform/scene/Component.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>

namespace platform::scene {
class ComponentSettings;
}

namespace platform::ui {

// Sizes its own rect to the min or preferred size of what is on it (a
// label, a layout group), keeping the anchors and pivot: a list whose
// content grows, a bubble around its text.
class ContentSizeFitter : public scene::Component, public ILayoutSelfController, public IRectDimensionsListener {
public:
    enum class FitMode : uint8_t { Unconstrained, MinSize, PreferredSize };

    ContentSizeFitter() = default;
    // Template settings: "horizontalFit", "verticalFit"
    // ("Unconstrained" / "MinSize" / "PreferredSize").
    explicit ContentSizeFitter(scene::ComponentSettings& settings);

    FitMode horizontalFit() const { return horizontalFit_; }
    FitMode verticalFit() const { return verticalFit_; }
    void setHorizontalFit(FitMode mode);
    void setVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    void OnRectTransformDimensionsChange() override { SetDirty(); }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    void Fit(int axis);
    void SetDirty();

    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

} // namespace platform::ui
