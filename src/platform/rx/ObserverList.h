#pragma once
#include "platform/rx/Disposable.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

namespace rx::detail {

class ObserverCore;

// The observers of one subject, kept in subscription order. Removal while an
// emission runs only marks the slot; the list is compacted when the outermost
// emission ends, so indices stay valid for every emission on the stack.
class ObserverList : public std::enable_shared_from_this<ObserverList> {
public:
    ObserverList() = default;
    ObserverList(const ObserverList&) = delete;
    ObserverList& operator=(const ObserverList&) = delete;
    virtual ~ObserverList();

    // Returns the handle that removes the observer again.
    Disposable Add(std::shared_ptr<ObserverCore> observer);
    void Remove(const ObserverCore* observer);
    bool HasObservers() const;

    bool terminated() const { return terminated_; }
    void CompleteAll();
    void ErrorAll(std::exception_ptr error);
    // Tells a late subscriber how the subject ended.
    void DeliverTerminal(ObserverCore& observer) const;

protected:
    // Marks one emission on the stack; EndEmit must follow, also on exceptions.
    // Returns the number of observers the emission may reach: those added
    // during it are not among them.
    size_t BeginEmit();
    void EndEmit();
    // The observer in `slot` if it still takes values, else null.
    ObserverCore* Live(size_t slot) const;
    uint64_t generation() const { return generation_; }

    class EmitScope {
    public:
        explicit EmitScope(ObserverList& list) : list_(list), count_(list.BeginEmit()) {}
        ~EmitScope() { list_.EndEmit(); }
        EmitScope(const EmitScope&) = delete;
        EmitScope& operator=(const EmitScope&) = delete;
        size_t count() const { return count_; }

    private:
        ObserverList& list_;
        size_t count_;
    };

private:
    struct Slot {
        std::shared_ptr<ObserverCore> observer;
        bool removed = false;
    };
    void Terminate(std::exception_ptr error);
    void Compact();

    std::vector<Slot> slots_;
    int emitDepth_ = 0;
    bool dirty_ = false;
    bool terminated_ = false;
    uint64_t generation_ = 0;
    std::exception_ptr error_;
};

} // namespace rx::detail
