#pragma once
#include "platform/net/IHttpClient.h"
#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"

namespace platform::net {

// The awaitable form of IHttpClient::Send. The task's result is the answer,
// failures included (they are in HttpResponse::error). Cancelling `token`
// cancels the request and ends the task Canceled; a token already cancelled
// sends nothing. A request cancelled any other way (its client destroyed)
// ends with an answer whose error is HttpError::Cancelled.
task::Task<HttpResponse> SendAsync(IHttpClient& client, HttpRequest request,
                                   task::CancellationToken token = task::CancellationToken::None());

} // namespace platform::net
