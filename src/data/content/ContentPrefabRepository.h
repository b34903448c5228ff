#pragma once
#include "data/content/ILoadingRepository.h"
#include "data/content/IContentService.h"

#include "platform/core/Log.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Forget.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {
class FrameLoop;
}

namespace Orchardy::Scripts::Core {

// The template cache of the view factories. Every reference taken for a key
// is collected and given back together when the key is released. A load
// that yields nothing is given back at once and not cached, so the next
// request tries again instead of answering "no template" until a release.
template <class TKey, class TValue>
class ContentPrefabRepository final : public ILoadingRepository<TKey, TValue> {
public:
    // `loop` counts the release delays (null: the current loop at the time
    // of each UnloadPrefab).
    ContentPrefabRepository(std::shared_ptr<IContentService> contentService, ContentDecoder<TValue> decode,
                            platform::FrameLoop* loop = nullptr)
        : _contentService(std::move(contentService)), decode_(std::move(decode)), loop_(loop) {}

    ContentPrefabRepository(const ContentPrefabRepository&) = delete;
    ContentPrefabRepository& operator=(const ContentPrefabRepository&) = delete;

    // Pending releases end quietly; whatever is cached stays loaded.
    ~ContentPrefabRepository() override {
        alive_.reset();
        auto schedules = std::move(_unloadSchedules);
        for (auto& [key, source] : schedules) source->Cancel();
    }

    task::Task<std::shared_ptr<const TValue>> LoadPrefab(TKey key) override {
        if (auto cached = _prefabCache.find(key); cached != _prefabCache.end()) {
            CancelSchedule(key);
            co_return cached->second;
        }
        auto path = _prefabPathDictionary.find(key);
        if (path == _prefabPathDictionary.end())
            throw std::out_of_range("ContentPrefabRepository: no content address is registered for the key");

        std::weak_ptr<bool> alive = alive_;
        ContentUtils::HandleDisposable<TValue> wrapper =
            co_await _contentService->template LoadAsyncDisposable<TValue>(path->second, decode_);
        if (alive.expired()) {
            // Nobody is left to release it later.
            wrapper.Dispose();
            co_return wrapper.Result();
        }
        if (!wrapper.Result()) {
            platform::Log::Warning("[Content] template '{}' did not load; it is not cached, the next request loads again",
                                   wrapper.DebugName());
            wrapper.Dispose();
            co_return nullptr;
        }
        _prefabCache.try_emplace(key, wrapper.Result());
        _collectedOperations[key].push_back(wrapper);
        co_return wrapper.Result();
    }

    void UnloadPrefab(const TKey& key, int delaySeconds) override {
        CancelSchedule(key);
        auto source = std::make_shared<task::CancellationTokenSource>();
        _unloadSchedules[key] = source;
        task::Forget(UnloadAfter(this, key, delaySeconds * 1000, source, loop_));
    }

    bool HasPrefab(const TKey& key) const override { return _prefabCache.contains(key); }

    void AddPath(const TKey& key, std::string path) override { _prefabPathDictionary[key] = std::move(path); }

    // References currently held for `key`, for diagnostics and tests.
    size_t CollectedCount(const TKey& key) const {
        auto it = _collectedOperations.find(key);
        return it == _collectedOperations.end() ? 0 : it->second.size();
    }

private:
    // A static coroutine taking its owner as a parameter: a cancelled wait
    // ends without touching the owner, so the destructor may cancel safely.
    static task::Task<void> UnloadAfter(ContentPrefabRepository* owner, TKey key, int milliseconds,
                                        std::shared_ptr<task::CancellationTokenSource> source,
                                        platform::FrameLoop* loop) {
        try {
            co_await task::Delay(milliseconds, source->Token(), task::DelayType::Scaled, loop);
        } catch (const task::OperationCanceledException&) {
            co_return;
        }
        owner->UnloadPrefabImpl(key);
    }

    void UnloadPrefabImpl(const TKey& key) {
        _unloadSchedules.erase(key);
        Release(key);
        _prefabCache.erase(key);
    }

    void Release(const TKey& key) {
        auto it = _collectedOperations.find(key);
        if (it == _collectedOperations.end()) return;
        std::vector<ContentUtils::HandleDisposable<TValue>> handles = std::move(it->second);
        it->second.clear();
        for (auto& handle : handles)
            if (handle.IsValid()) handle.Dispose();
    }

    void CancelSchedule(const TKey& key) {
        auto it = _unloadSchedules.find(key);
        if (it == _unloadSchedules.end()) return;
        std::shared_ptr<task::CancellationTokenSource> source = std::move(it->second);
        _unloadSchedules.erase(it);
        source->Cancel();
    }

    std::map<TKey, std::shared_ptr<const TValue>> _prefabCache;
    std::map<TKey, std::string> _prefabPathDictionary;
    std::map<TKey, std::vector<ContentUtils::HandleDisposable<TValue>>> _collectedOperations;
    std::map<TKey, std::shared_ptr<task::CancellationTokenSource>> _unloadSchedules;
    std::shared_ptr<IContentService> _contentService;
    ContentDecoder<TValue> decode_;
    platform::FrameLoop* loop_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Orchardy::Scripts::Core
