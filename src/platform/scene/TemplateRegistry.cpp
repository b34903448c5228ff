/*
 * Keeps view templates under string keys and turns them into node trees. A key sits either in
 * templates_ (already read, null after a failed read) or in declared_ (only a file path so far),
 * and each method that changes one map clears the key from the other. Get moves a key from
 * declared to read on first request, which is why those maps are mutable. Instantiation goes
 * through Build, which creates the root switched off, fills it depth first with components and
 * children, and switches it on last.
 */
#include "platform/scene/TemplateRegistry.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentRunner.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <nlohmann/json.hpp>

namespace platform::scene {

// On failure nothing is touched, so an older template under the key stays in use together with its
// text.
TemplateLoadResult TemplateRegistry::Load(const std::string& key, const nlohmann::json& document) {
    TemplateLoadResult result = ViewTemplate::Parse(document, components_, key);
    if (!result.ok()) {
        Log::Error("[Scene] View template '{}' has {} problem(s):\n{}", key, result.problems.size(), result.Describe());
        return result;
    }
    templates_[key] = result.value;
    declared_.erase(key);
    texts_.erase(key);
    return result;
}

TemplateLoadResult TemplateRegistry::Load(const std::string& key, const nlohmann::json& document, std::string_view text) {
    TemplateLoadResult result = Load(key, document);
    // Must follow the inner Load, which erases the key's remembered text; written earlier, it
    // would be lost.
    if (result.ok()) texts_[key].assign(text);
    return result;
}

// Looks only at what is already read; a key that is merely declared gives null and its file stays
// unread.
std::shared_ptr<const ViewTemplate> TemplateRegistry::KeptFor(std::string_view key, std::string_view text) const {
    const auto source = texts_.find(key);
    if (source == texts_.end() || source->second != text) return nullptr;
    const auto kept = templates_.find(key);
    return kept == templates_.end() ? nullptr : kept->second;
}

TemplateLoadResult TemplateRegistry::LoadFile(const std::string& key, const std::filesystem::path& file) {
    TemplateLoadResult result = ViewTemplate::LoadFile(file, components_);
    if (!result.ok()) {
        Log::Error("[Scene] View template '{}' from {} has {} problem(s):\n{}", key, file.string(),
                   result.problems.size(), result.Describe());
        return result;
    }
    templates_[key] = result.value;
    declared_.erase(key);
    texts_.erase(key);
    return result;
}

// Drops the kept template, so the next Get reads the file even if the key was read before. Holders
// of the old shared_ptr keep their copy alive.
void TemplateRegistry::Declare(const std::string& key, std::filesystem::path file) {
    templates_.erase(key);
    texts_.erase(key);
    declared_[key] = std::move(file);
}

// A declared key counts before its file has been checked, so true here can still be followed by a
// null Get. After a failed read the answer turns false.
bool TemplateRegistry::Has(std::string_view key) const {
    if (declared_.find(key) != declared_.end()) return true;
    auto it = templates_.find(key);
    return it != templates_.end() && it->second;
}

bool TemplateRegistry::IsRead(std::string_view key) const { return templates_.find(key) != templates_.end(); }

std::shared_ptr<const ViewTemplate> TemplateRegistry::Get(std::string_view key) const {
    if (auto it = templates_.find(key); it != templates_.end()) return it->second;
    auto declared = declared_.find(key);
    if (declared == declared_.end()) return nullptr;
    // The path is moved out first because the erase destroys the entry that holds it.
    const std::filesystem::path file = std::move(declared->second);
    declared_.erase(declared);
    TemplateLoadResult result = ViewTemplate::LoadFile(file, components_);
    if (!result.ok())
        Log::Error("[Scene] View template '{}' from {} has {} problem(s):\n{}", key, file.string(), result.problems.size(),
                   result.Describe());
    // A failure is stored as null, so later calls return at the first lookup without reading or
    // logging again, until the key is loaded or declared anew.
    auto& kept = templates_[std::string(key)];
    kept = result.ok() ? result.value : nullptr;
    return kept;
}

Node* TemplateRegistry::Instantiate(const ViewTemplate& view, Node& parent) const {
    return Build(view, *parent.scene(), &parent);
}

Node* TemplateRegistry::Instantiate(const ViewTemplate& view, Scene& scene) const { return Build(view, scene, nullptr); }

Node* TemplateRegistry::Instantiate(std::string_view key, Node& parent) const {
    // This shared_ptr keeps the template alive through Build, even if an injector replaces the key
    // meanwhile.
    auto view = Get(key);
    if (!view) {
        Log::Error("[Scene] Instantiate: no view template loaded under '{}'", key);
        return nullptr;
    }
    return Build(*view, *parent.scene(), &parent);
}

Node* TemplateRegistry::Build(const ViewTemplate& view, Scene& scene, Node* parent) const {
    ComponentRunner::Scope scope(scene.manager().runner());
    const ViewTemplate::NodeSpec& spec = view.root();
    Node* root = scene.CreateNode(spec.name, parent);
    // Built switched off, so nothing wakes before the whole tree and every
    // injection are in place; switching it on runs Awake and OnEnable
    // top-down.
    root->SetActive(false);
    root->SetLocalTransform(spec.position, spec.rotation, spec.scale);
    root->setTag(spec.tag);
    root->setLayer(spec.layer);
    AddComponents(spec, *root);
    BuildChildren(spec, *root);
    root->SetActive(spec.active);
    return root;
}

void TemplateRegistry::BuildChildren(const ViewTemplate::NodeSpec& spec, Node& node) const {
    for (const ViewTemplate::NodeSpec& childSpec : spec.children) {
        Node* child = node.CreateChild(childSpec.name);
        // The child's own flag can be set before its components exist, because the root above it
        // is still inactive.
        child->SetActive(childSpec.active);
        child->SetLocalTransform(childSpec.position, childSpec.rotation, childSpec.scale);
        child->setTag(childSpec.tag);
        child->setLayer(childSpec.layer);
        AddComponents(childSpec, *child);
        BuildChildren(childSpec, *child);
    }
}

void TemplateRegistry::AddComponents(const ViewTemplate::NodeSpec& spec, Node& node) const {
    for (const ViewTemplate::ComponentSpec& componentSpec : spec.components) {
        ComponentSettings settings(*componentSpec.settings, componentSpec.path, *componentSpec.index);
        std::unique_ptr<Component> component;
        // A component that throws is logged and left out, and the rest of the tree is still built.
        // A factory that returns null is skipped without a log entry.
        try {
            component = componentSpec.factory(settings);
        } catch (const std::exception& e) {
            Log::Error("[Scene] {}: building the component failed: {}", componentSpec.path, e.what());
        }
        if (!component) continue;
        component->setEnabled(componentSpec.enabled);
        Component* added = node.AddComponent(std::move(component));
        // Runs right after each attach, so later siblings and the node's template children do not
        // exist yet; an injector cannot look them up here.
        if (added && injector_) injector_(*added);
    }
}

} // namespace platform::scene
