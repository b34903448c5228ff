#pragma once
#include "platform/rx/CollectionEvents.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace rx {

namespace detail {
// Out of line and untyped so the template stays small.
void ReportBadCollectionIndex(const char* operation, size_t index, size_t count);
} // namespace detail

// A list that reports its changes. Each change is applied first and then
// reported, so subscribers read the new state; a change that also alters the
// count is followed by a count event. An operation with an index out of range
// is logged and changes nothing. Replacing reports even an equal value.
template <class T>
class ReactiveCollection {
public:
    ReactiveCollection() = default;
    explicit ReactiveCollection(std::vector<T> items) : items_(std::move(items)) {}

    size_t Count() const { return items_.size(); }
    // Throws std::out_of_range on a bad index: there is nothing to return.
    const T& operator[](size_t index) const { return items_.at(index); }
    const std::vector<T>& Items() const { return items_; }
    typename std::vector<T>::const_iterator begin() const { return items_.begin(); }
    typename std::vector<T>::const_iterator end() const { return items_.end(); }

    void Add(T value) { Insert(items_.size(), std::move(value)); }

    void Insert(size_t index, T value) {
        if (index > items_.size()) return detail::ReportBadCollectionIndex("Insert", index, items_.size());
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), value);
        add_.OnNext(CollectionAddEvent<T>{index, std::move(value)});
        countChanged_.OnNext(items_.size());
    }

    void RemoveAt(size_t index) {
        if (index >= items_.size()) return detail::ReportBadCollectionIndex("RemoveAt", index, items_.size());
        T removed = std::move(items_[index]);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        remove_.OnNext(CollectionRemoveEvent<T>{index, std::move(removed)});
        countChanged_.OnNext(items_.size());
    }

    // Removes the first element equal to `value`; false when there is none.
    bool Remove(const T& value) {
        for (size_t i = 0; i < items_.size(); ++i) {
            if (items_[i] == value) {
                RemoveAt(i);
                return true;
            }
        }
        return false;
    }

    void Set(size_t index, T value) {
        if (index >= items_.size()) return detail::ReportBadCollectionIndex("Set", index, items_.size());
        T old = std::exchange(items_[index], value);
        replace_.OnNext(CollectionReplaceEvent<T>{index, std::move(old), std::move(value)});
    }

    void Move(size_t oldIndex, size_t newIndex) {
        if (oldIndex >= items_.size()) return detail::ReportBadCollectionIndex("Move", oldIndex, items_.size());
        if (newIndex >= items_.size()) return detail::ReportBadCollectionIndex("Move", newIndex, items_.size());
        T value = std::move(items_[oldIndex]);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(oldIndex));
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(newIndex), value);
        move_.OnNext(CollectionMoveEvent<T>{oldIndex, newIndex, std::move(value)});
    }

    // Reports a reset, and a count of 0 when there was anything to clear.
    void Clear() {
        const size_t before = items_.size();
        items_.clear();
        reset_.OnNext(Unit{});
        if (before > 0) countChanged_.OnNext(0);
    }

    Observable<CollectionAddEvent<T>> ObserveAdd() const { return add_.AsObservable(); }
    Observable<CollectionRemoveEvent<T>> ObserveRemove() const { return remove_.AsObservable(); }
    Observable<CollectionReplaceEvent<T>> ObserveReplace() const { return replace_.AsObservable(); }
    Observable<CollectionMoveEvent<T>> ObserveMove() const { return move_.AsObservable(); }
    Observable<Unit> ObserveReset() const { return reset_.AsObservable(); }
    Observable<size_t> ObserveCountChanged() const { return countChanged_.AsObservable(); }

private:
    std::vector<T> items_;
    Subject<CollectionAddEvent<T>> add_;
    Subject<CollectionRemoveEvent<T>> remove_;
    Subject<CollectionReplaceEvent<T>> replace_;
    Subject<CollectionMoveEvent<T>> move_;
    Subject<Unit> reset_;
    Subject<size_t> countChanged_;
};

} // namespace rx
