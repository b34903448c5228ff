#pragma once
#include "merge_screen/selection/FieldItemSelection.h"
#include "mini_merge/model/MiniMergeFieldItem.h"

#include <memory>
#include <string>

namespace Orchardy::Scripts::MiniMerge {

class IMiniMergeAnimationConfig;
class IReadOnlyMiniMergeFieldState;

// The frame on the board's focused or selected item, pulsing on selection and pings.
//
// Template settings: "_spriteRenderer" (path of the frame's renderer; empty: this node).
class MiniMergeFieldItemSelection final : public MergeScreen::FieldItemSelectionBase<MiniMergeFieldItem> {
public:
    explicit MiniMergeFieldItemSelection(platform::scene::ComponentSettings& settings);

    void Setup(const IReadOnlyMiniMergeFieldState& state, rx::Observable<std::shared_ptr<MiniMergeFieldItem>> cellItemPingedRx,
               const IMiniMergeAnimationConfig* animationConfig);

protected:
    void Awake() override;
    platform::view::SpriteRenderer* spriteRenderer() const override { return _spriteRenderer; }
    const Core::ScaleAnimationSettings* pingSelectorSetting() const override;
    MergeField::HexCoordinates CoordsOf(const MiniMergeFieldItem& item) const override { return item.coordinates; }

private:
    std::string _spritePath;
    platform::view::SpriteRenderer* _spriteRenderer = nullptr;
    const IMiniMergeAnimationConfig* _animationConfig = nullptr;
};

} // namespace Orchardy::Scripts::MiniMerge
