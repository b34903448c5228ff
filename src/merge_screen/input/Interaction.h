#pragma once
#include "core/input/IInteraction.h"
#include "core/behaviour/ReactiveBehavior.h"
#include "merge_screen/input/MergeScreenLayers.h"

#include "platform/core/Log.h"
#include "platform/di/IInitializable.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Physics2D.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/view/Camera.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::MergeScreen {

// A pointer interaction of a scene: a behaviour that owns one input source
// of type T, made when the container initialises it, and switches it on and
// off. A request made before initialisation is remembered and wins for the
// whole life of the behaviour: it is applied at initialisation and replaces
// every later enable or disable of the behaviour (a `SetActive(false)` made
// early keeps the input off however often the object is switched on).
template <class T>
class Interaction : public Core::ReactiveBehavior, public Core::Input::IInteraction, public di::IInitializable {
public:
    static constexpr std::string_view _INTERACT_THROUGH_UI_TAG = MergeScreenLayers::kInteractThroughUiTag;
    // After the scene's interactions exist, before the linker hands them to the input groups.
    static constexpr int kInitializeOrder = -20;

    void SetActive(bool isOn, std::string_view source) override {
        if (!_isInitialized) {
            _cachedSate = std::make_pair(isOn, std::string(source));
            return;
        }
        if (_input) _input->SetActive(isOn, source);
    }

    void Initialize() override {
        if (_isInitialized) return;
        MergeScreenLayers::Register();
        platform::input::InputSystem* system = platform::input::InputSystem::current(node().world());
        if (!system) {
            platform::Log::Error("[{}] no input system in this game; the interaction stays off", node().name());
            return;
        }
        _input = std::make_unique<T>(*system);
        SubscribeToActions();
        _isInitialized = true;
        if (_cachedSate)
            _input->SetActive(_cachedSate->first,
                              node().name() + ".Initialize() -> APPLY_CACHED -> " + _cachedSate->second);
        else
            _input->SetActive(enabled(), node().name() + ".Initialize()");
    }

    bool isActive() const { return _input && _input->isActivated().Value(); }
    bool isInitialized() const { return _isInitialized; }

    // The camera that renders what this interaction hit-tests; the main
    // camera of the game when the scene sets none.
    void SetCamera(platform::view::Camera* camera) { _camera = camera; }
    platform::view::Camera* camera() const {
        if (platform::view::Camera* set = _camera.get()) return set;
        return platform::view::Camera::main(node().world());
    }

    // The input, once initialised.
    T* input() const { return _input.get(); }

protected:
    virtual void SubscribeToActions() = 0;

    // The screen point in the world, through the camera; false without a camera.
    bool ScreenToWorld(platform::Vector2 screen, platform::Vector2& world) const {
        platform::view::Camera* cam = camera();
        if (!cam) return false;
        world = cam->camera().ScreenToWorldPoint(screen);
        return true;
    }
    bool WorldToScreen(platform::Vector2 world, platform::Vector2& screen) const {
        platform::view::Camera* cam = camera();
        if (!cam) return false;
        screen = cam->camera().WorldToScreenPoint(world);
        return true;
    }
    // The first collider under the screen point (front to back), or none.
    platform::input::RaycastHit2D HitTest(platform::Vector2 screen, platform::Vector2* worldOut = nullptr) const {
        platform::Vector2 world;
        if (!ScreenToWorld(screen, world)) return {};
        if (worldOut) *worldOut = world;
        return platform::input::Physics2D(node().world()).Raycast(world, platform::Vector2{0, 0});
    }
    // Whether the first collider under the screen point is on the named layer.
    bool IsHittingLayer(platform::Vector2 screen, std::string_view layer, platform::input::RaycastHit2D* hitOut = nullptr) const {
        const platform::input::RaycastHit2D hit = HitTest(screen);
        if (hitOut) *hitOut = hit;
        return hit && MergeScreenLayers::Is(hit.node()->layer(), layer);
    }

    void OnEnable() override { ApplyEnabled(true, "OnEnable"); }
    void OnDisable() override { ApplyEnabled(false, "OnDisable"); }
    void OnDestroy() override {
        if (_input) _input->Dispose();
        Core::ReactiveBehavior::OnDestroy();
    }

    std::unique_ptr<T> _input;

private:
    void ApplyEnabled(bool isOn, std::string_view event) {
        if (!_isInitialized || !_input) return;
        std::string label = node().name() + "." + std::string(event);
        if (_cachedSate) {
            _input->SetActive(_cachedSate->first, label + " -> " + _cachedSate->second);
            return;
        }
        _input->SetActive(isOn, label);
    }

    platform::scene::Ref<platform::view::Camera> _camera;
    std::optional<std::pair<bool, std::string>> _cachedSate;
    bool _isInitialized = false;
};

} // namespace Orchardy::Scripts::MergeScreen
