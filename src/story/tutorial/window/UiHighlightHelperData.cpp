/*
 * Raises interface nodes above the tutorial's blocker and puts them back later.
 * BringToFrontHelperData does this for one node: BringTo records the sorting it finds before
 * changing it, AttachRaycaster and DisableDescendantRaycasts adjust what can be tapped, and Reset
 * undoes what the record noted. UiHighlightHelperData holds the records of one highlight and also
 * widens the camera's culling mask. Pristine owners additionally keep their captured state in
 * TutorialPristineStore, whose values are applied last on a reset.
 */
#include "story/tutorial/window/UiHighlightHelperData.h"

#include "platform/ui/PointerHitReceiver.h"

#include "platform/input/LayerMask.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/view/Camera.h"
#include "platform/view/SortingLayers.h"

#include <algorithm>

namespace Orchardy::Scripts::Story {

namespace {

int LayerValue(const std::string& name) { return platform::view::SortingLayers::ValueOf(name).value_or(0); }

// The scene object behind a canvas's camera: the store keys cameras by their
// component, which outlives nothing it should not.
platform::view::Camera* CameraOf(const platform::ui::Canvas& canvas) {
    const platform::render::OrthographicCamera* camera = canvas.worldCamera();
    if (!camera) return nullptr;
    // The canvas only knows the inner camera, so the owning component is found by comparing
    // addresses among enabled cameras; a disabled one gives null, and the callers then leave the
    // culling mask alone.
    for (platform::view::Camera* candidate : platform::view::Camera::Enabled(canvas.node().world()))
        if (&static_cast<const platform::view::Camera*>(candidate)->camera() == camera) return candidate;
    return nullptr;
}

platform::ui::Selectable* NearestSelectable(platform::scene::Node& node) {
    return node.GetComponentInParent<platform::ui::Selectable>(true);
}

} // namespace

BringToFrontHelperData::BringToFrontHelperData(platform::scene::Node& target, bool isPristineOwner,
                                               TutorialPristineStore& store)
    : _target(&target), _store(&store), _isPristineOwner(isPristineOwner) {}

void BringToFrontHelperData::BringTo(const std::string& layer, int order) {
    platform::scene::Node* target = _target.get();
    if (!target) return;
    platform::ui::Canvas* canvas = target->GetComponent<platform::ui::Canvas>();
    if (!canvas) {
        canvas = target->AddComponent<platform::ui::Canvas>();
        // Decides what Reset does with the canvas: one created here is destroyed, one that was
        // there before gets its old values back.
        _isCanvasCreated = true;
    }
    _canvas = canvas;
    // Has to be read before the setters below, and before LiftNestedOverrides, which measures
    // offsets from _sortingOrder.
    _isOverrideSorting = canvas->overrideSorting();
    _sortingOrder = canvas->sortingOrder();
    _sortingLayerID = canvas->sortingLayer();

    canvas->setOverrideSorting(true);
    canvas->setSortingLayer(LayerValue(layer));
    canvas->setSortingOrder(order);
    LiftNestedOverrides(layer, order);

    if (!_isPristineOwner) return;
    TutorialPristineStore::UiEntry captured;
    captured.isCanvasCreated = _isCanvasCreated;
    captured.overrideSorting = _isOverrideSorting;
    captured.sortingOrder = _sortingOrder;
    captured.sortingLayerID = _sortingLayerID;
    for (const LiftedCanvas& lifted : _liftedNestedCanvases)
        captured.nestedCanvases.push_back({lifted.canvas.get(), lifted.sortingLayerID, lifted.sortingOrder});
    _store->GetOrAddUi(*target, std::move(captured));
}

// Nested canvases that sort on their own would stay under the blocker; they
// move along, keeping their distance when they were already on the layer and
// a bounded one otherwise, so a badge stays above its card but never jumps
// above the control the player must use.
void BringToFrontHelperData::LiftNestedOverrides(const std::string& layer, int order) {
    platform::scene::Node* target = _target.get();
    if (!target) return;
    const int layerValue = LayerValue(layer);
    for (platform::ui::Canvas* nested : target->GetComponentsInChildren<platform::ui::Canvas>(true)) {
        if (nested == _canvas.get() || !nested->overrideSorting()) continue;
        // Raising a card from order 10 to 100 takes a nested canvas at 12 on the same layer to
        // 102. On another layer the old order is itself the offset, cut to the limit on both
        // sides: if the limit were 5, an order of 40 would give 105.
        const int offset = nested->sortingLayer() == layerValue
                               ? nested->sortingOrder() - _sortingOrder
                               : std::clamp(nested->sortingOrder(), -NESTED_OFFSET_LIMIT, NESTED_OFFSET_LIMIT);
        _liftedNestedCanvases.push_back({nested, nested->sortingLayer(), nested->sortingOrder()});
        nested->setSortingLayer(layerValue);
        nested->setSortingOrder(order + offset);
    }
}

void BringToFrontHelperData::AttachRaycaster() {
    platform::scene::Node* target = _target.get();
    // A receiver already on the node is used as it is and stays after Reset.
    if (!target || target->GetComponent<platform::ui::PointerHitReceiver>()) return;
    const bool hadCanvas = target->GetComponent<platform::ui::Canvas>() != nullptr;
    _raycaster = target->AddComponent<platform::ui::PointerHitReceiver>();
    _isRaycasterCreated = true;
    // Adding the receiver can bring a canvas with it. It is marked as created here because
    // BringTo, when called later, finds a canvas in place and would treat it as one that was there
    // before.
    if (!hadCanvas) {
        _isCanvasCreated = true;
        _canvas = target->GetComponent<platform::ui::Canvas>();
    }
}

// A card holding several buttons must answer only through the one the
// player is asked to use.
void BringToFrontHelperData::DisableDescendantRaycasts() {
    platform::scene::Node* target = _target.get();
    if (!target) return;
    platform::ui::Selectable* own = NearestSelectable(*target);
    for (platform::ui::Graphic* graphic : target->GetComponentsInChildren<platform::ui::Graphic>(true)) {
        if (&graphic->node() == target || !graphic->raycastTarget) continue;
        platform::ui::Selectable* nearest = NearestSelectable(graphic->node());
        // Graphics that answer for the control itself, such as its label, or that belong to no
        // selectable keep their hits; a second button nested in the control has itself as the
        // nearest selectable and is switched off.
        if (!nearest || nearest == own) continue;
        _disabledRaycastGraphics.emplace_back(graphic);
        graphic->raycastTarget = false;
    }
}

void BringToFrontHelperData::Reset() {
    for (const auto& graphic : _disabledRaycastGraphics)
        if (platform::ui::Graphic* alive = graphic.get()) alive->raycastTarget = true;
    _disabledRaycastGraphics.clear();
    for (const LiftedCanvas& lifted : _liftedNestedCanvases) {
        if (platform::ui::Canvas* canvas = lifted.canvas.get()) {
            canvas->setSortingLayer(lifted.sortingLayerID);
            canvas->setSortingOrder(lifted.sortingOrder);
        }
    }
    _liftedNestedCanvases.clear();
    // The receiver goes before the canvas it may have brought along.
    if (_isRaycasterCreated) {
        if (platform::scene::Component* raycaster = _raycaster.get()) platform::scene::Object::Destroy(raycaster);
        _isRaycasterCreated = false;
    }
    if (platform::ui::Canvas* canvas = _canvas.get()) {
        if (_isCanvasCreated) {
            platform::scene::Object::Destroy(canvas);
        } else {
            canvas->setOverrideSorting(_isOverrideSorting);
            canvas->setSortingOrder(_sortingOrder);
            canvas->setSortingLayer(_sortingLayerID);
        }
    }
    // Comes last so that the stored values win over those in this record, which may have been read
    // from an already raised canvas.
    RestorePristine();
}

void BringToFrontHelperData::RestorePristine() {
    platform::scene::Node* target = _target.get();
    if (!target || !_isPristineOwner) return;
    const TutorialPristineStore::UiEntry* entry = _store->TryGetUi(*target);
    if (!entry) return;
    // The stored pointers are only compared with canvases found under the target now; one that has
    // gone is not read.
    for (const TutorialPristineStore::NestedCanvas& nested : entry->nestedCanvases) {
        // The entry's canvases may have gone with an earlier step's scene.
        for (platform::ui::Canvas* alive : target->GetComponentsInChildren<platform::ui::Canvas>(true)) {
            if (alive != nested.canvas) continue;
            alive->setSortingLayer(nested.sortingLayerID);
            alive->setSortingOrder(nested.sortingOrder);
        }
    }
    if (platform::ui::Canvas* canvas = _canvas.get()) {
        if (entry->isCanvasCreated) {
            platform::scene::Object::Destroy(canvas);
        } else {
            canvas->setOverrideSorting(entry->overrideSorting);
            canvas->setSortingOrder(entry->sortingOrder);
            canvas->setSortingLayer(entry->sortingLayerID);
        }
    }
    // Dropping the entry lets the next highlight capture the target's state afresh.
    _store->RemoveUi(*target);
}

void UiHighlightHelperData::ForceCameraVisibility(platform::ui::Canvas& rootCanvas, const std::string& layerName) {
    _rootCanvas = &rootCanvas;
    const int layer = platform::input::LayerMask::NameToLayer(layerName);
    if (platform::view::Camera* camera = CameraOf(rootCanvas)) {
        uint32_t& mask = camera->camera().cullingMask;
        // The mask is stored before the bit is added: binary 0101 with layer 3 becomes 1101, and
        // Reset brings back 0101.
        _store->GetOrAddCullingMask(*camera, static_cast<int>(mask));
        mask |= platform::input::LayerMask::Of(layer);
    }
    if (rootCanvas.renderMode() != platform::ui::RenderMode::WorldSpace || !toHighlight || !toHighlight->target()) return;
    _isOverrideGoLayer = true;
    _originalLayer = toHighlight->target()->layer();
    if (layer >= 0) toHighlight->target()->setLayer(layer);
}

void UiHighlightHelperData::Reset() {
    // The control was raised after its ancestor, so it is reset first. A nested canvas at 5,
    // lifted to 102 with the card and then to 200 as the control, goes back to 102 and then to 5;
    // the other way round it would end at 102.
    if (toInteract) toInteract->Reset();
    platform::ui::Canvas* root = _rootCanvas.get();
    if (root) {
        if (platform::view::Camera* camera = CameraOf(*root)) {
            if (const std::optional<int> mask = _store->TryGetCullingMask(*camera)) {
                camera->camera().cullingMask = static_cast<uint32_t>(*mask);
                _store->RemoveCullingMask(*camera);
            }
        }
    }
    if (_isOverrideGoLayer && root && toHighlight && toHighlight->target()) toHighlight->target()->setLayer(_originalLayer);
    if (toHighlight) toHighlight->Reset();
    for (const auto& additional : additionalToHighlight) additional->Reset();
    additionalToHighlight.clear();
}

} // namespace Orchardy::Scripts::Story
