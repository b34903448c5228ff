#pragma once
#include "rewards/presentation/ICustomRewardView.h"
#include "rewards/records/RewardData.h"
#include "ui/views/InnerView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::render { struct Sprite; }
namespace platform::scene { class ComponentSettings; class TemplateRegistry; }
namespace platform::ui { class Image; }

namespace Orchardy::Scripts::Rewards {

class IPredefinedRewardContainers;
class IRewardPresenterResolver;
class RewardView;

// A container drawn as what it pays, where a single picture would hide it (a
// milestone on a track, a chest in a corner): the container's own art behind,
// and one small picture with its amount per reward inside, in a row across
// the view. A reward that is no defined container shows as the one cell.
//
// Settings: "art" (path of the Image for the container's art; empty: none),
// "content" (path of the row's parent; empty: the view itself), "cellTemplate"
// (template key of one cell, a RewardView at its root), "cellSpacing" (6),
// "maxCellSide" (the cell template's own side when 0).
class ContainerContentsRewardView : public Core::InnerView<RewardData>, public ICustomRewardView {
public:
    explicit ContainerContentsRewardView(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IRewardPresenterResolver> resolver,
                   std::shared_ptr<IPredefinedRewardContainers> containers,
                   std::shared_ptr<platform::scene::TemplateRegistry> templates);

    platform::scene::Node& gameObject() override { return node(); }
    void Setup(const RewardData& data, const std::shared_ptr<IRewardPresenter>& presenter) override;
    using Core::InnerView<RewardData>::Setup;

    // The reward of the last set-up.
    const std::optional<RewardData>& shownContainer() const { return _data; }
    // The cells of the last set-up, in the container's order.
    const std::vector<RewardView*>& cells() const { return _cells; }
    // The rewards those cells show.
    const std::vector<RewardData>& shownRewards() const { return _shown; }
    platform::ui::Image* art();

private:
    void ClearCells();
    void SetupArt(const RewardData& container, bool isContainer);
    platform::scene::Node* Content();

    std::string _artPath, _contentPath, _cellTemplate;
    float _cellSpacing = 6.f;
    float _maxCellSide = 0.f;
    std::shared_ptr<IRewardPresenterResolver> _resolver;
    std::shared_ptr<IPredefinedRewardContainers> _containers;
    std::shared_ptr<platform::scene::TemplateRegistry> _templates;
    std::shared_ptr<const platform::render::Sprite> _artSprite;
    std::vector<RewardView*> _cells;
    std::vector<RewardData> _shown;
};

} // namespace Orchardy::Scripts::Rewards
