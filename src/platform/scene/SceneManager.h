#pragma once
#include "platform/core/FrameLoop.h"
#include "platform/scene/ComponentRunner.h"
#include "platform/scene/Connection.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneLoadOperation.h"
#include "platform/scene/Signal.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::scene {

class Node;
class Scene;

// Builds a scene's content: creates nodes, instantiates templates, binds the
// scene container. May throw on a wiring error; the load then fails.
using SceneInstaller = std::function<void(Scene&)>;

// Owns the loaded scenes and runs their components on the frame loop:
// Start and Update in the Update phase, LateUpdate in LateUpdate, deferred
// destruction in EndOfFrame, scene loads early in the frame.
class SceneManager {
public:
    // Name of the scene that DontDestroyOnLoad moves nodes to.
    static constexpr std::string_view kPersistentSceneName = "DontDestroyOnLoad";

    explicit SceneManager(FrameLoop& frameLoop);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    FrameLoop& frameLoop() const { return frameLoop_; }
    ComponentRunner& runner() { return runner_; }

    // The closed list of scenes that LoadScene knows.
    void Register(std::string name, SceneInstaller installer);
    bool IsRegistered(std::string_view name) const;

    // Queues a load, carried out at the start of the next frame. Single mode
    // first unloads every loaded scene except the persistent one; the new
    // scene becomes the active one. Additive adds it to the loaded scenes.
    std::shared_ptr<SceneLoadOperation> LoadScene(std::string name, LoadSceneMode mode = LoadSceneMode::Single);
    // Queues the unload of the first loaded scene of that name.
    std::shared_ptr<SceneLoadOperation> UnloadScene(std::string name);
    // An empty scene, loaded at once without an installer (tools and tests).
    Scene& CreateScene(std::string name);

    // Loaded scenes in load order; the persistent scene is not among them.
    size_t sceneCount() const { return scenes_.size(); }
    Scene* GetSceneAt(size_t index) const;
    Scene* GetSceneByName(std::string_view name) const;
    // Where nodes go that are created without a scene; the latest single
    // load, or the first scene created.
    Scene* activeScene() const { return active_; }
    void SetActiveScene(Scene& scene) { active_ = &scene; }
    Scene& persistentScene();

    // Moves a top-level node to the persistent scene, which single loads keep.
    void DontDestroyOnLoad(Node* node);
    // Moves a top-level node (with its subtree) to another scene.
    void MoveNodeToScene(Node& node, Scene& scene);

    template <typename T>
    T* FindFirstObjectOfType(bool includeInactive = false) const {
        return static_cast<T*>(FindFirst(&CastTo<T>, includeInactive));
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<void*> found;
        FindAll(&CastTo<T>, includeInactive, found);
        std::vector<T*> out;
        out.reserve(found.size());
        for (void* p : found) out.push_back(static_cast<T*>(p));
        return out;
    }

    // Told after a scene's installer ran and its nodes woke up.
    [[nodiscard]] Connection OnSceneLoaded(std::function<void(Scene&, LoadSceneMode)> handler) {
        return sceneLoaded_.Connect(std::move(handler));
    }
    // Told after a scene's nodes were destroyed, with the scene's name.
    [[nodiscard]] Connection OnSceneUnloaded(std::function<void(const std::string&)> handler) {
        return sceneUnloaded_.Connect(std::move(handler));
    }

private:
    using ComponentCast = void* (*)(Component*);
    // The nodes' remembered cast; its address also keys what the census of
    // living components knows about T.
    template <typename T>
    static void* CastTo(Component* component) { return Node::CastTo<T>(component); }
    friend Node* FindActive(const WorldContext& world, std::string_view nameOrPath);

    void* FindFirst(ComponentCast cast, bool includeInactive) const;
    void FindAll(ComponentCast cast, bool includeInactive, std::vector<void*>& out) const;

    void ProcessOperations();
    void RunLoad(SceneLoadOperation& op);
    void RunUnload(SceneLoadOperation& op);
    void DestroyScene(Scene* scene);
    std::vector<Scene*> SearchOrder() const;

    FrameLoop& frameLoop_;
    ComponentRunner runner_;
    std::map<std::string, SceneInstaller, std::less<>> installers_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<std::shared_ptr<SceneLoadOperation>> pending_;
    Signal<Scene&, LoadSceneMode> sceneLoaded_;
    Signal<const std::string&> sceneUnloaded_;
    FrameLoop::Handle holdHandle_, earlyHandle_, updateHandle_, lateHandle_, endHandle_;
};

} // namespace platform::scene
