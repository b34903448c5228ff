#pragma once
#include "platform/scene/Component.h"
#include "platform/ui/LayoutInterfaces.h"

namespace platform::scene {
class ComponentSettings;
}

namespace Orchardy::Scripts::Core {

// A layout element that asks for an equal share of its parent's height:
// (parent height - the parent group's top and bottom padding - spacing
// between the slots) / slots. Every other size is left to the group (-1).
// Without a rect parent carrying a horizontal or vertical group it asks for
// nothing.
//
// Template settings: "slots" (default 2), "layoutPriority" (default 1).
class HeightShareLayoutElement : public platform::scene::Component, public platform::ui::ILayoutElement {
public:
    explicit HeightShareLayoutElement(platform::scene::ComponentSettings& settings);

    float minWidth() const override { return -1; }
    float preferredWidth() const override { return -1; }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return -1; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return _layoutPriority; }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    void SetDirty();

    int _slots = 2;
    int _layoutPriority = 1;
};

} // namespace Orchardy::Scripts::Core
