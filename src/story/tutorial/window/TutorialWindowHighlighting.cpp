/*
 * Lifts a named interface node and its companions onto the highlight sorting layer, then lets one
 * control inside it be used and framed. HighlightUiInCamSpaceCanvas has to finish first: it waits
 * for the target to exist and settle, moves the highlighter group under the target's root canvas
 * and fills the UiHighlightHelperData record. MakeUiInCamSpaceCanvasInteractive reads that record,
 * and FindAndHighlightTarget sets _followed, which LateUpdate uses to keep the frame on the
 * control. CleanHighlighterMess undoes the work through the same record, provided the step asks
 * for a reset.
 */
#include "story/tutorial/window/TutorialWindow.h"

#include "platform/scene/FindActive.h"
#include "story/tutorial/window/UiHighlightHelperData.h"

#include "orders/panel/OrderView.h"
#include "orders/panel/OrdersPanelView.h"
#include "ui/layout/RectTransformUtils.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"

#include "platform/rx/Disposable.h"
#include "platform/rx/Observable.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/task/Waits.h"
#include "platform/tween/TweenTask.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/view/SortingLayers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Orchardy::Scripts::Story {

namespace {

using platform::scene::Node;

// The root of the nearest canvas above `node`, the node itself not counted.
platform::ui::Canvas* RootCanvasAbove(const Node& node) {
    // Starting at the parent matters because the target may carry a canvas of its own, which would
    // otherwise be taken as the nearest. Null comes back when there is no parent or no canvas
    // above.
    Node* parent = node.parent();
    platform::ui::Canvas* nearest = parent ? parent->GetComponentInParent<platform::ui::Canvas>(true) : nullptr;
    return nearest ? nearest->rootCanvas() : nullptr;
}

Core::IWindow<void>* WindowOn(const Node& node) {
    Core::IWindow<void>* window = nullptr;
    node.ForEachComponent<Core::IWindow<void>>([&window](Core::IWindow<void>& found) {
        if (!window) window = &found;
    });
    return window;
}

// Pre-order search: the node itself counts, so the control may be the highlighted target, and of
// several nodes with one name the first in hierarchy order wins. Null means no match in the whole
// subtree.
Node* DepthFirst(Node& node, const std::string& name) {
    if (node.name() == name) return &node;
    for (size_t i = 0; i < node.childCount(); ++i)
        if (Node* found = DepthFirst(*node.GetChild(i), name)) return found;
    return nullptr;
}

} // namespace

// Each failed attempt is followed by a wait twice as long as the one before. With a first wait of
// 100 ms and three attempts the waits are 100, 200 and 400, so false comes after 700 ms.
task::Task<bool> TutorialWindow::Retry(std::function<bool()> tryAction, task::CancellationToken ct) {
    int wait = _LOOKUP_FIRST_WAIT_MS;
    for (int attempt = 0; attempt < _LOOKUP_ATTEMPTS; ++attempt) {
        if (tryAction()) co_return true;
        co_await task::Delay(wait, ct);
        wait *= 2;
    }
    co_return false;
}

