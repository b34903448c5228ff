#pragma once
#include <string>
#include <vector>

namespace platform::cloud {

// Numeric error codes of the cloud backend. Authentication problems live in
// the 10000 range and reach callers as CloudAuthException; the rest as
// CloudException. The same numbers travel in the REST answers' "code".
struct CloudErrorCode {
    static constexpr int kUnknown = 0;
    // No answer: offline, connection refused, time-out, answer cut off.
    static constexpr int kNetworkFailure = 1;
    static constexpr int kInvalidArgument = 2;
    // Signed in, but not as the player the request is about.
    static constexpr int kForbidden = 3;
    static constexpr int kNotFound = 4;
    // A write lock did not match the one the server holds.
    static constexpr int kConflict = 5;
    static constexpr int kServiceUnavailable = 6;
    static constexpr int kNotSignedIn = 7;
    static constexpr int kNotInitialized = 8;

    static constexpr int kInvalidAccessToken = 10001;
    static constexpr int kAccessTokenExpired = 10002;
    // The stored session is unknown to the server (account deleted, server
    // data wiped): the caller should start over with a fresh anonymous player.
    static constexpr int kInvalidSessionToken = 10007;

    static bool IsAuth(int code) { return code >= 10000 && code < 11000; }
    // The HTTP status a REST answer carries for the code.
    static int HttpStatusFor(int code);
    // The code a caller assumes when an error answer carries none.
    static int ForHttpStatus(int status);
};

// A key refused by a conditional write, with the lock the server holds for
// it (empty when the key does not exist).
struct CloudWriteConflict {
    std::string key;
    std::string existingWriteLock;
};

struct CloudError {
    int code = CloudErrorCode::kUnknown;
    std::string message;
    std::vector<CloudWriteConflict> conflicts;
};

} // namespace platform::cloud
