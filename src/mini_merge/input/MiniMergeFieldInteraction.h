#pragma once
#include "merge_screen/input/MergeFieldInteractionBase.h"
#include "mini_merge/input/MiniMergeFieldInputSettings.h"
#include "mini_merge/model/MiniMergeCell.h"
#include "mini_merge/model/MiniMergeFieldItem.h"

#include "platform/di/Interfaces.h"

#include <memory>
#include <vector>

namespace platform::input {
class Collider2D;
}

namespace Orchardy::Scripts::MiniMerge {

class IReadOnlyMiniMergeFieldState;

// The board's pointer input: the merge screen's hex-field gestures over the
// board's cells and items, plus taps on world props of the board
// (IMiniMergeWorldTapTarget). Items in SemiBlocked or Blocked cells cannot be
// pressed, tapped or dragged, though a drop may still land on them.
class MiniMergeFieldInteraction final : public MergeScreen::MergeFieldInteractionBase<MiniMergeCell, MiniMergeFieldItem> {
    using Base = MergeScreen::MergeFieldInteractionBase<MiniMergeCell, MiniMergeFieldItem>;

public:
    using Interfaces = di::Interfaces<Core::Input::IInteraction>;
    // How far in front of the camera the pointer ray starts.
    static constexpr float kRayDepth = 10;

    void Construct(std::shared_ptr<const IReadOnlyMiniMergeFieldState> fieldState, MiniMergeFieldInputSettings settings);

    const MiniMergeFieldInputSettings& settings() const { return _settings; }

    // The world prop under a tap gets HandleTap (the first one the physics
    // query returns); public so a host can replay a tap.
    void HandleWorldTap(platform::Vector2 pointer);

protected:
    std::optional<std::string> baseInteractThroughUiTag() const override { return _settings.interactThroughUiBaseTag; }
    ItemPtr selectedItem() const override;
    ItemPtr triggeredItem() const override;
    ItemPtr capturedItem() const override;
    MiniMergeCell* GetCellAt(platform::Vector2 pointer, platform::input::Collider2D*& cellCollider,
                             platform::Vector2& worldPoint) override;
    MiniMergeCell* CellAt(MergeField::HexCoordinates coords) const override;
    bool CanMerge(MiniMergeCell* source, MiniMergeCell* target) const override;
    bool IsNonEmptyInteractable(MiniMergeCell* cell) const override;
    ItemPtr ItemOf(MiniMergeCell* cell) const override;
    MergeField::HexCoordinates CoordsOf(MiniMergeCell* cell) const override;
    MergeField::HexCoordinates CoordsOfItem(const ItemPtr& item) const override;
    Neighbors NeighborsOf(MiniMergeCell* cell) const override;
    bool IsImportant(const ItemPtr&) const override { return false; }
    void SubscribeToActions() override;

private:
    std::shared_ptr<const IReadOnlyMiniMergeFieldState> _fieldState;
    MiniMergeFieldInputSettings _settings = MiniMergeFieldInputSettings::Default();
    std::vector<platform::input::Collider2D*> _overlaps;
};

} // namespace Orchardy::Scripts::MiniMerge
