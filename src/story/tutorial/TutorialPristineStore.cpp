/*
 * Remembers the values first captured for scene objects, in three maps keyed by the object's
 * address. A later capture for the same living object is ignored and the first one returned, until
 * the entry is removed. Each slot also holds the object's alive flag, which tells whether the
 * address still means the same object.
 */
#include "story/tutorial/TutorialPristineStore.h"

namespace Orchardy::Scripts::Story {

namespace {
// A missing flag counts as destroyed.
bool IsGone(const std::shared_ptr<const bool>& alive) { return !alive || !*alive; }
} // namespace

template <class V>
void TutorialPristineStore::Purge(Map<V>& map) {
    // Keys are gathered first because erasing inside the loop would invalidate its iterator.
    std::vector<const Object*> gone;
    for (const auto& [key, slot] : map)
        if (IsGone(slot.alive)) gone.push_back(key);
    for (const Object* key : gone) map.erase(key);
}

// Skips dead slots without erasing them, so the const lookups can use it.
template <class V>
const V* TutorialPristineStore::Live(const Map<V>& map, const Object& key) {
    const auto it = map.find(&key);
    if (it == map.end() || IsGone(it->second.alive)) return nullptr;
    return &it->second.value;
}

void TutorialPristineStore::PurgeDestroyed() {
    Purge(_entries);
    Purge(_uiEntries);
    Purge(_cullingMasks);
}

TutorialPristineStore::Entry& TutorialPristineStore::GetOrAdd(
    const Object& target, std::map<platform::scene::Component*, std::pair<std::string, int>> sorting,
    std::optional<std::map<platform::scene::Node*, int>> layers, platform::Vector3 position) {
    // Must run before the insert: a new object may sit at a destroyed one's address and would
    // otherwise get its values.
    PurgeDestroyed();
    auto [it, added] = _entries.try_emplace(&target);
    if (added)
        it->second = Slot<Entry>{target.aliveFlag(), Entry{std::move(sorting), std::move(layers), position}};
    return it->second.value;
}

void TutorialPristineStore::Remove(const Object& target) { _entries.erase(&target); }

TutorialPristineStore::UiEntry& TutorialPristineStore::GetOrAddUi(const Object& target, UiEntry captured) {
    PurgeDestroyed();
    auto [it, added] = _uiEntries.try_emplace(&target);
    if (added) it->second = Slot<UiEntry>{target.aliveFlag(), std::move(captured)};
    return it->second.value;
}

const TutorialPristineStore::UiEntry* TutorialPristineStore::TryGetUi(const Object& target) const {
    return Live(_uiEntries, target);
}

void TutorialPristineStore::RemoveUi(const Object& target) { _uiEntries.erase(&target); }

int TutorialPristineStore::GetOrAddCullingMask(const Object& camera, int mask) {
    PurgeDestroyed();
    auto [it, added] = _cullingMasks.try_emplace(&camera);
    // With 7 stored, a later call passing 3 still returns 7.
    if (added) it->second = Slot<int>{camera.aliveFlag(), mask};
    return it->second.value;
}

std::optional<int> TutorialPristineStore::TryGetCullingMask(const Object& camera) const {
    const int* mask = Live(_cullingMasks, camera);
    return mask ? std::optional<int>(*mask) : std::nullopt;
}

void TutorialPristineStore::RemoveCullingMask(const Object& camera) { _cullingMasks.erase(&camera); }

} // namespace Orchardy::Scripts::Story
