#pragma once
#include "merge_screen/views/Behaviour2D.h"

#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform::render {
struct Sprite;
}
namespace platform::scene {
class ComponentSettings;
class Node;
}
namespace platform::view {
class SpriteRenderer;
}
namespace Orchardy::Scripts::MergeField {
class FieldItem;
}

namespace Orchardy::Scripts::MergeScreen {

// Draws one field item: its picture, the mark of a chain's last level and,
// while the item is bubbled, the bubble the field view binds to it.
//
// Template settings: "rnd" (path of the picture's SpriteRenderer; empty:
// this node), "maxTierRnd" (path of the last-level mark; optional).
class ItemView : public Behaviour2D {
public:
    ItemView() = default;
    explicit ItemView(platform::scene::ComponentSettings& settings);
    ~ItemView() override;

    virtual void Init(std::shared_ptr<MergeField::FieldItem> newData, const platform::render::Sprite* sprite);

    const std::shared_ptr<MergeField::FieldItem>& data() const { return _data; }
    void data(std::shared_ptr<MergeField::FieldItem> value) { _data = std::move(value); }
    // Null before Init gave a picture.
    const platform::render::Sprite* currentSprite() const;
    platform::view::SpriteRenderer* rnd() const { return _rnd; }
    platform::view::SpriteRenderer* maxTierRnd() const { return _maxTierRnd; }
    platform::scene::Node* bubble() const { return _bubble.get(); }
    int32_t bubbleSortingLayerId() const { return _bubbleSortingLayerId; }

    // Raising a bubbled item lifts its bubble along; lowering it returns the
    // bubble to the bubble's own layer, never below it.
    void SetSortingLayer(int32_t layerId);
    // The bubble becomes a child at the view's origin and is destroyed when the item's bubble pops.
    void BindBubble(platform::scene::Node* bubble);
    // Back to a blank view for the factory's pool: no item, no bubble, no
    // running tween, the template's scale and turn; the next Init sets it up.
    virtual void ResetForPool();

protected:
    void Awake() override;
    void OnDestroy() override;

    // Subscriptions that end with the view.
    rx::CompositeDisposable& lifetime() { return _lifetime; }

private:
    std::string _rndPath;
    std::string _maxTierRndPath;
    platform::view::SpriteRenderer* _rnd = nullptr;
    platform::view::SpriteRenderer* _maxTierRnd = nullptr;
    std::shared_ptr<MergeField::FieldItem> _data;
    platform::scene::Ref<platform::scene::Node> _bubble;
    int32_t _bubbleSortingLayerId = 0;
    rx::CompositeDisposable _lifetime;
};

} // namespace Orchardy::Scripts::MergeScreen
