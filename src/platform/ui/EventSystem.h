#pragma once
#include "platform/core/FrameLoop.h"
#include "platform/input/TextEdit.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RaycastResult.h"

#include <map>
#include <vector>

namespace platform::scene {
class ComponentSettings;
}

namespace platform::ui {

class ITextEditHandler;

// Routes pointer input to the interface: each queued PointerInput is
// raycast against every canvas (front to back) and turned into enter, exit,
// down, up, click, drag and drop events on the handler interfaces of
// EventHandlers.h. Queued input is handled once a frame in its own stage
// (stage::kPointerDispatch), after input was read and before any component
// updates, so every Update sees the clicks of its frame.
//
// A press belongs to where it began: a press that hit no graphic (it went
// to the world) gets no UI click, up or drop when it is released over a
// button. Ask IsPointerOverUi / IsPressOnUi before handling a pointer in
// the world.
//
// Disabling the component switches the interface's input off: queued input
// is dropped, presses end (up without click, end of drag) and hovered
// nodes are exited.
class EventSystem : public scene::Component {
public:
    static constexpr int kDefaultDragThreshold = 10;
    // Two presses on the same target closer than this count as a double click.
    static constexpr double kDoubleClickSeconds = 0.3;

    EventSystem() = default;
    // Template setting: "pixelDragThreshold".
    explicit EventSystem(scene::ComponentSettings& settings);

    // The first enabled event system of `world`'s game, or null.
    static EventSystem* current(const WorldContext& world);

    // Screen pixels a press must move before it becomes a drag.
    int pixelDragThreshold = kDefaultDragThreshold;

    // Queues input for the next Update; ignored while switched off.
    void Enqueue(const PointerInput& input);
    // Typing for the widget that holds the keyboard, handled after the
    // frame's pointer input; dropped while switched off or nothing holds it.
    void EnqueueText(const input::TextEdit& edit);

    // One widget at a time holds the keyboard; the one it takes it from
    // hears OnTextFocusLost. A press that lands outside `node` takes it away too.
    void SetTextFocus(ITextEditHandler* handler, scene::Node* node);
    // Lets go without a callback (the widget is ending its edit itself).
    void ReleaseTextFocus(const ITextEditHandler* handler);
    ITextEditHandler* textFocus() const { return textFocus_; }
    // Handles everything queued now.
    void ProcessQueued();

    // Every raycast target under the point, front to back.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const;
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
        RaycastAll(data.position, results);
    }

    // The pointer is over a raycast target (hovering or pressing).
    bool IsPointerOverUi(int pointerId = PointerInput::kMouse) const;
    // The pointer's current press began on a raycast target.
    bool IsPressOnUi(int pointerId = PointerInput::kMouse) const;
    // Null for a pointer never seen.
    const PointerEventData* GetPointerData(int pointerId) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct PointerState {
        PointerEventData data;
        bool pressed = false;
        bool pressOnUi = false;
    };

    void Handle(const PointerInput& input);
    void ProcessPress(PointerState& state, scene::Node* over);
    void ProcessRelease(PointerState& state, scene::Node* over, bool allowClick);
    void ProcessDrag(PointerState& state);
    void HandlePointerExitAndEnter(PointerEventData& data, scene::Node* newEnter);
    void ReleaseAll();
    void LoseTextFocus();
    double Now() const;

    struct List;

    std::map<int, PointerState> pointers_;
    List* list_ = nullptr;
    FrameLoop::Handle dispatch_;
    std::vector<PointerInput> queue_;
    std::vector<input::TextEdit> textQueue_;
    ITextEditHandler* textFocus_ = nullptr;
    scene::Node* textFocusNode_ = nullptr;
    bool handling_ = false;
    bool releasePending_ = false;
};

} // namespace platform::ui
