#pragma once
#include "platform/cloud_backend/CloudFaults.h"
#include "platform/core/FrameLoop.h"
#include "platform/net/IHttpClient.h"

#include <memory>
#include <vector>

namespace platform::cloud {

// Stands between a cloud backend and its transport and applies the fault
// switch, plus a fixed latency for the embedded backend's simulated network.
// Time is counted in the frame loop's unscaled time, so a stepped loop gives
// the same run every time. With no latency and no fault a request goes
// straight to the transport.
class FaultSwitchHttpClient final : public net::IHttpClient {
public:
    FaultSwitchHttpClient(FrameLoop& loop, net::IHttpClient& inner);
    ~FaultSwitchHttpClient() override;
    FaultSwitchHttpClient(const FaultSwitchHttpClient&) = delete;
    FaultSwitchHttpClient& operator=(const FaultSwitchHttpClient&) = delete;

    net::RequestHandle Send(net::HttpRequest request, net::HttpCallback callback) override;

    void SetFaults(const CloudFaults& faults) { faults_ = faults; }
    const CloudFaults& faults() const { return faults_; }
    void SetLatencyMs(int ms) { latencyMs_ = ms < 0 ? 0 : ms; }
    int latencyMs() const { return latencyMs_; }

private:
    struct Pending;
    std::optional<net::HttpResponse> FaultAnswer(const net::HttpRequest& request) const;
    void Tick();
    void Finish(Pending& p, const net::HttpResponse& response);

    FrameLoop& loop_;
    net::IHttpClient& inner_;
    FrameLoop::Handle tick_;
    CloudFaults faults_;
    int latencyMs_ = 0;
    std::vector<std::shared_ptr<Pending>> pending_;
};

} // namespace platform::cloud
