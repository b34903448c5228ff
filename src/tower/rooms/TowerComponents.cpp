/*
 * Registers the tower's scene components by name, with factories that build them from template
 * settings and shared art. Other nodes are named by path and cannot be looked up during
 * construction, so the derived classes here keep the paths in their constructors and resolve them
 * in Awake, filling fields inherited from the tower's own classes. Malformed path lists, animation
 * settings that do not parse and materials that cannot be found are reported through AddProblem,
 * and the component is still built.
 */
#include "tower/rooms/TowerComponents.h"

#include "tower/clusters/ChooseTowerStyleProgressBar.h"
#include "tower/clusters/ClusterStyleView.h"
#include "tower/clusters/RoomClusterView.h"
#include "tower/clusters/TowerClusterFxAnimator.h"
#include "tower/rooms/TowerRoomView.h"
#include "tower/walls/TowerRoomLockedView.h"
#include "tower/walls/TowerWallAnimator.h"
#include "tower/walls/TowerWallCrackView.h"

#include "platform/input/LayerMask.h"
#include "platform/input/PhysicsComponents.h"
#include "platform/json/Reader.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/MaterialInstance.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/view/Camera.h"
#include "platform/view/SortingGroup.h"
#include "platform/view/SpriteRenderer.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Tower {

using platform::scene::Component;
using platform::scene::ComponentSettings;
using platform::scene::Node;

