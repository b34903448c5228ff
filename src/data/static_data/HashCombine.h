/*
 * Folds a value's hash into a running seed, so the order of calls matters.
 */
#pragma once
#include <cstddef>
#include <functional>

namespace Orchardy::Scripts::Data {

template <class T>
void HashCombine(size_t& seed, const T& value) {
    seed ^= std::hash<T>{}(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

} // namespace Orchardy::Scripts::Data
