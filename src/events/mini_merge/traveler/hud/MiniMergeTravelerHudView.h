#pragma once
#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeCollectionsButton;
class MiniMergeHowToOverlay;
class MiniMergePendingStackView;
class MiniMergeTravelerEvent;
class MiniMergeTravelerItemsBar;
class MiniMergeTravelerStageLabel;

// The root of the traveler board's HUD: hands the run to its five pieces,
// injecting each from the board scene's container the first time.
//
// Template settings: "itemsBar", "stageLabel", "collectionsButton",
// "pendingStack", "howTo" (paths below the root).
class MiniMergeTravelerHudView final : public Core::InnerView<> {
public:
    MiniMergeTravelerHudView() = default;
    explicit MiniMergeTravelerHudView(platform::scene::ComponentSettings& settings);

    using Core::InnerView<>::Construct;
    // `container` is the board scene's; it outlives the HUD, which is part of that scene.
    void Construct(std::shared_ptr<MiniMergeTravelerEvent> travelerEvent, di::Resolver* container);

    using Core::InnerView<>::Setup;
    void Setup(std::shared_ptr<MiniMergeTravelerEvent> travelerEvent);

    MiniMergeTravelerItemsBar* itemsBar() const { return _itemsBar.get(); }
    MiniMergeTravelerStageLabel* stageLabel() const { return _stageLabel.get(); }
    MiniMergeCollectionsButton* collectionsButton() const { return _collectionsButton.get(); }
    MiniMergePendingStackView* pendingStack() const { return _pendingStack.get(); }
    MiniMergeHowToOverlay* howTo() const { return _howTo.get(); }

private:
    void Resolve();
    template <class Piece, class Run>
    void SetupPiece(const char* name, Piece* piece, bool& injected, const Run& run);

    std::string _itemsBarPath, _stageLabelPath, _collectionsButtonPath, _pendingStackPath, _howToPath;
    platform::scene::Ref<MiniMergeTravelerItemsBar> _itemsBar;
    platform::scene::Ref<MiniMergeTravelerStageLabel> _stageLabel;
    platform::scene::Ref<MiniMergeCollectionsButton> _collectionsButton;
    platform::scene::Ref<MiniMergePendingStackView> _pendingStack;
    platform::scene::Ref<MiniMergeHowToOverlay> _howTo;
    di::Resolver* _container = nullptr;
    bool _resolved = false;
    bool _itemsBarInjected = false, _stageLabelInjected = false, _collectionsButtonInjected = false, _pendingStackInjected = false,
         _howToInjected = false;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
