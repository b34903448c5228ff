#pragma once
#include "platform/math/Vector.h"
#include "platform/rx/Observable.h"

namespace platform::ui {
class RectTransform;
}

namespace Orchardy::Scripts::Collections {

// A row of pages the player swipes through (the how-to pages), as a
// tutorial drives it: locked while the finger is shown, then watched for the
// slide it asks for. The sticker collection's how-to pages
// (collections/how_to/ScrollableHowToPages) are the one on screen.
class ISlider {
public:
    virtual ~ISlider() = default;

    // (-1, 0) when the move goes to a later page (the content slides left),
    // (1, 0) to an earlier one; raised when the move between two pages starts.
    virtual rx::Observable<platform::Vector2> onSlideStart() const = 0;
    // The same direction once that move has ended.
    virtual rx::Observable<platform::Vector2> onSlideComplete() const = 0;
    // Whether drags scroll the pages.
    virtual bool interactable() const = 0;
    virtual void setInteractable(bool value) = 0;
    virtual platform::ui::RectTransform& transform() = 0;
};

} // namespace Orchardy::Scripts::Collections
