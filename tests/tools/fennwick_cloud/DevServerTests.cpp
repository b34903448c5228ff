#include "DevServerProcess.h"

#include "platform/cloud_backend/CloudException.h"
#include "platform/cloud_backend/CloudStore.h"
#include "platform/cloud_backend/HttpCloudBackend.h"
#include "platform/core/FrameLoop.h"
#include "platform/json/JsonText.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/HttpAsync.h"
#include "platform/task/Scheduler.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>
#include <memory>
#include <vector>

using namespace platform;
using namespace platform::cloud;

namespace {

const std::string kDeviceId = "00112233445566778899aabbccddeeff";

// Listening sockets on `port` in a /proc/net/tcp table, as hex local addresses.
std::vector<std::string> ListenersOn(const char* table, int port) {
    std::ifstream in(table);
    std::string line;
    std::getline(in, line); // header
    std::vector<std::string> found;
    char portHex[8];
    std::snprintf(portHex, sizeof portHex, "%04X", port);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        const auto colon = local.rfind(':');
        if (state == "0A" && local.substr(colon + 1) == portHex) found.push_back(local.substr(0, colon));
    }
    return found;
}

// A plain loopback connection, blocking, for clients that misbehave on purpose.
class RawClient {
public:
    explicit RawClient(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) Close();
        if (fd_ >= 0) {
            timeval wait{10, 0};
            ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        }
    }
    ~RawClient() { Close(); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return fd_ >= 0; }
    bool Send(const std::string& bytes) {
        return fd_ >= 0 && ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // The answer's status line, or empty when none came.
    std::string StatusLine() {
        std::string text;
        char buffer[512];
        while (text.find("\r\n") == std::string::npos) {
            const ssize_t n = fd_ < 0 ? -1 : ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) return {};
            text.append(buffer, static_cast<size_t>(n));
        }
        return text.substr(0, text.find("\r\n"));
    }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

// The server's peak resident memory in kB, from /proc.
long PeakMemoryKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

const std::string kPlainRequest = "GET /v1/health HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";

class DevServer : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    clouddev::DevServerProcess server{dir / "server"};
    FrameLoop loop;
    task::Scheduler scheduler{loop};
    net::CurlHttpClient http{loop};

    std::unique_ptr<HttpCloudBackend> Device(const std::string& name) {
        return std::make_unique<HttpCloudBackend>(
            loop, http, CloudClientOptions{server.endpoint(), "fennwick-dev", dir / (name + "-sessions.json"), 0});
    }

    // Real sockets: frames are run until the answer is in, within a deadline.
    template <typename T>
    bool Finish(const task::Task<T>& t) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!t.IsCompleted() && std::chrono::steady_clock::now() < deadline) loop.RunFrame(FrameLoop::kDefaultStep);
        return t.IsCompleted();
    }

    template <typename T>
    decltype(auto) Await(const task::Task<T>& t) {
        EXPECT_TRUE(Finish(t)) << "no answer from the dev server";
        return t.Result();
    }

    void SignIn(ICloudBackend& device) {
        Await(device.InitializeAsync("dev"));
        Await(device.SignInAnonymouslyAsync());
    }

    nlohmann::json Resolve(ICloudBackend& device) {
        auto answer = Await(device.CallScriptAsync("resolveDevice", {{"deviceId", kDeviceId}, {"linkToken", device.accessToken()}}));
        return json::ParseJson(answer).value_or(nlohmann::json());
    }
};

} // namespace

