#pragma once
#include "platform/task/CancellationToken.h"

#include <utility>

namespace task {

// What makes a coroutine owned. A coroutine that takes a Lifetime parameter
// (by value) ends at its next co_await once the lifetime's token is
// canceled: a pending task or wait it is suspended on lets it go at that
// moment, and it ends canceled instead of running on. Components hand out
// theirs through destroyCancellationToken(), so code after an await never
// runs on an owner that is gone:
//
//   task::Task<void> Badge::Pulse(task::Lifetime life) {
//       co_await AsTask(DOScale(&node(), 1.2f, 0.2f));
//       node().SetActive(false); // never reached once the badge is destroyed
//   }
//   Pulse(destroyCancellationToken());
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(CancellationToken token) : token_(std::move(token)) {} // NOLINT: a token is a lifetime

    const CancellationToken& token() const { return token_; }
    bool ended() const { return token_.IsCancellationRequested(); }

private:
    CancellationToken token_;
};

} // namespace task
