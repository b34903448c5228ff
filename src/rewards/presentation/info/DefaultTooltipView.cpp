/*
 * Fills a bubble with one optional text and starts it. Setup hands the data to the base, writes
 * the text, and last calls ShowTooltip, which places and fades the bubble.
 */
#include "rewards/presentation/info/DefaultTooltipView.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Orchardy::Scripts::Rewards {

DefaultTooltipView::DefaultTooltipView(platform::scene::ComponentSettings& settings)
    : TooltipBaseView(settings), _descriptionTextPath(settings.GetString("descriptionText", "")) {}

platform::ui::Text* DefaultTooltipView::DescriptionText() const {
    platform::scene::Node* n = _descriptionTextPath.empty() ? nullptr : node().Find(_descriptionTextPath);
    return n ? n->GetComponent<platform::ui::Text>() : nullptr;
}

void DefaultTooltipView::Setup(const DefaultTooltipViewData& data) {
    TooltipBaseView::Setup(data);
    node().SetActive(false);
    // Placement shifts the pivot by the bubble's unscaled size, so the bubble has to be at full
    // scale by then.
    if (platform::ui::RectTransform* bubble = content()) bubble->node().setLocalScale({1, 1, 1});
    if (!data.parentTransform || !data.targetTransform) return;
    TrySetOptionalData();
    ShowTooltip();
}

void DefaultTooltipView::TrySetOptionalData() {
    platform::ui::Text* text = DescriptionText();
    // An empty description leaves the text that the template came with.
    if (text && !_data->description.empty()) text->setText(_data->description);
}

} // namespace Orchardy::Scripts::Rewards
