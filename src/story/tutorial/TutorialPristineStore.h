#pragma once
#include "platform/math/Vector.h"
#include "platform/scene/Object.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::scene {
class Component;
class Node;
} // namespace platform::scene
namespace platform::ui {
class Canvas;
}

namespace Orchardy::Scripts::Story {

// How raised objects looked before the first tutorial step raised them. A
// step may leave its raising for the next; the undo that finally comes must
// bring back the state from before the first raising, not what the later
// step found, so the first state written wins until an undo forgets it.
// Objects are keys by identity; the entries of objects destroyed with their
// scene are dropped at the next recording of any entry.
class TutorialPristineStore {
public:
    using Object = platform::scene::Object;

    struct Entry {
        // Renderer or canvas → (sorting layer name, sorting order).
        std::map<platform::scene::Component*, std::pair<std::string, int>> sorting;
        // None when the raising left render layers alone.
        std::optional<std::map<platform::scene::Node*, int>> layers;
        platform::Vector3 position;
    };

    struct NestedCanvas {
        platform::ui::Canvas* canvas = nullptr;
        int sortingLayerID = 0;
        int sortingOrder = 0;
    };

    struct UiEntry {
        // The tutorial added the canvas itself, so the undo removes it.
        bool isCanvasCreated = false;
        bool overrideSorting = false;
        int sortingOrder = 0;
        int sortingLayerID = 0;
        std::vector<NestedCanvas> nestedCanvases;
    };

    // The stored entry of `target`, else a new one with these values.
    Entry& GetOrAdd(const Object& target, std::map<platform::scene::Component*, std::pair<std::string, int>> sorting,
                    std::optional<std::map<platform::scene::Node*, int>> layers, platform::Vector3 position);
    void Remove(const Object& target);

    UiEntry& GetOrAddUi(const Object& target, UiEntry captured);
    // Null when there is none.
    const UiEntry* TryGetUi(const Object& target) const;
    void RemoveUi(const Object& target);

    int GetOrAddCullingMask(const Object& camera, int mask);
    std::optional<int> TryGetCullingMask(const Object& camera) const;
    void RemoveCullingMask(const Object& camera);

    void PurgeDestroyed();

    size_t entryCount() const { return _entries.size() + _uiEntries.size() + _cullingMasks.size(); }

private:
    template <class V>
    struct Slot {
        std::shared_ptr<const bool> alive;
        V value;
    };
    template <class V>
    using Map = std::map<const Object*, Slot<V>>;

    template <class V>
    static void Purge(Map<V>& map);
    // A key whose object is gone may have been reused for a new object at
    // the same address: such a slot answers no look-up.
    template <class V>
    static const V* Live(const Map<V>& map, const Object& key);

    Map<Entry> _entries;
    Map<UiEntry> _uiEntries;
    Map<int> _cullingMasks;
};

} // namespace Orchardy::Scripts::Story
