#pragma once
#include "platform/net/HttpResponse.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace platform::cloud::detail {

// Ends one request that a local transport holds: answers it exactly once,
// after dropping it from the transport's list, and keeps it alive until its
// callback has returned (the callback may send the next request).
template <class Pending>
void FinishPending(std::vector<std::shared_ptr<Pending>>& pending, Pending& p, const net::HttpResponse& response) {
    if (p.done) return;
    p.done = true;
    p.owner = nullptr;
    std::shared_ptr<Pending> keep;
    auto it = std::find_if(pending.begin(), pending.end(), [&](const auto& q) { return q.get() == &p; });
    if (it != pending.end()) {
        keep = std::move(*it);
        pending.erase(it);
    }
    auto callback = std::move(p.callback);
    p.callback = nullptr;
    if (callback) callback(response);
}

} // namespace platform::cloud::detail
