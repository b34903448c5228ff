/*
 * Turns registered template addresses into live view objects. The constructor copies the addresses
 * of one family from the registry into a prefab repository, which uses the template reader to
 * decode content text. A load then goes from the repository to the instantiation in the active
 * scene, where the views are injected from the overriding container while it lives, else from the
 * factory's own. The reader has a small cache of its own behind the repository, so a template can
 * be released there and still skip its next parse.
 */
#include "ui/factories/BaseViewFactory.h"

#include "ui/views/TypeNames.h"
#include "ui/views/ViewBehaviour.h"

#include "platform/content/ContentAsset.h"
#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/scene/ViewTemplate.h"
#include "platform/json/LimitedParse.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <mutex>
#include <stdexcept>

namespace Orchardy::Scripts::Core {

namespace {

// The templates a reader keeps, the most recently read first.
struct KeptTemplates {
    struct Entry {
        std::string address;
        std::string text;
        std::shared_ptr<const platform::scene::ViewTemplate> value;
    };
    // Guards the entries; it is held for lookups and changes but not during a parse, so a long
    // parse does not block other readers.
    std::mutex mutex;
    std::deque<Entry> entries;
};

} // namespace

ContentDecoder<platform::scene::ViewTemplate> ViewTemplateReader(
    std::shared_ptr<const platform::scene::ComponentRegistry> components, size_t kept) {
    // Held by shared pointer in the lambda, so copies of the returned decoder use one cache.
    auto keep = std::make_shared<KeptTemplates>();
    return [components, keep, kept](const platform::content::ContentAsset& asset) -> std::shared_ptr<const platform::scene::ViewTemplate> {
        {
            std::lock_guard lock(keep->mutex);
            auto& entries = keep->entries;
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if (it->address != asset.address || it->text != asset.bytes) continue;
                // Copied out before the entry moves, because the erase below invalidates the
                // iterator. Moving a hit to the front leaves the least recently read entry at the
                // back, where eviction takes it.
                auto value = it->value;
                if (it != entries.begin()) {
                    KeptTemplates::Entry entry = std::move(*it);
                    entries.erase(it);
                    entries.push_front(std::move(entry));
                }
                return value;
            }
        }
        nlohmann::json document = platform::json::ParseJsonOrDiscarded(asset.bytes);
        if (document.is_discarded()) {
            platform::Log::Error("[Views] template '{}' is not valid JSON", asset.address);
            return nullptr;
        }
        platform::scene::TemplateLoadResult result = platform::scene::ViewTemplate::Parse(document, *components, asset.address);
        if (!result.ok()) {
            platform::Log::Error("[Views] template '{}' has problems:\n{}", asset.address, result.Describe());
            // Returns what the parse yielded, which may be null, without keeping it.
            return result.value;
        }
        if (kept > 0) {
            std::lock_guard lock(keep->mutex);
            auto& entries = keep->entries;
            // The address's older text is of no more use.
            for (auto it = entries.begin(); it != entries.end(); ++it)
                if (it->address == asset.address) {
                    // The erase ends the iterator's validity, so the loop must stop here. One
                    // removal is enough: an address has at most one entry, as this runs under the
                    // same lock before each insertion.
                    entries.erase(it);
                    break;
                }
            entries.push_front({asset.address, asset.bytes, result.value});
            // One entry is added at a time, so one removal restores the limit: with 16 kept, the
            // 17th address pushes out the back entry.
            if (entries.size() > kept) entries.pop_back();
        }
        return result.value;
    };
}

BaseViewFactory::Services BaseViewFactory::Services::Resolve(di::Resolver& resolver) {
    // The values follow the field order of Services; the loop is left at its null default.
    return Services{resolver.Resolve<IContentService>(), resolver.Resolve<platform::scene::ComponentRegistry>(),
                    resolver.Resolve<platform::scene::SceneManager>(), resolver.Resolve<ViewRegistry>()};
}

BaseViewFactory::BaseViewFactory(di::Resolver& container, Services services, ViewRegistry::Family family)
    : _container(container), services_(std::move(services)) {
    // Checked before the repository is built, since the steps below dereference the components and
    // the registry.
    if (!services_.content || !services_.components || !services_.scenes || !services_.registry)
        throw std::invalid_argument("BaseViewFactory: content, components, scenes and registry are required");
    _loadingRepository = std::make_unique<ContentPrefabRepository<std::type_index, platform::scene::ViewTemplate>>(
        services_.content, ViewTemplateReader(services_.components), services_.loop);
    RegisterPrefabs(*services_.registry, family);
}

BaseViewFactory::~BaseViewFactory() = default;

void BaseViewFactory::OverrideDiContainer(std::weak_ptr<di::Resolver> container) {
    _overrideContainer = std::move(container);
}

void BaseViewFactory::ResetDiContainer() {
    _overrideContainer.reset();
}

void BaseViewFactory::UnloadPrefab(std::type_index viewType) {
    _loadingRepository->UnloadPrefab(viewType, _UNLOAD_DELAY_SEC);
}

bool BaseViewFactory::HasPrefab(std::type_index viewType) const {
    return _loadingRepository->HasPrefab(viewType);
}

void BaseViewFactory::RegisterPrefabs(const ViewRegistry& registry, ViewRegistry::Family family) {
    // Runs once, in the constructor: entries added to the registry afterwards do not reach this
    // factory.
    for (const ViewRegistry::Entry& entry : registry.entries())
        if (entry.family == family) RegisterSingle(entry.key, entry.viewClass, entry.path);
}

void BaseViewFactory::RegisterSingle(std::type_index key, std::type_index viewClass, const std::string& path) {
    if (path.empty()) {
        platform::Log::Warning("[Views] {} has no template address; not registered", TypeNames::ClassName(viewClass));
        return;
    }
    _loadingRepository->AddPath(key, path);
}

task::Task<platform::scene::Node*> BaseViewFactory::LoadAndInstantiate(std::type_index viewType) {
    // Taken before the await, because the factory may be destroyed while the template loads. The
    // expired test then ends the coroutine before it touches a member.
    std::weak_ptr<bool> alive = alive_;
    std::shared_ptr<const platform::scene::ViewTemplate> view = co_await _loadingRepository->LoadPrefab(viewType);
    if (alive.expired() || !view) co_return nullptr;
    co_return InstantiateUsingCurrentContainer(*view);
}

platform::scene::Node* BaseViewFactory::InstantiateUsingCurrentContainer(const platform::scene::ViewTemplate& view) {
    // The locked pointer keeps an overriding container alive until the instantiation is done; the
    // injector below holds only a reference to it.
    std::shared_ptr<di::Resolver> overridden = _overrideContainer.lock();
    di::Resolver& container = overridden ? *overridden : _container;
    platform::scene::Scene* scene = services_.scenes->activeScene();
    if (!scene) throw std::runtime_error("no active scene to create the view '" + view.source() + "' in");

    platform::scene::TemplateRegistry instantiator(*services_.components);
    instantiator.SetInjector([&container](platform::scene::Component& component) {
        // Components that are not a ViewBehaviour are passed over without injection.
        if (auto* behaviour = platform::scene::CastComponent<ViewBehaviour>(component)) behaviour->Construct(container);
    });
    return instantiator.Instantiate(view, *scene);
}

} // namespace Orchardy::Scripts::Core
