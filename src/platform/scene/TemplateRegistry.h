#pragma once
#include "platform/scene/ViewTemplate.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform::scene {

class Component;
class ComponentRegistry;
class Node;
class Scene;

// Loaded view templates by key, and their instantiation into the node tree.
class TemplateRegistry {
public:
    // Called for every component made from a template, after it is attached
    // to its node and before any Awake: the DI layer fills its fields here.
    using Injector = std::function<void(Component&)>;

    explicit TemplateRegistry(const ComponentRegistry& components) : components_(components) {}

    // Checks and keeps the template under `key`, replacing an older one; a
    // template with problems is not kept.
    TemplateLoadResult Load(const std::string& key, const nlohmann::json& document);
    // Load, remembering `text` as what `document` was parsed from, for KeptFor.
    TemplateLoadResult Load(const std::string& key, const nlohmann::json& document, std::string_view text);
    // The template kept under `key` when it was loaded from exactly `text`;
    // null otherwise. A template built again and again from the same content
    // (each content reference's build) is read once.
    std::shared_ptr<const ViewTemplate> KeptFor(std::string_view key, std::string_view text) const;
    TemplateLoadResult LoadFile(const std::string& key, const std::filesystem::path& file);
    // Names the file of the template under `key` without reading it: it is
    // read and checked the first time the key is asked for (Get,
    // Instantiate), so a screen's templates cost nothing until it is built.
    // A file with problems is logged then and the key has no template.
    void Declare(const std::string& key, std::filesystem::path file);
    // Whether `key` has a template kept or a file named for it.
    bool Has(std::string_view key) const;
    // Whether the template under `key` has been read (kept or failed).
    bool IsRead(std::string_view key) const;
    std::shared_ptr<const ViewTemplate> Get(std::string_view key) const;

    void SetInjector(Injector injector) { injector_ = std::move(injector); }

    // Builds the whole tree first, injects, then wakes it: every component
    // sees its siblings and children in Awake. Under an inactive parent, or
    // with an inactive root, nothing wakes until activated.
    Node* Instantiate(const ViewTemplate& view, Node& parent) const;
    Node* Instantiate(const ViewTemplate& view, Scene& scene) const;
    // Null, with a logged error, when no template is loaded under `key`.
    Node* Instantiate(std::string_view key, Node& parent) const;

private:
    Node* Build(const ViewTemplate& view, Scene& scene, Node* parent) const;
    void BuildChildren(const ViewTemplate::NodeSpec& spec, Node& node) const;
    void AddComponents(const ViewTemplate::NodeSpec& spec, Node& node) const;

    const ComponentRegistry& components_;
    // Read on first need from what Declare named; a failed read keeps null.
    mutable std::map<std::string, std::shared_ptr<const ViewTemplate>, std::less<>> templates_;
    mutable std::map<std::string, std::filesystem::path, std::less<>> declared_;
    // The text each kept template was loaded from, when its loader gave it.
    std::map<std::string, std::string, std::less<>> texts_;
    Injector injector_;
};

} // namespace platform::scene
