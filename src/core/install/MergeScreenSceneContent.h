#pragma once
#include <memory>

namespace di {
class Container;
}
namespace platform::scene {
class Node;
}
namespace Orchardy::Scripts::Core {
class BootstrapInstaller;
}
namespace Orchardy::Scripts::Core::Scenes {
struct SceneInstallContext;
}

namespace Orchardy::Scripts::Core::InstallerSupport {

// The merge screen's scene objects: the field camera, the hex grid with its
// cells and sector badges, the field view with the items, the selection
// frame and the merge-candidate indicator. Read once from the built-in
// folder; each merge-screen build makes its objects from them under the
// scene's root and injects them from its container.
class MergeScreenViews {
public:
    // Null without view inputs or the built-in assets (logged): the screen then has its services only.
    static std::shared_ptr<MergeScreenViews> Load(const BootstrapInstaller& installer);
    ~MergeScreenViews();

    // Before the scene's services are bound: the objects the installer finds in the scene (the interactions).
    void Instantiate(Scenes::SceneInstallContext& context) const;
    // After them: the views' own rows, and their injection once the container starts.
    void Bind(Scenes::SceneInstallContext& context) const;

    struct Assets;

private:
    explicit MergeScreenViews(std::shared_ptr<Assets> assets) : _assets(std::move(assets)) {}
    static void BindPotTableViews(di::Container& c, platform::scene::Node& root, const std::shared_ptr<Assets>& assets);
    std::shared_ptr<Assets> _assets;
};

} // namespace Orchardy::Scripts::Core::InstallerSupport
