#pragma once
#include <string>

namespace platform::cloud {

class CloudAuthority;

// One REST request as the API sees it, whoever carried it here.
struct ApiRequest {
    std::string method;        // "GET", "POST", "DELETE"
    std::string path;          // without the query
    std::string query;         // without the "?"
    std::string authorization; // the header's value, "" when absent
    std::string body;
};

struct ApiResponse {
    int status = 200;
    std::string body; // JSON; empty for 204
};

// The backend's REST API (docs/dev-backend-api.md) over a CloudAuthority:
// routes, reads and checks the JSON bodies, authenticates the bearer token
// and writes the answers and errors. The dev server serves it over HTTP and
// the embedded backend answers its requests with it in process, so both
// speak exactly the same API.
class CloudApi {
public:
    explicit CloudApi(CloudAuthority& authority) : authority_(authority) {}

    ApiResponse Handle(const ApiRequest& request);

private:
    CloudAuthority& authority_;
};

} // namespace platform::cloud
