/*
 * Makes the tower's interaction, tap effect and camera controller available to templates by name.
 * Each is a thin subclass whose constructor only reads values and paths from the settings; the
 * paths are turned into components in Awake, when the node can be searched. A path that is empty
 * or leads nowhere yields null, so the base classes must cope with an unset reference.
 */
#include "tower/camera/TowerInputComponents.h"

#include "tower/camera/TowerCameraController.h"
#include "tower/input/TowerInteraction.h"
#include "tower/input/TowerOnTapVfx.h"

#include "core/extensions/EaseName.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/view/Camera.h"

#include <string>

namespace Orchardy::Scripts::Tower {

using platform::scene::Component;
using platform::scene::ComponentSettings;
using platform::scene::Node;

namespace {

// The climb ends at the topmost parent, so if the template already hangs under other nodes, the
// search starts from the top of that larger tree.
Node& TemplateRoot(Node& node) {
    Node* root = &node;
    while (root->parent()) root = root->parent();
    return *root;
}

template <class T>
T* FindFromRoot(Node& node, const std::string& path) {
    if (path.empty()) return nullptr;
    Node& root = TemplateRoot(node);
    // The root's own name is compared first, so a path can name the root itself as well as a node
    // that Find reaches from it.
    Node* found = root.name() == path ? &root : root.Find(path);
    return found ? found->GetComponent<T>() : nullptr;
}

// A missing or empty name leaves the ease as it was; an unknown one does too, but is also recorded
// as a problem under its key.
void ReadEase(ComponentSettings& settings, const char* key, platform::tween::Ease& out) {
    const std::string name = settings.GetString(key, "");
    if (name.empty()) return;
    if (auto ease = Core::ParseEaseName(name)) out = *ease;
    else settings.AddProblem(key, "unknown ease \"" + name + "\"");
}

class TowerInteractionFromTemplate final : public TowerInteraction {
public:
    explicit TowerInteractionFromTemplate(ComponentSettings& settings) : _cameraPath(settings.GetString("camera", "")) {}

protected:
    void Awake() override {
        TowerInteraction::Awake();
        // SetCamera is called only when a camera was found, so a failed lookup leaves the base
        // class's state alone.
        if (auto* camera = FindFromRoot<platform::view::Camera>(node(), _cameraPath)) SetCamera(camera);
    }
    // Every wall of the template exists and is awake by now.
    void Start() override {
        TowerInteraction::Start();
        ConnectWalls(TemplateRoot(node()));
    }

private:
    std::string _cameraPath;
};

class TowerOnTapVfxFromTemplate final : public TowerOnTapVfx {
public:
    explicit TowerOnTapVfxFromTemplate(ComponentSettings& settings)
        : _particlesPath(settings.GetString("particleSystem", "")),
          _cameraPath(settings.GetString("camera", "")),
          _interactionPath(settings.GetString("towerInteraction", "")) {
        _referenceOrthoSize = settings.GetFloat("referenceOrthoSize", _referenceOrthoSize);
        _referenceScale = settings.GetFloat("referenceScale", _referenceScale);
    }

protected:
    void Awake() override {
        TowerOnTapVfx::Awake();
        // Unlike the camera and interaction paths, this one is looked up from the component's own
        // node, and an empty path means that node itself.
        Node* particles = _particlesPath.empty() ? &node() : node().Find(_particlesPath);
        if (particles) _particleSystem = particles->GetComponentInChildren<platform::particles::ParticleSystem>(true);
        _camera = FindFromRoot<platform::view::Camera>(node(), _cameraPath);
        _towerInteraction = FindFromRoot<TowerInteraction>(node(), _interactionPath);
    }

private:
    std::string _particlesPath;
    std::string _cameraPath;
    std::string _interactionPath;
};

class TowerCameraControllerFromTemplate final : public TowerCameraController {
public:
    explicit TowerCameraControllerFromTemplate(ComponentSettings& settings)
        : _interactionPath(settings.GetString("towerInteraction", "")) {
        // The member's present value serves as the default, so a key left out of the template
        // keeps the value from the class.
        _scrollInertiaTime = settings.GetFloat("scrollInertiaTime", _scrollInertiaTime);
        _maxCameraSize = settings.GetFloat("maxCameraSize", _maxCameraSize);
        _standardCameraSize = settings.GetFloat("standardCameraSize", _standardCameraSize);
        _minCameraSize = settings.GetFloat("minCameraSize", _minCameraSize);
        _elasticCameraExtraSize = settings.GetFloat("elasticCameraExtraSize", _elasticCameraExtraSize);
        _zoomPower = settings.GetFloat("zoomPower", _zoomPower);
        ReadEase(settings, "scrollInertiaEaseType", _scrollInertiaEaseType);
        ReadEase(settings, "zoomInertiaEase", _zoomInertiaEase);
    }

protected:
    void Awake() override {
        TowerCameraController::Awake();
        // A camera that is already set wins over the one on this node.
        if (!_camera) _camera = node().GetComponent<platform::view::Camera>();
        // If this stays null, Setup subscribes to no input. Setup is not called here, as it needs
        // the borders first.
        _towerInteraction = FindFromRoot<TowerInteraction>(node(), _interactionPath);
    }

private:
    std::string _interactionPath;
};

} // namespace

bool RegisterTowerInputComponents(platform::scene::ComponentRegistry& registry) {
    // One name stands for all three: if it is taken, nothing is registered and the result is
    // false.
    if (registry.Find("TowerInteraction")) return false;
    registry.Register("TowerInteraction", [](ComponentSettings& settings) -> std::unique_ptr<Component> {
        return std::make_unique<TowerInteractionFromTemplate>(settings);
    });
    registry.Register("TowerOnTapVfx", [](ComponentSettings& settings) -> std::unique_ptr<Component> {
        return std::make_unique<TowerOnTapVfxFromTemplate>(settings);
    });
    registry.Register("TowerCameraController", [](ComponentSettings& settings) -> std::unique_ptr<Component> {
        return std::make_unique<TowerCameraControllerFromTemplate>(settings);
    });
    return true;
}

} // namespace Orchardy::Scripts::Tower
