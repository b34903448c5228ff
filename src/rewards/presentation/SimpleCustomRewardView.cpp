/*
 * Fills the amount label of a reward cell: Setup hands the reward to InnerView, then writes the
 * presenter's formatted amount into the Text found under the configured path.
 */
#include "rewards/presentation/SimpleCustomRewardView.h"

#include "rewards/presentation/IRewardPresenter.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"

namespace Orchardy::Scripts::Rewards {

SimpleCustomRewardView::SimpleCustomRewardView(platform::scene::ComponentSettings& settings)
    : _amountTextPath(settings.GetString("amountText", "")) {}

platform::ui::Text* SimpleCustomRewardView::amountText() {
    platform::scene::Node* label = _amountTextPath.empty() ? nullptr : node().Find(_amountTextPath);
    return label ? label->GetComponent<platform::ui::Text>() : nullptr;
}

void SimpleCustomRewardView::Setup(const RewardData& data, const std::shared_ptr<IRewardPresenter>& presenter) {
    InnerView::Setup(data);
    platform::ui::Text* label = amountText();
    // With no label or no presenter the text stays as the template has it.
    if (label && presenter) label->setText(presenter->FormatAmount(data));
}

} // namespace Orchardy::Scripts::Rewards
