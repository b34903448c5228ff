#pragma once
#include "core/behaviour/ReactiveBehavior.h"
#include "merge_screen/animation/IMergeFieldViewHost.h"
#include "merge_field/model/HexCoordinates.h"
#include "merge_screen/views/ItemFactory.h"
#include "platform/tween/Sequence.h"

#include "platform/math/Vector.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::render {
class ISpriteSource;
}
namespace platform::scene {
class ComponentSettings;
class Node;
class TemplateRegistry;
}
namespace Orchardy::Scripts::Core {
class IWindowService;
}
namespace Orchardy::Scripts::Core::Input {
class IInteractionBlockerService;
}
namespace Orchardy::Scripts::Flow::Events {
class IGameEventsOrchestrator;
}
namespace Orchardy::Scripts::Story {
class IStoryService;
}
namespace Orchardy::Scripts::Core::Audio {
class IHapticService;
class ISoundService;
}
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::Rewards {
class IEnergyStorage;
}
namespace Orchardy::Scripts::MergeField {
class FieldItem;
class FieldItemActions;
class FieldBoosters;
class GeneratorRules;
class HexCell;
class MergeFieldConfig;
class MergeFieldService;
class MergeFieldState;
enum class EActionStatus;
}
namespace Orchardy::Scripts::Orders {
class IHintMessageService;
class IHintService;
class IOrdersService;
}

namespace Orchardy::Scripts::MergeScreen::Tools {
class IFlaskView;
class IMortarView;
class IPlayerInventoryService;
class IPotTableRenderer;
}

namespace Orchardy::Scripts::MergeScreen {

class CellSlicedItemView;
class IItemCatcher;
class IMergeFieldInteraction;
class ItemFlightPresenterRegistry;
class MergeFieldAnimator;
class MergeFieldViewBoosters;
class BoostersScreenTintView;
class ItemView;
class RenderingConfig;

// Draws the items of the merge field, routes the pointer's intents to the
// field's rules, shows refusals as floating hint texts and presents every
// change the field service publishes. It keeps one item view per occupied
// cell and never rebuilds them wholesale: slots change when an event
// arrives, not when its flight lands, so a later event for the same cell
// finds the right view.
//
// Template settings: "mortarAnchor", "flaskAnchor" (paths, optional),
// "cellSlicedItemView" (the template of the slice that drops a brewed
// ingredient into its pot).
class MergeFieldView : public Core::ReactiveBehavior, public IMergeFieldViewHost {
public:
    static constexpr const char* CONDITION_KEY = "WhenMergeFieldNotInNoDisturbMode";

