#pragma once
#include "story/steps/tutorial/TutorialStepsData.h"
#include "story/tutorial/TutorialPristineStore.h"
#include "story/tutorial/TutorialWindowData.h"

#include "ui/layout/Bounds.h"
#include "ui/windows/Window.h"

#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"
#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"
#include "platform/tween/Sequence.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace di {
class Resolver;
}
namespace platform::scene {
class ComponentSettings;
class Node;
class TemplateRegistry;
} // namespace platform::scene
namespace platform::ui {
class Button;
class Canvas;
class Image;
class RectTransform;
class Text;
} // namespace platform::ui
namespace platform::particles {
class ParticleSystem;
}
namespace platform::render {
struct Sprite;
}
namespace Orchardy::Scripts::MergeField {
class IReadOnlyMergeFieldState;
class MergeFieldConfig;
class MergeFieldService;
} // namespace Orchardy::Scripts::MergeField
namespace Orchardy::Scripts::MergeScreen {
class FlaskInteraction;
class PotTableInteraction;
} // namespace Orchardy::Scripts::MergeScreen
namespace Orchardy::Scripts::Orders {
class OrderView;
}
namespace Orchardy::Scripts::MergeScreen::Tools {
class IPotTableService;
}

namespace Orchardy::Scripts::Story {

class ITutorialService;
class UiHighlightHelperData;

// The overlay that plays one interaction step of a tutorial chapter: it dims
// what the player must not touch, raises the one thing they must, explains
// it in a message panel, shows a finger, waits for that one action, then
// closes and completes the step's source. One instance per step; the next
// step gets a new window from the template.
//
// Template settings (paths below the window's node unless said): "uiBlocker",
// "nonUiBlocker", "highlighterGroup", "highlighter", "messagePanel",
// "messageMainText", "messageSecondaryText", "messageImageContainer",
// "tapAnywhereButton", "cellHighlightersParent", "indexFinger",
// "indexFingerIcon", "indexFingerTapVfx", "indexFingerSlideVfx",
// "indexFingerTrippleTapVfx"; "worldParts" (the parts in the world, such as
// the non-UI blocker and the markers' parent: taken out of the interface to
// the top of the window's scene while the window lives); "cellHighlightPrefab" and
// "cellVisualHighlightPrefab" (keys in the game's template registry);
// "targetHighlightSortingLayer" (a sorting layer and the render layer of the
// same name), "targetHighlightSortingOrder", "targetInteractableSortingOrder";
// "extraContentSprites" (sprite names a step's picture may name).
class TutorialWindow final : public Core::Window<TutorialWindowData> {
public:
    using InteractionData = StepControllers::Data::TutorialInteractionStepData;
    using InteractionType = StepControllers::Data::ETutorialInteractionType;
    using CellOffset = StepControllers::Data::CellOffset;
    using Node = platform::scene::Node;

    // Seconds the player is given to read a message before the target can be used.
    static constexpr float _READ_MESSAGE_DELAY_SEC = 1.0f;
    static constexpr float _APPEAR_ANIMATION_DURATION = 0.3f;
    static constexpr int _LOOKUP_ATTEMPTS = 10;
    // First wait between two lookups; it doubles after each.
    static constexpr int _LOOKUP_FIRST_WAIT_MS = 10;
    // A control still appearing (scale near zero) is given this long once.
    static constexpr int _APPEARING_WAIT_MS = 1000;
    static constexpr float _APPEARING_SCALE = 0.001f;
    // The slide hint shows only when the player has not slid by then.
    static constexpr int _SLIDE_HINT_DELAY_MS = 2000;
    // Canvas units between the highlighter frame and the control it frames.
    static constexpr float _FRAME_MARGIN = 14.0f;

    explicit TutorialWindow(platform::scene::ComponentSettings& settings);
    ~TutorialWindow() override;

