/*
 * Sends item batches over the backend's REST client, as an uploader outside the backend would, and
 * checks the status codes, the error bodies and what ends up in the store. A request is built by
 * Batch, sent by Post and read by Body, while the backend's own calls confirm the effect. Batch
 * copies the access token at the moment it is called, so a request has to be built anew after a
 * renewal.
 */
#include "BackendHarness.h"

#include "platform/json/JsonText.h"
#include "platform/net/HttpAsync.h"

#include <nlohmann/json.hpp>

using namespace cloudtest;
using platform::net::HttpError;
using platform::net::HttpMethod;
using platform::net::HttpRequest;
using platform::net::HttpResponse;

namespace {

class RestUpload : public BackendHarness {
protected:
    // The request the game's own uploader sends.
    HttpRequest Batch(ICloudBackend& backend, const std::string& playerId, const nlohmann::json& data, bool withToken = true) {
        HttpRequest r;
        r.method = HttpMethod::Post;
        // The player comes from the parameter and not from the token, so a test can address a
        // player other than the one the token belongs to.
        r.url = backend.cloudSaveEndpoint() + "/v1/data/projects/" + backend.projectId() + "/players/" + playerId + "/item-batch";
        r.headers.Set("Content-Type", "application/json");
        if (withToken) r.headers.Set("authorization", "Bearer " + backend.accessToken());
        r.timeout = std::chrono::seconds(30);
        // Wraps the items as {"data": [...]}, the shape the endpoint accepts; a number in place of
        // the array is answered with 400.
        r.SetBody(platform::json::DumpJson(nlohmann::json{{"data", data}}));
        return r;
    }

    // Goes through the backend's own client, which is why faults set on the backend also strike
    // these requests.
    HttpResponse Post(ICloudBackend& backend, HttpRequest request) {
        return Await(platform::net::SendAsync(backend.restClient(), std::move(request)));
    }

    // Text that is not JSON becomes a null value. Indexing it gives null again, so a comparison
    // fails as an ordinary check, but value() throws on it.
    static nlohmann::json Body(const HttpResponse& r) { return platform::json::ParseJson(r.BodyText()).value_or(nlohmann::json()); }
};

} // namespace

TEST_F(RestUpload, ItemBatchWritesAndAnswersTheNewLocks) {
    auto backend = Open();
    SignIn(*backend);
    HttpResponse r = Post(*backend, Batch(*backend, backend->playerId(),
                                          {{{"key", "save"}, {"value", "envelope"}}, {{"key", "save_prev1"}, {"value", "older"}}}));
    ASSERT_EQ(r.status, 200) << r.BodyText();
    // The results follow the order of the batch, so the first belongs to "save".
    auto results = Body(r)["results"];
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0]["key"], "save");
    const std::string lock = results[0]["writeLock"];
    EXPECT_FALSE(lock.empty());

    auto items = Await(backend->LoadItemsAsync({"save", "save_prev1"}));
    EXPECT_EQ(items["save"].StringValue(), "envelope");
    EXPECT_EQ(items["save"].writeLock, lock) << "the REST upload and the backend's own save share one store";

    // The item now has a lock and this write brings another one. The 409 body names the current
    // lock, as the backend's own conflict does, so an uploader can merge and try again.
    HttpResponse conflict = Post(*backend, Batch(*backend, backend->playerId(),
                                                 {{{"key", "save"}, {"value", "late"}, {"writeLock", "stale"}}}));
    EXPECT_EQ(conflict.status, 409);
    EXPECT_EQ(Body(conflict)["details"][0]["existingWriteLock"], lock);
}

TEST_F(RestUpload, RefusesMissingTokensOtherPlayersAndBrokenBodies) {
    auto backend = Open("device-a");
    SignIn(*backend);
    auto other = Open("device-b");
    SignIn(*other);
    // An array holding one object: nlohmann/json reads a list of pairs that start with strings as
    // an object, and the outer braces as the array around it.
    const nlohmann::json data = {{{"key", "save"}, {"value", "x"}}};
    // No token at all is 401, while a good token used on another player's path is 403: the first
    // caller is unknown, the second is known but not allowed.
    EXPECT_EQ(Post(*backend, Batch(*backend, backend->playerId(), data, false)).status, 401);
    EXPECT_EQ(Post(*backend, Batch(*backend, other->playerId(), data)).status, 403);

    HttpRequest broken = Batch(*backend, backend->playerId(), data);
    broken.SetBody("{\"data\": 7}");
    EXPECT_EQ(Post(*backend, broken).status, 400);
    HttpRequest wrongProject = Batch(*backend, backend->playerId(), data);
    // Only the project differs from a good request, with the token and the player left as they
    // were, so the 404 can come only from the project.
    wrongProject.url = backend->cloudSaveEndpoint() + "/v1/data/projects/other/players/" + backend->playerId() + "/item-batch";
    EXPECT_EQ(Post(*backend, wrongProject).status, 404);
    // The batch addressed to this player was refused, and nothing of it may have been stored.
    EXPECT_TRUE(Await(other->LoadItemsAsync({"save"})).empty());
}

TEST_F(RestUpload, TheFaultSwitchGovernsTheRestClientToo) {
    auto backend = Open();
    SignIn(*backend);
    const nlohmann::json data = {{{"key", "save"}, {"value", "x"}}};
    CloudFaults faults;
    // Offline gives no HTTP status, only a transport error; the other two faults are answered with
    // a status. Resetting faults to {} between them keeps a single switch on at a time.
    faults.offline = true;
    backend->SetFaults(faults);
    EXPECT_EQ(Post(*backend, Batch(*backend, backend->playerId(), data)).error, HttpError::ConnectionFailed);
    faults = {};
    faults.tokenExpired = true;
    backend->SetFaults(faults);
    EXPECT_EQ(Post(*backend, Batch(*backend, backend->playerId(), data)).status, 401);
    faults = {};
    faults.failCode = CloudErrorCode::kServiceUnavailable;
    backend->SetFaults(faults);
    EXPECT_EQ(Post(*backend, Batch(*backend, backend->playerId(), data)).status, 503);
}

// The uploader's own requests carry the token it read; once the hour is over
// the backend renews it on request, and the same batch goes through.
TEST_F(RestUpload, AnExpiredTokenIsRefusedUntilTheBackendRenewsIt) {
    auto backend = Open();
    SignIn(*backend);
    const nlohmann::json data = {{{"key", "save"}, {"value", "late"}}};
    clock.Advance(std::chrono::hours(2));
    // The backend's own save renews an expired token by itself, but a request sent this way just
    // comes back with 401 and the code for an expired token. Its sender has to ask for the
    // renewal.
    const HttpResponse refused = Post(*backend, Batch(*backend, backend->playerId(), data));
    EXPECT_EQ(refused.status, 401);
    EXPECT_EQ(Body(refused).value("code", 0), CloudErrorCode::kAccessTokenExpired);
    const std::string player = backend->playerId();
    Await(backend->RefreshAccessTokenAsync());
    EXPECT_EQ(backend->playerId(), player) << "the same player, a new token";
    // Batch is called again and so reads the renewed token; sending the earlier request again
    // would repeat the old one.
    EXPECT_EQ(Post(*backend, Batch(*backend, backend->playerId(), data)).status, 200);

    backend->SignOut();
    EXPECT_THROW(Await(backend->RefreshAccessTokenAsync()), CloudException) << "nothing to renew when signed out";
}
