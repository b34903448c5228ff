#pragma once
#include "platform/math/Vector.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/TemplateProblem.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform::scene {

struct TemplateLoadResult;

// A checked view template: a tree of node descriptions with their
// components. Only a template without a single problem exists; see
// docs/templates.md for the format.
class ViewTemplate {
public:
    struct ComponentSpec {
        std::string type;
        bool enabled = true;
        std::string path;
        std::shared_ptr<const nlohmann::json> settings;
        // `settings` by key, made once for every instantiation to read.
        std::shared_ptr<const SettingsIndex> index;
        ComponentFactory factory;
    };
    struct NodeSpec {
        std::string name;
        bool active = true;
        Vector3 position{};
        float rotation = 0;
        Vector3 scale = Vector3::One();
        std::string tag = "Untagged";
        int layer = 0;
        std::vector<ComponentSpec> components;
        std::vector<NodeSpec> children;
    };

    // `source` names the template in problems (a file name, a content key).
    static TemplateLoadResult Parse(const nlohmann::json& document, const ComponentRegistry& registry,
                                    const std::string& source = {});
    static TemplateLoadResult LoadFile(const std::filesystem::path& file, const ComponentRegistry& registry);

    const NodeSpec& root() const { return root_; }
    const std::string& source() const { return source_; }

private:
    NodeSpec root_;
    std::string source_;
};

struct TemplateLoadResult {
    std::shared_ptr<const ViewTemplate> value;
    std::vector<TemplateProblem> problems;

    bool ok() const { return value != nullptr; }
    // All problems, one a line.
    std::string Describe() const;
};

} // namespace platform::scene
