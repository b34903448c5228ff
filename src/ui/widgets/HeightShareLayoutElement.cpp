/*
 * Works out the height afresh at each query from the parent's current rectangle and layout group,
 * so nothing is cached here. Enabling or disabling the element marks its own rectangle for a
 * layout rebuild.
 */
#include "ui/widgets/HeightShareLayoutElement.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Orchardy::Scripts::Core {

HeightShareLayoutElement::HeightShareLayoutElement(platform::scene::ComponentSettings& settings)
    : _slots(settings.GetInt("slots", 2)), _layoutPriority(settings.GetInt("layoutPriority", 1)) {
    // preferredHeight tests the count again, so a value below 1 does not reach its division.
    if (_slots < 1) settings.AddProblem("slots", "must be at least 1");
}

float HeightShareLayoutElement::preferredHeight() const {
    platform::scene::Node* parent = node().parent();
    auto* parentRect = parent ? parent->GetComponent<platform::ui::RectTransform>() : nullptr;
    auto* group = parent ? parent->GetComponent<platform::ui::HorizontalOrVerticalLayoutGroup>() : nullptr;
    if (!parentRect || !group || _slots < 1) return -1;
    // With height 100, vertical padding 10, spacing 6 and 3 slots, 100 - 10 - 12 leaves 78, or 26
    // a slot.
    const float free = parentRect->rect().height - group->padding().vertical() - group->spacing() * (_slots - 1);
    // Padding and gaps larger than the parent give 0, since a negative height would read as no
    // request.
    return std::max(0.0f, free / static_cast<float>(_slots));
}

void HeightShareLayoutElement::SetDirty() {
    if (auto* rect = node().GetComponent<platform::ui::RectTransform>())
        platform::ui::LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

} // namespace Orchardy::Scripts::Core
