#pragma once
#include "platform/content/IContentTransport.h"
#include "platform/net/RequestHandle.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::net {
class IHttpClient;
}

namespace platform::content {

// Fetches content from `<base URL>/<environment>/<name>` over HTTP.
class HttpTransport final : public IContentTransport {
public:
    // `root` ends with '/'. The client must outlive the transport.
    HttpTransport(net::IHttpClient& client, std::string root);
    ~HttpTransport() override;
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    void Fetch(const std::string& name, bool large, Progress progress, Done done) override;

private:
    net::IHttpClient& client_;
    std::string root_;
    std::shared_ptr<bool> alive_;
    std::vector<net::RequestHandle> requests_;
};

} // namespace platform::content
