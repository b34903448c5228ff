/*
 * Checks how backend settings are put together from a defaults file and an optional override in
 * the data folder, which endpoints may carry bearer tokens, and what the factory builds from the
 * result. The endpoint rule shows up at three levels: as a plain function, as a reason to drop an
 * override while loading, and as a reason for the factory to return nothing.
 */
#include "platform/cloud_backend/CloudBackendFactory.h"
#include "platform/cloud_backend/HttpCloudBackend.h"
#include "platform/core/FrameLoop.h"
#include "platform/net/FakeHttpClient.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace platform::cloud;

namespace {
// The stream is a temporary, so the file is flushed and closed by the end of the statement and the
// next Load reads it whole. Writing to the same path again replaces the old content.
void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}
} // namespace

TEST(CloudBackendSettings, ShippedDefaultsPickTheEmbeddedBackend) {
    std::vector<std::string> problems;
    // The empty path stands for no data folder, so nothing but the defaults file is read.
    auto s = CloudBackendSettings::Load(testsupport::SourceDir() / "assets/platform/cloud_backend.json", {}, &problems);
    // problems.front() runs only if the check fails, and then the list has an entry.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(s.backend, "embedded");
    EXPECT_TRUE(HttpCloudBackend::IsSafeEndpoint(s.endpoint));
}

TEST(CloudBackendSettings, DataFolderOverridesMembersAndBrokenOverridesAreReported) {
    testsupport::TempDir dir;
    WriteFile(dir / "defaults.json", R"({"backend":"embedded","endpoint":"http://127.0.0.1:8787","latencyMs":50})");
    WriteFile(dir / "data" / CloudBackendSettings::kFileName, R"({"backend":"http","endpoint":"http://127.0.0.1:9000"})");
    std::vector<std::string> problems;
    auto s = CloudBackendSettings::Load(dir / "defaults.json", dir / "data", &problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(s.backend, "http");
    EXPECT_EQ(s.endpoint, "http://127.0.0.1:9000");
    EXPECT_EQ(s.latencyMs, 50) << "members the override leaves out keep the default";

    // Plain http to a host that is not loopback is refused. The valid "backend" member is dropped
    // along with the endpoint, so a half-applied override cannot pair "http" with the default
    // address.
    WriteFile(dir / "data" / CloudBackendSettings::kFileName, R"({"backend":"http","endpoint":"http://cloud.example.com"})");
    s = CloudBackendSettings::Load(dir / "defaults.json", dir / "data", &problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("endpoint"), std::string::npos) << problems[0];
    EXPECT_EQ(s.backend, "embedded") << "a refused override changes nothing";
}

TEST(HttpCloudBackend, BearerTokensTravelOnlyEncryptedOrOnLoopback) {
    struct Case {
        const char* endpoint;
        bool safe;
    };
    const Case cases[] = {
        {"https://cloud.example.com", true},     {"http://127.0.0.1:8787", true},
        {"http://localhost:8787/base", true},    {"http://[::1]:8787", true},
        {"http://cloud.example.com", false},     {"http://127.0.0.1.example.com", false},
        {"http://127.0.0.1@evil.example", false}, {"ftp://127.0.0.1", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(HttpCloudBackend::IsSafeEndpoint(c.endpoint), c.safe) << c.endpoint;
}

TEST(CloudBackendFactory, EmbeddedBackendKeepsItsServerInTheDataFolder) {
    testsupport::TempDir dir;
    platform::FrameLoop loop;
    platform::net::FakeHttpClient http(loop);
    CloudBackendSettings settings;
    std::string error;
    // Settings left at their defaults choose the embedded backend, and creating it already writes
    // the key and the store.
    auto backend = CreateCloudBackend(settings, loop, http, dir.path(), &error);
    ASSERT_TRUE(backend) << error;
    EXPECT_TRUE(std::filesystem::exists(dir / "cloud" / "signing.key"));
    EXPECT_TRUE(std::filesystem::exists(dir / "cloud" / "embedded.sqlite"));

    settings.backend = "http";
    settings.endpoint = "http://127.0.0.1:9";
    // Creating the remote backend only has to accept the address; its client is a fake, so no
    // server needs to listen there.
    auto remote = CreateCloudBackend(settings, loop, http, dir.path(), &error);
    ASSERT_TRUE(remote);
    EXPECT_EQ(remote->cloudSaveEndpoint(), "http://127.0.0.1:9");

    settings.endpoint = "http://cloud.example.com";
    EXPECT_FALSE(CreateCloudBackend(settings, loop, http, dir.path(), &error)) << "tokens would travel in the clear";
}
