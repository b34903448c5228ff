/*
 * Looks up the canvas component and the content node on demand, so neither is cached and a changed
 * tree is seen on the next call.
 */
#include "ui/windows/UICanvas.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"

namespace Orchardy::Scripts::Core {

UICanvas::UICanvas(platform::scene::ComponentSettings& settings) : contentPath_(settings.GetString("content", "")) {}

platform::ui::Canvas* UICanvas::canvas() const {
    return node().GetComponent<platform::ui::Canvas>();
}

platform::scene::Node& UICanvas::Content() const {
    // An empty path means the canvas's own node and gives no warning, unlike a path that finds
    // nothing.
    if (contentPath_.empty()) return node();
    if (platform::scene::Node* content = node().Find(contentPath_)) return *content;
    platform::Log::Warning("[UICanvas] {}: no content node at '{}'; using the canvas itself", node().path(), contentPath_);
    return node();
}

} // namespace Orchardy::Scripts::Core
