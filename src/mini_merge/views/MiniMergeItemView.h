#pragma once
#include "merge_screen/views/Behaviour2D.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform::render {
struct Sprite;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::view {
class SpriteRenderer;
}

namespace Orchardy::Scripts::MiniMerge {

class MiniMergeFieldItem;

// One board item on screen: its picture and the mark of a chain's last level.
//
// Template settings: "rnd" (path of the picture's renderer; empty: this
// node), "maxTierRnd" (path of the last-level mark; optional).
class MiniMergeItemView : public MergeScreen::Behaviour2D {
public:
    explicit MiniMergeItemView(platform::scene::ComponentSettings& settings);
    ~MiniMergeItemView() override;

    virtual void Init(std::shared_ptr<MiniMergeFieldItem> item, const platform::render::Sprite* sprite);

    const std::shared_ptr<MiniMergeFieldItem>& data() const { return _data; }
    void data(std::shared_ptr<MiniMergeFieldItem> value) { _data = std::move(value); }
    // Null before Init gave a picture.
    const platform::render::Sprite* currentSprite() const;
    platform::view::SpriteRenderer* rnd() const { return _rnd; }
    platform::view::SpriteRenderer* maxTierRnd() const { return _maxTierRnd; }

    // Every renderer and canvas under the view, inactive ones included.
    void SetSortingLayer(int32_t layerId);

protected:
    void Awake() override;

private:
    std::string _rndPath;
    std::string _maxTierRndPath;
    platform::view::SpriteRenderer* _rnd = nullptr;
    platform::view::SpriteRenderer* _maxTierRnd = nullptr;
    std::shared_ptr<MiniMergeFieldItem> _data;
};

} // namespace Orchardy::Scripts::MiniMerge
