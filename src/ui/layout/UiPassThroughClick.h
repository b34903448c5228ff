#pragma once
#include "platform/rx/Subject.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RaycastResult.h"

#include <vector>

namespace Orchardy::Scripts::Core {

// A see-through layer that notices a press and still lets it through: the
// element right behind the layer gets the same events, as if the layer were
// not there. Tooltips cover the screen with one to close on any tap without
// eating the tap. The layer's node needs a raycast target (an image with
// alpha 0 will do) to be hit at all.
class UiPassThroughClick : public platform::scene::Component,
                           public platform::ui::IPointerEnterHandler,
                           public platform::ui::IPointerExitHandler,
                           public platform::ui::IPointerDownHandler,
                           public platform::ui::IPointerUpHandler,
                           public platform::ui::IPointerClickHandler,
                           public platform::ui::IInitializePotentialDragHandler,
                           public platform::ui::IBeginDragHandler,
                           public platform::ui::IDragHandler,
                           public platform::ui::IEndDragHandler,
                           public platform::ui::IScrollHandler,
                           public platform::ui::IDropHandler {
public:
    // Every press, after the element behind has had it.
    rx::Observable<platform::ui::PointerEventData> onPointerDown() const { return _onPointerDown.AsObservable(); }
    // Clicks that reached an element behind the layer.
    rx::Observable<platform::ui::PointerEventData> onPointerClick() const { return _onPointerClick.AsObservable(); }
    // The last press went to an element behind the layer (still alive).
    bool hasPressedObject() const { return _pressedObject.get() != nullptr; }
    platform::scene::Node* pressedObject() const { return _pressedObject.get(); }

    void OnPointerEnter(platform::ui::PointerEventData& eventData) override;
    void OnPointerExit(platform::ui::PointerEventData& eventData) override;
    void OnPointerDown(platform::ui::PointerEventData& eventData) override;
    void OnPointerUp(platform::ui::PointerEventData& eventData) override;
    void OnPointerClick(platform::ui::PointerEventData& eventData) override;
    void OnInitializePotentialDrag(platform::ui::PointerEventData& eventData) override;
    void OnBeginDrag(platform::ui::PointerEventData& eventData) override;
    void OnDrag(platform::ui::PointerEventData& eventData) override;
    void OnEndDrag(platform::ui::PointerEventData& eventData) override;
    void OnScroll(platform::ui::PointerEventData& eventData) override;
    void OnDrop(platform::ui::PointerEventData& eventData) override;

private:
    // The hit right after this layer's own node, front to back; null when the
    // layer was not hit or nothing lies behind it.
    platform::scene::Node* FindObjectBehind(const platform::ui::PointerEventData& eventData);

    rx::Subject<platform::ui::PointerEventData> _onPointerDown;
    rx::Subject<platform::ui::PointerEventData> _onPointerClick;
    std::vector<platform::ui::RaycastResult> _raycastResults;
    platform::scene::Ref<platform::scene::Node> _pressedObject;
};

} // namespace Orchardy::Scripts::Core
