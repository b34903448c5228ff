/*
 * Turns an asset id into live scene nodes: Build starts a load, and its finish step reads the
 * loaded bytes into a template and builds nodes from it, either at once or when the load
 * completes. The configured services and the map from built node to held asset reference are
 * statics shared by all references. Template copies stay out of that map because their handle owns
 * them, so ReleaseInstance and IsInstance do not recognise them. Configure has to run before the
 * first build, which otherwise fails without starting a load.
 */
#include "data/content/ContentReference.h"

#include "platform/content/ContentAsset.h"
#include "platform/content/IContentSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/TaskCore.h"
#include "platform/json/LimitedParse.h"

#include <nlohmann/json.hpp>

#include <map>

namespace Orchardy::Scripts::Core {
namespace {

using platform::content::LoadHandle;
using platform::scene::Node;
using NodeState = platform::content::OperationState<Node*>;

ContentReference::Platform& Configured() {
    static ContentReference::Platform platform;
    return platform;
}

// Every live object a reference built, with the asset reference it holds.
struct HeldInstance {
    // Reads as null once the node is destroyed. The map's raw pointer key cannot tell that, so
    // liveness is checked through this member.
    platform::scene::Ref<Node> node;
    LoadHandle load;
};
std::map<const Node*, HeldInstance>& Instances() {
    static std::map<const Node*, HeldInstance> instances;
    return instances;
}

// Objects destroyed some other way (their scene unloaded) still hold their
// reference; they give it back the next time the list is looked at.
void DropDeadInstances() {
    // Erasing returns the next entry, so the iterator advances by hand only when an entry is kept.
    // With entries A (dead) and B (alive), A's load is released, erase yields B, and B is stepped
    // over.
    auto& instances = Instances();
    for (auto it = instances.begin(); it != instances.end();) {
        if (it->second.node) {
            ++it;
            continue;
        }
        if (it->second.load.IsValid()) it->second.load.Release();
        it = instances.erase(it);
    }
}

void GiveBack(LoadHandle& load) {
    if (load.IsValid()) load.Release();
}

// Returns null with `error` filled in on failure. It does not release `load` on any path; that is
// left to the caller.
std::shared_ptr<const platform::scene::ViewTemplate> ReadTemplate(const std::string& guid, const LoadHandle& load,
                                                                   std::string& error) {
    // Both a missing result and a result holding a null asset count as a failed load.
    const platform::content::AssetPtr* asset = load.Result();
    if (!asset || !*asset) {
        error = "'" + guid + "' did not load: " + load.Error();
        return nullptr;
    }
    // A template the registry already keeps for this id and these bytes is reused, which skips the
    // JSON parse and the build of a new one.
    if (const auto* templates = Configured().templates.get())
        if (auto kept = templates->KeptFor(guid, (*asset)->bytes)) return kept;
    nlohmann::json document = platform::json::ParseJsonOrDiscarded((*asset)->bytes);
    if (document.is_discarded()) {
        error = "'" + guid + "' is not a template (invalid JSON)";
        return nullptr;
    }
    // References switched off while this load was in flight (the game closing)
    // have nothing left to read the template with.
    if (!Configured().templates) {
        error = "'" + guid + "' arrived after content references were switched off";
        return nullptr;
    }
    platform::scene::TemplateLoadResult read = Configured().templates->Load(guid, document, (*asset)->bytes);
    if (!read.ok()) {
        error = "'" + guid + "' has problems:\n" + read.Describe();
        return nullptr;
    }
    return read.value;
}

} // namespace

// Replaces all three services together. Passing a default Platform switches references off, and
// loads still in flight then end as failures in finish.
void ContentReference::Configure(Platform platform) { Configured() = std::move(platform); }

const ContentReference::Platform& ContentReference::platform() { return Configured(); }

ContentReference::NodeHandle ContentReference::InstantiateNodeAsync(Node* parent, bool instantiateInWorldSpace) const {
    return Build(parent, instantiateInWorldSpace, false);
}

ContentReference::NodeHandle ContentReference::LoadNodeAsync() const { return Build(nullptr, false, true); }

ContentReference::NodeHandle ContentReference::Build(Node* parent, bool worldSpace, bool asTemplate) const {
    // The state is shared between the returned handle and the finish step, so the result has
    // somewhere to go however long the load takes.
    auto state = std::make_shared<NodeState>();
    state->debugName = guid_;
    NodeHandle handle(state);
    const Platform& p = Configured();
    if (!p.content || !p.templates || !p.scenes) {
        platform::Log::Warning("[ContentReference] '{}': content references are not configured", guid_);
        state->Fail("content references are not configured");
        return handle;
    }

    // The template copy belongs to the handle: releasing the handle
    // destroys it and gives the asset back. Instances are held elsewhere.
    auto templateHolder = std::make_shared<platform::scene::Ref<Node>>();
    auto templateLoad = std::make_shared<LoadHandle>();
    if (asTemplate) {
        // Shares the two slots with finish, which fills them when it builds the copy. The copy
        // hangs under the holder, so destroying the holder takes it along, and a holder already
        // destroyed reads as null here and is skipped.
        state->onRelease = [templateHolder, templateLoad](NodeState&) {
            if (Node* holder = templateHolder->get()) platform::scene::Object::Destroy(holder);
            GiveBack(*templateLoad);
        };
    }

    LoadHandle load = p.content->LoadAsset(guid_);
    // A local copy of the id keeps finish from capturing `this`, so the ContentReference may be
    // destroyed before its load completes.
    std::string guid = guid_;
    // The raw parent pointer may dangle by the time the load ends. This reference tells whether
    // the parent still lives.
    platform::scene::Ref<Node> parentRef(parent);
    auto finish = [=]() mutable {
        LoadHandle held = load;
        // An instance whose handle was released during the load is not built; only the asset
        // reference is given back.
        if (state->released && !asTemplate) return GiveBack(held);
        std::string error;
        auto view = ReadTemplate(guid, held, error);
        platform::scene::Scene* scene = Configured().scenes ? Configured().scenes->activeScene() : nullptr;
        // `parent && !parentRef` means a parent was asked for but died during the load. A null
        // parent also gives an empty parentRef, so the first half keeps parentless builds from
        // failing.
        if (!view || !scene || (parent && !parentRef)) {
            if (error.empty()) error = "'" + guid + "' has no scene to go to";
            platform::Log::Error("[ContentReference] {}", error);
            GiveBack(held);
            return state->Fail(error);
        }
        // Safe to dereference because ReadTemplate returns a view only while the registry is
        // configured, and the check above has left on a null view.
        const platform::scene::TemplateRegistry& templates = *Configured().templates;
        Node* node = nullptr;
        if (asTemplate) {
            // Under an inactive holder nothing of the copy ever wakes.
            Node* holder = scene->CreateNode(guid + " (template)");
            // Has to come before Instantiate, or the copy would be built under an active node.
            holder->SetActive(false);
            *templateHolder = holder;
            *templateLoad = held;
            node = templates.Instantiate(*view, *holder);
        } else if (parent && !worldSpace) {
            node = templates.Instantiate(*view, *parent);
        } else {
            // Built at the top level first and attached afterwards, so the template's placement
            // becomes its world placement. A template at x = 2 under an unrotated, unscaled parent
            // at x = 10 stays at 2, where building directly under the parent would put it at 12.
            node = templates.Instantiate(*view, *scene);
            if (node && parent) node->SetParent(parent, true);
        }
        if (!node) {
            GiveBack(held);
            return state->Fail("'" + guid + "' could not be built");
        }
        if (!asTemplate) {
            // A new node can get the address of a destroyed one. Dropping dead entries first
            // releases their loads; otherwise the assignment below could overwrite such an entry
            // and lose its reference.
            DropDeadInstances();
            Instances()[node] = HeldInstance{node, held};
        }
        state->Succeed(node);
    };
    // A load that is already done finishes here, so the caller gets back a handle that is already
    // completed.
    if (load.IsDone()) {
        finish();
    } else {
        load.Task().state()->OnCompleted([finish](task::detail::TaskCore&) mutable { finish(); });
    }
    return handle;
}

bool ContentReference::ReleaseInstance(Node* instance) {
    auto& instances = Instances();
    auto it = instances.find(instance);
    if (!instance || it == instances.end()) {
        platform::Log::Error("[ContentReference] {} was not made by a content reference",
                             instance ? instance->path() : std::string("null"));
        return false;
    }
    // The entry may outlive its node when the scene was unloaded. Then there is nothing to
    // destroy, but the asset reference is still given back.
    if (Node* alive = it->second.node.get()) platform::scene::Object::Destroy(alive);
    GiveBack(it->second.load);
    instances.erase(it);
    return true;
}

bool ContentReference::IsInstance(const Node* instance) {
    // Looks up by address without touching the node, so a stale pointer may be asked about. A dead
    // entry still in the map answers false.
    auto it = Instances().find(instance);
    return it != Instances().end() && it->second.node;
}

} // namespace Orchardy::Scripts::Core
