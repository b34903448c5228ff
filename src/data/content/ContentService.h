#pragma once
#include "data/content/IContentService.h"
#include "platform/di/Interfaces.h"

#include <memory>

namespace di {
class Resolver;
}
namespace platform::content {
class IContentSystem;
}

namespace Orchardy::Scripts::Core {

// The game's one door to content delivery. It keeps no state of its own:
// reference counting lives in the content system, and every completed load
// adds one reference there.
class ContentService final : public IContentService {
public:
    using Interfaces = di::Interfaces<IContentService>;
    static std::shared_ptr<ContentService> Create(di::Resolver& resolver);

    explicit ContentService(std::shared_ptr<platform::content::IContentSystem> system);

    task::Task<ContentUtils::HandleDisposable<>> LoadAsyncDisposable(std::string address) override;
    task::Task<platform::content::AssetPtr> LoadAsync(std::string address) override;
    void Release(ContentUtils::HandleDisposable<>& handle) override;

    using IContentService::LoadAsyncDisposable;
    using IContentService::Release;

private:
    std::shared_ptr<platform::content::IContentSystem> system_;
};

} // namespace Orchardy::Scripts::Core
