/*
 * Carries one tutorial step from its data to its completion. The constructor only stores paths,
 * Awake turns them into parts, Construct brings the collaborators, and Setup then takes the step
 * and starts the one handler for its type. The handlers run on unawaited and come back through
 * ResetAndCloseInteraction or CloseAndComplete. Two pieces of state tie this together: _tcs, which
 * the chapter waits on, and _closing, which lets the closing start only once. OnDestroy completes
 * a step that is still pending, and the conversions at the end bring field positions into the
 * window's space.
 */
#include "story/tutorial/window/TutorialWindow.h"

#include "story/tutorial/ITutorialService.h"
#include "platform/scene/FindActive.h"
#include "story/tutorial/window/UiHighlightHelperData.h"

#include "merge_field/model/HexCoordinates.h"
#include "merge_field/model/IReadOnlyMergeFieldState.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/service/MergeFieldService.h"
#include "merge_screen/input/MergeScreenInteractions.h"
#include "merge_screen/tools/pots/IPotTableService.h"
#include "core/reporting/DebugExtension.h"

#include "platform/di/Resolver.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"

#include <cmath>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Orchardy::Scripts::Story {

namespace {

// A missing key or a value that is not an array gives an empty list, and entries that are not
// strings are skipped: ["a", 3, "b"] reads as a and b.
std::vector<std::string> ReadNames(platform::scene::ComponentSettings& settings, const char* key) {
    std::vector<std::string> names;
    const nlohmann::json* raw = settings.GetRaw(key);
    if (!raw || !raw->is_array()) return names;
    for (const auto& entry : *raw)
        if (entry.is_string()) names.push_back(entry.get<std::string>());
    return names;
}

template <class T>
T* PartAt(platform::scene::Node& root, const std::string& path) {
    return platform::scene::FindComponentAt<T>(root, path);
}

// Null is accepted here and in the component overload below, so a template may leave a part out
// without each caller checking for it.
void SetActive(platform::scene::Node* node, bool active) {
    if (node) node->SetActive(active);
}

template <class T>
void SetActive(T* component, bool active) {
    // Switches the component's whole node, so anything else on that node and below it goes on or
    // off too.
    if (component) component->node().SetActive(active);
}

} // namespace

TutorialWindow::TutorialWindow(platform::scene::ComponentSettings& settings)
    : Window(settings),
      _uiBlockerPath(settings.GetString("uiBlocker", "")),
      _nonUiBlockerPath(settings.GetString("nonUiBlocker", "")),
      _highlighterGroupPath(settings.GetString("highlighterGroup", "")),
      _highlighterPath(settings.GetString("highlighter", "")),
      _messagePanelPath(settings.GetString("messagePanel", "")),
      _messageMainTextPath(settings.GetString("messageMainText", "")),
      _messageSecondaryTextPath(settings.GetString("messageSecondaryText", "")),
      _messageImageContainerPath(settings.GetString("messageImageContainer", "")),
      _tapAnywhereButtonPath(settings.GetString("tapAnywhereButton", "")),
      _cellHighlightersParentPath(settings.GetString("cellHighlightersParent", "")),
      _indexFingerPath(settings.GetString("indexFinger", "")),
      _indexFingerIconPath(settings.GetString("indexFingerIcon", "")),
      _indexFingerTapVfxPath(settings.GetString("indexFingerTapVfx", "")),
      _indexFingerSlideVfxPath(settings.GetString("indexFingerSlideVfx", "")),
      _indexFingerTrippleTapVfxPath(settings.GetString("indexFingerTrippleTapVfx", "")),
      _worldPartsPath(settings.GetString("worldParts", "")),
      _cellHighlightPrefab(settings.GetString("cellHighlightPrefab", "")),
      _cellVisualHighlightPrefab(settings.GetString("cellVisualHighlightPrefab", "")),
      _targetHighlightSortingLayer(settings.GetString("targetHighlightSortingLayer", "")),
      _targetHighlightSortingOrder(settings.GetInt("targetHighlightSortingOrder", 0)),
      _targetInteractableSortingOrder(settings.GetInt("targetInteractableSortingOrder", 0)),
      _extraContentSprites(ReadNames(settings, "extraContentSprites")) {}

TutorialWindow::~TutorialWindow() = default;

