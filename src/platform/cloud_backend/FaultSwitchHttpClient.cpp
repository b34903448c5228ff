#include "platform/cloud_backend/FaultSwitchHttpClient.h"

#include "platform/cloud_backend/PendingRequests.h"

#include "platform/cloud_backend/CloudError.h"
#include "platform/json/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform::cloud {

struct FaultSwitchHttpClient::Pending final : net::RequestHandle::Target {
    FaultSwitchHttpClient* owner = nullptr;
    net::HttpRequest request;
    net::HttpCallback callback;
    std::optional<net::HttpResponse> answer; // decided by the switch; else forwarded when due
    int64_t sentFrame = 0;
    double due = 0;
    net::RequestHandle forwarded;
    bool done = false;

    void Cancel() override {
        if (done) return;
        if (forwarded.valid()) {
            forwarded.Cancel();
            return;
        }
        net::HttpResponse cancelled;
        cancelled.error = net::HttpError::Cancelled;
        cancelled.errorMessage = "cancelled";
        if (owner) owner->Finish(*this, cancelled);
    }
    bool finished() const override { return done; }
};

namespace {
net::HttpResponse ErrorAnswer(int code, const char* message) {
    net::HttpResponse r;
    r.status = CloudErrorCode::HttpStatusFor(code);
    r.SetBody(json::DumpJson(nlohmann::json{{"code", code}, {"message", message}}));
    return r;
}
} // namespace

FaultSwitchHttpClient::FaultSwitchHttpClient(FrameLoop& loop, net::IHttpClient& inner) : loop_(loop), inner_(inner) {
    tick_ = loop_.Add(FramePhase::Early, [this] { Tick(); });
}

FaultSwitchHttpClient::~FaultSwitchHttpClient() {
    tick_.Reset();
    while (!pending_.empty()) {
        auto p = pending_.front();
        p->Cancel();
        // A forwarded request whose transport did not answer the cancel.
        if (!pending_.empty() && pending_.front() == p) pending_.erase(pending_.begin());
    }
}

std::optional<net::HttpResponse> FaultSwitchHttpClient::FaultAnswer(const net::HttpRequest& request) const {
    if (faults_.offline) {
        net::HttpResponse r;
        r.error = net::HttpError::ConnectionFailed;
        r.errorMessage = "offline (fault switch)";
        return r;
    }
    if (faults_.failCode) return ErrorAnswer(*faults_.failCode, "failure from the fault switch");
    if (faults_.tokenExpired && request.headers.Has("authorization"))
        return ErrorAnswer(CloudErrorCode::kAccessTokenExpired, "access token expired (fault switch)");
    return std::nullopt;
}

net::RequestHandle FaultSwitchHttpClient::Send(net::HttpRequest request, net::HttpCallback callback) {
    auto answer = FaultAnswer(request);
    const int delayMs = latencyMs_ + std::max(0, faults_.slowMs);
    if (!answer && delayMs == 0) return inner_.Send(std::move(request), std::move(callback));

    auto p = std::make_shared<Pending>();
    p->owner = this;
    p->request = std::move(request);
    p->callback = std::move(callback);
    p->answer = std::move(answer);
    p->sentFrame = loop_.frameCount();
    p->due = loop_.unscaledTime() + delayMs / 1000.0;
    pending_.push_back(p);
    return net::RequestHandle(p);
}

void FaultSwitchHttpClient::Tick() {
    auto snapshot = pending_;
    for (auto& p : snapshot) {
        if (p->done || p->forwarded.valid()) continue;
        if (loop_.frameCount() <= p->sentFrame || loop_.unscaledTime() + 1e-9 < p->due) continue;
        if (p->answer) {
            Finish(*p, *p->answer);
            continue;
        }
        std::weak_ptr<Pending> weak = p;
        FaultSwitchHttpClient* self = this;
        p->forwarded = inner_.Send(p->request, [weak, self](const net::HttpResponse& r) {
            if (auto q = weak.lock()) {
                if (q->owner) self->Finish(*q, r);
            }
        });
    }
}

void FaultSwitchHttpClient::Finish(Pending& p, const net::HttpResponse& response) {
    detail::FinishPending(pending_, p, response);
}

} // namespace platform::cloud
