/*
 * Replaces the global operator new and delete with malloc and free and, between Arm and Disarm,
 * records the largest single size asked for.
 */
#include "AllocationProbe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> g_armed{false};
std::atomic<size_t> g_largest{0};

void Note(size_t size) {
    if (!g_armed.load(std::memory_order_relaxed)) return;
    size_t seen = g_largest.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop ends once another thread has stored a size at
    // least as large.
    while (size > seen && !g_largest.compare_exchange_weak(seen, size)) {
    }
}
} // namespace

namespace allocation_probe {
void Arm() {
    g_largest = 0;
    g_armed = true;
}
size_t Disarm() {
    g_armed = false;
    return g_largest.load();
}
} // namespace allocation_probe

void* operator new(size_t size) {
    Note(size);
    // malloc(0) may return null, which would look like exhausted memory.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
