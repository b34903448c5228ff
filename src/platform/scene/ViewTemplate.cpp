/*
 * Turns a JSON document into a checked ViewTemplate, or into a list of everything found wrong with
 * it. Parser walks the tree recursively, and its readers append to one shared problem list and
 * carry on, so a single pass reports many mistakes. Each component is built once on trial, which
 * lets its factory check its own settings. Parse hands out the template only when the list stayed
 * empty, so partly filled specs never leave it. LoadFile adds reading and JSON parsing in front
 * and reports failures in the same form.
 */
#include "platform/scene/ViewTemplate.h"
#include "platform/json/LimitedParse.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <fstream>
#include <sstream>

namespace platform::scene {

namespace {

// Must name every field that ParseNode reads: CheckKeys reports any other, and one problem rejects
// the whole template.
const char* const kNodeKeys[] = {"name", "active", "position", "rotation", "scale",
                                 "tag",  "layer",  "components", "children"};

class Parser {
public:
    Parser(const ComponentRegistry& registry, std::vector<TemplateProblem>& problems)
        : registry_(registry), problems_(problems) {}

    // Optional fields that are absent leave the defaults of NodeSpec in place, since the readers
    // write to their output only when the key is present and well formed.
    void ParseNode(const nlohmann::json& json, const std::string& fallbackPath, const std::string& parentPath,
                   ViewTemplate::NodeSpec& out) {
        if (!json.is_object()) {
            Problem(fallbackPath, "a node must be a JSON object");
            return;
        }
        const std::string path = NodePath(json, fallbackPath, parentPath);
        CheckKeys(json, path);
        ReadName(json, path, out);
        ReadBool(json, "active", path, out.active);
        ReadVector(json, "position", path, out.position);
        ReadNumber(json, "rotation", path, out.rotation);
        ReadVector(json, "scale", path, out.scale);
        ReadString(json, "tag", path, out.tag);
        ReadLayer(json, path, out.layer);
        ReadComponents(json, path, out);
        ReadChildren(json, path, out);
    }

private:
    void Problem(std::string path, std::string message) { problems_.push_back({std::move(path), std::move(message)}); }

    // Names the node for messages: "Panel" under "Window" gives "Window/Panel". Without a string
    // name the fallback is used, such as "Window/children[1]" for the second child. It runs before
    // the name is checked, so it has to cope with a missing one.
    static std::string NodePath(const nlohmann::json& json, const std::string& fallbackPath,
                                const std::string& parentPath) {
        auto name = json.find("name");
        if (name == json.end() || !name->is_string()) return fallbackPath;
        const std::string own = name->get<std::string>();
        return parentPath.empty() ? own : parentPath + "/" + own;
    }

    void CheckKeys(const nlohmann::json& json, const std::string& path) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            bool known = false;
            for (const char* key : kNodeKeys) known = known || it.key() == key;
            if (!known) Problem(path, "unknown field \"" + it.key() + "\"");
        }
    }

    void ReadName(const nlohmann::json& json, const std::string& path, ViewTemplate::NodeSpec& out) {
        auto it = json.find("name");
        if (it == json.end() || !it->is_string() || it->get<std::string>().empty()) {
            Problem(path, "\"name\" must be a non-empty string");
            return;
        }
        out.name = it->get<std::string>();
        // A slash is refused because paths join names with it; "A/B" would read like a node B
        // under A.
        if (out.name.find('/') != std::string::npos) Problem(path, "\"name\" must not contain '/'");
    }

    void ReadBool(const nlohmann::json& json, const char* key, const std::string& path, bool& out) {
        auto it = json.find(key);
        if (it == json.end()) return;
        if (!it->is_boolean()) return Problem(path + "." + key, "expected true or false");
        out = it->get<bool>();
    }

    // Accepts whole numbers as well as fractions, so both 90 and 90.5 are fine for a rotation.
    void ReadNumber(const nlohmann::json& json, const char* key, const std::string& path, float& out) {
        auto it = json.find(key);
        if (it == json.end()) return;
        if (!it->is_number()) return Problem(path + "." + key, "expected a number");
        out = it->get<float>();
    }

    void ReadString(const nlohmann::json& json, const char* key, const std::string& path, std::string& out) {
        auto it = json.find(key);
        if (it == json.end()) return;
        if (!it->is_string()) return Problem(path + "." + key, "expected a string");
        out = it->get<std::string>();
    }