    using Core::Window<TutorialWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;
    // Any may be null: a handler that needs a missing one reports it and
    // completes the step. The tutorial service is accepted and not kept.
    void Construct(std::shared_ptr<ITutorialService> tutorialService, MergeField::MergeFieldService* mergeFieldService,
                   const MergeField::IReadOnlyMergeFieldState* mergeFieldState,
                   MergeScreen::PotTableInteraction* potTableInteraction,
                   MergeScreen::FlaskInteraction* flaskInteraction,
                   MergeScreen::Tools::IPotTableService* potTableService);
    // The item table the messages take the items' names from.
    void SetItemTable(std::shared_ptr<const MergeField::MergeFieldConfig> items) { _items = std::move(items); }
    // Cell markers are made from these templates.
    void SetTemplates(std::shared_ptr<const platform::scene::TemplateRegistry> templates) {
        _templates = std::move(templates);
    }

    // Keeps the data, switches every part off and starts the handler of the
    // step's type; returns at once while the handler runs on.
    void Setup(const TutorialWindowData& data) override;

    // Starts closing, then completes the step's source when asked; a source
    // already completed stays as it is.
    void CloseAndComplete(bool isToComplete);
    // The active scene object named (or "/"-pathed) as the step's target.
    Node* FindInteractionTarget() const;

    // What the tutorial found before it first raised anything, kept by the
    // game's container so that one step's undo reaches back past earlier
    // steps, whichever window raised them; a window injected from no game
    // keeps one of its own.
    TutorialPristineStore& pristineStore() const;

    // ---- Shared with every handler ----------------------------------------

    const InteractionData& interactionData() const { return *_interaction; }
    // Handlers' end: the undo (only when the step asks for it), then the
    // completion. `undo` may be empty.
    void ResetAndCloseInteraction(const std::function<void()>& undo);
    // A failed handler: reported, undone, completed, so a broken step never
    // holds the chapter up.
    void ReportAndClose(std::exception_ptr failure, const std::function<void()>& undo);

    // Fills and places the message panel beside world bounds (of cells or a
    // tool) or an interface rect, starts its appear tween, then waits `delay`
    // seconds (window-bound).
    task::Task<void> ShowHintMessage(Core::Bounds target, float delay);
    task::Task<void> ShowHintMessage(platform::ui::RectTransform& target, float delay);
    void ShowTapAnimation(platform::Vector3 position);
    void ShowSlideAnimation(platform::Vector3 position, platform::Vector2 direction);
    // The finger dragging from one place to another, for ever.
    platform::tween::Sequence ShowMoveAnimation(platform::Vector3 from, platform::Vector3 to);
    // The drag from the first to the second cell of the step's cells to
    // interact, or from the first to a world position; hidden while the
    // player drags an item themselves.
    void RunMoveItemAnimation();
    void RunMoveItemToTargetAnimation(platform::Vector3 targetPos);
    static platform::Vector3 CellWorldPosition(CellOffset offset);
    // The window draws over the screen, the field in the world: a field point
    // (a cell, a tool's centre) where it shows in the window's space, for the
    // finger. ShowHintMessage and the drag animations convert by themselves.
    platform::Vector3 ToWindowSpace(platform::Vector3 fieldWorld) const;
    Core::Bounds ToWindowSpace(const Core::Bounds& fieldBounds) const;

    // ---- Interface highlighting ------------------------------------------

    // Finds (with retries) and raises the step's target and its additional
    // targets above the blocker.
    task::Task<void> HighlightUiInCamSpaceCanvas(UiHighlightHelperData& had, bool blockUi);
    // Raises the control the player must use inside the main target and
    // makes the controls nested in it deaf.
    void MakeUiInCamSpaceCanvasInteractive(UiHighlightHelperData& had);
    // The first node named `target` in depth-first order from `parentGo`;
    // the highlighter frame follows it from now on.
    Node* FindAndHighlightTarget(Node& parentGo, const std::string& target);
    // The undo of a highlight when the step asks for it; reports its own failure.
    void CleanHighlighterMess(UiHighlightHelperData& had);
    // A lookup tried at once and after waits of 10, 20, ... 5120 ms on `ct`;
    // false after the last try.
    static task::Task<bool> Retry(std::function<bool()> tryAction, task::CancellationToken ct);
    // <0, 0, >0 as `a` comes before, with or after `b` in the scene tree.
    static int CompareHierarchyOrder(const Node& a, const Node& b);
    static std::vector<int> SiblingIndexPath(const Node& transform);

