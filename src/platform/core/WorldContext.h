#pragma once
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// The state one running game shares between its parts that is not owned by
// any one of them: the enabled colliders, drawables, cameras and event
// systems, the output size, the current interface. Each library keeps its
// piece in a slot of its own type, made on first use, so two games in one
// process (two frame loops) never see each other's colliders or cameras.
// Main thread only, like the frame loop that owns it.
class WorldContext {
public:
    WorldContext() = default;
    WorldContext(const WorldContext&) = delete;
    WorldContext& operator=(const WorldContext&) = delete;
    // Slots go in the reverse order they were made.
    ~WorldContext();

    // The slot of type T, default-constructed on first use.
    template <typename T>
    T& Get() {
        if (void* found = Find(Key<T>())) return *static_cast<T*>(found);
        T* made = new T();
        slots_.push_back({Key<T>(), made, [](void* p) { delete static_cast<T*>(p); }});
        return *made;
    }

    // The slot of type T when something made it, otherwise null.
    template <typename T>
    T* Find() const {
        return static_cast<T*>(Find(Key<T>()));
    }

private:
    struct Slot {
        const void* key;
        void* value;
        void (*destroy)(void*);
    };

    // One address per slot type: cheaper than type_info and the same in every library of the build.
    template <typename T>
    static const void* Key() {
        static const char key = 0;
        return &key;
    }
    void* Find(const void* key) const;

    // A handful of slots: a plain vector beats a map.
    std::vector<Slot> slots_;
};

} // namespace platform
