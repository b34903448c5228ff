/*
 * Turns each snapshot from the badge service into live badge nodes under the holder. Reconcile
 * removes instances that are no longer wanted, creates the missing ones, then orders them and asks
 * for a new layout. Each instance takes a reference on its template, is built under an inactive
 * staging node and moves under the holder once it is set up. Removal retires an instance at once,
 * while a separate task gives the reference back after its nodes are gone. Badge code can call
 * back into the holder, so the disposed, retired and current states are tested again after such
 * steps.
 */
#include "ui/badges/BadgeHolderView.h"

#include "ui/badges/BadgeResources.h"
#include "ui/badges/BadgeView.h"
#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/scene/ViewTemplate.h"
#include "platform/task/Forget.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

namespace Orchardy::Scripts::UI {
namespace {

constexpr const char* kNoBadgeView = "A managed badge prefab requires BadgeView on its root.";

// The message can only be read by throwing the stored exception again, so the pointer must not be
// null.
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

using NodeRef = platform::scene::Ref<platform::scene::Node>;

// The template reference goes back only once nothing drawn from it is left in the scene.
task::Task<void> ReleaseAfterDestruction(NodeRef root, NodeRef staging, rx::Disposable resources,
                                         std::string name) {
    try {
        // Named first: temporaries inside a co_await expression are not safe with our compiler.
        std::function<bool()> gone = [root, staging] { return !root && !staging; };
        task::Task<void> wait = task::WaitUntil(std::move(gone));
        co_await wait;
    } catch (const task::OperationCanceledException&) {
        // The frame loop is shutting down: nothing is left to draw the objects.
    } catch (const std::exception& e) {
        Core::DebugExtension::ReportErrorAsException(fmt::format("Badge {} failed during holder release: {}", name, e.what()));
    }
    // Reached after a normal wait and after either handler, so a cancelled or failed wait still
    // returns the reference.
    resources.Dispose();
}

task::Task<void> MarkAgainNextFrame(platform::scene::Ref<platform::scene::Node> holder) {
    try {
        task::Task<void> frame = task::NextFrame();
        co_await frame;
    } catch (const std::exception&) {
        co_return;  // no frame loop running: nothing will draw the holder either
    }
    // The holder may have been destroyed or hidden during the wait, so the reference is read only
    // now.
    platform::scene::Node* node = holder.get();
    if (!node || !node->activeInHierarchy()) co_return;
    if (auto* rect = node->GetComponent<platform::ui::RectTransform>())
        platform::ui::LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

// Stores what a step throws instead of passing it on, so one failing clean-up step does not keep
// the next ones from running.
template <class F>
void TryCleanup(std::vector<std::exception_ptr>& errors, F&& step) {
    try {
        step();
    } catch (...) {
        errors.push_back(std::current_exception());
    }
}

} // namespace

BadgeHolderView::BadgeHolderView(platform::scene::ComponentSettings& settings) {
    const int holder = settings.GetInt("holder", 0);
    // The range is tested before the cast: a value of 4 is recorded as a problem and _holder keeps
    // its default, TowerLeft.
    if (holder < 0 || holder > 3) settings.AddProblem("holder", "not a badge holder type (0 to 3)");
    else _holder = static_cast<EBadgeHolderType>(holder);
}

void BadgeHolderView::Construct(di::Resolver& resolver) {
    Core::InnerView<>::Construct(resolver);
    _badgeService = resolver.Resolve<BadgeService>();
    // Optional here: the window side (a container without window inputs).
    _components = resolver.TryResolve<platform::scene::ComponentRegistry>();
    // A plain pointer that later Create calls use for injection, so the container must outlive
    // them.
    _sceneContainer = &resolver;
}

void BadgeHolderView::Construct(std::shared_ptr<BadgeService> badgeService,
                                std::shared_ptr<const platform::scene::ComponentRegistry> components) {
    _badgeService = std::move(badgeService);
    _components = std::move(components);
    _sceneContainer = nullptr;
}

void BadgeHolderView::Setup() {
    if (_disposed || _attached) return;
    // This return comes before _attached is set, so a later Setup can still attach once both
    // objects are there.
    if (!_badgeService || !_components) {
        platform::Log::Error("[Badges] holder '{}' has no badge service or component types; it stays empty",
                             node().path());
        return;
    }
    // Set before the call, so a Setup reached from inside AttachHolder does not attach a second
    // time.
    _attached = true;
    _subscription = _badgeService->AttachHolder(_holder, [this](const BadgeService::Snapshot& s) { Reconcile(s); });
}

BadgeView* BadgeHolderView::GetBadge(std::string_view address) const {
    if (_disposed) return nullptr;
    // Follows snapshot order, since the map is ordered by pointer. With two registrations of one
    // address, an unusable first one is passed over and the second is returned.
    for (const auto& registration : _snapshot) {
        if (registration->address != address) continue;
        auto found = _instances.find(registration.get());
        if (found == _instances.end()) continue;
        const Instance& instance = *found->second;
        platform::scene::Node* root = instance.root.get();
        if (IsUsable(instance) && root && root->activeInHierarchy()) return instance.view.get();
    }
    return nullptr;
}

void BadgeHolderView::Dispose() {
    if (_disposed) return;
    // Set first, so a Reconcile or HandleFailure that arrives while badges are being removed
    // returns at once.
    _disposed = true;
    _subscription.Dispose();
    // Remove erases from _instances, so the loop runs over a copy.
    std::vector<InstancePtr> instances;
    for (const auto& [key, instance] : _instances) instances.push_back(instance);
    for (const auto& instance : instances) Remove(instance);
    _suppressed.clear();
    _snapshot.clear();
}

// RequestLayoutRebuild does nothing while the holder is inactive; this makes up for requests
// dropped in that time.
void BadgeHolderView::OnEnable() {
    if (!_instances.empty()) RequestLayoutRebuild();
}

void BadgeHolderView::OnDestroy() {
    Dispose();
    Core::InnerView<>::OnDestroy();
}

void BadgeHolderView::Reconcile(const BadgeService::Snapshot& snapshot) {
    if (_disposed) return;
    _snapshot = snapshot;
    std::vector<InstancePtr> instances;
    for (const auto& [key, instance] : _instances) instances.push_back(instance);
    for (const auto& instance : instances) {
        // Compares pointers, not addresses, so a reloaded badge counts as unlisted and its old
        // instance is replaced.
        const bool listed = std::find(snapshot.begin(), snapshot.end(), instance->registration) != snapshot.end();
        if (!listed || !IsCurrent(instance->registration)) Remove(instance);
    }
    // A suppressed registration is kept alive by this set, and is forgotten once the service no
    // longer counts it as current.
    std::erase_if(_suppressed, [this](const auto& registration) { return !IsCurrent(registration); });
    for (const auto& registration : snapshot) {
        // Creating the previous badge may have run code that disposed this holder.
        if (_disposed) return;
        if (IsCurrent(registration) && !_suppressed.contains(registration) && !_instances.contains(registration.get()))
            Create(registration);
    }
    UpdateOrderAndLayout();
}

void BadgeHolderView::Create(const std::shared_ptr<const BadgeRegistration>& registration) {
    auto instance = std::make_shared<Instance>();
    instance->registration = registration;
    // Entered before anything is built, so a nested Reconcile does not create the badge twice and
    // Dispose can find the unfinished instance.
    _instances[registration.get()] = instance;
    try {
        // Acquire throws once the loader has let go; the handler below then treats it like any
        // other failed creation.
        instance->resources = registration->resources ? registration->resources->Acquire() : rx::Disposable::Empty();
        if (!registration->viewTemplate) throw std::logic_error(kNoBadgeView);

        platform::scene::Node* staging = node().CreateChild("Badge staging: " + registration->address);
        staging->SetActive(false);
        // Stored at once, so Remove can destroy the staging node if a later step throws.
        instance->staging = staging;
        platform::scene::TemplateRegistry instantiator(*_components);
        instantiator.SetInjector([container = _sceneContainer](platform::scene::Component& component) {
            if (!container) return;
            if (auto* behaviour = dynamic_cast<Core::ViewBehaviour*>(&component)) behaviour->Construct(*container);
        });
        platform::scene::Node* root = instantiator.Instantiate(*registration->viewTemplate, *staging);
        if (!root) throw std::logic_error("The badge template could not be instantiated.");
        instance->root = root;
        BadgeView* view = root->GetComponent<BadgeView>();
        if (!view) throw std::logic_error(kNoBadgeView);
        instance->view = view;

        // Instantiation may have run code that made this badge unwanted. That is no failure, so
        // the registration is not suppressed.
        if (_disposed || instance->retired || !IsCurrent(registration)) {
            Remove(instance);
            return;
        }
        // The instance is held weakly, so the callback does not keep it alive, and a failure
        // reported after it has gone does nothing.
        auto onFailed = [self = platform::scene::Ref<BadgeHolderView>(this), weak = std::weak_ptr<Instance>(instance)] {
            BadgeHolderView* holder = self.get();
            InstancePtr failed = weak.lock();
            if (holder && failed) holder->HandleFailure(failed);
        };
        if (!view->SetupManaged(registration, onFailed)) {
            HandleFailure(instance);
            return;
        }
        if (!CanCommit(*instance)) {
            Remove(instance);
            return;
        }
        root->SetParent(&node(), false);
        // The move can make the badge active and run its code, so the same test is repeated before
        // the instance counts as usable.
        if (!CanCommit(*instance)) {
            Remove(instance);
            return;
        }
        // Until this is set IsUsable is false, and ordering, visibility and GetBadge pass the
        // instance over.
        instance->ready = true;
        platform::scene::Object::Destroy(staging);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // Only a badge that is still wanted is suppressed and reported; an error after its
        // withdrawal just cleans up.
        if (!_disposed && !instance->retired && IsCurrent(registration)) {
            _suppressed.insert(registration);
            Remove(instance);
            Report(*registration, "create", Describe(error));
        } else {
            Remove(instance);
        }
    }
}

// Callers must pass their own pointer, not the map's element, because the erase below would
// destroy that one while it is still in use.
void BadgeHolderView::Remove(const InstancePtr& instance) {
    if (instance->retired) return;
    // Set before any badge code runs, so a nested Remove of the same instance returns at once.
    instance->retired = true;
    _instances.erase(instance->registration.get());

    std::vector<std::exception_ptr> errors;
    platform::scene::Node* root = instance->root.get();
    platform::scene::Node* staging = instance->staging.get();
    // Before the move the root may be missing, so views are then looked for under the staging
    // node.
    if (platform::scene::Node* top = root ? root : staging) {
        for (BadgeView* view : top->GetComponentsInChildren<BadgeView>(true))
            TryCleanup(errors, [view] { view->Dispose(); });
    }
    if (root) {
        // Hides the badge at once, as the node may outlive the Destroy call; the release task
        // waits for it to go.
        TryCleanup(errors, [root] { root->SetActive(false); });
        TryCleanup(errors, [root] { platform::scene::Object::Destroy(root); });
    }
    if (staging) TryCleanup(errors, [staging] { platform::scene::Object::Destroy(staging); });
    for (const auto& error : errors) Report(*instance->registration, "cleanup", Describe(error));

    try {
        // The task outlives this call, so it gets its own references and name, and the template
        // reference moves into it.
        task::Forget(ReleaseAfterDestruction(
            instance->root, instance->staging, std::move(instance->resources),
            fmt::format("{}/{}", ToString(instance->registration->holder), instance->registration->address)));
    } catch (const std::exception& e) {
        Report(*instance->registration, "release", e.what());
    }
}

void BadgeHolderView::HandleFailure(const InstancePtr& instance) {
    if (_disposed) return;
    // Suppressed before the removal, so a Reconcile set off by the clean-up cannot create the same
    // badge again.
    _suppressed.insert(instance->registration);
    Remove(instance);
    UpdateOrderAndLayout();
}

// Tells whether an instance may still be shown. The view is read through its reference, so one
// destroyed in the meantime gives null and false.
bool BadgeHolderView::CanCommit(const Instance& instance) const {
    if (_disposed || destroyed() || instance.retired || !IsCurrent(instance.registration)) return false;
    BadgeView* view = instance.view.get();
    return view && !view->hasFailed() && !view->isDisposed();
}

bool BadgeHolderView::IsCurrent(const std::shared_ptr<const BadgeRegistration>& registration) const {
    return _badgeService && _badgeService->IsCurrent(registration);
}

void BadgeHolderView::UpdateOrderAndLayout() {
    if (_disposed || destroyed()) return;
    // Counts usable badges only: with A, B and C listed and B unusable, A gets index 0 and C gets
    // 1.
    int sibling = 0;
    for (const auto& registration : _snapshot) {
        auto found = _instances.find(registration.get());
        if (found == _instances.end() || !IsUsable(*found->second)) continue;
        if (platform::scene::Node* root = found->second->root.get()) root->SetSiblingIndex(sibling++);
    }
    // Visibility goes first, because a layout request on an inactive holder is dropped.
    UpdateVisibility();
    RequestLayoutRebuild();
}

void BadgeHolderView::UpdateVisibility() {
    bool anyShown = false;
    for (const auto& [key, instance] : _instances) {
        platform::scene::Node* root = instance->root.get();
        // Asks for the badge's own active flag. Its state in the hierarchy would be false under a
        // hidden holder, which could then never show itself again.
        if (IsUsable(*instance) && root && root->activeSelf()) anyShown = true;
    }
    if (node().activeSelf() != anyShown) node().SetActive(anyShown);
}

void BadgeHolderView::RequestLayoutRebuild() {
    if (_disposed || destroyed() || !node().activeInHierarchy()) return;
    // Marks now and once more in the next frame, which also covers size changes made after this
    // call.
    MarkLayout();
    task::Forget(MarkAgainNextFrame(platform::scene::Ref<platform::scene::Node>(&node())));
}

void BadgeHolderView::MarkLayout() {
    if (auto* rect = node().GetComponent<platform::ui::RectTransform>())
        platform::ui::LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void BadgeHolderView::Report(const BadgeRegistration& registration, std::string_view operation,
                             const std::string& error) const {
    Core::DebugExtension::ReportErrorAsException(fmt::format("Badge {}/{} failed during holder {}: {}",
                                                             ToString(registration.holder), registration.address,
                                                             operation, error));
}

} // namespace Orchardy::Scripts::UI
