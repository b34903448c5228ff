/*
 * Holds layout sizes read from a template and asks for a rebuild of its own rect and the parent's
 * when marked dirty.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

// A size left out of the template becomes -1, which keeps it apart from a written 0. The default
// priority of 1 is above the 0 that Image returns.
LayoutElement::LayoutElement(scene::ComponentSettings& settings)
    : ignoreLayout_(settings.GetBool("ignoreLayout", false)),
      minWidth_(settings.GetFloat("minWidth", -1)),
      preferredWidth_(settings.GetFloat("preferredWidth", -1)),
      flexibleWidth_(settings.GetFloat("flexibleWidth", -1)),
      minHeight_(settings.GetFloat("minHeight", -1)),
      preferredHeight_(settings.GetFloat("preferredHeight", -1)),
      flexibleHeight_(settings.GetFloat("flexibleHeight", -1)),
      layoutPriority_(settings.GetInt("layoutPriority", 1)) {}

void LayoutElement::SetDirty() {
    // An ignored element's parent still has to re-place the others.
    auto* rect = node().GetComponent<RectTransform>();
    if (!rect) return;
    LayoutRebuilder::MarkLayoutForRebuild(*rect);
    if (RectTransform* parent = rect->parentRect()) LayoutRebuilder::MarkLayoutForRebuild(*parent);
}

} // namespace platform::ui