std::vector<int> TutorialWindow::SiblingIndexPath(const Node& transform) {
    std::vector<int> path;
    for (const Node* at = &transform; at; at = at->parent()) path.push_back(at->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

// Orders nodes as a depth-first walk meets them. Paths {0,1,5} and {0,2} differ at the second
// index, so the first node comes earlier; {0,2} against {0,2,1} shows no difference in the common
// part, so the shorter path, the ancestor, comes earlier.
int TutorialWindow::CompareHierarchyOrder(const Node& a, const Node& b) {
    const std::vector<int> left = SiblingIndexPath(a);
    const std::vector<int> right = SiblingIndexPath(b);
    const size_t common = std::min(left.size(), right.size());
    for (size_t i = 0; i < common; ++i)
        if (left[i] != right[i]) return left[i] < right[i] ? -1 : 1;
    if (left.size() == right.size()) return 0;
    return left.size() < right.size() ? -1 : 1;
}

task::Task<void> TutorialWindow::HighlightUiInCamSpaceCanvas(UiHighlightHelperData& had, bool blockUi) {
    const std::string name = interactionData().target();
    if (blockUi && _uiBlocker) _uiBlocker->SetActive(true);
    if (_highlighter) _highlighter->node().SetActive(false);

    // The node can be destroyed during a wait, so the reference is tested again after each one
    // before it is used.
    platform::scene::Ref<Node> found;
    auto tryFind = [this, &found, &name] {
        found = platform::scene::FindActive(node().world(), name);
        return static_cast<bool>(found);
    };
    const bool ok = co_await Retry(tryFind, lifetimeToken());
    if (!ok || !found)
        throw std::runtime_error(fmt::format("TutorialWindow: Can't find target with id {0} after {1} attempts", name,
                                             _LOOKUP_ATTEMPTS));
    // Only the main target is a pristine owner. Building the record changes nothing on the node
    // yet; that starts with BringTo, after the waits.
    had.toHighlight = std::make_unique<BringToFrontHelperData>(*found, true, pristineStore());

    if (auto* card = found->GetComponent<Orders::OrderView>()) co_await BringOrderIntoView(*card);
    if (!found) throw std::runtime_error(fmt::format("TutorialWindow: target {0} went while it was brought into view", name));
    if (Core::IWindow<void>* window = WindowOn(*found)) co_await WaitUntilWindowSetUp(window->windowType());
    if (!found) throw std::runtime_error(fmt::format("TutorialWindow: target {0} went while its window opened", name));

    platform::ui::Canvas* root = RootCanvasAbove(*found);
    if (!root) throw std::runtime_error(fmt::format("TutorialWindow: no canvas above target {0}", name));
    MoveHighlighterGroupUnder(*root);

    std::vector<BringToFrontHelperData*> records{had.toHighlight.get()};
    for (const std::string& additional : interactionData().additionalTargetsToHighlight) {
        // Extra targets get a single lookup and no retry; a missing one is logged and skipped,
        // while a missing main target throws.
        Node* other = platform::scene::FindActive(node().world(), additional);
        if (!other) {
            Core::DebugExtension::LogError("TutorialWindow: Can't find additional target with id " + additional);
            continue;
        }
        had.additionalToHighlight.push_back(std::make_unique<BringToFrontHelperData>(*other, false, pristineStore()));
        records.push_back(had.additionalToHighlight.back().get());
    }
    // An ancestor raised above its own child would hide it.
    std::stable_sort(records.begin(), records.end(), [](BringToFrontHelperData* a, BringToFrontHelperData* b) {
        return a->target() && b->target() && CompareHierarchyOrder(*a->target(), *b->target()) < 0;
    });
    // Ascending orders follow the hierarchy: with a base of 100, an extra target that contains the
    // main one gets 100 and the main one 101. The ancestor also has to be raised first, because
    // its BringTo shifts nested canvases and the child's own BringTo must have the last word.
    for (size_t i = 0; i < records.size(); ++i)
        records[i]->BringTo(_targetHighlightSortingLayer, _targetHighlightSortingOrder + static_cast<int>(i));
    had.ForceCameraVisibility(*root, _targetHighlightSortingLayer);
}

// A card still sliding in or scrolled away would be raised where the player
// cannot see it: wait for it, scroll the panel to it, and keep the panel
// still while this window lives.
task::Task<void> TutorialWindow::BringOrderIntoView(Orders::OrderView& card) {
    platform::scene::Ref<Orders::OrderView> cardRef(&card);
    platform::scene::Ref<Orders::OrdersPanelView> panel(card.node().GetComponentInParent<Orders::OrdersPanelView>(true));
    // Counts as done when the card or panel disappears, or when the card has no panel above it;
    // otherwise the wait could last as long as the window.
    auto settledOrGone = [&cardRef, &panel] {
        return !cardRef || !panel || panel->IsOrderViewSettled(cardRef.get());
    };
    co_await task::WaitUntil(settledOrGone, lifetimeToken());
    if (!cardRef || !panel) co_return;
    platform::tween::Tween snap = panel->SnapTo(*cardRef, Orders::IOrdersPanelView::kDefaultSnapDuration);
    if (snap.IsActive()) co_await platform::tween::AsTask(snap, lifetimeToken());
    if (panel) collector().Add(panel->LockScroll());
}

task::Task<void> TutorialWindow::WaitUntilWindowSetUp(std::type_index windowType) {
    const std::shared_ptr<Core::IWindowService>& service = windowService();
    if (!service) co_return;
    auto setUp = [&service, windowType] {
        Core::EWindowState state = Core::EWindowState::None;
        // A window type missing from the open windows also counts as set up, so only the Opening
        // state holds the caller back.
        return !service->openWindowsRx().TryGet(windowType, state) || state != Core::EWindowState::Opening;
    };
    co_await task::WaitUntil(setUp, lifetimeToken());
}

void TutorialWindow::MoveHighlighterGroupUnder(platform::ui::Canvas& root) {
    if (!_highlighterGroup) return;
    const bool worldSpace = root.renderMode() == platform::ui::RenderMode::WorldSpace;
    _highlighterGroup->node().SetParent(&root.node(), worldSpace);
    Core::RectTransformUtils::StretchToFillParent(*_highlighterGroup);
    if (!worldSpace) return;
    auto* rootRect = root.node().GetComponent<platform::ui::RectTransform>();
    if (!rootRect) return;
    const platform::Vector3 scale = _highlighterGroup->node().lossyScale();
    if (scale.x == 0 || scale.y == 0) return;
    const platform::Vector2 size = rootRect->rect().size();
    // Stretched anchors add sizeDelta to the parent's size, so this makes up for the group's
    // scale. Parent width 1000 at scale 0.5 gives 1000 / 0.5 - 1000 = 1000, a local width of 2000
    // that covers 1000 again once scaled.
    _highlighterGroup->setSizeDelta({size.x / scale.x - size.x, size.y / scale.y - size.y});
}

void TutorialWindow::MakeUiInCamSpaceCanvasInteractive(UiHighlightHelperData& had) {
    const std::string& name = interactionData().targetToInteract;
    if (name.empty()) throw std::runtime_error("TutorialWindow: targetToInteract is required for this interaction type");
    // Without a finished highlight, or once its target is gone, parent is null and the call ends
    // in the same exception as an unknown control name.
    Node* parent = had.toHighlight ? had.toHighlight->target() : nullptr;
    Node* control = parent ? FindAndHighlightTarget(*parent, name) : nullptr;
    if (!control) throw std::runtime_error(fmt::format("TutorialWindow: Can't find {0} inside the highlighted target", name));
    had.toInteract = std::make_unique<BringToFrontHelperData>(*control, false, pristineStore());
    had.toInteract->AttachRaycaster();
    had.toInteract->BringTo(_targetHighlightSortingLayer, _targetInteractableSortingOrder);
    had.toInteract->DisableDescendantRaycasts();
}

TutorialWindow::Node* TutorialWindow::FindAndHighlightTarget(Node& parentGo, const std::string& target) {
    Node* result = DepthFirst(parentGo, target);
    if (_highlighter) {
        _highlighter->node().SetActive(true);
        // The frame travels with its group into the target's interface and
        // must draw above what it frames there.
        auto* frameCanvas = _highlighter->node().GetComponent<platform::ui::Canvas>();
        if (!frameCanvas) frameCanvas = _highlighter->node().AddComponent<platform::ui::Canvas>();
        frameCanvas->setOverrideSorting(true);
        frameCanvas->setSortingLayer(platform::view::SortingLayers::ValueOf(_targetHighlightSortingLayer).value_or(0));
        frameCanvas->setSortingOrder(_targetInteractableSortingOrder + 1);
    }
    auto* followed = result ? result->GetComponent<platform::ui::RectTransform>() : nullptr;
    // A control without a RectTransform is still returned to the caller; just the frame does not
    // follow it.
    if (!_highlighter || !followed) return result;
    _followed = followed;
    // The frame follows for as long as the window's subscriptions live.
    collector().Add(rx::Disposable::Create([this] { _followed = {}; }));
    return result;
}

void TutorialWindow::LateUpdate() {
    if (!_followed || !_highlighter) return;
    // The frame takes the control's size, a margin round it, wherever the control is.
    const platform::Rect world = Core::RectTransformUtils::GetWorldRect(*_followed);
    // World size is turned into the frame's local units: 200 wide at scale 0.5 becomes 400, and a
    // margin of 10 on both sides makes 420. The absolute value covers mirrored scales. At zero
    // scale the size is left alone and just the position is updated.
    const platform::Vector3 scale = _highlighter->node().lossyScale();
    if (scale.x != 0 && scale.y != 0)
        _highlighter->setSizeDelta({std::fabs(world.width / scale.x) + _FRAME_MARGIN * 2,
                                    std::fabs(world.height / scale.y) + _FRAME_MARGIN * 2});
    Core::RectTransformUtils::AlignTo(*_highlighter, *_followed, Core::RectTransformAlignment::Center);
}

void TutorialWindow::CleanHighlighterMess(UiHighlightHelperData& had) {
    if (!_interaction || !_interaction->resetTutorialChanges) return;
    try {
        had.Reset();
        if (_highlighterGroup) {
            // The group was moved into the target's interface, so it is brought home here; left
            // there, it would be destroyed together with that interface.
            _highlighterGroup->node().SetParent(&node(), false);
            Core::RectTransformUtils::StretchToFillParent(*_highlighterGroup);
        }
    } catch (...) {
        Core::DebugExtension::ReportException(std::current_exception());
    }
}

} // namespace Orchardy::Scripts::Story
