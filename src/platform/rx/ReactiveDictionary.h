#pragma once
#include "platform/rx/CollectionEvents.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"

#include <cstddef>
#include <map>
#include <utility>

namespace rx {

// A map that reports its changes, ordered by key so iteration is the same on
// every run. Each change is applied first and then reported; a change that
// alters the count is followed by a count event. Setting an existing key
// reports a replace even for an equal value.
template <class K, class V>
class ReactiveDictionary {
public:
    size_t Count() const { return items_.size(); }
    bool Contains(const K& key) const { return items_.find(key) != items_.end(); }
    const std::map<K, V>& Items() const { return items_; }
    typename std::map<K, V>::const_iterator begin() const { return items_.begin(); }
    typename std::map<K, V>::const_iterator end() const { return items_.end(); }

    bool TryGet(const K& key, V& out) const {
        auto it = items_.find(key);
        if (it == items_.end()) return false;
        out = it->second;
        return true;
    }

    // Adds a new key; false (and nothing changes) when the key exists.
    bool Add(const K& key, V value) {
        auto [it, inserted] = items_.try_emplace(key, value);
        if (!inserted) return false;
        add_.OnNext(DictionaryAddEvent<K, V>{key, std::move(value)});
        countChanged_.OnNext(items_.size());
        return true;
    }

    // Adds or replaces.
    void Set(const K& key, V value) {
        auto it = items_.find(key);
        if (it == items_.end()) {
            Add(key, std::move(value));
            return;
        }
        V old = std::exchange(it->second, value);
        replace_.OnNext(DictionaryReplaceEvent<K, V>{key, std::move(old), std::move(value)});
    }

    bool Remove(const K& key) {
        auto it = items_.find(key);
        if (it == items_.end()) return false;
        V removed = std::move(it->second);
        items_.erase(it);
        remove_.OnNext(DictionaryRemoveEvent<K, V>{key, std::move(removed)});
        countChanged_.OnNext(items_.size());
        return true;
    }

    // Reports a reset, and a count of 0 when there was anything to clear.
    void Clear() {
        const size_t before = items_.size();
        items_.clear();
        reset_.OnNext(Unit{});
        if (before > 0) countChanged_.OnNext(0);
    }

    Observable<DictionaryAddEvent<K, V>> ObserveAdd() const { return add_.AsObservable(); }
    Observable<DictionaryRemoveEvent<K, V>> ObserveRemove() const { return remove_.AsObservable(); }
    Observable<DictionaryReplaceEvent<K, V>> ObserveReplace() const { return replace_.AsObservable(); }
    Observable<Unit> ObserveReset() const { return reset_.AsObservable(); }
    Observable<size_t> ObserveCountChanged() const { return countChanged_.AsObservable(); }

private:
    std::map<K, V> items_;
    Subject<DictionaryAddEvent<K, V>> add_;
    Subject<DictionaryRemoveEvent<K, V>> remove_;
    Subject<DictionaryReplaceEvent<K, V>> replace_;
    Subject<Unit> reset_;
    Subject<size_t> countChanged_;
};

} // namespace rx
