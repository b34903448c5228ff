#pragma once
#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::input {
class Collider2D;
}
namespace platform::scene {
class ComponentSettings;
class TemplateRegistry;
} // namespace platform::scene
namespace Orchardy::Scripts::MergeField {
class BoosterFieldItem;
class HexCell;
} // namespace Orchardy::Scripts::MergeField
namespace Orchardy::Scripts::Orders {
class IBoosterInfoBoxView;
}

namespace Orchardy::Scripts::MergeScreen {

// The tint over the merge screen while a booster is in use. Cell portals cut
// through it over the cells the booster may act on; their tag tells the input
// how the cell below may be touched.
//
// Template settings: "cellPortal" (content address of the portal template: a
// 2D collider with a renderer), "cellPortalsParent" (path of the node the
// portals go under; empty: this node), "anchors" (paths of named points the
// boosters' effects aim at; missing ones are skipped).
class BoostersScreenTintView : public Core::InnerView<std::shared_ptr<MergeField::BoosterFieldItem>> {
public:
    using Booster = std::shared_ptr<MergeField::BoosterFieldItem>;

    BoostersScreenTintView(platform::scene::ComponentSettings& settings,
                           const platform::scene::TemplateRegistry* templates);

    using Core::InnerView<Booster>::Construct;
    // Without an info box the booster's details are not shown.
    void Construct(Orders::IBoosterInfoBoxView* boosterInfoBoxView);

    using Core::InnerView<Booster>::Setup;
    void Setup(const Booster& booster) override;

    // Null when the template is missing or has no collider.
    platform::input::Collider2D* CreateCellPortal(const MergeField::HexCell& cell, const std::string& colliderTag);
    void CreateCellPortals(const std::vector<const MergeField::HexCell*>& cells, const std::string& colliderTag);
    void RemovePortals();

    const std::map<std::string, platform::scene::Ref<platform::scene::Node>>& anchors() const { return _anchorsDictionary; }
    const std::vector<platform::scene::Ref<platform::scene::Node>>& cellPortals() const { return _cellPortals; }

protected:
    void Awake() override;

private:
    const platform::scene::TemplateRegistry* _templates;
    std::string _cellPortalKey;
    std::string _cellPortalsParentPath;
    std::vector<std::string> _anchorPaths;
    platform::scene::Node* _cellPortalsParent = nullptr;
    Orders::IBoosterInfoBoxView* _boosterInfoBoxView = nullptr;
    std::vector<platform::scene::Ref<platform::scene::Node>> _cellPortals;
    std::map<std::string, platform::scene::Ref<platform::scene::Node>> _anchorsDictionary;
};

} // namespace Orchardy::Scripts::MergeScreen
