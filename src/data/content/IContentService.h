#pragma once
#include "data/content/ContentDecoder.h"
#include "core/content/HandleDisposable.h"

#include "platform/core/Log.h"

#include <exception>
#include <memory>
#include <string>

namespace Orchardy::Scripts::Core {

// Loads downloadable assets by content address. Whoever receives a load's
// result owns exactly one reference to the asset and gives it back once.
class IContentService {
public:
    virtual ~IContentService() = default;

    // Resolves with a wrapper owning the reference, also when the load failed
    // (its Result is null then; disposing it gives the failed load back).
    virtual task::Task<ContentUtils::HandleDisposable<>> LoadAsyncDisposable(std::string address) = 0;
    // Resolves with the asset (null when the load failed). The reference
    // passes to the caller, who gives it back with the content system's
    // ReleaseAsset; an asset never given back stays loaded.
    virtual task::Task<platform::content::AssetPtr> LoadAsync(std::string address) = 0;
    // Gives a still valid wrapper's reference back, exactly as Dispose does.
    virtual void Release(ContentUtils::HandleDisposable<>& handle) = 0;

    // The load above with the asset read into a `T` by `decode`. A decoder
    // that fails (null or an exception) leaves Result null; the wrapper still
    // owns the reference.
    template <class T>
    task::Task<ContentUtils::HandleDisposable<T>> LoadAsyncDisposable(std::string address, ContentDecoder<T> decode) {
        ContentUtils::HandleDisposable<> untyped = co_await LoadAsyncDisposable(std::move(address));
        co_return ContentUtils::HandleDisposable<T>(untyped, Decode(untyped, decode));
    }

    template <class T>
    void Release(ContentUtils::HandleDisposable<T>& handle) {
        if (handle.IsValid()) handle.Dispose();
    }

private:
    template <class T>
    static std::shared_ptr<const T> Decode(const ContentUtils::HandleDisposable<>& loaded, const ContentDecoder<T>& decode) {
        platform::content::AssetPtr asset = loaded.Result();
        if (!asset || !decode) return nullptr;
        try {
            return decode(*asset);
        } catch (const std::exception& e) {
            platform::Log::Error("[Content] '{}' could not be read: {}", asset->address, e.what());
            return nullptr;
        }
    }
};

} // namespace Orchardy::Scripts::Core