namespace {

// A missing key gives an empty list and no problem. For ["a", 3, "b"] the result is a and b, with
// one problem reported for the 3.
std::vector<std::string> Paths(ComponentSettings& settings, const char* key) {
    std::vector<std::string> paths;
    const nlohmann::json* raw = settings.GetRaw(key);
    if (!raw) return paths;
    if (!raw->is_array()) {
        settings.AddProblem(key, "expected an array of node paths");
        return paths;
    }
    for (const auto& p : *raw) {
        if (p.is_string()) paths.push_back(p.get<std::string>());
        else settings.AddProblem(key, "expected node paths as strings");
    }
    return paths;
}

// Parse takes text, so the raw value is dumped back into it. A missing key leaves the settings as
// the class set them.
void ReadSettings(ComponentSettings& settings, const char* key, Core::AnimationSettings& out) {
    const nlohmann::json* raw = settings.GetRaw(key);
    if (!raw) return;
    std::string error;
    if (!out.Parse(raw->dump(), &error)) settings.AddProblem(key, error);
}

// Settings name scene objects by path; they are looked up once the tree exists.
class TowerWallAnimatorFromTemplate final : public TowerWallAnimator {
public:
    TowerWallAnimatorFromTemplate(ComponentSettings& settings, const TowerArt& art)
        : _rendererPath(settings.GetString("renderer", "")),
          _roofPaths(Paths(settings, "roofs")),
          _rippleParticlesPath(settings.GetString("rippleParticles", "")),
          _dissolveParticlesPath(settings.GetString("dissolveParticles", "")) {
        ReadSettings(settings, "dissolveSettings", _dissolveAnimationSettings);
        ReadSettings(settings, "ripplingSettings", _ripplingAnimationSettings);
        ReadSettings(settings, "windowDisappearSettings", _windowDisappearAnimationSettings);
        const std::string crack = settings.GetString("crackTemplate", "");
        // Only the template source and the key are kept here; Awake fetches the crack template
        // itself.
        _templates = art.templates;
        _crackKey = crack;
    }

protected:
    void Awake() override {
        // An empty path means the renderer sits on this node. For the two particle systems below,
        // an empty path means there is none.
        Node* rendererNode = _rendererPath.empty() ? &node() : node().Find(_rendererPath);
        if (rendererNode) _renderer = rendererNode->GetComponent<platform::view::SpriteRenderer>();
        for (const std::string& path : _roofPaths) {
            if (Node* roof = node().Find(path)) _roofsSr.push_back(roof->GetComponent<platform::view::SpriteRenderer>());
        }
        if (Node* n = _rippleParticlesPath.empty() ? nullptr : node().Find(_rippleParticlesPath))
            _rippleWallParticles = n->GetComponent<platform::particles::ParticleSystem>();
        if (Node* n = _dissolveParticlesPath.empty() ? nullptr : node().Find(_dissolveParticlesPath))
            _dissolveWallParticles = n->GetComponent<platform::particles::ParticleSystem>();
        if (_templates && !_crackKey.empty()) _towerWallCrackPrefab = _templates->Get(_crackKey);
        ValidateWindows();
        // The base Awake comes last, so it runs with the renderer, roofs, particles and crack
        // template already looked up.
        TowerWallAnimator::Awake();
    }

private:
    std::string _rendererPath;
    std::vector<std::string> _roofPaths;
    std::string _rippleParticlesPath;
    std::string _dissolveParticlesPath;
    std::string _crackKey;
};

class TowerClusterFxAnimatorFromTemplate final : public TowerClusterFxAnimator {
public:
    TowerClusterFxAnimatorFromTemplate(ComponentSettings& settings, const TowerArt& art)
        : _fxPath(settings.GetString("afterRenovationFx", "")) {
        // An empty path or a missing loader gives null without a problem; only a named material
        // that the loader cannot supply is reported. Capturing by reference works because the
        // lambda is used only inside this constructor.
        auto load = [&](const char* key) -> std::shared_ptr<platform::render::MaterialInstance> {
            const std::string path = settings.GetString(key, "");
            if (path.empty() || !art.materials) return nullptr;
            auto material = art.materials(path);
            if (!material) settings.AddProblem(key, "no material asset \"" + path + "\"");
            return material;
        };
        _clusterDissolveFxMaterial = load("dissolveMaterial");
        _clusterCondenseFxMaterial = load("condenseMaterial");
        _clusterHoldFxMaterial = load("holdMaterial");
    }

protected:
    void Awake() override {
        // The base Awake runs first here, unlike in the wall animator, so the effect is not yet
        // looked up while it runs.
        TowerClusterFxAnimator::Awake();
        if (Node* n = _fxPath.empty() ? nullptr : node().Find(_fxPath))
            _afterRenovationFx = n->GetComponent<platform::particles::ParticleSystem>();
    }

private:
    std::string _fxPath;
};

class ClusterStyleViewFromTemplate final : public ClusterStyleView {
public:
    explicit ClusterStyleViewFromTemplate(ComponentSettings& settings) : _extraPaths(Paths(settings, "extraRenderers")) {}

protected:
    void Awake() override {
        for (const std::string& path : _extraPaths) {
            if (Node* n = node().Find(path)) {
                // Asks for a Drawable, not for a sprite renderer in particular; paths that lead to
                // no node or to a node without one are skipped.
                if (auto* d = n->GetComponent<platform::view::Drawable>()) extraRenderers().push_back(d);
            }
        }
    }

private:
    std::vector<std::string> _extraPaths;
};

// The wall shakes the scene's main camera, known once the whole scene is awake.
class TowerRoomLockedViewFromTemplate final : public TowerRoomLockedView {
protected:
    void Awake() override {
        TowerRoomLockedView::Awake();
        // An animator that is already set is kept; otherwise the one on this same node is used.
        if (!_animator) _animator = node().GetComponent<TowerWallAnimator>();
    }
    void Start() override {
        TowerRoomLockedView::Start();
        // A camera set earlier wins over the main one, and without a main camera the field stays
        // empty.
        if (!_camera) {
            if (auto* main = platform::view::Camera::main()) _camera = &main->node();
        }
    }
};

class ChooseTowerStyleProgressBarFromTemplate final : public ChooseTowerStyleProgressBar {
public:
    explicit ChooseTowerStyleProgressBarFromTemplate(ComponentSettings& settings)
        : _barPath(settings.GetString("barImage", "")) {
        // The inherited value is passed as the fallback, so a template without this setting keeps
        // the class's default.
        _progressTime = settings.GetFloat("progressTime", _progressTime);
        _positionOffsetY = settings.GetFloat("positionOffsetY", _positionOffsetY);
    }

protected:
    void Awake() override {
        ChooseTowerStyleProgressBar::Awake();
        // An empty path means the bar's image sits on this node itself.
        Node* bar = _barPath.empty() ? &node() : node().Find(_barPath);
        if (bar) _barImage = bar->GetComponent<platform::ui::Image>();
        _rectTransform = node().GetComponent<platform::ui::RectTransform>();
        _canvasGroup = node().GetComponent<platform::ui::CanvasGroup>();
        // The canvas is searched for through the parents, while the rectangle and the group are
        // taken from this node.
        _canvas = node().GetComponentInParent<platform::ui::Canvas>(true);
    }

private:
    std::string _barPath;
};

} // namespace

