#pragma once
#include "platform/rx/CollectionEvents.h"
#include "platform/rx/Subject.h"

#include <cstddef>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace Orchardy::Scripts::Orders {

// A reactive map that enumerates its entries in the order they were added,
// except that an entry added after removals takes the place of the most
// recently removed one not yet refilled: entries live in slots, freed slots
// are reused last-freed first, and enumeration walks the slots. Every rule
// that picks "the first order of the board" reads this order. Changes are
// applied first and reported after, as in rx::ReactiveDictionary.
template <class K, class V>
class SlotReactiveDictionary {
public:
    using Entry = std::pair<K, V>;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = const Entry*;
        using reference = const Entry&;

        const_iterator() = default;
        const_iterator(const std::vector<std::optional<Entry>>* slots, size_t index) : _slots(slots), _index(index) { Skip(); }
        reference operator*() const { return *(*_slots)[_index]; }
        pointer operator->() const { return &*(*_slots)[_index]; }
        const_iterator& operator++() {
            ++_index;
            Skip();
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const { return _index == other._index; }

    private:
        void Skip() {
            while (_slots && _index < _slots->size() && !(*_slots)[_index]) ++_index;
        }
        const std::vector<std::optional<Entry>>* _slots = nullptr;
        size_t _index = 0;
    };

    size_t Count() const { return _count; }
    bool Contains(const K& key) const { return Find(key) != npos; }
    const_iterator begin() const { return const_iterator(&_slots, 0); }
    const_iterator end() const { return const_iterator(&_slots, _slots.size()); }

    bool TryGet(const K& key, V& out) const {
        const size_t slot = Find(key);
        if (slot == npos) return false;
        out = _slots[slot]->second;
        return true;
    }

    // Adds a new key; false (and nothing changes) when the key exists.
    bool Add(const K& key, V value) {
        if (Contains(key)) return false;
        if (_freed.empty()) {
            _slots.emplace_back(Entry{key, value});
        } else {
            const size_t slot = _freed.back();
            _freed.pop_back();
            _slots[slot].emplace(key, value);
        }
        ++_count;
        _add.OnNext(rx::DictionaryAddEvent<K, V>{key, std::move(value)});
        _countChanged.OnNext(_count);
        return true;
    }

    // Replaces the value in place, keeping the entry's slot.
    void Set(const K& key, V value) {
        const size_t slot = Find(key);
        if (slot == npos) {
            Add(key, std::move(value));
            return;
        }
        V old = std::exchange(_slots[slot]->second, value);
        _replace.OnNext(rx::DictionaryReplaceEvent<K, V>{key, std::move(old), std::move(value)});
    }

    bool Remove(const K& key) {
        const size_t slot = Find(key);
        if (slot == npos) return false;
        V removed = std::move(_slots[slot]->second);
        _slots[slot].reset();
        _freed.push_back(slot);
        --_count;
        _remove.OnNext(rx::DictionaryRemoveEvent<K, V>{key, std::move(removed)});
        _countChanged.OnNext(_count);
        return true;
    }

    rx::Observable<rx::DictionaryAddEvent<K, V>> ObserveAdd() const { return _add.AsObservable(); }
    rx::Observable<rx::DictionaryRemoveEvent<K, V>> ObserveRemove() const { return _remove.AsObservable(); }
    rx::Observable<rx::DictionaryReplaceEvent<K, V>> ObserveReplace() const { return _replace.AsObservable(); }
    rx::Observable<size_t> ObserveCountChanged() const { return _countChanged.AsObservable(); }

private:
    static constexpr size_t npos = static_cast<size_t>(-1);

    size_t Find(const K& key) const {
        for (size_t i = 0; i < _slots.size(); ++i)
            if (_slots[i] && _slots[i]->first == key) return i;
        return npos;
    }

    std::vector<std::optional<Entry>> _slots;
    std::vector<size_t> _freed;
    size_t _count = 0;
    rx::Subject<rx::DictionaryAddEvent<K, V>> _add;
    rx::Subject<rx::DictionaryRemoveEvent<K, V>> _remove;
    rx::Subject<rx::DictionaryReplaceEvent<K, V>> _replace;
    rx::Subject<size_t> _countChanged;
};

} // namespace Orchardy::Scripts::Orders
