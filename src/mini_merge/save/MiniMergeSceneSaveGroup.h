#pragma once
#include "core/save/Resolver.h"

#include <memory>
#include <optional>

namespace Orchardy::Scripts::Core {
class ISaveService;
class IPersistent;
}

namespace Orchardy::Scripts::MiniMerge {

// The board scene's own save group "MiniMergeSceneInstaller": while the scene
// lives its snapshot is registered with the save service, so every save of
// all records writes it too; it is loaded when registered and written once
// more when the scene goes. The scene's installer owns one and calls Register
// once its container has resolved, Unregister (or the destructor) at teardown.
class MiniMergeSceneSaveGroup {
public:
    static constexpr const char* kResolverName = "MiniMergeSceneInstaller";

    MiniMergeSceneSaveGroup(std::shared_ptr<Core::ISaveService> saveService, std::weak_ptr<Core::IPersistent> persistence);
    ~MiniMergeSceneSaveGroup();
    MiniMergeSceneSaveGroup(const MiniMergeSceneSaveGroup&) = delete;
    MiniMergeSceneSaveGroup& operator=(const MiniMergeSceneSaveGroup&) = delete;

    // Loads the stored snapshot into the board; a second call does nothing.
    void Register();
    // Saves every record and drops the group; nothing when not registered.
    void Unregister();
    bool isRegistered() const { return _resolver.has_value(); }

private:
    std::shared_ptr<Core::ISaveService> _saveService;
    std::weak_ptr<Core::IPersistent> _persistence;
    std::optional<Core::Resolver> _resolver;
};

} // namespace Orchardy::Scripts::MiniMerge
