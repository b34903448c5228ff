#pragma once
#include <memory>

namespace platform::scene {
class Node;
class TemplateRegistry;
}

namespace Orchardy::Scripts::MiniMerge {

class MiniMergeAssetResolver;
class MiniMergeEventConfig;
class MiniMergeFieldItem;
class MiniMergeItemView;

// Makes item views from the skin's templates (a generator's own for
// generators) under the field view, with the item's picture.
class MiniMergeItemFactory {
public:
    MiniMergeItemFactory(std::shared_ptr<const MiniMergeEventConfig> config, std::shared_ptr<const MiniMergeAssetResolver> resolver,
                         const platform::scene::TemplateRegistry* templates, platform::scene::Node* parent);

    // Null (logged) when the skin's template is missing or has no item view.
    MiniMergeItemView* Produce(const std::shared_ptr<MiniMergeFieldItem>& item) const;
    void Release(MiniMergeItemView* view) const;

    const MiniMergeAssetResolver& resolver() const { return *_resolver; }

private:
    std::shared_ptr<const MiniMergeEventConfig> _config;
    std::shared_ptr<const MiniMergeAssetResolver> _resolver;
    const platform::scene::TemplateRegistry* _templates;
    platform::scene::Node* _parent;
};

} // namespace Orchardy::Scripts::MiniMerge
