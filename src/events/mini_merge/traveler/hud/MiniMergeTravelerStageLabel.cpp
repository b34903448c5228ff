/*
 * Writes the run's current stage and stage count into a Text that Awake finds, so Setup has an
 * effect only after Awake.
 */
#include "events/mini_merge/traveler/hud/MiniMergeTravelerStageLabel.h"

#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

MiniMergeTravelerStageLabel::MiniMergeTravelerStageLabel(platform::scene::ComponentSettings& s) : _labelPath(s.GetString("label", "")) {}

void MiniMergeTravelerStageLabel::Awake() {
    InnerView::Awake();
    // Without a path the Text is expected on this very node.
    _label = _labelPath.empty() ? node().GetComponent<platform::ui::Text>()
                                : platform::scene::FindComponentAt<platform::ui::Text>(node(), _labelPath);
}

std::string MiniMergeTravelerStageLabel::FormatLabel(int currentStage, int stageCount) {
    // The larger number goes second, so stage 6 of 5 reads "STAGE: 6/6" and never "6/5".
    return "STAGE: " + std::to_string(currentStage) + "/" + std::to_string(std::max(stageCount, currentStage));
}

void MiniMergeTravelerStageLabel::Setup(std::shared_ptr<MiniMergeTravelerEvent> travelerEvent) {
    InnerView::Setup();
    // With no Text or no run the label keeps the words it had.
    if (auto* label = _label.get(); label && travelerEvent)
        label->setText(FormatLabel(travelerEvent->currentStage(), travelerEvent->stageCount()));
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