    // ---- Template parts ---------------------------------------------------

    Node* uiBlocker() const { return _uiBlocker; }
    Node* nonUiBlocker() const { return _nonUiBlocker; }
    platform::ui::RectTransform* highlighterGroup() const { return _highlighterGroup; }
    platform::ui::RectTransform* highlighter() const { return _highlighter; }
    platform::ui::RectTransform* messagePanel() const { return _messagePanel; }
    platform::ui::Text* messageMainText() const { return _messageMainText; }
    platform::ui::Text* messageSecondaryText() const { return _messageSecondaryText; }
    platform::ui::RectTransform* messageImageContainer() const { return _messageImageContainer; }
    platform::ui::Button* tapAnywhereButton() const { return _tapAnywhereButton; }
    const std::string& cellHighlightPrefab() const { return _cellHighlightPrefab; }
    const std::string& cellVisualHighlightPrefab() const { return _cellVisualHighlightPrefab; }
    Node* cellHighlightersParent() const { return _cellHighlightersParent; }
    const std::string& targetHighlightSortingLayer() const { return _targetHighlightSortingLayer; }
    int targetHighlightSortingOrder() const { return _targetHighlightSortingOrder; }
    int targetInteractableSortingOrder() const { return _targetInteractableSortingOrder; }
    platform::ui::RectTransform* indexFinger() const { return _indexFinger; }
    platform::ui::Image* indexFingerIcon() const { return _indexFingerIcon; }
    platform::particles::ParticleSystem* indexFingerTapVfx() const { return _indexFingerTapVfx; }
    platform::particles::ParticleSystem* indexFingerSlideVfx() const { return _indexFingerSlideVfx; }
    platform::particles::ParticleSystem* indexFingerTrippleTapVfx() const { return _indexFingerTrippleTapVfx; }
    const std::vector<std::string>& extraContentSprites() const { return _extraContentSprites; }
    const std::shared_ptr<const platform::scene::TemplateRegistry>& templates() const { return _templates; }

    // ---- Collaborators ------------------------------------------------------

    MergeField::MergeFieldService* mergeFieldService() const { return _mergeFieldService; }
    const MergeField::IReadOnlyMergeFieldState* mergeFieldState() const { return _mergeFieldState; }
    MergeScreen::PotTableInteraction* potTableInteraction() const { return _potTableInteraction; }
    MergeScreen::FlaskInteraction* flaskInteraction() const { return _flaskInteraction; }
    MergeScreen::Tools::IPotTableService* potTableService() const { return _potTableService; }

    // True once the step's source has been completed (by a handler or by
    // the window going away).
    bool isCompleted() const;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void SwitchEverythingOff();
    void StartHandler(InteractionType type);
    task::Task<void> ShowHintMessageAt(const Core::Bounds* bounds, platform::ui::RectTransform* rect, float delay);
    platform::ui::RectTransform* PlacementRect(UiHighlightHelperData& had) const;

    // Interface handlers.
    task::Task<void> DoButtonInteraction();
    task::Task<void> DoTapAnywhereInteraction();
    task::Task<void> DoSlideLeftInteraction();
    void PassWithTargetGone(UiHighlightHelperData& had);
    task::Task<void> DoOrderHighlight();