    void ReadLayer(const nlohmann::json& json, const std::string& path, int& out) {
        auto it = json.find("layer");
        if (it == json.end()) return;
        // The range is checked in 64 bits before narrowing to int; otherwise 4294967297 could
        // shrink to 1 and pass. A value written 5.0 is a float in JSON terms and is refused.
        if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 31)
            return Problem(path + ".layer", "expected an integer from 0 to 31");
        out = it->get<int>();
    }

    // With two elements z keeps its default: [10, 20] sets x to 10 and y to 20 only. Everything is
    // checked before the first write, so a bad array changes nothing.
    void ReadVector(const nlohmann::json& json, const char* key, const std::string& path, Vector3& out) {
        auto it = json.find(key);
        if (it == json.end()) return;
        bool ok = it->is_array() && (it->size() == 2 || it->size() == 3);
        if (ok)
            for (const auto& v : *it) ok = ok && v.is_number();
        if (!ok) return Problem(path + "." + key, "expected [x, y] or [x, y, z]");
        out.x = (*it)[0].get<float>();
        out.y = (*it)[1].get<float>();
        if (it->size() == 3) out.z = (*it)[2].get<float>();
    }

    void ReadComponents(const nlohmann::json& json, const std::string& path, ViewTemplate::NodeSpec& out) {
        auto it = json.find("components");
        if (it == json.end()) return;
        if (!it->is_array()) return Problem(path + ".components", "expected an array");
        for (size_t i = 0; i < it->size(); ++i) ReadComponent((*it)[i], path, i, out);
    }

    // Each early return records a problem and leaves the component out of the spec. The path grows
    // on the way, from "Window components[1]" to "Window components[1] (Image)" once the type is
    // known.
    void ReadComponent(const nlohmann::json& json, const std::string& nodePath, size_t index,
                       ViewTemplate::NodeSpec& out) {
        std::string path = nodePath + " components[" + std::to_string(index) + "]";
        if (!json.is_object()) return Problem(path, "a component must be a JSON object");
        auto type = json.find("type");
        if (type == json.end() || !type->is_string()) return Problem(path, "\"type\" must be a string");
        ViewTemplate::ComponentSpec spec;
        spec.type = type->get<std::string>();
        path += " (" + spec.type + ")";
        const ComponentFactory* factory = registry_.Find(spec.type);
        if (!factory) return Problem(path, "unknown component type \"" + spec.type + "\"");
        spec.factory = *factory;
        spec.path = path;
        // An own copy, since the spec outlives the caller's document and the settings are read
        // again at every instantiation.
        spec.settings = std::make_shared<const nlohmann::json>(json);

        ComponentSettings settings(*spec.settings, path, &problems_);
        // "enabled" and "type" belong to the template rather than to the component, so they are
        // read here; otherwise UnreadKeys below would list them as unknown.
        spec.enabled = settings.GetBool("enabled", true);
        (void)settings.GetRaw("type");
        // After a failed build the unread keys are not reported, as the factory may have stopped
        // before reaching them.
        if (!TryBuild(spec, settings)) return;
        for (const std::string& key : settings.UnreadKeys()) Problem(path, "unknown setting \"" + key + "\"");
        // Indexes the spec's copy, not the json argument, because instantiation passes this index
        // together with that copy. Moving the spec moves only the pointers, so both stay valid.
        spec.index = std::make_shared<const SettingsIndex>(*spec.settings);
        out.components.push_back(std::move(spec));
    }

    // Builds the component once and drops it: the only way to know that its
    // settings read cleanly is to let it read them.
    bool TryBuild(const ViewTemplate::ComponentSpec& spec, ComponentSettings& settings) {
        try {
            // The component is destroyed at the end of this statement without ever having a node,
            // so a factory has to work without one and runs once more than there are instances.
            if (spec.factory(settings)) return true;
            Problem(spec.path, "the component could not be built from these settings");
        } catch (const std::exception& e) {
            Problem(spec.path, std::string("reading settings failed: ") + e.what());
        }
        return false;
    }

    void ReadChildren(const nlohmann::json& json, const std::string& path, ViewTemplate::NodeSpec& out) {
        auto it = json.find("children");
        if (it == json.end()) return;
        if (!it->is_array()) return Problem(path + ".children", "expected an array");
        // Sized once up front, so the reference to each element stays valid while the recursion
        // fills that child's own list.
        out.children.resize(it->size());
        for (size_t i = 0; i < it->size(); ++i)
            ParseNode((*it)[i], path + "/children[" + std::to_string(i) + "]", path, out.children[i]);
    }

    const ComponentRegistry& registry_;
    std::vector<TemplateProblem>& problems_;
};

} // namespace

// An empty source makes "<root>" the path of a root that has no usable name.
TemplateLoadResult ViewTemplate::Parse(const nlohmann::json& document, const ComponentRegistry& registry,
                                       const std::string& source) {
    TemplateLoadResult result;
    auto view = std::make_shared<ViewTemplate>();
    view->source_ = source;
    Parser parser(registry, result.problems);
    parser.ParseNode(document, source.empty() ? "<root>" : source, {}, view->root_);
    if (result.problems.empty()) result.value = std::move(view);
    return result;
}

TemplateLoadResult ViewTemplate::LoadFile(const std::filesystem::path& file, const ComponentRegistry& registry) {
    const std::string source = file.filename().string();
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives a null template and one problem, the same shape as a
    // failed parse, so callers handle both alike.
    if (!in) return {nullptr, {{source, "cannot open " + file.string()}}};
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json document = platform::json::ParseJsonOrDiscarded(text.str());
    if (document.is_discarded()) return {nullptr, {{source, "not valid JSON"}}};
    return Parse(document, registry, source);
}

// One problem per line with no trailing newline; an empty list gives an empty string.
std::string TemplateLoadResult::Describe() const {
    std::string out;
    for (const TemplateProblem& problem : problems) {
        if (!out.empty()) out += '\n';
        out += problem.ToString();
    }
    return out;
}

} // namespace platform::scene
