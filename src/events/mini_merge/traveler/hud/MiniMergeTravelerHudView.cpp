/*
 * Hands one traveler run to the five HUD pieces found below the root node. Construct stores the
 * container and passes the run to Setup, which looks the pieces up on the first call and then
 * injects and sets up one piece after another. The container has to be stored before that, because
 * injection happens inside Setup.
 */
#include "events/mini_merge/traveler/hud/MiniMergeTravelerHudView.h"

#include "events/mini_merge/traveler/book/MiniMergeCollectionsButton.h"
#include "events/mini_merge/traveler/hud/MiniMergeHowToOverlay.h"
#include "events/mini_merge/traveler/hud/MiniMergePendingStackView.h"
#include "events/mini_merge/traveler/hud/MiniMergeTravelerStageLabel.h"
#include "events/mini_merge/traveler/items_bar/MiniMergeTravelerItemsBar.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

MiniMergeTravelerHudView::MiniMergeTravelerHudView(platform::scene::ComponentSettings& s)
    : _itemsBarPath(s.GetString("itemsBar", "")),
      _stageLabelPath(s.GetString("stageLabel", "")),
      _collectionsButtonPath(s.GetString("collectionsButton", "")),
      _pendingStackPath(s.GetString("pendingStack", "")),
      _howToPath(s.GetString("howTo", "")) {}

void MiniMergeTravelerHudView::Resolve() {
    if (_resolved) return;
    _resolved = true;
    // An empty path leaves the reference empty; SetupPiece then logs it as not assigned.
    const auto find = [this]<class T>(const std::string& path, platform::scene::Ref<T>& into) {
        if (!path.empty()) into = platform::scene::FindComponentAt<T>(node(), path);
    };
    find(_itemsBarPath, _itemsBar);
    find(_stageLabelPath, _stageLabel);
    find(_collectionsButtonPath, _collectionsButton);
    find(_pendingStackPath, _pendingStack);
    find(_howToPath, _howTo);
}

void MiniMergeTravelerHudView::Construct(std::shared_ptr<MiniMergeTravelerEvent> travelerEvent, di::Resolver* container) {
    _container = container;
    Setup(std::move(travelerEvent));
}

template <class Piece, class Run>
void MiniMergeTravelerHudView::SetupPiece(const char* name, Piece* piece, bool& injected, const Run& run) {
    // A missing piece is logged and skipped, so the others still get the run.
    if (!piece) {
        platform::Log::Error("[MiniMergeTravelerHudView] {} is not assigned on the traveler HUD root.", name);
        return;
    }
    // Injected once per piece: a second set-up of the same scene keeps what the first gave.
    if (!injected && _container) {
        _container->Inject(static_cast<Core::GameBehaviour&>(*piece));
        // Raised only after a real injection: a Setup without a container leaves it false, and a
        // later Construct can still inject the piece.
        injected = true;
    }
    // Comes after the injection, so the piece already has its dependencies when the run arrives.
    piece->Setup(run);
}

void MiniMergeTravelerHudView::Setup(std::shared_ptr<MiniMergeTravelerEvent> travelerEvent) {
    InnerView::Setup();
    Resolve();
    // The run is passed on unchecked, so each piece has to cope with a null one itself.
    SetupPiece("_itemsBar", _itemsBar.get(), _itemsBarInjected, travelerEvent);
    SetupPiece("_stageLabel", _stageLabel.get(), _stageLabelInjected, travelerEvent);
    SetupPiece("_collectionsButton", _collectionsButton.get(), _collectionsButtonInjected, travelerEvent);
    SetupPiece("_pendingStack", _pendingStack.get(), _pendingStackInjected, travelerEvent);
    SetupPiece("_howTo", _howTo.get(), _howToInjected, travelerEvent);
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
