/*
 * Ties the mini-merge board's collaborators together in one scene behaviour. They arrive as a
 * single Dependencies struct through Construct, and the handlers take the cells, items and hex
 * positions that a gesture or service event concerns. Views are looked up by cell index, so
 * _items, operator[] and the cells' own indices have to agree. Other views read the board through
 * the const accessors; the merge-candidate indicator, for one, finds an item's node through
 * operator[].
 */
#pragma once
#include "core/behaviour/ReactiveBehavior.h"
#include "merge_field/model/HexCoordinates.h"
#include "merge_screen/views/RenderingConfig.h"
#include "platform/math/Vector.h"

#include <memory>
#include <vector>

namespace platform::scene {
class TemplateRegistry;
}
namespace Orchardy::Scripts::Core::Audio {
class IHapticService;
class ISoundService;
}

namespace Orchardy::Scripts::MiniMerge {

// Names are enough here because raw pointers, references and shared_ptr accept incomplete types. A
// source file that calls into one of these classes needs its own header.
class MiniMergeAssetResolver;
class MiniMergeCell;
class MiniMergeEventConfig;
class MiniMergeFieldAnimator;
class MiniMergeFieldInteraction;
class MiniMergeFieldItem;
class MiniMergeFieldItemSelection;
class MiniMergeFieldService;
class MiniMergeFieldState;
class MiniMergeGridView;
class MiniMergeItemFactory;
class MiniMergeItemView;
class MiniMergeMergeCandidateIndicator;

// Draws the board's items, one view per cell, and turns the input's
// gestures into field-service calls and the service's announcements into
// view changes and animations. It reads the board state and changes only
// the carried-item slots of it.
class MiniMergeFieldView final : public Core::ReactiveBehavior {
public:
    struct Dependencies {
        // The raw pointers in this struct (input, gridView, templates) carry no ownership, unlike
        // the shared_ptr members. Whoever fills them in must keep those objects alive for as long
        // as the view uses them.
        MiniMergeFieldInteraction* input = nullptr;
        std::shared_ptr<MiniMergeFieldService> service;
        MergeScreen::RenderingConfig renderingConfig;
        std::shared_ptr<const MiniMergeEventConfig> config;
        std::shared_ptr<MiniMergeFieldState> state;
        std::shared_ptr<MiniMergeFieldAnimator> animator;
        std::shared_ptr<MiniMergeItemFactory> itemFactory;
        MiniMergeGridView* gridView = nullptr;
        // May be null: no sounds, no haptics.
        std::shared_ptr<Core::Audio::ISoundService> soundService;
        std::shared_ptr<const MiniMergeAssetResolver> assetResolver;
        std::shared_ptr<Core::Audio::IHapticService> hapticService;
        // The skin's selection and candidate templates.
        const platform::scene::TemplateRegistry* templates = nullptr;
    };

    void Construct(Dependencies dependencies);

    // The view at a cell index, or null.
    MiniMergeItemView* operator[](int index) const;
    // Hands out the live vector, not a copy, so a reference or iterator held while views are
    // created or removed may go stale.
    const std::vector<MiniMergeItemView*>& items() const { return _items; }
    int producedItemCount() const { return _producedItemCount; }
    MiniMergeFieldItemSelection* selection() const { return _selection; }
    MiniMergeMergeCandidateIndicator* candidateIndicator() const { return _candidateIndicator; }
    bool started() const { return _started; }

    MiniMergeItemView* CreateItemView(const std::shared_ptr<MiniMergeFieldItem>& item);
    void RemoveItemView(MiniMergeItemView* view);

protected:
    void Start() override;

private:
    void Subscribe();
    void CreateItemViewAt(int index, const std::shared_ptr<MiniMergeFieldItem>& item, MergeField::HexCoordinates coordinates);
    void RemoveItemViewAt(int index);
    void HandleCaptured(const std::shared_ptr<MiniMergeFieldItem>& item);
    void HandleReleased(MiniMergeCell* target);
    void HandleReturned(MiniMergeCell* cell);
    void HandleSwapped(MiniMergeCell* source, MiniMergeCell* target);
    void HandleMerged(MiniMergeCell* source, MiniMergeCell* target);
    void HandleProduced(MergeField::HexCoordinates generator, MiniMergeCell* cell);
    void HandleItemCollected(MiniMergeCell* cell, const std::shared_ptr<MiniMergeFieldItem>& item, int points);
    // The cell comes by reference and so cannot be null, whereas the handlers above receive
    // pointers; a caller has to check before dereferencing.
    void PlayProduceAppearance(MiniMergeCell& cell, MergeField::HexCoordinates initialCoordinates, platform::Vector3 fromPosition);
    void SelectWithoutPingIfNone(MiniMergeCell* cell);
    MiniMergeItemView* ViewOfItem(const std::shared_ptr<MiniMergeFieldItem>& item) const;
    void PlaySound(const std::string& path) const;

    Dependencies _d;
    // Plain pointers to scene components. MiniMergeItemFactory::Release destroys a view's node, so
    // a slot that kept the pointer afterwards would dangle.
    std::vector<MiniMergeItemView*> _items;
    int _producedItemCount = 0;
    MiniMergeFieldItemSelection* _selection = nullptr;
    MiniMergeMergeCandidateIndicator* _candidateIndicator = nullptr;
    bool _started = false;
};

} // namespace Orchardy::Scripts::MiniMerge