    struct Dependencies {
        std::shared_ptr<MergeField::MergeFieldService> mergeFieldService;
        std::shared_ptr<MergeField::MergeFieldState> fieldState;
        std::shared_ptr<const MergeField::MergeFieldConfig> fieldConfig;
        std::shared_ptr<const Data::IStaticDataService> staticDataService;
        std::shared_ptr<MergeField::GeneratorRules> generatorRules;
        std::shared_ptr<MergeField::FieldItemActions> itemActions;
        std::shared_ptr<const RenderingConfig> renderingConfig;
        std::shared_ptr<ItemFlightPresenterRegistry> flightPresenters;
        // Absent: refusals show no text, idle hints are not held back, no sound or haptics.
        std::shared_ptr<Orders::IHintMessageService> hintMessageService;
        std::shared_ptr<Orders::IHintService> hintService;
        // The open orders; absent: an item put on a pot cell is not checked against them.
        std::shared_ptr<const Orders::IOrdersService> ordersService;
        std::shared_ptr<Core::Audio::ISoundService> soundService;
        std::shared_ptr<Core::Audio::IHapticService> hapticService;
        // The player's energy; absent: the out-of-energy hint gives no time to the next unit.
        std::shared_ptr<const Rewards::IEnergyStorage> energy;
        // The pointer's intents; absent: the field only shows its changes.
        std::shared_ptr<IMergeFieldInteraction> interaction;
        // Absent: items jump to their places and the booster moments are off.
        std::shared_ptr<MergeFieldAnimator> animator;
        std::shared_ptr<const MergeField::FieldBoosters> boosters;
        std::shared_ptr<Core::Input::IInteractionBlockerService> interactionBlocker;
        std::shared_ptr<Flow::Events::IGameEventsOrchestrator> orchestrator;
        std::shared_ptr<Core::IWindowService> windowService;
        // Absent: the tutorials that follow tool unlocks and the new stone generator are not queued.
        std::shared_ptr<Story::IStoryService> storyService;
        // The scene's booster tint; absent: a waiting booster shows no tint and its cells no portals.
        BoostersScreenTintView* boostersScreenTintView = nullptr;
        // The pot table's pots, the active pot's position (-1: none) and its tap
        // (false: no claim); absent: brewed ingredients vanish from their cells.
        Tools::IPotTableRenderer* potTableRenderer = nullptr;
        std::function<int()> activePotIndex;
        std::function<void(bool)> triggerActivePot;
        // The flask beside the field; absent: drops on it go back and its lock shows nothing.
        Tools::IFlaskView* flaskView = nullptr;
        // The tools' lock states; absent: the tools beside the field never unlock.
        Tools::IPlayerInventoryService* playerInventory = nullptr;
        // The mortar beside the field; absent: drops on it go back and no mortar shows or grinds.
        Tools::IMortarView* mortarView = nullptr;
        // The field's camera, shaken when ingredients drop into a pot; absent: no shake.
        platform::scene::Node* cameraNode = nullptr;
        // Item templates and pictures.
        const platform::scene::TemplateRegistry* templates = nullptr;
        const platform::render::ISpriteSource* sprites = nullptr;
    };

    explicit MergeFieldView(platform::scene::ComponentSettings& settings);
    ~MergeFieldView() override;

    void Construct(Dependencies dependencies);

    // The item view in a cell's slot, or null.
    ItemView* Item(int index) const override;
    ItemView* operator[](int32_t index) const { return Item(index); }
    ItemView* CreateItemView(const std::shared_ptr<MergeField::FieldItem>& item) override;
    void SetItemViewAt(int index, ItemView* view) override;
    ItemView* TakeItemViewAt(int index) override;
    void RemoveItemViewAt(int index) override;
    void RemoveItemView(ItemView* view) override;
    task::CancellationToken viewCancellation() const override { return const_cast<MergeFieldView*>(this)->cts.Token(); }

    bool isInNoDisturbMode() const;
    MergeFieldViewBoosters* boosters() const { return _boosters.get(); }
    int32_t producedItemCount() const { return _producedItemCount; }
    ItemFactory* itemFactory() const { return _itemFactory.get(); }
    // The slice views made so far, playing or waiting for the next brewing.
    const std::vector<CellSlicedItemView*>& cellSlicedItemViews() const { return _cellSlicedItemViews; }
    // The last brewing's slice effects, joined.
    const platform::tween::Sequence& collectionSequence() const { return _collectionSequence; }

    // The pointer's intents, as the field interaction reports them.
    void HandleFocus(const std::shared_ptr<MergeField::FieldItem>& item);
    void HandleSelect(const std::shared_ptr<MergeField::FieldItem>& item);
    void HandleTap(const std::shared_ptr<MergeField::FieldItem>& item);
    void HandleDeselect();
    void HandleCapture(const std::shared_ptr<MergeField::FieldItem>& item);
    void HandleMove(platform::Vector2 pointer);
    void HandleDrop(IItemCatcher* target);
    void FeedFlask(const std::shared_ptr<MergeField::FieldItem>& captured);
    void HandleMergeCandidate(const std::shared_ptr<MergeField::FieldItem>& item);
    // A tap on an item its cell still holds back: the hint says why it cannot be used.
    void HandleLockedItemTap(const std::shared_ptr<MergeField::FieldItem>& item);
    // A drop on the storage box: stored, or back to its cell with the reason over it.
    void DropIntoStorage(const std::shared_ptr<MergeField::FieldItem>& captured);
    // A dropped item now on a pot cell that no open order asks for (or a bubbled one) says so.
    void TellPotCellFit(const std::shared_ptr<MergeField::FieldItem>& dropped);