void TutorialWindow::Construct(di::Resolver& resolver) {
    Window::Construct(resolver);
    // Optional here: scene services (bound only by the scene that holds them); the window side (a container without
    // window inputs); the field's content (no content system).
    Construct(resolver.Resolve<ITutorialService>(), resolver.TryResolve<MergeField::MergeFieldService>().get(),
              resolver.TryResolve<MergeField::IReadOnlyMergeFieldState>().get(),
              resolver.TryResolve<MergeScreen::PotTableInteraction>().get(),
              resolver.TryResolve<MergeScreen::FlaskInteraction>().get(),
              resolver.TryResolve<MergeScreen::Tools::IPotTableService>().get());
    SetTemplates(resolver.TryResolve<platform::scene::TemplateRegistry>());
    SetItemTable(resolver.TryResolve<MergeField::MergeFieldConfig>());
    _pristineStore = resolver.Resolve<TutorialPristineStore>();
}

void TutorialWindow::Construct(std::shared_ptr<ITutorialService>, MergeField::MergeFieldService* mergeFieldService,
                               const MergeField::IReadOnlyMergeFieldState* mergeFieldState,
                               MergeScreen::PotTableInteraction* potTableInteraction,
                               MergeScreen::FlaskInteraction* flaskInteraction,
                               MergeScreen::Tools::IPotTableService* potTableService) {
    _mergeFieldService = mergeFieldService;
    _mergeFieldState = mergeFieldState;
    _potTableInteraction = potTableInteraction;
    _flaskInteraction = flaskInteraction;
    _potTableService = potTableService;
}

void TutorialWindow::Awake() {
    Window::Awake();
    Node& root = node();
    // An empty path means the template has no such part, and the pointer stays null without a
    // search.
    _uiBlocker = _uiBlockerPath.empty() ? nullptr : root.Find(_uiBlockerPath);
    _nonUiBlocker = _nonUiBlockerPath.empty() ? nullptr : root.Find(_nonUiBlockerPath);
    _highlighterGroup = PartAt<platform::ui::RectTransform>(root, _highlighterGroupPath);
    _highlighter = PartAt<platform::ui::RectTransform>(root, _highlighterPath);
    // OnDestroy reads the group and the frame through these references, because the raw pointers
    // keep their old value when the object behind them is destroyed first.
    _highlighterGroupRef = _highlighterGroup;
    _highlighterRef = _highlighter;
    _messagePanel = PartAt<platform::ui::RectTransform>(root, _messagePanelPath);
    _messageMainText = PartAt<platform::ui::Text>(root, _messageMainTextPath);
    _messageSecondaryText = PartAt<platform::ui::Text>(root, _messageSecondaryTextPath);
    _messageImageContainer = PartAt<platform::ui::RectTransform>(root, _messageImageContainerPath);
    _tapAnywhereButton = PartAt<platform::ui::Button>(root, _tapAnywhereButtonPath);
    _cellHighlightersParent = _cellHighlightersParentPath.empty() ? nullptr : root.Find(_cellHighlightersParentPath);
    _indexFinger = PartAt<platform::ui::RectTransform>(root, _indexFingerPath);
    _indexFingerIcon = PartAt<platform::ui::Image>(root, _indexFingerIconPath);
    _indexFingerTapVfx = PartAt<platform::particles::ParticleSystem>(root, _indexFingerTapVfxPath);
    _indexFingerSlideVfx = PartAt<platform::particles::ParticleSystem>(root, _indexFingerSlideVfxPath);
    _indexFingerTrippleTapVfx = PartAt<platform::particles::ParticleSystem>(root, _indexFingerTrippleTapVfxPath);
    // World colliders and sprites under an interface canvas would sit in
    // screen units; they live beside the window and go with it.
    if (Node* world = _worldPartsPath.empty() ? nullptr : root.Find(_worldPartsPath)) {
        // This has to come after the lookups above: the non-UI blocker and the markers' parent may
        // sit inside this node, and their paths no longer resolve from the window's root once it
        // has been moved out.
        world->SetParent(nullptr, false);
        // Remembered because the node is no longer a child of the window and would outlive it;
        // OnDestroy destroys it through this reference.
        _worldParts = world;
    }
}

