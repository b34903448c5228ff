#include "platform/rx/CompositeDisposable.h"

namespace rx {

CompositeDisposable::~CompositeDisposable() { Dispose(); }

void CompositeDisposable::Add(Disposable item) {
    if (disposed_) {
        item.Dispose();
        return;
    }
    items_.push_back(std::move(item));
}

void CompositeDisposable::Dispose() {
    disposed_ = true;
    DisposeItems();
}

void CompositeDisposable::Clear() { DisposeItems(); }

void CompositeDisposable::DisposeItems() {
    // Taken out first: an item's action may add to or clear this collection.
    std::vector<Disposable> items = std::move(items_);
    items_.clear();
    for (auto& item : items) item.Dispose();
}

} // namespace rx