// Needs no registry, so the layer can also be named without registering the components.
void DefineTowerLayers() { platform::input::LayerMask::SetLayerName(kTowerDecorLayer, "TowerDecor"); }

// TowerRoomView stands for the whole set: if that name is taken, nothing is registered or named
// and the result is false. A second call on the same registry therefore changes nothing.
bool RegisterTowerWorldComponents(platform::scene::ComponentRegistry& registry, TowerArt art) {
    if (registry.Find("TowerRoomView")) return false;
    DefineTowerLayers();
    // The platform pieces the tower's templates use, where the game has not registered them.
    if (!registry.Find("SortingGroup")) registry.Register<platform::view::SortingGroup>("SortingGroup");
    if (!registry.Find("Camera")) registry.Register<platform::view::Camera>("Camera");
    // BoxCollider2D stands for the whole physics group, so a registry that already has it does not
    // get the group registered here.
    if (!registry.Find("BoxCollider2D")) platform::input::RegisterPhysicsComponents(registry);
    // The factory runs after this function has returned, so it captures its own copy of the art
    // rather than a reference.
    registry.Register("TowerSpriteRenderer", [art](ComponentSettings& settings) -> std::unique_ptr<Component> {
        auto renderer = std::make_unique<platform::view::SpriteRenderer>(settings, art.sprites);
        const std::string material = settings.GetString("materialAsset", "");
        if (!material.empty()) {
            // A missing loader counts as a problem here once a material is named, unlike in the
            // cluster effects above. The renderer is returned either way, just without that
            // material.
            auto instance = art.materials ? art.materials(material) : nullptr;
            if (instance) renderer->setSharedMaterialInstance(std::move(instance));
            else settings.AddProblem("materialAsset", "no material asset \"" + material + "\"");
        }
        return renderer;
    });
    // Templates use the plain class name and get the derived class that reads the settings.
    registry.Register("ClusterStyleView", [](ComponentSettings& settings) -> std::unique_ptr<Component> {
        return std::make_unique<ClusterStyleViewFromTemplate>(settings);
    });
    registry.Register<RoomClusterView>("RoomClusterView");
    registry.Register<TowerRoomView>("TowerRoomView");
    // Ignores its settings: this view finds its animator and camera by itself in Awake and Start.
    registry.Register("TowerRoomLockedView", [](ComponentSettings&) -> std::unique_ptr<Component> {
        return std::make_unique<TowerRoomLockedViewFromTemplate>();
    });
    registry.Register("TowerWallAnimator", [art](ComponentSettings& settings) -> std::unique_ptr<Component> {
        return std::make_unique<TowerWallAnimatorFromTemplate>(settings, art);
    });
    registry.Register<TowerWallCrackView>("TowerWallCrackView");
    registry.Register("TowerClusterFxAnimator", [art](ComponentSettings& settings) -> std::unique_ptr<Component> {
        return std::make_unique<TowerClusterFxAnimatorFromTemplate>(settings, art);
    });
    // Captures no art, since this bar's settings are only a path and numbers.
    registry.Register("ChooseTowerStyleProgressBar", [](ComponentSettings& settings) -> std::unique_ptr<Component> {
        return std::make_unique<ChooseTowerStyleProgressBarFromTemplate>(settings);
    });
    return true;
}

} // namespace Orchardy::Scripts::Tower
