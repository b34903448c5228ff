#pragma once
#include "ui/badges/BadgeService.h"
#include "ui/views/InnerView.h"

#include "platform/rx/Disposable.h"
#include "platform/scene/Ref.h"

#include <map>
#include <memory>
#include <set>
#include <string_view>

namespace platform::scene {
class ComponentRegistry;
class ComponentSettings;
class Node;
} // namespace platform::scene

namespace Orchardy::Scripts::UI {

class BadgeView;

// One screen area's badges: creates, orders and removes badge instances to
// match the service's snapshot of its area. A badge that fails here is not
// created again until a new registration replaces it. The area is set in the
// template ("holder": the EBadgeHolderType value).
class BadgeHolderView : public Core::InnerView<> {
public:
    BadgeHolderView() = default;
    explicit BadgeHolderView(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    // Without a container: badges then get no injections.
    void Construct(std::shared_ptr<BadgeService> badgeService,
                   std::shared_ptr<const platform::scene::ComponentRegistry> components);

    // Attaches to the service once; called by the owning screen during its own set-up.
    void Setup() override;
    // The first usable, active badge with this address; null otherwise.
    BadgeView* GetBadge(std::string_view address) const;
    void Dispose();

    EBadgeHolderType holder() const { return _holder; }
    void setHolder(EBadgeHolderType holder) { _holder = holder; }
    size_t instanceCount() const { return _instances.size(); }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    struct Instance {
        std::shared_ptr<const BadgeRegistration> registration;
        platform::scene::Ref<platform::scene::Node> root;
        platform::scene::Ref<platform::scene::Node> staging;
        platform::scene::Ref<BadgeView> view;
        rx::Disposable resources;
        bool ready = false;
        bool retired = false;
    };
    using InstancePtr = std::shared_ptr<Instance>;

    void Reconcile(const BadgeService::Snapshot& snapshot);
    void Create(const std::shared_ptr<const BadgeRegistration>& registration);
    void Remove(const InstancePtr& instance);
    void HandleFailure(const InstancePtr& instance);
    bool CanCommit(const Instance& instance) const;
    bool IsUsable(const Instance& instance) const { return instance.ready && CanCommit(instance); }
    bool IsCurrent(const std::shared_ptr<const BadgeRegistration>& registration) const;
    void UpdateOrderAndLayout();
    void UpdateVisibility();
    void RequestLayoutRebuild();
    void MarkLayout();
    void Report(const BadgeRegistration& registration, std::string_view operation, const std::string& error) const;

    EBadgeHolderType _holder = EBadgeHolderType::TowerLeft;
    std::map<const BadgeRegistration*, InstancePtr> _instances;
    std::set<std::shared_ptr<const BadgeRegistration>> _suppressed;
    BadgeService::Snapshot _snapshot;
    std::shared_ptr<BadgeService> _badgeService;
    std::shared_ptr<const platform::scene::ComponentRegistry> _components;
    di::Resolver* _sceneContainer = nullptr;
    rx::Disposable _subscription;
    bool _attached = false;
    bool _disposed = false;
};

} // namespace Orchardy::Scripts::UI