// A window that goes while its step still waits (closed with every other
// window, or its scene unloaded) would leave the chapter waiting for ever:
// the step passes instead, and the window-bound waits end with the window.
void TutorialWindow::OnDestroy() {
    // TrySetResult succeeds only when nothing has completed the source yet, so a step that ended
    // normally logs nothing here. The source is null when Setup never ran.
    if (_tcs && _tcs->TrySetResult())
        Core::DebugExtension::Log("TutorialWindow: closed before its interaction; the step passes");
    // A handler that still reaches CloseAndComplete after this point does not start closing a
    // window that is already going.
    _closing = true;
    if (Node* world = _worldParts.get()) platform::scene::Object::Destroy(world);
    // A group left in the target's interface (no undo asked) keeps the step's
    // raising for the next one, but a frame still framing the old control
    // once the overlay has gone would point at nothing the player must do.
    // At a scene's teardown the group may have gone already with the root
    // canvas it was moved into.
    platform::ui::RectTransform* group = _highlighterGroupRef.get();
    platform::ui::RectTransform* frame = _highlighterRef.get();
    // A group still below the window goes with it; only one that was moved elsewhere needs its
    // frame switched off.
    if (group && frame && !group->node().IsChildOf(&node())) frame->node().SetActive(false);
    Window::OnDestroy();
}

TutorialPristineStore& TutorialWindow::pristineStore() const {
    // Made on first use when Construct(Resolver) supplied none, which is why the member is mutable
    // in a const method. A store made here is seen by this window alone.
    if (!_pristineStore) _pristineStore = std::make_shared<TutorialPristineStore>();
    return *_pristineStore;
}

// False before Setup as well, when there is no source yet.
bool TutorialWindow::isCompleted() const { return _tcs && _tcs->task().IsCompleted(); }

void TutorialWindow::Setup(const TutorialWindowData& data) {
    Window::Setup(data);
    _interaction = data.interactionData;
    // The source has to exist before any path that can end the step: CloseAndComplete skips the
    // completion while _tcs is null, and the chapter would go on waiting.
    _tcs = std::make_unique<task::CompletionSource<void>>(data.tcs);
    // Comes before the handler starts, since switching off later would hide whatever the handler
    // had already shown.
    SwitchEverythingOff();
    // interactionData() dereferences the step without a check, so no handler may start without
    // one. The source is completed all the same, to let the chapter move on.
    if (!_interaction) {
        Core::DebugExtension::LogError("TutorialWindow: opened without an interaction step");
        CloseAndComplete(true);
        return;
    }
    StartHandler(_interaction->interactionType);
}

// Leaves the highlighter group, the main message text and the markers' parent as they are; a
// handler that relies on their state has to set it itself.
void TutorialWindow::SwitchEverythingOff() {
    SetActive(_messagePanel, false);
    SetActive(_messageSecondaryText, false);
    SetActive(_messageImageContainer, false);
    SetActive(_highlighter, false);
    SetActive(_uiBlocker, false);
    SetActive(_nonUiBlocker, false);
    SetActive(_tapAnywhereButton, false);
    SetActive(_indexFinger, false);
    SetActive(_indexFingerIcon, false);
    SetActive(_indexFingerTapVfx, false);
    SetActive(_indexFingerSlideVfx, false);
    SetActive(_indexFingerTrippleTapVfx, false);
}

// Each handler's task is handed off, not awaited, so Setup does not wait for the player. Every
// case returns, so the lines after the switch run only for a value without a case. A new
// interaction type needs a case here, or its step is logged as unknown and passed at once.
void TutorialWindow::StartHandler(InteractionType type) {
    switch (type) {
        case InteractionType::TapButton: Core::DebugExtension::ForgetWithReport(DoButtonInteraction()); return;
        case InteractionType::TapAnywhere: Core::DebugExtension::ForgetWithReport(DoTapAnywhereInteraction()); return;
        case InteractionType::MergeCells: Core::DebugExtension::ForgetWithReport(DoMergeCellsInteraction()); return;
        case InteractionType::TapGenerator: Core::DebugExtension::ForgetWithReport(DoTapGeneratorInteraction()); return;
        case InteractionType::MoveItem: Core::DebugExtension::ForgetWithReport(DoMoveItemInteraction()); return;
        case InteractionType::TapPot: Core::DebugExtension::ForgetWithReport(DoTapPotInteraction()); return;
        case InteractionType::SkipPotTime: Core::DebugExtension::ForgetWithReport(DoSkipPotTimeInteraction()); return;
        case InteractionType::HighlightMortar: Core::DebugExtension::ForgetWithReport(DoMortarHighlight()); return;
        case InteractionType::HighlightPot: Core::DebugExtension::ForgetWithReport(DoPotHighlight()); return;
        case InteractionType::HighlightFlask: Core::DebugExtension::ForgetWithReport(DoFlaskHighlight()); return;
        case InteractionType::OpenFlask: Core::DebugExtension::ForgetWithReport(DoOpenFlaskInteraction()); return;
        case InteractionType::MoveItemToInventory: Core::DebugExtension::ForgetWithReport(DoMoveItemToInventoryInteraction()); return;
        case InteractionType::SlideLeft: Core::DebugExtension::ForgetWithReport(DoSlideLeftInteraction()); return;
        case InteractionType::HighlightOrder: Core::DebugExtension::ForgetWithReport(DoOrderHighlight()); return;
    }
    Core::DebugExtension::LogError(fmt::format("TutorialWindow: Unknown interaction type {0}", static_cast<int>(type)));
    CloseAndComplete(true);
}

