#pragma once
#include "platform/scene/Component.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Text;
}

namespace Orchardy::Scripts::Core {

// The small status label (version, ids, first error) shown in every scene.
// It survives scene loads and checks the boot status line every frame; the
// line is cached by its builder, so comparing the pointer is enough and the
// label is only rewritten after something in it changed.
//
// Template setting: "versionText", the path of the label below the
// component's node (empty: a Text on the node itself). The node should be a
// top-level one, as only those can be kept across loads.
class VersionDisplay : public platform::scene::Component {
public:
    explicit VersionDisplay(platform::scene::ComponentSettings& settings);

protected:
    void Awake() override;
    void Update() override;

private:
    void Refresh();

    std::string _versionTextPath;
    platform::ui::Text* _versionText = nullptr;
    std::shared_ptr<const std::string> _lastLine;
};

} // namespace Orchardy::Scripts::Core
