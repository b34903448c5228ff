#pragma once
#include "platform/task/Task.h"

#include <memory>
#include <string>

namespace Orchardy::Scripts::Core {

// Templates by key: each key is registered once with its content address,
// loaded on first request, served from a cache afterwards, and released
// after a delay so a quick reopen does not load twice.
template <class TKey, class TValue>
class ILoadingRepository {
public:
    virtual ~ILoadingRepository() = default;

    // Null when the asset could not be loaded or read; fails for a key
    // without an address.
    virtual task::Task<std::shared_ptr<const TValue>> LoadPrefab(TKey key) = 0;
    // Releases the key's template `delaySeconds` of game time from now,
    // unless it is requested again first; a later call restarts the delay.
    virtual void UnloadPrefab(const TKey& key, int delaySeconds) = 0;
    virtual bool HasPrefab(const TKey& key) const = 0;
    // Sets the key's address, replacing an earlier one; a template already
    // cached stays until the key is released.
    virtual void AddPath(const TKey& key, std::string path) = 0;
};

} // namespace Orchardy::Scripts::Core