    void ShowHintMessage(const std::string& message, MergeField::HexCoordinates coordinates);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    ItemView* CreateItemViewAt(int32_t index, const std::shared_ptr<MergeField::FieldItem>& item,
                               MergeField::HexCoordinates initialCoords);
    void SubscribeToInteraction();
    void Raise(ItemView* view);
    void Land(ItemView* view);
    // The item's flight to its cell; the view lands on arrival.
    void FlyToCell(ItemView* view, const MergeField::HexCell& cell, std::function<void()> onArrived);
    void SelectIfNothingSelected(const MergeField::HexCell& cell);
    void CooldownHint(bool hideManualHint);
    void Haptic(int preset);

    void OnReturned(MergeField::HexCell* cell, bool startsCraft);
    void OnSwapped(MergeField::HexCell* source, MergeField::HexCell* target);
    void OnMerged(MergeField::HexCell* source, MergeField::HexCell* target);
    void OnProduced(MergeField::HexCoordinates source, MergeField::HexCell* cell, int32_t luckyLevels);
    void OnCellUpdated(MergeField::HexCell* cell);
    void OnPlacedFromPending(MergeField::HexCell* cell, platform::Vector3 start, const std::optional<std::string>& flavor);
    void OnStorageMove(MergeField::HexCell* cell);
    void OnMilled(const std::shared_ptr<MergeField::FieldItem>& item, MergeField::HexCell* cell);
    void OnFedToFlask(const std::shared_ptr<MergeField::FieldItem>& item);
    void OnPinged(const std::shared_ptr<MergeField::FieldItem>& item);
    void OnHighlight(const std::string& itemId, bool includeGenerators);
    void OnMovedToPot(const std::vector<MergeField::HexCell*>& cells);
    CellSlicedItemView* TakeSlicedItemView();
    void ShakeCamera();
    std::string OutOfEnergyText() const;

    static constexpr const char* kOutOfEnergyText = "Out of energy";
    static constexpr const char* kFoggedItemText = "Hidden in the fog";
    static constexpr const char* kCobwebItemText = "Merge a match onto it";
    static constexpr const char* kPotTableFullText = "Pot Table Full";
    static constexpr const char* kUngrindableText = "Ungrindable Item";
    static constexpr const char* kNotAskedForText = "No order asks for this";
    static constexpr const char* kBubbledOnPotText = "Pop it before brewing";

    static constexpr const char* kCauldronBubbleClip = "CauldronBubbleClip";
    // How a drop into a pot feels. Template settings of the same names.
    struct PotDropSettings {
        float camShakeDuration;
        float camShakeStrength;
        float camShakeDelay;
        int camVibrato;
        float potSplashDelay;
    };

    std::string _mortarAnchorPath, _flaskAnchorPath, _cellSlicedItemViewTemplate;
    std::vector<CellSlicedItemView*> _cellSlicedItemViews;
    platform::tween::Sequence _collectionSequence;
    platform::tween::Tween _cameraShake;
    PotDropSettings _potDrop;
    platform::scene::Node* _mortarAnchor = nullptr;
    platform::scene::Node* _flaskAnchor = nullptr;
    Dependencies _d;
    std::unique_ptr<ItemFactory> _itemFactory;
    std::vector<ItemView*> _items;
    std::unique_ptr<MergeFieldViewBoosters> _boosters;
    int32_t _producedItemCount = 0;
    bool _started = false;
};

} // namespace Orchardy::Scripts::MergeScreen
