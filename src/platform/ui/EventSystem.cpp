/*
 * Turns queued pointer input and typing into calls on the handlers of the nodes under the pointer
 * or in focus. Enabling registers a frame loop callback that runs ProcessQueued, which handles the
 * pointer batch before the typing because a press may move the keyboard focus. Handle finds the
 * front hit and passes it, with the pointer's state, to the press, drag, release and hover steps.
 * That state stays in pointers_ between events, so a release can be matched with its press.
 * Disabling from inside a handler puts the release of the pointers off until the batch has
 * stopped.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/FrameStages.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>

namespace platform::ui {

// One world's enabled event systems, in enable order.
struct EventSystem::List {
    // The front entry is what current() answers; when it is disabled, the next one moves up.
    std::vector<EventSystem*> systems;
};

namespace {

// A node counts as its own ancestor here: for a child and its parent the result is the parent.
// Null when the two share no ancestor.
scene::Node* CommonRoot(scene::Node* a, scene::Node* b) {
    for (scene::Node* x = a; x; x = x->parent())
        for (scene::Node* y = b; y; y = y->parent())
            if (x == y) return x;
    return nullptr;
}

} // namespace

EventSystem::EventSystem(scene::ComponentSettings& settings)
    : pixelDragThreshold(settings.GetInt("pixelDragThreshold", kDefaultDragThreshold)) {
    if (pixelDragThreshold < 0) settings.AddProblem("pixelDragThreshold", "must not be negative");
}

EventSystem* EventSystem::current(const WorldContext& world) {
    const List* list = world.Find<List>();
    return list && !list->systems.empty() ? list->systems.front() : nullptr;
}

void EventSystem::OnEnable() {
    list_ = &node().world().Get<List>();
    list_->systems.push_back(this);
    // As an Update would, the dispatch skips a system whose destroy is pending.
    dispatch_ = node().scene()->manager().frameLoop().Add(
        stage::kPointerDispatch.phase, [this] { if (!destroyPending()) ProcessQueued(); }, stage::kPointerDispatch.order);
}

void EventSystem::OnDisable() {
    if (list_) std::erase(list_->systems, this);
    list_ = nullptr;
    dispatch_.Reset();
    queue_.clear();
    textQueue_.clear();
    LoseTextFocus();
    // Switched off from inside a handler: the pointer being handled is still
    // in use, so the presses end once that event is through.
    if (handling_)
        releasePending_ = true;
    else
        ReleaseAll();
}

void EventSystem::Enqueue(const PointerInput& input) {
    if (!isActiveAndEnabled()) return;
    queue_.push_back(input);
}

void EventSystem::EnqueueText(const input::TextEdit& edit) {
    if (!isActiveAndEnabled() || !textFocus_) return;
    textQueue_.push_back(edit);
}

// The same handler may pass a new node without hearing a focus loss. A null handler just takes the
// focus from its holder.
void EventSystem::SetTextFocus(ITextEditHandler* handler, scene::Node* node) {
    if (handler == textFocus_) {
        textFocusNode_ = node;
        return;
    }
    LoseTextFocus();
    textFocus_ = handler;
    textFocusNode_ = handler ? node : nullptr;
}

// Does nothing unless `handler` holds the focus, so a widget that already lost it can't take it
// from the next one. Typing still queued for the holder is dropped.
void EventSystem::ReleaseTextFocus(const ITextEditHandler* handler) {
    if (!handler || handler != textFocus_) return;
    textFocus_ = nullptr;
    textFocusNode_ = nullptr;
    textQueue_.clear();
}

void EventSystem::LoseTextFocus() {
    // The fields are emptied before the callback, so a widget that calls ReleaseTextFocus from
    // OnTextFocusLost finds nothing to release and the loss is reported once.
    ITextEditHandler* lost = textFocus_;
    textFocus_ = nullptr;
    textFocusNode_ = nullptr;
    textQueue_.clear();
    if (lost) lost->OnTextFocusLost();
}

void EventSystem::ProcessQueued() {
    // Handlers may queue or switch the system off; take the batch first.
    auto batch = std::move(queue_);
    // A moved-from vector has no promised content, so it is cleared. Whatever handlers queue from
    // here on waits for the next call.
    queue_.clear();
    for (const PointerInput& input : batch) {
        if (!isActiveAndEnabled()) break;
        handling_ = true;
        Handle(input);
        handling_ = false;
    }
    // Runs after the loop, when no PointerState reference is in use any more, since ReleaseAll
    // empties the map.
    if (releasePending_) {
        releasePending_ = false;
        ReleaseAll();
    }
    // A handler may move or drop the focus; each edit goes to whoever holds it then.
    auto typed = std::move(textQueue_);
    textQueue_.clear();
    for (const input::TextEdit& edit : typed) {
        if (!isActiveAndEnabled() || !textFocus_) break;
        textFocus_->OnTextEdit(edit);
    }
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
    results.clear();
    const UiSystem* ui = UiSystem::Of(node());
    if (!ui) return;
    ui->RaycastAll(screenPoint, results);
}

bool EventSystem::IsPointerOverUi(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.data.pointerEnter() != nullptr;
}

bool EventSystem::IsPressOnUi(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.pressed && it->second.pressOnUi;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

double EventSystem::Now() const {
    scene::Scene* scene = node().scene();
    return scene ? scene->manager().frameLoop().unscaledTime() : 0;
}

void EventSystem::Handle(const PointerInput& input) {
    // Must be read before the [] below, which creates the entry. A new pointer has no earlier
    // position, so its delta is zero; a known one going from x 40 to 55 gets 15.
    const bool known = pointers_.contains(input.pointerId);
    PointerState& state = pointers_[input.pointerId];
    PointerEventData& data = state.data;
    data.Reset();
    data.pointerId = input.pointerId;
    data.delta = known ? input.position - data.position : Vector2{};
    data.position = input.position;
    data.scrollDelta = input.phase == PointerInput::Phase::Scroll ? input.scrollDelta : Vector2{};

    // The same walk the game's own pointer checks of this point share.
    const UiSystem* ui = UiSystem::Of(node());
    const std::vector<RaycastResult>* hits = ui ? &ui->RaycastShared(input.position) : nullptr;
    // The front hit is copied before any handler runs; the shared list is not read after this.
    data.pointerCurrentRaycast = !hits || hits->empty() ? RaycastResult{} : hits->front();
    scene::Node* over = data.pointerCurrentRaycast.node;

    switch (input.phase) {
    case PointerInput::Phase::Down:
        if (state.pressed) ProcessRelease(state, over, false); // a lost Up: end the old press quietly
        ProcessPress(state, over);
        break;
    case PointerInput::Phase::Move:
        // Hover is brought up to date first, so drag handlers see the node now under the pointer.
        HandlePointerExitAndEnter(data, over);
        ProcessDrag(state);
        break;
    case PointerInput::Phase::Up:
        // Up and click go out while the node is still hovered. A lifted finger then leaves
        // everything, whereas a mouse stays over what it points at.
        ProcessRelease(state, over, true);
        HandlePointerExitAndEnter(data, input.touch ? nullptr : over);
        break;
    case PointerInput::Phase::Cancel:
        ProcessRelease(state, over, false);
        HandlePointerExitAndEnter(data, nullptr);
        break;
    case PointerInput::Phase::Scroll:
        HandlePointerExitAndEnter(data, over);
        if (data.IsScrolling()) ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, data, &IScrollHandler::OnScroll);
        break;
    }
    // A lifted finger's state is forgotten, so the queries no longer know its id. The mouse's
    // entry stays, which keeps its hover and click count.
    if (input.touch && (input.phase == PointerInput::Phase::Up || input.phase == PointerInput::Phase::Cancel))
        pointers_.erase(input.pointerId);
}

void EventSystem::ProcessPress(PointerState& state, scene::Node* over) {
    PointerEventData& data = state.data;
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    state.pressed = true;
    state.pressOnUi = over != nullptr;
    // The focus survives only if its node is `over` or one of its ancestors. This comes before
    // OnPointerDown, so a widget pressed now can take the focus in its handler without losing it
    // again here.
    if (textFocusNode_) {
        bool inside = false;
        for (scene::Node* n = over; n && !inside; n = n->parent()) inside = n == textFocusNode_;
        if (!inside) LoseTextFocus();
    }

    HandlePointerExitAndEnter(data, over);
    // The press belongs to the node that took the down or, without one, to the nearest click
    // handler. ProcessRelease clicks only if this node is also the nearest click handler under the
    // release, so a child that handles only the down keeps its parent from being clicked.
    scene::Node* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, data, &IPointerDownHandler::OnPointerDown);
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

    const double now = Now();
    // Presses on one node at 1.0 s and 1.2 s give a count of 2, as 0.2 is below 0.3; a second
    // press at 1.5 s starts again at 1.
    if (pressed && pressed == data.lastPress() && now - data.clickTime < kDoubleClickSeconds)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;

    data.setPointerPress(pressed);
    data.setRawPointerPress(over);
    // Found through IDragHandler alone: a node that implements only the begin or end handler does
    // not become the drag target.
    data.setPointerDrag(ExecuteEvents::GetEventHandler<IDragHandler>(over));
    if (scene::Node* drag = data.pointerDrag())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, data,
                                                                &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

// Ends a press in a fixed order: up, then click or drop, then end of drag. Without `allowClick`
// neither click nor drop is sent, but up and end of drag still are. Does nothing if the pointer
// isn't pressed, so a stray Up is harmless.
void EventSystem::ProcessRelease(PointerState& state, scene::Node* over, bool allowClick) {
    PointerEventData& data = state.data;
    if (!state.pressed) return;
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress(), data, &IPointerUpHandler::OnPointerUp);

    scene::Node* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    scene::Node* pressed = data.pointerPress();
    if (allowClick && pressed && pressed == clickHandler && data.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, data, &IPointerClickHandler::OnPointerClick);
    else if (allowClick && data.pointerDrag() && data.dragging)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, data, &IDropHandler::OnDrop);

    data.eligibleForClick = false;
    data.setPointerPress(nullptr);
    data.setRawPointerPress(nullptr);
    if (data.pointerDrag() && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag(), data, &IEndDragHandler::OnEndDrag);
    data.dragging = false;
    data.setPointerDrag(nullptr);
    state.pressed = false;
    state.pressOnUi = false;
}

void EventSystem::ProcessDrag(PointerState& state) {
    PointerEventData& data = state.data;
    scene::Node* drag = data.pointerDrag();
    if (!state.pressed || !drag) return;
    if (!data.dragging) {
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 36 + 64
        // = 100 and starts the drag. The distance is taken from the press position, so small moves
        // add up.
        const bool beyond = (data.pressPosition - data.position).SqrLength() >= threshold * threshold;
        if (data.useDragThreshold && !beyond) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, data, &IBeginDragHandler::OnBeginDrag);
        data.dragging = true;
        // A press that became a drag is not a click, even released where it began.
        data.eligibleForClick = false;
    }
    // Once something drags, the press is no longer a click on whatever it began on.
    if (data.pointerPress() != data.pointerDrag()) {
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress(), data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.setPointerPress(nullptr);
        data.setRawPointerPress(nullptr);
    }
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag(), data, &IDragHandler::OnDrag);
}

void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, scene::Node* newEnter) {
    scene::Node* oldEnter = data.pointerEnter();
    // With no node on one side there is no shared path, so every node entered before is exited.
    // The list is moved out first, which leaves `hovered` empty while the handlers run.
    if (!newEnter || !oldEnter) {
        auto hovered = std::move(data.hovered);
        data.hovered.clear();
        for (auto& ref : hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(ref.get(), data, &IPointerExitHandler::OnPointerExit);
        if (!newEnter) {
            data.setPointerEnter(nullptr);
            return;
        }
        oldEnter = nullptr;
    }
    if (oldEnter == newEnter) return;
    // Nodes above the common ancestor stay hovered and hear nothing. Going from button A to button
    // B in one panel exits A and enters B, but not the panel.
    scene::Node* common = oldEnter ? CommonRoot(oldEnter, newEnter) : nullptr;
    for (scene::Node* n = oldEnter; n && n != common; n = n->parent()) {
        ExecuteEvents::Execute<IPointerExitHandler>(n, data, &IPointerExitHandler::OnPointerExit);
        std::erase_if(data.hovered, [n](const scene::Ref<scene::Node>& r) { return r.get() == n || !r; });
    }
    data.setPointerEnter(newEnter);
    for (scene::Node* n = newEnter; n && n != common; n = n->parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(n, data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.emplace_back(n);
    }
}

void EventSystem::ReleaseAll() {
    // A null `over` with `allowClick` off ends each press without click or drop, then exits the
    // hovered nodes. The map is emptied only after the loop.
    for (auto& [id, state] : pointers_) {
        ProcessRelease(state, nullptr, false);
        HandlePointerExitAndEnter(state.data, nullptr);
    }
    pointers_.clear();
}

} // namespace platform::ui
