/*
 * Gives each device a serial never reused in the process and keeps the living ones in one
 * mutex-guarded set, which construction and destruction update and IsAlive reads.
 */
#include "platform/render/Device.h"

#include <mutex>
#include <unordered_set>

namespace platform::render {
namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_set<uint64_t> alive;
    // Counting from 1 leaves 0 as a serial no device has.
    uint64_t next = 1;
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

Device::Device() {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    serial_ = r.next++;
    r.alive.insert(serial_);
}

Device::~Device() {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    r.alive.erase(serial_);
}

bool Device::IsAlive(uint64_t serial) {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    return r.alive.count(serial) != 0;
}

} // namespace platform::render
