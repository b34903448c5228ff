#pragma once
#include "platform/scene/Ref.h"

#include <map>
#include <memory>
#include <vector>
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
// the field view's own transform. Views are pooled by template: a released
// view is reset and put aside, and the next item of that template takes it
// instead of a new one, so merges and flights build nothing in play.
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
    // Hidden and kept for the next item of its template.
    void Release(ItemView* view);
    // Views waiting in the pool, over every template.
    size_t pooledCount() const;
    // Views made from a template so far (pooled ones taken again not counted).
    size_t madeCount() const { return _made; }

private:
    template <class TView>
    TView* Make(const std::string& templateKey);

    const Data::IStaticDataService& _staticDataService;
    const MergeField::MergeFieldConfig& _config;
    const platform::scene::TemplateRegistry& _templates;
    platform::scene::Node& _parent;
    std::map<std::string, std::vector<platform::scene::Ref<platform::scene::Node>>> _pool;
    std::map<const ItemView*, std::string> _templateOf;
    size_t _made = 0;
};

} // namespace Orchardy::Scripts::MergeScreen
