/*
 * Drives the curl client through real handshakes with a loopback server and checks which ones end
 * in TlsFailure. NetHarness::Fetch blocks until the callback has run, so results can be compared
 * directly. One generated certificate plays both roles: the server's identity and, through
 * caBundlePath, the trusted root.
 */
#include "LoopbackServer.h"
#include "NetHarness.h"
#include "TestCertificate.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace platform::net;
using nettest::Get;
using nettest::LoopbackServer;
using nettest::NetHarness;

namespace {

std::unique_ptr<httplib::Server> TlsServer(const nettest::TestCertificate& cert) {
    auto server = std::make_unique<httplib::SSLServer>(cert.certFile.c_str(), cert.keyFile.c_str());
    if (!server->is_valid()) throw std::runtime_error("TLS server did not accept the test certificate");
    return server;
}

} // namespace

TEST(CurlHttpClientTls, PlainServerBehindHttpsIsATlsFailure) {
    LoopbackServer server;
    NetHarness net;
    // The server speaks plain HTTP, so the client's handshake gets no TLS reply; only the URL's
    // scheme asks for TLS.
    HttpResponse r = net.Fetch(Get(server.Url("/echo", "https")));
    EXPECT_EQ(r.error, HttpError::TlsFailure) << r.errorMessage;
}

TEST(CurlHttpClientTls, VerifiesPeerAndHost) {
    testsupport::TempDir dir;
    auto cert = nettest::TestCertificate::Create(dir.path(), "DNS:localhost");
    LoopbackServer server(TlsServer(cert));

    // Not signed by anyone the system trusts.
    NetHarness systemTrust;
    HttpResponse untrusted = systemTrust.Fetch(Get(server.Url("/bytes/4", "https", "localhost")));
    EXPECT_EQ(untrusted.error, HttpError::TlsFailure) << untrusted.errorMessage;
    EXPECT_TRUE(untrusted.body.empty());

    // Trusted, and the name matches: the control that shows the set-up works.
    CurlHttpOptions pinned;
    pinned.caBundlePath = cert.certFile.string();
    NetHarness trusting(pinned);
    HttpResponse good = trusting.Fetch(Get(server.Url("/bytes/4", "https", "localhost")));
    EXPECT_EQ(good.error, HttpError::None) << good.errorMessage;
    EXPECT_EQ(good.BodyText(), "abcd");

    // Trusted, but issued for another name than the one asked for.
    HttpResponse wrongHost = trusting.Fetch(Get(server.Url("/bytes/4", "https", "127.0.0.1")));
    EXPECT_EQ(wrongHost.error, HttpError::TlsFailure) << wrongHost.errorMessage;
}
