#pragma once
#include "rewards/presentation/ICustomRewardView.h"
#include "rewards/records/RewardData.h"
#include "ui/views/InnerView.h"

#include <string>

namespace platform::scene { class ComponentSettings; }
namespace platform::ui { class Text; }

namespace Orchardy::Scripts::Rewards {

// A presenter entry's own view that draws its picture in the template and
// only writes the amount, in the entry's text format. Setting "amountText"
// (path of the label; empty or missing: no label).
class SimpleCustomRewardView : public Core::InnerView<RewardData>, public ICustomRewardView {
public:
    explicit SimpleCustomRewardView(platform::scene::ComponentSettings& settings);

    platform::scene::Node& gameObject() override { return node(); }
    void Setup(const RewardData& data, const std::shared_ptr<IRewardPresenter>& presenter) override;
    using Core::InnerView<RewardData>::Setup;

    platform::ui::Text* amountText();

private:
    std::string _amountTextPath;
};

} // namespace Orchardy::Scripts::Rewards
