#pragma once

namespace rx {

// Two consecutive values of a stream, as Pairwise emits them.
template <class T>
struct Pair {
    T previous;
    T current;
    bool operator==(const Pair&) const = default;
};

} // namespace rx
