#pragma once
#include <memory>
#include <string>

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
    // What it reads is read when the screen is first built (Loaded), not here.
    static std::shared_ptr<MergeScreenViews> Load(const BootstrapInstaller& installer);
    ~MergeScreenViews();

    // The art, templates and settings read, on the first call; false (logged) when they are not usable,
    // and the screen then has its services only.
    bool Loaded() const;
    // Before the scene's services are bound: the objects the installer finds in the scene (the interactions).
    void Instantiate(Scenes::SceneInstallContext& context) const;
    // After them: the views' own rows, and their injection once the container starts.
    void Bind(Scenes::SceneInstallContext& context) const;

    struct Assets;
    struct Inputs;

private:
    explicit MergeScreenViews(std::shared_ptr<const Inputs> inputs) : _inputs(std::move(inputs)) {}
    static std::shared_ptr<Assets> Read(const Inputs& inputs);
    static void BindPotTableViews(di::Container& c, platform::scene::Node& root, const std::shared_ptr<Assets>& assets);
    std::shared_ptr<const Inputs> _inputs;
    mutable bool _tried = false;
    mutable std::shared_ptr<Assets> _assets;
};

} // namespace Orchardy::Scripts::Core::InstallerSupport
