#pragma once
#include "rewards/presentation/info/DefaultTooltipViewData.h"
#include "rewards/presentation/info/TooltipBaseView.h"

#include <string>

namespace platform::ui {
class Text;
}

namespace Orchardy::Scripts::Rewards {

extern template class TooltipBaseView<DefaultTooltipViewData>;

// A plain bubble about one reward, with an optional line of text. Without a
// parent or a target it stays hidden.
//
// Extra template setting: "descriptionText" (path of a Text, optional).
class DefaultTooltipView : public TooltipBaseView<DefaultTooltipViewData> {
public:
    explicit DefaultTooltipView(platform::scene::ComponentSettings& settings);

    void Setup(const DefaultTooltipViewData& data) override;

private:
    void TrySetOptionalData();
    platform::ui::Text* DescriptionText() const;

    std::string _descriptionTextPath;
};

} // namespace Orchardy::Scripts::Rewards
