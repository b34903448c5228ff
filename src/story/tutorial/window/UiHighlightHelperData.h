#pragma once
#include "platform/scene/Ref.h"

#include "story/tutorial/TutorialPristineStore.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::scene {
class Component;
class Node;
} // namespace platform::scene
namespace platform::ui {
class Canvas;
class Graphic;
} // namespace platform::ui

namespace Orchardy::Scripts::Story {

// The raising of one interface object above the tutorial's blocker: its own
// canvas moved to the highlight sorting layer, the overriding canvases
// nested in it lifted along, and, for the control the player must use, a
// pointer-hit receiver of its own with the controls nested in it made deaf.
// Everything it changes it remembers, so Reset puts it back; the main
// target of a highlight also reaches back to its state from before the
// first tutorial step through the pristine store.
class BringToFrontHelperData {
public:
    // Nested canvases keep their order relative to the raised one within this
    // distance when they come from another sorting layer.
    static constexpr int NESTED_OFFSET_LIMIT = 10;

    BringToFrontHelperData(platform::scene::Node& target, bool isPristineOwner, TutorialPristineStore& store);

    platform::scene::Node* target() const { return _target.get(); }
    platform::ui::Canvas* canvas() const { return _canvas.get(); }
    bool isPristineOwner() const { return _isPristineOwner; }
    bool isCanvasCreated() const { return _isCanvasCreated; }
    bool isRaycasterCreated() const { return _isRaycasterCreated; }

    void BringTo(const std::string& layer, int order);
    void LiftNestedOverrides(const std::string& layer, int order);
    void AttachRaycaster();
    void DisableDescendantRaycasts();
    void Reset();
    void RestorePristine();

private:
    struct LiftedCanvas {
        platform::scene::Ref<platform::ui::Canvas> canvas;
        int sortingLayerID = 0;
        int sortingOrder = 0;
    };

    platform::scene::Ref<platform::scene::Node> _target;
    TutorialPristineStore* _store;
    bool _isRaycasterCreated = false;
    platform::scene::Ref<platform::scene::Component> _raycaster;
    bool _isCanvasCreated = false;
    platform::scene::Ref<platform::ui::Canvas> _canvas;
    bool _isOverrideSorting = false;
    int _sortingOrder = 0;
    int _sortingLayerID = 0;
    std::vector<LiftedCanvas> _liftedNestedCanvases;
    std::vector<platform::scene::Ref<platform::ui::Graphic>> _disabledRaycastGraphics;
    bool _isPristineOwner;
};

// One interface highlight of a tutorial handler: the main target (the only
// one that records its pristine state), the control inside it the player
// must use, further raised elements, and what was done to the camera and the
// render layer so the highlight shows.
class UiHighlightHelperData {
public:
    explicit UiHighlightHelperData(TutorialPristineStore& store) : _store(&store) {}

    std::unique_ptr<BringToFrontHelperData> toHighlight;
    std::unique_ptr<BringToFrontHelperData> toInteract;
    std::vector<std::unique_ptr<BringToFrontHelperData>> additionalToHighlight;

    platform::ui::Canvas* rootCanvas() const { return _rootCanvas.get(); }
    bool isOverrideGoLayer() const { return _isOverrideGoLayer; }

    // Lets the root canvas's camera draw the highlight layer and, in world
    // space, moves the main target onto that render layer.
    void ForceCameraVisibility(platform::ui::Canvas& rootCanvas, const std::string& layerName);
    void Reset();

private:
    TutorialPristineStore* _store;
    platform::scene::Ref<platform::ui::Canvas> _rootCanvas;
    bool _isOverrideGoLayer = false;
    int _originalLayer = 0;
};

} // namespace Orchardy::Scripts::Story
