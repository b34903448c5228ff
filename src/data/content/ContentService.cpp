/*
 * Passes loads on to the content system and hands each result out with its reference, either
 * inside a disposable wrapper or as a bare asset. Nothing is recorded here, so a reference that a
 * caller drops cannot be found again through this service.
 */
#include "data/content/ContentService.h"

#include "platform/content/IContentSystem.h"
#include "platform/di/Resolver.h"

namespace Orchardy::Scripts::Core {

std::shared_ptr<ContentService> ContentService::Create(di::Resolver& resolver) {
    return std::make_shared<ContentService>(resolver.Resolve<platform::content::IContentSystem>());
}

ContentService::ContentService(std::shared_ptr<platform::content::IContentSystem> system) : system_(std::move(system)) {}

task::Task<ContentUtils::HandleDisposable<>> ContentService::LoadAsyncDisposable(std::string address) {
    platform::content::LoadHandle handle = system_->LoadAsset(address);
    co_await handle.Task();
    co_return ContentUtils::HandleDisposable<>(handle);
}

task::Task<platform::content::AssetPtr> ContentService::LoadAsync(std::string address) {
    platform::content::LoadHandle handle = system_->LoadAsset(address);
    co_await handle.Task();
    // The handle is not released here, because its reference now belongs to the caller. A load
    // without a result yields null.
    const platform::content::AssetPtr* asset = handle.Result();
    co_return asset ? *asset : nullptr;
}

void ContentService::Release(ContentUtils::HandleDisposable<>& handle) {
    if (handle.IsValid()) handle.Dispose();
}

} // namespace Orchardy::Scripts::Core
