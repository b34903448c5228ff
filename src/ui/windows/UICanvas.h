#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace platform::ui {
class Canvas;
}

namespace Orchardy::Scripts::Core {

// A canvas of the game's interface and the node that holds its content.
// Template setting "content": path of that node below the canvas (default:
// the canvas's own node).
class UICanvas : public platform::scene::Component {
public:
    UICanvas() = default;
    explicit UICanvas(platform::scene::ComponentSettings& settings);

    platform::ui::Canvas* canvas() const;
    platform::scene::Node& Content() const;

private:
    std::string contentPath_;
};

} // namespace Orchardy::Scripts::Core
