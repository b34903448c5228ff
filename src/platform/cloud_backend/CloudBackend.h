#pragma once
#include "platform/cloud_backend/ICloudBackend.h"
#include "platform/cloud_backend/SessionCache.h"
#include "platform/core/FrameLoop.h"

#include <filesystem>
#include <memory>
#include <string>

namespace rx {
template <class T>
class Subject;
}

namespace platform::net {
enum class HttpMethod;
struct HttpRequest;
} // namespace platform::net

namespace platform::cloud {

class FaultSwitchHttpClient;

struct CloudClientOptions {
    // Base address of the REST API, without a trailing slash.
    std::string endpoint;
    std::string projectId = "fennwick-dev";
    // Where session tokens are kept between runs; empty keeps them in memory.
    std::filesystem::path sessionFile;
    // Added to every request: the embedded backend's simulated network.
    int latencyMs = 0;
};

// The client side of the cloud backend, shared by both implementations: it
// keeps the session (profile, stored session tokens, access token, player),
// refreshes the access token before it expires (and once when the server
// says it has), speaks the REST API over an HTTP transport and turns error
// answers into CloudExceptions. The transport is the embedded server or a
// real HTTP client; the fault switch sits in front of it.
class CloudBackend : public ICloudBackend {
public:
    CloudBackend(FrameLoop& loop, net::IHttpClient& transport, CloudClientOptions options);
    ~CloudBackend() override;
    CloudBackend(const CloudBackend&) = delete;
    CloudBackend& operator=(const CloudBackend&) = delete;

    bool servicesInitialized() const override { return initialized_; }
    const std::string& environment() const override { return environment_; }
    task::Task<void> InitializeAsync(std::string environment) override;

    bool isSignedIn() const override { return signedIn_; }
    bool sessionTokenExists() const override;
    const std::string& profile() const override { return profile_; }
    bool SwitchProfile(const std::string& profile) override;
    task::Task<void> SignInAnonymouslyAsync() override;
    task::Task<void> RefreshAccessTokenAsync() override;
    const std::string& accessToken() const override { return accessToken_; }
    const std::string& playerId() const override { return playerId_; }
    void SignOut(bool clearCredentials = false) override;
    void ProcessAuthenticationTokens(const std::string& idToken, const std::string& sessionToken) override;
    rx::Observable<rx::Unit> signedInRx() const override;

    task::Task<std::string> CallScriptAsync(std::string name, std::map<std::string, std::string> args) override;
    task::Task<std::map<std::string, CloudItem>> LoadItemsAsync(std::vector<std::string> keys) override;
    task::Task<std::map<std::string, std::string>> SaveItemsAsync(std::vector<CloudWriteItem> items) override;
    task::Task<void> DeleteAllItemsAsync() override;
    task::Task<void> DeleteAccountAsync() override;

    net::IHttpClient& restClient() override;
    const std::string& cloudSaveEndpoint() const override { return endpoint_; }
    const std::string& projectId() const override { return projectId_; }

    void SetFaults(const CloudFaults& faults) override;
    const CloudFaults& faults() const override;

private:
    task::Task<void> RunSignIn(std::string environment, std::string profile, bool refreshOnly);
    task::Task<void> RefreshAsync();
    task::Task<void> RefreshInBackground();
    task::Task<std::string> Call(net::HttpMethod method, std::string path, std::string body);
    net::HttpRequest MakeRequest(net::HttpMethod method, const std::string& path, const std::string& body,
                                 const std::string& bearer) const;
    void Adopt(const std::string& playerId, const std::string& idToken, const std::string& sessionToken);
    void CheckRefresh();
    std::string PlayerPath() const;

    FrameLoop& loop_;
    std::string endpoint_;
    std::string projectId_;
    SessionCache cache_;
    std::string environment_;
    std::string profile_ = "default";
    std::string accessToken_;
    std::string playerId_;
    bool initialized_ = false;
    bool signedIn_ = false;
    double refreshAt_ = 0;
    task::Task<void> signIn_;
    task::Task<void> refresh_;
    std::unique_ptr<rx::Subject<rx::Unit>> signedInSubject_;
    std::shared_ptr<bool> alive_;
    FrameLoop::Handle tick_;
    // Last, so it goes first: requests it cancels find the rest still in place.
    std::unique_ptr<FaultSwitchHttpClient> switch_;
};

} // namespace platform::cloud
