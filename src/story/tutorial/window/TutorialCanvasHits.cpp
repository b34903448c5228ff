#include "story/tutorial/window/TutorialCanvasHits.h"

#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"

namespace Orchardy::Scripts::Story {

// Until canvases take receivers of their own every canvas is hit through its
// root: a root canvas answers, nothing can be added to a nested one.
bool HasCanvasHits(const platform::scene::Node& node) {
    const platform::ui::Canvas* canvas = node.GetComponent<platform::ui::Canvas>();
    return canvas && canvas->isRootCanvas();
}

platform::scene::Component* AddCanvasHits(platform::scene::Node& node) {
    if (!node.GetComponent<platform::ui::Canvas>()) node.AddComponent<platform::ui::Canvas>();
    return nullptr;
}

} // namespace Orchardy::Scripts::Story
