/*
 * Builds and empties one scene's tree of nodes, all hung below a hidden root node. A new node is
 * attached, activated and then announced to its holder. Emptying destroys the top-level nodes
 * immediately, front first, until none is left.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/ComponentRunner.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"

namespace platform::scene {

// `root_` is declared after `name_`, so it can copy the name from there; the parameter has already
// been moved from.
Scene::Scene(SceneManager& manager, std::string name)
    : manager_(&manager), name_(std::move(name)), root_(Node::Make(this, name_, true)) {}

Scene::~Scene() { DestroyAllNodes(); }

ComponentRunner& Scene::runner() const { return manager_->runner(); }

void Scene::DestroyAllNodes() {
    ComponentRunner::Scope scope(runner());
    while (!root_->children_.empty()) Object::DestroyImmediate(root_->children_.front().get());
}

Node* Scene::CreateNode(std::string name, Node* parent) {
    Node* holder = parent ? parent : root_.get();
    auto node = Node::Make(holder->scene_, std::move(name));
    Node* raw = holder->AttachChild(std::move(node), holder->children_.size());
    ComponentRunner::Scope scope(runner());
    raw->RefreshActive();
    holder->NotifyChildrenChanged();
    return raw;
}

std::vector<Node*> Scene::GetRootNodes() const {
    std::vector<Node*> out;
    out.reserve(root_->children_.size());
    for (const auto& child : root_->children_) out.push_back(child.get());
    return out;
}

size_t Scene::rootCount() const { return root_->children_.size(); }

Node* Scene::Find(std::string_view path) const { return root_->Find(path); }

} // namespace platform::scene
