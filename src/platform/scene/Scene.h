#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::scene {

class Node;
class SceneManager;
class ComponentRunner;

// One loaded scene: a name, its top-level nodes and a slot for the scene's
// dependency container. Scenes are created and destroyed by the SceneManager;
// destroying one destroys its nodes with their OnDisable/OnDestroy hooks.
class Scene {
public:
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    SceneManager& manager() const { return *manager_; }
    // False while its installer runs and after it was unloaded.
    bool isLoaded() const { return loaded_; }

    // A new active node, at the top level or under `parent` (which must be a
    // node of this scene).
    Node* CreateNode(std::string name, Node* parent = nullptr);
    std::vector<Node*> GetRootNodes() const;
    size_t rootCount() const;
    // "Root/Child" from the top level of the scene.
    Node* Find(std::string_view path) const;

    // The scene's dependency container, opaque to the engine: the DI layer
    // stores its own type here and reads it back.
    void setContainer(std::shared_ptr<void> container) { container_ = std::move(container); }
    const std::shared_ptr<void>& container() const { return container_; }
    template <typename T>
    std::shared_ptr<T> containerAs() const { return std::static_pointer_cast<T>(container_); }

private:
    friend class SceneManager;
    friend class Node;

    Scene(SceneManager& manager, std::string name);
    ComponentRunner& runner() const;
    Node& root() const { return *root_; }
    void DestroyAllNodes();

    SceneManager* manager_;
    std::string name_;
    bool loaded_ = false;
    // Hidden node that parents the top-level nodes, so every node has the
    // same ownership and activation rules.
    std::unique_ptr<Node> root_;
    std::shared_ptr<void> container_;
};

} // namespace platform::scene
