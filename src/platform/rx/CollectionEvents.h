/*
 * Plain aggregates that carry one collection or dictionary change by value, so a receiver can read
 * what was removed or replaced without going back to the container.
 */
#pragma once
#include <cstddef>

namespace rx {

// What the reactive collections report. Indices are positions after the change.

template <class T>
struct CollectionAddEvent {
    size_t index;
    T value;
};

template <class T>
struct CollectionRemoveEvent {
    size_t index;
    T value;
};

template <class T>
struct CollectionReplaceEvent {
    size_t index;
    T oldValue;
    T newValue;
};

template <class T>
struct CollectionMoveEvent {
    size_t oldIndex;
    size_t newIndex;
    T value;
};

template <class K, class V>
struct DictionaryAddEvent {
    K key;
    V value;
};

template <class K, class V>
struct DictionaryRemoveEvent {
    K key;
    V value;
};

// One key serves both values, since a replacement leaves it unchanged.
template <class K, class V>
struct DictionaryReplaceEvent {
    K key;
    V oldValue;
    V newValue;
};

} // namespace rx