TEST_F(DevServer, ListensOnLoopbackOnlyAndKeepsItsKeyPrivate) {
    ASSERT_GT(server.port(), 0) << server.error();
    EXPECT_EQ(ListenersOn("/proc/net/tcp", server.port()), std::vector<std::string>{"0100007F"});
    EXPECT_TRUE(ListenersOn("/proc/net/tcp6", server.port()).empty());
    struct stat info {};
    ASSERT_EQ(::stat((dir / "server" / "signing.key").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(server.Stop(), 0) << "SIGTERM ends the server cleanly";
}

TEST_F(DevServer, TwoGameInstancesShareOneAccountThroughTheDevice) {
    ASSERT_GT(server.port(), 0) << server.error();
    auto phone = Device("phone");
    SignIn(*phone);
    auto bound = Resolve(*phone);
    EXPECT_TRUE(bound.value("linked", false));
    const std::string owner = phone->playerId();
    auto locks = Await(phone->SaveItemsAsync({CloudWriteItem::Text("save", "from the phone")}));
    ASSERT_FALSE(locks["save"].empty());

    // The second instance is a new install on the same device.
    auto tablet = Device("tablet");
    SignIn(*tablet);
    ASSERT_NE(tablet->playerId(), owner);
    auto swapped = Resolve(*tablet);
    ASSERT_FALSE(swapped.value("linked", true));
    ASSERT_EQ(swapped.value("playerId", ""), owner);
    tablet->SignOut();
    tablet->ProcessAuthenticationTokens(swapped["idToken"], swapped["sessionToken"]);
    EXPECT_EQ(tablet->playerId(), owner);

    auto items = Await(tablet->LoadItemsAsync({"save"}));
    EXPECT_EQ(items["save"].StringValue(), "from the phone");
    EXPECT_EQ(items["save"].writeLock, locks["save"]);

    // The game's own REST upload, with the lock it holds.
    net::HttpRequest upload;
    upload.method = net::HttpMethod::Post;
    upload.url = tablet->cloudSaveEndpoint() + "/v1/data/projects/" + tablet->projectId() + "/players/" + owner + "/item-batch";
    upload.headers.Set("Content-Type", "application/json");
    upload.headers.Set("authorization", "Bearer " + tablet->accessToken());
    upload.SetBody(json::DumpJson(nlohmann::json{
        {"data", {{{"key", "save"}, {"value", "from the tablet"}, {"writeLock", locks["save"]}}}}}));
    auto answer = Await(net::SendAsync(tablet->restClient(), upload));
    ASSERT_EQ(answer.status, 200) << answer.BodyText();
    const std::string newLock = json::ParseJson(answer.BodyText()).value()["results"][0]["writeLock"];

    auto seen = Await(phone->LoadItemsAsync({"save"}));
    EXPECT_EQ(seen["save"].StringValue(), "from the tablet");
    EXPECT_EQ(seen["save"].writeLock, newLock);
    auto late = phone->SaveItemsAsync({CloudWriteItem::Text("save", "stale", locks["save"])});
    ASSERT_TRUE(Finish(late));
    try {
        late.Result();
        ADD_FAILURE() << "the phone's old lock must be refused";
    } catch (const CloudException& e) {
        EXPECT_EQ(e.code(), CloudErrorCode::kConflict);
        ASSERT_FALSE(e.conflicts().empty());
        EXPECT_EQ(e.conflicts()[0].existingWriteLock, newLock);
    }

    Await(phone->DeleteAllItemsAsync());
    EXPECT_TRUE(Await(tablet->LoadItemsAsync({"save"})).empty());

    Await(phone->DeleteAccountAsync());
    EXPECT_FALSE(phone->isSignedIn());
    auto refused = tablet->LoadItemsAsync({"save"});
    ASSERT_TRUE(Finish(refused));
    ASSERT_TRUE(refused.IsFaulted());
    try {
        refused.Result();
    } catch (const CloudAuthException& e) {
        EXPECT_EQ(e.code(), CloudErrorCode::kInvalidAccessToken) << "every session of a deleted account ends";
    }
}

TEST_F(DevServer, SessionsOutliveAServerRestart) {
    ASSERT_GT(server.port(), 0) << server.error();
    std::string player;
    {
        // Its own client, closed before the server stops, so no kept-alive
        // connection holds the server's shutdown.
        net::CurlHttpClient client(loop);
        HttpCloudBackend device(loop, client, CloudClientOptions{server.endpoint(), "fennwick-dev", dir / "phone-sessions.json", 0});
        SignIn(device);
        player = device.playerId();
    }
    ASSERT_EQ(server.Stop(), 0);

    clouddev::DevServerProcess restarted(dir / "server");
    ASSERT_GT(restarted.port(), 0) << restarted.error();
    net::CurlHttpClient client(loop);
    HttpCloudBackend again(loop, client, CloudClientOptions{restarted.endpoint(), "fennwick-dev", dir / "phone-sessions.json", 0});
    SignIn(again);
    EXPECT_EQ(again.playerId(), player) << "same key and database: the stored session still works";
}

TEST_F(DevServer, RefusesDeeplyNestedBodiesAndKeepsServing) {
    ASSERT_GT(server.port(), 0) << server.error();
    auto phone = Device("phone");
    SignIn(*phone);
    constexpr size_t kDepth = 1 << 20;
    const std::string deep = std::string(kDepth, '[') + std::string(kDepth, ']');
    struct Case {
        const char* what;
        std::string path;
        std::string body;
        bool signedIn;
    };
    const std::string items = "/v1/data/projects/" + phone->projectId() + "/players/" + phone->playerId() + "/item-batch";
    const Case cases[] = {
        {"anonymous sign-in", "/v1/auth/anonymous", R"({"environment":"dev","extra":)" + deep + "}", false},
        {"item batch", items, R"({"data":[{"key":"save","value":)" + deep + "}]}", true},
        {"item batch, one value 300 levels deep", items,
         R"({"data":[{"key":"save","value":)" + std::string(300, '[') + std::string(300, ']') + "}]}", true},
    };
    for (const auto& c : cases) {
        net::HttpRequest request;
        request.method = net::HttpMethod::Post;
        request.url = server.endpoint() + c.path;
        request.headers.Set("Content-Type", "application/json");
        if (c.signedIn) request.headers.Set("authorization", "Bearer " + phone->accessToken());
        request.SetBody(c.body);
        auto answer = Await(net::SendAsync(http, request));
        EXPECT_EQ(answer.status, 400) << c.what << ": " << answer.BodyText();
    }

    auto locks = Await(phone->SaveItemsAsync({CloudWriteItem::Text("save", "still served")}));
    EXPECT_FALSE(locks["save"].empty()) << "the server is still up and serving";
    auto tablet = Device("tablet");
    SignIn(*tablet);
    EXPECT_TRUE(tablet->isSignedIn());
}

TEST_F(DevServer, SlowClientsDoNotKeepANormalRequestWaiting) {
    ASSERT_GT(server.port(), 0) << server.error();
    // Fifty clients that start a request and then trickle (here: stall).
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 50; ++i) {
        slow.push_back(std::make_unique<RawClient>(server.port()));
        ASSERT_TRUE(slow.back()->connected());
        ASSERT_TRUE(slow.back()->Send("G"));
    }
    const auto start = std::chrono::steady_clock::now();
    RawClient player(server.port());
    ASSERT_TRUE(player.Send(kPlainRequest));
    const std::string status = player.StatusLine();
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(status.rfind("HTTP/1.1 ", 0), 0u) << "no answer: '" << status << "'";
    // Served one after another, fifty stalled clients would hold it for fifty read timeouts (over 12 s);
    // the bound leaves room for a loaded machine under the sanitizers.
    EXPECT_LT(waited, std::chrono::seconds(2)) << "a normal request waited behind the slow ones";
    // The slow clients were dropped, not held open: their connections end at once now.
    const auto dropStart = std::chrono::steady_clock::now();
    for (auto& client : slow) client->StatusLine();
    EXPECT_LT(std::chrono::steady_clock::now() - dropStart, std::chrono::seconds(2));
}

TEST_F(DevServer, ClientsThatNeverReadTheirAnswersLeaveMemoryBounded) {
    clouddev::DevServerProcess bounded(dir / "bounded", {"--write-timeout-ms", "300"});
    ASSERT_GT(bounded.port(), 0) << bounded.error();
    HttpCloudBackend phone(loop, http, CloudClientOptions{bounded.endpoint(), "fennwick-dev", dir / "bounded-sessions.json", 0});
    SignIn(phone);
    // A large copy, so every answer that reads it is large.
    Await(phone.SaveItemsAsync({CloudWriteItem::Text("save", std::string(3 * 1024 * 1024, 'z'))}));
    const std::string read = "GET /v1/data/projects/" + phone.projectId() + "/players/" + phone.playerId() +
                             "/items?keys=save HTTP/1.1\r\nHost: 127.0.0.1\r\nauthorization: Bearer " + phone.accessToken() +
                             "\r\n\r\n";
    std::string pipelined;
    for (int i = 0; i < 8; ++i) pipelined += read;
    std::vector<std::unique_ptr<RawClient>> deaf;
    for (int i = 0; i < 50; ++i) {
        deaf.push_back(std::make_unique<RawClient>(bounded.port()));
        ASSERT_TRUE(deaf.back()->Send(pipelined));
    }
    // Once the write time-outs have dropped them, the server answers again.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::string status;
    while (std::chrono::steady_clock::now() < deadline) {
        RawClient player(bounded.port());
        player.Send(kPlainRequest);
        status = player.StatusLine();
        if (!status.empty()) break;
    }
    EXPECT_EQ(status.rfind("HTTP/1.1 ", 0), 0u);
    const long peakKb = PeakMemoryKb(bounded.pid());
    ASSERT_GT(peakKb, 0);
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's shadow memory and quarantine dwarf what the server keeps;
    // the bound holds for the build that ships.
    GTEST_SKIP() << "peak " << peakKb / 1024 << " MB under AddressSanitizer";
#endif
    // The answer budget's worth of large answers, not fifty clients' eight each.
    EXPECT_LT(peakKb, 160 * 1024) << "peak " << peakKb / 1024 << " MB";
    std::printf("dev server peak with 50 clients that never read: %ld MB\n", peakKb / 1024);
    deaf.clear();
}

// Clients that send a byte every 200 ms (just under the read time-out) and
// clients that pipeline requests and never read hold nothing a game waits
// for: its sign-in ends long before the server would drop any of them. The
// slow clients' deadlines are set far out, so a server that served a game
// only after them would keep it waiting that long; a loaded machine's slower
// sign-in stays well inside.
TEST_F(DevServer, AGameSignsInWhileFiftyClientsTrickleAndFiftyNeverReadWithoutWaitingForThem) {
    // A read time-out well above the trickle's gaps, so a loaded machine's
    // late wake-ups cannot get the slow clients dropped before they matter.
    constexpr auto kSlowClientsDeadline = std::chrono::seconds(30);
    const std::string deadlineMs = std::to_string(std::chrono::milliseconds(kSlowClientsDeadline).count());
    clouddev::DevServerProcess patient(
        dir / "patient", {"--read-timeout-ms", "1500", "--write-timeout-ms", deadlineMs, "--request-timeout-ms", deadlineMs});
    ASSERT_GT(patient.port(), 0) << patient.error();
    // The deaf clients ask for a copy larger than a socket takes at once, again and again.
    HttpCloudBackend filler(loop, http, CloudClientOptions{patient.endpoint(), "fennwick-dev", dir / "filler-sessions.json", 0});
    SignIn(filler);
    Await(filler.SaveItemsAsync({CloudWriteItem::Text("save", std::string(1024 * 1024, 'q'))}));
    const std::string read = "GET /v1/data/projects/" + filler.projectId() + "/players/" + filler.playerId() +
                             "/items?keys=save HTTP/1.1\r\nHost: 127.0.0.1\r\nauthorization: Bearer " +
                             filler.accessToken() + "\r\n\r\n";
    std::vector<std::unique_ptr<RawClient>> trickling;
    std::vector<std::unique_ptr<RawClient>> deaf;
    std::string pipelined;
    for (int i = 0; i < 20; ++i) pipelined += read;
    for (int i = 0; i < 50; ++i) {
        trickling.push_back(std::make_unique<RawClient>(patient.port()));
        ASSERT_TRUE(trickling.back()->connected());
        deaf.push_back(std::make_unique<RawClient>(patient.port()));
        ASSERT_TRUE(deaf.back()->Send(pipelined));
    }
    const std::string slowRequest = "GET /v1/health HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " + std::string(400, 'z');
    std::atomic<bool> stop{false};
    std::thread trickle([&] {
        for (size_t at = 0; !stop; ++at) {
            for (auto& client : trickling) client->Send(std::string(1, slowRequest[at % slowRequest.size()]));
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    // Every slow client has started its request.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto start = std::chrono::steady_clock::now();
    HttpCloudBackend game(loop, http, CloudClientOptions{patient.endpoint(), "fennwick-dev", dir / "game-sessions.json", 0});
    SignIn(game);
    const auto took = std::chrono::steady_clock::now() - start;
    stop = true;
    trickle.join();
    EXPECT_TRUE(game.isSignedIn());
#if defined(__SANITIZE_ADDRESS__)
    // The sanitized server and game are many times slower; the bound holds for the build that ships.
    GTEST_SKIP() << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms to sign in under AddressSanitizer";
#endif
    EXPECT_LT(took, kSlowClientsDeadline / 3)
        << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms to sign in";
}

// A byte every 100 ms never trips the read time-out; the request's own
// deadline ends it.
TEST_F(DevServer, ARequestTrickledUnderTheReadTimeoutIsDroppedAtItsDeadline) {
    clouddev::DevServerProcess strict(dir / "strict", {"--request-timeout-ms", "1500"});
    ASSERT_GT(strict.port(), 0) << strict.error();
    RawClient slow(strict.port());
    ASSERT_TRUE(slow.connected());
    std::atomic<bool> dropped{false};
    const auto start = std::chrono::steady_clock::now();
    std::thread trickle([&] {
        const std::string request = "POST /v1/auth/anonymous HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 10000\r\n\r\n" +
                                    std::string(10000, ' ');
        // Twelve seconds of bytes at most; a dropped connection ends it.
        for (size_t at = 0; at < 120 && !dropped && slow.Send(std::string(1, request[at])); ++at)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    });
    const std::string status = slow.StatusLine();
    const auto took = std::chrono::steady_clock::now() - start;
    dropped = true;
    trickle.join();
    EXPECT_EQ(status, "") << "a request that never ended got an answer";
    EXPECT_GE(took, std::chrono::milliseconds(1400));
    EXPECT_LT(took, std::chrono::seconds(6)) << "the trickle held the connection";
}

// A chunked body is held to the body limit as a body with a length is.
TEST_F(DevServer, AHundredMegabyteChunkedBodyIsRefusedAndTheServerStaysSmall) {
    ASSERT_GT(server.port(), 0) << server.error();
    RawClient client(server.port());
    ASSERT_TRUE(client.Send("POST /v1/auth/anonymous HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                            "Transfer-Encoding: chunked\r\n\r\n"));
    const std::string chunk = "100000\r\n" + std::string(1 << 20, 'a') + "\r\n";
    int sent = 0;
    while (sent < 100 && client.Send(chunk)) ++sent;
    if (sent == 100) client.Send("0\r\n\r\n");
    const std::string status = client.StatusLine();
    // The answer may be lost to the reset when the server closes while bytes still come in.
    EXPECT_TRUE(status.empty() || status.rfind("HTTP/1.1 413", 0) == 0) << status;
    EXPECT_LT(sent, 100) << "the server read all 100 MB";
    RawClient player(server.port());
    ASSERT_TRUE(player.Send(kPlainRequest));
    EXPECT_EQ(player.StatusLine().rfind("HTTP/1.1 ", 0), 0u) << "still serving";
    const long peakKb = PeakMemoryKb(server.pid());
    ASSERT_GT(peakKb, 0);
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "peak " << peakKb / 1024 << " MB under AddressSanitizer";
#endif
    EXPECT_LT(peakKb, 200 * 1024) << "peak " << peakKb / 1024 << " MB";
}

// What the store holds goes out as it is: a value that is not JSON (a
// damaged row) is answered as its text, so a client can keep it aside.
TEST_F(DevServer, AStoredValueThatIsNotJsonIsAnsweredVerbatim) {
    ASSERT_GT(server.port(), 0) << server.error();
    auto phone = Device("phone");
    SignIn(*phone);
    const std::string raw = "{\"rev\":7, cut off here";
    {
        std::string error;
        auto store = CloudStore::Open(dir / "server" / "cloud.sqlite", &error);
        ASSERT_TRUE(store) << error;
        ASSERT_TRUE(store->WriteItems(phone->playerId(), {CloudItem{"save", raw, "lock-by-hand"}}, 1767000000))
            << store->lastError();
    }
    auto items = Await(phone->LoadItemsAsync({"save"}));
    ASSERT_TRUE(items.contains("save"));
    EXPECT_EQ(items["save"].StringValue(), raw);
}

// A path is logged, but never as raw bytes: a NUL or a line break a client
// puts in it shows escaped.
TEST_F(DevServer, ControlCharactersOfAPathReachTheLogEscaped) {
    ASSERT_GT(server.port(), 0) << server.error();
    RawClient client(server.port());
    ASSERT_TRUE(client.Send("GET /v1/a%00b%0d%0a[CloudDev]%20forged%1b[2J HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"));
    EXPECT_EQ(client.StatusLine().rfind("HTTP/1.1 ", 0), 0u);
    const std::string log = server.Log();
    EXPECT_NE(log.find("/v1/a\\x00b\\x0d\\x0a[CloudDev] forged\\x1b[2J"), std::string::npos) << log;
    for (const char control : {'\0', '\r', '\x1b'}) EXPECT_EQ(log.find(control), std::string::npos) << int(control);
}
