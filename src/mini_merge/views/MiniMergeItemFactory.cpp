/*
 * Turns a board item into a ready view in one step: choose the template by the item's kind,
 * instantiate it under the parent, find the view component and initialise it with the item's
 * sprite. Release undoes this by destroying the whole instance.
 */
#include "mini_merge/views/MiniMergeItemFactory.h"

#include "mini_merge/config/MiniMergeEventConfig.h"
#include "mini_merge/model/MiniMergeGeneratorItem.h"
#include "mini_merge/views/MiniMergeAssetResolver.h"
#include "mini_merge/views/MiniMergeItemView.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/TemplateRegistry.h"

namespace Orchardy::Scripts::MiniMerge {

MiniMergeItemFactory::MiniMergeItemFactory(std::shared_ptr<const MiniMergeEventConfig> config,
                                           std::shared_ptr<const MiniMergeAssetResolver> resolver,
                                           const platform::scene::TemplateRegistry* templates, platform::scene::Node* parent)
    : _config(std::move(config)), _resolver(std::move(resolver)), _templates(templates), _parent(parent) {}

// The item must not be null, since its descriptor is read on both the success and the failure
// path.
MiniMergeItemView* MiniMergeItemFactory::Produce(const std::shared_ptr<MiniMergeFieldItem>& item) const {
    const bool isGenerator = dynamic_cast<const MiniMergeGeneratorItem*>(item.get()) != nullptr;
    const std::string& key = isGenerator ? _config->generatorViewPrefab : _config->itemViewPrefab;
    platform::scene::Node* made = _templates && _parent && !key.empty() ? _templates->Instantiate(key, *_parent) : nullptr;
    MiniMergeItemView* view = made ? made->GetComponent<MiniMergeItemView>() : nullptr;
    if (!view) {
        platform::Log::Error("[MiniMergeItemFactory] no item view from the template '{}' for '{}'", key, item->descriptor().id);
        // An instance without a view component would otherwise stay under the parent with nobody
        // holding a pointer to it.
        if (made) platform::scene::Object::Destroy(made);
        return nullptr;
    }
    // Init is virtual, so a generator's view also hooks up its cooldown here.
    view->Init(item, _resolver->GetSprite(item->descriptor().id));
    return view;
}

void MiniMergeItemFactory::Release(MiniMergeItemView* view) const {
    // Destroys the node, not just the component, so the picture and child nodes go too. Null is
    // accepted.
    if (view) platform::scene::Object::Destroy(&view->node());
}

} // namespace Orchardy::Scripts::MiniMerge
