/*
 * Runs the content system over a fake HTTP client and checks which requests it makes, what it
 * refuses and how it reports failures. The fixture publishes every server file under one root
 * address, and Make builds a system whose settings lead to that same root. Calling Make again
 * keeps the data folder, so it stands for an app restart with its cache in place. The answers take
 * frames to arrive, so each operation is driven through ContentWorld. The last test needs no
 * server and checks only how settings are read.
 */
#include "ContentFixture.h"

#include "platform/content/HttpTransport.h"
#include "platform/net/FakeHttpClient.h"

#include <gtest/gtest.h>

using namespace contenttest;
using platform::net::FakeHttpClient;

namespace {

struct OverHttp : ::testing::Test {
    ContentWorld w;
    // Built on the loop inside w, so w has to be declared before it.
    FakeHttpClient http{w.loop};
    ServerContent server;
    int64_t bundleSize = 0;
    const std::string root = "https://cdn.test/fennwick/staging/";

    void SetUp() override {
        bundleSize = server.AddBundle("story.bundle", {{"StoryConfig", "story"}}, {"preload"});
        Publish();
        http.SetLatencyFrames(4);
    }
    // Old answers are cleared first, so after a change to the server the catalogue and its hash
    // are replaced together.
    void Publish() {
        http.ClearResponses();
        for (const auto& [name, bytes] : server.AllFiles()) http.Respond(root + name, FakeHttpClient::Answer(200, bytes));
    }
    ContentSystem& Make() {
        ContentSettings s;
        s.appVersion = server.version;
        s.source = CatalogueSource::Http;
        // The environment is appended to this base, giving the address held in root; the two must
        // be changed together.
        s.baseUrl = "https://cdn.test/fennwick/";
        s.environment = "staging";
        w.content = std::make_unique<ContentSystem>(w.loop, s, w.builtin, w.data,
                                                    ContentSystem::MakeTransport(s, w.loop, w.builtin, &http));
        return *w.content;
    }
    std::vector<std::string> Urls() const {
        std::vector<std::string> out;
        for (const auto& r : http.requests()) out.push_back(r.url);
        return out;
    }
};

} // namespace

TEST_F(OverHttp, CatalogueIsFetchedOnlyWhenItsHashChanged) {
    Make();
    ASSERT_TRUE(w.Init());
    // The hash is asked for first. With nothing cached to compare it with, the catalogue follows.
    EXPECT_EQ(Urls(), (std::vector<std::string>{root + "catalog_1.2.0.hash", root + "catalog_1.2.0.json"}));
    EXPECT_EQ(w.content->catalogueInfo().hashAddress, root + "catalog_1.2.0.hash");

    http.ClearRequests();
    Make();
    ASSERT_TRUE(w.Init());
    // On the second start the served hash equals that of the cached catalogue, so one small
    // request is enough.
    EXPECT_EQ(Urls(), (std::vector<std::string>{root + "catalog_1.2.0.hash"}));
    EXPECT_EQ(w.content->catalogueInfo().state, "cached");

    // Another bundle changes the catalogue text and with it the hash, so the next start makes both
    // requests again.
    server.AddBundle("extra.bundle", {{"Extra", "x"}}, {"later"});
    Publish();
    http.ClearRequests();
    Make();
    ASSERT_TRUE(w.Init());
    EXPECT_EQ(Urls().size(), 2u);
    EXPECT_EQ(w.content->AddressesFor("later"), (std::vector<std::string>{"Extra"}));
}

TEST_F(OverHttp, CatalogueNotMatchingItsHashIsRefused) {
    http.ClearResponses();
    http.Respond(root + "catalog_1.2.0.hash", FakeHttpClient::Answer(200, server.AllFiles()["catalog_1.2.0.hash"]));
    // The extra space leaves the catalogue valid JSON, so parsing would accept it and only the
    // hash comparison can refuse it.
    http.Respond(root + "catalog_1.2.0.json", FakeHttpClient::Answer(200, server.CatalogueText() + " "));
    Make();
    InitHandle h = w.content->Initialize();
    ASSERT_TRUE(w.Run(h));
    EXPECT_EQ(h.Status(), OperationStatus::Failed);
    EXPECT_NE(h.Error().find("catalogue failed its hash check"), std::string::npos) << h.Error();
}

TEST_F(OverHttp, BundlesDownloadWithProgressAndServerErrorsFail) {
    Make();
    ASSERT_TRUE(w.Init());
    std::vector<int64_t> bytes;
    DownloadHandle d = w.content->DownloadDependencies("preload", [&](const DownloadStatus& s) { bytes.push_back(s.downloadedBytes); });
    ASSERT_TRUE(w.Run(d));
    ASSERT_TRUE(d.Succeeded()) << d.Error();
    ASSERT_FALSE(bytes.empty());
    // The last progress report must reach the full packed size, not stop at some earlier count.
    EXPECT_EQ(bytes.back(), bundleSize);
    EXPECT_EQ(http.LastRequestTo(root + "story.bundle")->timeout.count(), 0) << "downloads watch progress, not a deadline";
    EXPECT_GT(http.LastRequestTo(root + "catalog_1.2.0.hash")->timeout.count(), 0) << "small files keep a deadline";
    EXPECT_EQ((*w.content->LoadAsset("StoryConfig").Result())->Text(), "story");

    // With the cache emptied, the second download has to go back to the server, where the fail
    // status now takes the place of the published answers.
    ASSERT_TRUE(w.content->ClearCache());
    http.SetFailStatus(503);
    DownloadHandle failed = w.content->DownloadDependencies("preload");
    ASSERT_TRUE(w.Run(failed));
    EXPECT_EQ(failed.Error(), "download of 'story.bundle' failed: HTTP 503");
}

TEST(ContentSettings, ReadsAndChecksTheSettingsFile) {
    std::vector<std::string> problems;
    auto ok = ContentSettings::FromJson(
        nlohmann::json{{"appVersion", "2.0.1"}, {"source", "http"}, {"baseUrl", "https://cdn.test"}, {"environment", "live"}}, &problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(ok.RemoteRoot(), "https://cdn.test/live/");
    EXPECT_EQ(ok.HashName(), "catalog_2.0.1.hash");

    // Each of the three fields is bad and counts as one problem. The version becomes part of file
    // names, as in catalog_2.0.1.hash, so a value with path parts such as "../x" is turned down.
    auto bad = ContentSettings::FromJson(nlohmann::json{{"appVersion", "../x"}, {"environment", "prod"}, {"cacheFolder", "/tmp"}}, &problems);
    EXPECT_EQ(problems.size(), 3u);
    EXPECT_EQ(bad.environment, "dev") << "a broken field keeps its default";
    EXPECT_EQ(bad.appVersion, "0.0.0");
    EXPECT_EQ(bad.cacheFolder, "content");
}