// May be called more than once: the first call starts the closing, later ones can only complete
// the source. With false the source stays pending, and if nothing else completes it, OnDestroy
// does.
void TutorialWindow::CloseAndComplete(bool isToComplete) {
    if (!_closing) {
        // Set before CloseWindow runs, so that a call made while the window is closing does not
        // start a second close.
        _closing = true;
        Core::DebugExtension::ForgetWithReport(CloseWindow());
    }
    // The closing is not awaited, so the step can complete while the window is still on its way
    // out.
    if (isToComplete && _tcs) _tcs->TrySetResult();
}

// Searches afresh on each call and keeps nothing, so a caller can repeat it until a control that
// appears late is there. Null before Setup has stored a step.
TutorialWindow::Node* TutorialWindow::FindInteractionTarget() const {
    if (!_interaction) return nullptr;
    return platform::scene::FindActive(node().world(), _interaction->target());
}

void TutorialWindow::ResetAndCloseInteraction(const std::function<void()>& undo) {
    // The undo runs before the completion, because whoever waits on the step may go on as soon as
    // it completes and should find the interface restored. Calling an empty std::function would
    // throw, hence the last test.
    if (_interaction && _interaction->resetTutorialChanges && undo) undo();
    CloseAndComplete(true);
}

void TutorialWindow::ReportAndClose(std::exception_ptr failure, const std::function<void()>& undo) {
    // Reported first, so the original failure is recorded even if the undo throws one of its own.
    Core::DebugExtension::ReportException(failure);
    ResetAndCloseInteraction(undo);
}

// Goes through the screen: the main camera turns the field point into a screen point, and the root
// canvas's camera turns that into the window's space. The depth is dropped and comes back as 0.
// Without a main camera the point is returned unconverted.
platform::Vector3 TutorialWindow::ToWindowSpace(platform::Vector3 fieldWorld) const {
    platform::view::Camera* main = platform::view::Camera::main(node().world());
    if (!main) return fieldWorld;
    const platform::Vector2 screen = main->camera().WorldToScreenPoint(fieldWorld.xy());
    platform::ui::Canvas* canvas = node().GetComponentInParent<platform::ui::Canvas>(true);
    platform::ui::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    // A window outside any canvas has no root to ask, and the camera is then passed as null.
    const platform::Vector2 at = platform::ui::RectTransformUtility::ScreenToWorld(screen, root ? root->worldCamera() : nullptr);
    return {at.x, at.y, 0};
}

// Converts two opposite corners and rebuilds the box from them. Corners landing at (100, 300) and
// (180, 240) give the centre (140, 270) and the halves 40 and 30. This holds while the two cameras
// are not rotated against each other.
Core::Bounds TutorialWindow::ToWindowSpace(const Core::Bounds& fieldBounds) const {
    const platform::Vector3 a = ToWindowSpace(fieldBounds.min());
    const platform::Vector3 b = ToWindowSpace(fieldBounds.min() + fieldBounds.size());
    const platform::Vector3 centre{(a.x + b.x) / 2, (a.y + b.y) / 2, 0};
    // The corners may swap order on an axis during the conversion, as y does in that example;
    // without fabs the half size would turn negative.
    return {centre, {std::fabs(b.x - a.x) / 2, std::fabs(b.y - a.y) / 2, 0}};
}

// Steps name cells by offset while ToPosition is given hex coordinates, so the offset is converted
// first. The result is a point on the field, not in the window.
platform::Vector3 TutorialWindow::CellWorldPosition(CellOffset offset) {
    return MergeField::HexCoordinatesExtension::ToPosition(MergeField::HexCoordinatesExtension::FromOffsetCoordinates(offset));
}

} // namespace Orchardy::Scripts::Story