    // Field and tool handlers, in TutorialWindowFieldHandlers.cpp.
    task::Task<void> DoMergeCellsInteraction();
    task::Task<void> DoTapGeneratorInteraction();
    task::Task<void> DoMoveItemInteraction();
    task::Task<void> DoTapPotInteraction();
    task::Task<void> DoSkipPotTimeInteraction();
    task::Task<void> DoMortarHighlight();
    task::Task<void> DoPotHighlight();
    task::Task<void> DoFlaskHighlight();
    task::Task<void> DoOpenFlaskInteraction();
    task::Task<void> DoMoveItemToInventoryInteraction();

    void WatchDragFor(platform::tween::Sequence sequence);
    // A handler's failure, or its wait ended by the window going.
    void FailInteraction(std::exception_ptr failure, const std::function<void()>& undo);
    task::Task<void> HintSlideLater(task::Task<platform::Vector2> slid, platform::Vector3 fingerAt);
    task::Task<void> BringOrderIntoView(Orders::OrderView& card);
    task::Task<void> WaitUntilWindowSetUp(std::type_index windowType);
    void MoveHighlighterGroupUnder(platform::ui::Canvas& root);

    std::string _uiBlockerPath, _nonUiBlockerPath, _highlighterGroupPath, _highlighterPath, _messagePanelPath,
        _messageMainTextPath, _messageSecondaryTextPath, _messageImageContainerPath, _tapAnywhereButtonPath,
        _cellHighlightersParentPath, _indexFingerPath, _indexFingerIconPath, _indexFingerTapVfxPath,
        _indexFingerSlideVfxPath, _indexFingerTrippleTapVfxPath, _worldPartsPath;
    platform::scene::Ref<Node> _worldParts;

    mutable std::shared_ptr<TutorialPristineStore> _pristineStore;
    Node* _uiBlocker = nullptr;
    Node* _nonUiBlocker = nullptr;
    platform::ui::RectTransform* _highlighterGroup = nullptr;
    platform::ui::RectTransform* _highlighter = nullptr;
    // The group moves into the target's interface, which may go first.
    platform::scene::Ref<platform::ui::RectTransform> _highlighterGroupRef;
    platform::scene::Ref<platform::ui::RectTransform> _highlighterRef;
    platform::ui::RectTransform* _messagePanel = nullptr;
    platform::ui::Text* _messageMainText = nullptr;
    platform::ui::Text* _messageSecondaryText = nullptr;
    platform::ui::RectTransform* _messageImageContainer = nullptr;
    platform::ui::Button* _tapAnywhereButton = nullptr;
    std::string _cellHighlightPrefab;
    std::string _cellVisualHighlightPrefab;
    Node* _cellHighlightersParent = nullptr;
    std::string _targetHighlightSortingLayer;
    int _targetHighlightSortingOrder = 0;
    int _targetInteractableSortingOrder = 0;
    platform::ui::RectTransform* _indexFinger = nullptr;
    platform::ui::Image* _indexFingerIcon = nullptr;
    platform::particles::ParticleSystem* _indexFingerTapVfx = nullptr;
    platform::particles::ParticleSystem* _indexFingerSlideVfx = nullptr;
    platform::particles::ParticleSystem* _indexFingerTrippleTapVfx = nullptr;
    std::vector<std::string> _extraContentSprites;

    MergeField::MergeFieldService* _mergeFieldService = nullptr;
    const MergeField::IReadOnlyMergeFieldState* _mergeFieldState = nullptr;
    std::shared_ptr<const MergeField::MergeFieldConfig> _items;
    MergeScreen::PotTableInteraction* _potTableInteraction = nullptr;
    MergeScreen::FlaskInteraction* _flaskInteraction = nullptr;
    MergeScreen::Tools::IPotTableService* _potTableService = nullptr;
    std::shared_ptr<const platform::scene::TemplateRegistry> _templates;

    std::shared_ptr<const InteractionData> _interaction;
    std::unique_ptr<task::CompletionSource<void>> _tcs;
    platform::tween::Sequence _moveSequence;
    platform::scene::Ref<platform::ui::RectTransform> _followed;
    bool _closing = false;
};

} // namespace Orchardy::Scripts::Story
