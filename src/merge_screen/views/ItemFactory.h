#pragma once
#include <memory>
#include <string>

namespace platform::scene {
class Node;
class TemplateRegistry;
}
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::MergeField {
class FieldItem;
class MergeFieldConfig;
}

namespace Orchardy::Scripts::MergeScreen {

class ItemView;
class ItemBoosterView;

// Makes the view of a field item from the field config's templates, under
// the field view's own transform, and destroys it again. Views are not
// pooled: an item's view lives exactly as long as the item on the field.
// The templates must be loaded into `templates` under the config's addresses.
class ItemFactory {
public:
    ItemFactory(const Data::IStaticDataService& staticDataService, const MergeField::MergeFieldConfig& config,
                const platform::scene::TemplateRegistry& templates, platform::scene::Node& parent);

    // Raises std::out_of_range for an item whose chain has no drawable type
    // (None or unknown) and for an id the config lacks; null (logged) when
    // the template is not loaded or holds no view of the expected kind.
    ItemView* Produce(const std::shared_ptr<MergeField::FieldItem>& item);
    // Raises std::invalid_argument ("Unsupported booster type") for any item
    // that is not a splitter, cloner or brew skipper.
    ItemBoosterView* ProduceBooster(const std::shared_ptr<MergeField::FieldItem>& item);
    // A new bubble for the field view to bind to a view; null when its template is not loaded.
    platform::scene::Node* SpawnBubble();
    void Release(ItemView* view);

private:
    template <class TView>
    TView* Make(const std::string& templateKey);

    const Data::IStaticDataService& _staticDataService;
    const MergeField::MergeFieldConfig& _config;
    const platform::scene::TemplateRegistry& _templates;
    platform::scene::Node& _parent;
};

} // namespace Orchardy::Scripts::MergeScreen
