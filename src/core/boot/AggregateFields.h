#pragma once

#include <cstddef>

namespace Orchardy::Scripts::Core {

// A feature's bind function fills a service's Dependencies aggregate field by
// field, in the order the aggregate declares them: that order is the order in
// which the services it asks for are made.

// Stands for any one field of an aggregate, to count them.
struct AnyField {
    template <class T>
    operator T() const;
};

template <class T, class... Fields>
consteval std::size_t FieldCount() {
    if constexpr (requires { T{Fields{}..., AnyField{}}; })
        return FieldCount<T, Fields..., AnyField>();
    else
        return sizeof...(Fields);
}

// Calls `f` on every field of the aggregate `t`, in the order it declares them.
template <class T, class F>
void ForEachField(T& t, F&& f) {
    constexpr std::size_t n = FieldCount<T>();
    static_assert(n >= 1 && n <= 16, "ForEachField takes aggregates of 1 to 16 fields");
    const auto each = [&f](auto&... fields) { (f(fields), ...); };
    // clang-format off
    if constexpr (n == 1) { auto& [a] = t; each(a); }
    else if constexpr (n == 2) { auto& [a, b] = t; each(a, b); }
    else if constexpr (n == 3) { auto& [a, b, c] = t; each(a, b, c); }
    else if constexpr (n == 4) { auto& [a, b, c, d] = t; each(a, b, c, d); }
    else if constexpr (n == 5) { auto& [a, b, c, d, e] = t; each(a, b, c, d, e); }
    else if constexpr (n == 6) { auto& [a, b, c, d, e, g] = t; each(a, b, c, d, e, g); }
    else if constexpr (n == 7) { auto& [a, b, c, d, e, g, h] = t; each(a, b, c, d, e, g, h); }
    else if constexpr (n == 8) { auto& [a, b, c, d, e, g, h, i] = t; each(a, b, c, d, e, g, h, i); }
    else if constexpr (n == 9) { auto& [a, b, c, d, e, g, h, i, j] = t; each(a, b, c, d, e, g, h, i, j); }
    else if constexpr (n == 10) { auto& [a, b, c, d, e, g, h, i, j, k] = t; each(a, b, c, d, e, g, h, i, j, k); }
    else if constexpr (n == 11) { auto& [a, b, c, d, e, g, h, i, j, k, l] = t; each(a, b, c, d, e, g, h, i, j, k, l); }
    else if constexpr (n == 12) { auto& [a, b, c, d, e, g, h, i, j, k, l, m] = t; each(a, b, c, d, e, g, h, i, j, k, l, m); }
    else if constexpr (n == 13) { auto& [a, b, c, d, e, g, h, i, j, k, l, m, o] = t; each(a, b, c, d, e, g, h, i, j, k, l, m, o); }
    else if constexpr (n == 14) { auto& [a, b, c, d, e, g, h, i, j, k, l, m, o, p] = t; each(a, b, c, d, e, g, h, i, j, k, l, m, o, p); }
    else if constexpr (n == 15) { auto& [a, b, c, d, e, g, h, i, j, k, l, m, o, p, q] = t; each(a, b, c, d, e, g, h, i, j, k, l, m, o, p, q); }
    else { auto& [a, b, c, d, e, g, h, i, j, k, l, m, o, p, q, u] = t; each(a, b, c, d, e, g, h, i, j, k, l, m, o, p, q, u); }
    // clang-format on
}

} // namespace Orchardy::Scripts::Core
