#pragma once
#include "platform/scene/Component.h"
#include "platform/ui/LayoutInterfaces.h"

namespace platform::scene {
class ComponentSettings;
}

namespace platform::ui {

// Overrides the sizes a layout group reads for its rect (priority 1 beats
// images, labels and groups); -1 leaves a size to the others. With
// ignoreLayout the parent group leaves the rect where it is.
class LayoutElement : public scene::Component, public ILayoutElement, public ILayoutIgnorer {
public:
    LayoutElement() = default;
    // Template settings: "ignoreLayout", "minWidth", "minHeight",
    // "preferredWidth", "preferredHeight", "flexibleWidth", "flexibleHeight", "layoutPriority".
    explicit LayoutElement(scene::ComponentSettings& settings);

    bool ignoreLayout() const override { return ignoreLayout_; }
    float minWidth() const override { return minWidth_; }
    float preferredWidth() const override { return preferredWidth_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return layoutPriority_; }

    void setIgnoreLayout(bool v) { Set(ignoreLayout_, v); }
    void setMinWidth(float v) { Set(minWidth_, v); }
    void setPreferredWidth(float v) { Set(preferredWidth_, v); }
    void setFlexibleWidth(float v) { Set(flexibleWidth_, v); }
    void setMinHeight(float v) { Set(minHeight_, v); }
    void setPreferredHeight(float v) { Set(preferredHeight_, v); }
    void setFlexibleHeight(float v) { Set(flexibleHeight_, v); }
    void setLayoutPriority(int v) { Set(layoutPriority_, v); }

    void OnTransformParentChanged() override { SetDirty(); }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    template <typename T>
    void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }
    void SetDirty();

    bool ignoreLayout_ = false;
    float minWidth_ = -1, preferredWidth_ = -1, flexibleWidth_ = -1;
    float minHeight_ = -1, preferredHeight_ = -1, flexibleHeight_ = -1;
    int layoutPriority_ = 1;
};

} // namespace platform::ui
