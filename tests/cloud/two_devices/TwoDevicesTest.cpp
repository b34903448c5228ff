#include "cloud/save/BootCloudSync.h"
#include "cloud/save/CloudSaveMirror.h"
#include "cloud/save/CloudSaveState.h"
#include "cloud/save/SaveBlob.h"
#include "core/save/IAutoPersistent.h"
#include "core/save/ISaveService.h"
#include "core/save/PersistentRegistry.h"
#include "core/time/ServerTime.h"
#include "platform/cloud_backend/HttpCloudBackend.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/json/JsonText.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/rx/Subject.h"
#include "platform/task/Scheduler.h"
#include "support/TempDir.h"
#include "tools/fennwick_cloud/DevServerProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>

using namespace Orchardy::Scripts::Cloud;
using Orchardy::Scripts::Core::ESaveLoadReason;

namespace {

// Secret to the test's two devices: holding it is what binds them to one player.
const std::string kDeviceId = "7c9e4f2a81d3b5e6f0a1c2d3e4f5a6b7";

class Coins : public Orchardy::Scripts::Core::IAutoPersistent {
public:
    void OnLoaded(int) override {}
    int _coins = 0;
};

// Saves as the game's save service does: the upload mark joins the commit,
// the mirror hears of the save after it.
class CommittingSaveService final : public Orchardy::Scripts::Core::ISaveService {
public:
    explicit CommittingSaveService(platform::prefs::IPreferences& store) : store_(store) {}
    void LoadAndRegister(const Orchardy::Scripts::Core::Resolver&) override {}
    void SaveAllAndUnregister(const Orchardy::Scripts::Core::Resolver&) override {}
    void Save(Orchardy::Scripts::Core::IPersistent&, ESaveLoadReason) override {}
    void SaveAll(ESaveLoadReason reason) override {
        beforeCommit_.OnNext(reason);
        store_.Commit();
        saved_.OnNext(reason);
    }
    void DeleteSave(std::type_index) override {}
    bool isSaveDisabled() const override { return false; }
    void setSaveDisabled(bool) override {}
    rx::Observable<ESaveLoadReason> onBeforeCommit() const override { return beforeCommit_.AsObservable(); }
    rx::Observable<ESaveLoadReason> onSaved() const override { return saved_.AsObservable(); }

private:
    platform::prefs::IPreferences& store_;
    rx::Subject<ESaveLoadReason> beforeCommit_;
    rx::Subject<ESaveLoadReason> saved_;
};

// One game install: its data folder with the preferences store and stored
// sessions, the HTTP backend, and the cloud save's state and mirror. A
// restart drops all of it but the folder.
struct Device {
    Device(std::filesystem::path f, std::string aid) : folder(std::move(f)), analyticsId(std::move(aid)) {}

    std::filesystem::path folder;
    std::string analyticsId;
    std::unique_ptr<platform::prefs::SqlitePreferences> store;
    std::unique_ptr<platform::cloud::HttpCloudBackend> backend;
    std::unique_ptr<CloudSaveState> state;
    std::unique_ptr<CommittingSaveService> saves;
    std::unique_ptr<CloudSaveMirror> mirror;
    std::vector<ESaveLoadReason> conflicts;
    rx::Disposable conflictSubscription;

    void Shutdown() {
        conflictSubscription.Dispose();
        mirror.reset();
        saves.reset();
        state.reset();
        backend.reset();
        store.reset();
    }
};

class TwoDevicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(server.port(), 0) << server.error();
        registry.Auto<Coins>("Coins").Field("_coins", &Coins::_coins);
        Orchardy::Scripts::Core::ServerTime::SetClocks(&clock, &clock);
        platform::FrameLoop::SetCurrent(&loop);
    }
    void TearDown() override {
        phone.Shutdown();
        tablet.Shutdown();
        platform::FrameLoop::SetCurrent(nullptr);
        Orchardy::Scripts::Core::ServerTime::ResetForTests();
    }

    // Real sockets: frames run until the condition holds, within a deadline.
    // Each frame lasts the real time since the last one, as in the game, so
    // the boot budget and the mirror's waits are not burnt by fast polling.
    bool Until(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) Frame();
        return done();
    }
    void Frame() {
        const auto now = std::chrono::steady_clock::now();
        const double dt = std::chrono::duration<double>(now - lastFrame_).count();
        lastFrame_ = now;
        loop.RunFrame(std::max(dt, 1e-6));
    }
    std::chrono::steady_clock::time_point lastFrame_ = std::chrono::steady_clock::now();
    template <typename T>
    T Await(const task::Task<T>& t) {
        EXPECT_TRUE(Until([&] { return t.IsCompleted(); })) << "no answer from the dev server";
        return t.Result();
    }
    void Await(const task::Task<void>& t) {
        EXPECT_TRUE(Until([&] { return t.IsCompleted(); })) << "no answer from the dev server";
        t.Result();
    }

    // Process start up to the base scene: store, sign-in, device binding, boot download, mirror.
    void Start(Device& device) {
        auto opened = platform::prefs::SqlitePreferences::Open(device.folder / "prefs.sqlite");
        ASSERT_TRUE(opened.store);
        device.store = std::move(opened.store);
        device.backend = std::make_unique<platform::cloud::HttpCloudBackend>(
            loop, http, platform::cloud::CloudClientOptions{server.endpoint(), "fennwick-dev", device.folder / "sessions.json", 0});
        Await(device.backend->InitializeAsync("dev"));
        Await(device.backend->SignInAnonymouslyAsync());
        BindDevice(*device.backend);

        device.state = std::make_unique<CloudSaveState>(*device.store);
        const std::string aid = device.analyticsId;
        const auto analyticsId = [aid] { return std::optional<std::string>(aid); };
        BootCloudSync sync(*device.backend, *device.state, *device.store, registry, &loop);
        const double start = loop.time();
        Await(sync.DownloadAsync([this, start] { return static_cast<int64_t>(10000 - (loop.time() - start) * 1000); },
                                 task::CancellationToken::None()));

        device.saves = std::make_unique<CommittingSaveService>(*device.store);
        device.mirror = std::make_unique<CloudSaveMirror>(
            *device.saves, *device.state, *device.backend, *device.store, registry,
            CloudSaveMirror::Settings{"1.0", analyticsId, nullptr,
                                      [] { return true; }, &loop, nullptr, {}});
        device.conflicts.clear();
        device.conflictSubscription =
            device.mirror->onConflict().Subscribe([&device](ESaveLoadReason r) { device.conflicts.push_back(r); });
        device.mirror->Initialize();
    }

    void Restart(Device& device) {
        device.Shutdown();
        Start(device);
    }

    // "resolveDevice" as the identity phase calls it: the first caller binds
    // the device id to its player; a later caller gets that player's session.
    void BindDevice(platform::cloud::ICloudBackend& backend) {
        const std::string answer = Await(backend.CallScriptAsync(
            "resolveDevice", {{"deviceId", kDeviceId}, {"linkToken", backend.accessToken()}}));
        const nlohmann::json resolved = platform::json::ParseJson(answer).value_or(nlohmann::json());
        ASSERT_TRUE(resolved.is_object()) << answer;
        if (resolved.value("linked", false)) return;
        backend.SignOut();
        backend.ProcessAuthenticationTokens(resolved.at("idToken"), resolved.at("sessionToken"));
        ASSERT_EQ(backend.playerId(), resolved.value("playerId", ""));
    }

    // A change of play, saved for `reason`; waits until the mirror is idle again.
    void PlayAndSave(Device& device, int coins, ESaveLoadReason reason) {
        device.store->SetString("Coins/_coins", std::to_string(coins));
        device.saves->SaveAll(reason);
        Frame();
        ASSERT_TRUE(Until([&] { return !device.mirror->inFlight(); })) << "upload still in flight";
    }

    std::string LocalCoins(Device& device) const { return device.store->GetString("Coins/_coins", "<absent>"); }

    // What the server holds under "save", read through `device`.
    std::optional<SaveBlob> CloudSave(Device& device) {
        auto items = Await(device.backend->LoadItemsAsync({"save"}));
        const auto it = items.find("save");
        if (it == items.end()) return std::nullopt;
        return SaveBlob::Parse(it->second.StringValue());
    }
    std::string CloudLock(Device& device) {
        auto items = Await(device.backend->LoadItemsAsync({"save"}));
        return items.count("save") ? items.at("save").writeLock : "";
    }

    testsupport::TempDir dir;
    clouddev::DevServerProcess server{dir / "server"};
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::net::CurlHttpClient http{loop};
    platform::ManualClock clock{platform::UtcTime(std::chrono::seconds(1'735'689'600))};
    Orchardy::Scripts::Core::PersistentRegistry registry;
    // The analytics record travels in the save: once the tablet restored the
    // phone's copy, both write the same analytics id.
    Device phone{dir / "phone", "aid-phone"};
    Device tablet{dir / "tablet", "aid-phone"};
};

TEST_F(TwoDevicesTest, LocksAndPolicyKeepEveryAcceptedUploadAcrossTwoDevicesOfOnePlayer) {
    // The phone plays first and creates the cloud copy.
    std::filesystem::create_directories(phone.folder);
    {
        auto opened = platform::prefs::SqlitePreferences::Open(phone.folder / "prefs.sqlite");
        ASSERT_TRUE(opened.store);
        opened.store->SetString("Coins/_coins", "10");
        opened.store->Commit();
    }
    Start(phone);
    EXPECT_EQ(phone.state->bootOutcome, "first-device");
    PlayAndSave(phone, 11, ESaveLoadReason::AppPause);
    ASSERT_EQ(phone.state->rev(), 1);
    EXPECT_FALSE(phone.state->dirty());
    const std::string player = phone.backend->playerId();

    // The tablet is a new install that resolves the same device: it becomes
    // the phone's player and boots onto the phone's copy.
    Start(tablet);
    ASSERT_EQ(tablet.backend->playerId(), player);
    EXPECT_EQ(tablet.state->bootOutcome, "restored");
    EXPECT_EQ(LocalCoins(tablet), "11");
    EXPECT_EQ(tablet.state->cloudLock(), phone.state->cloudLock());

    // Both play from rev 1. The tablet's pause upload arrives first and is accepted.
    PlayAndSave(tablet, 25, ESaveLoadReason::AppPause);
    ASSERT_EQ(tablet.state->rev(), 2);
    const std::string tabletLock = tablet.state->cloudLock();
    EXPECT_EQ(CloudLock(tablet), tabletLock);

    // The phone's upload still carries the rev-1 lock: refused, read back as
    // another device's write of the same revision, a conflict.
    PlayAndSave(phone, 15, ESaveLoadReason::AppPause);
    ASSERT_TRUE(Until([&] { return !phone.conflicts.empty(); }));
    EXPECT_EQ(phone.conflicts, std::vector<ESaveLoadReason>{ESaveLoadReason::AppPause});
    EXPECT_TRUE(phone.state->conflictThisSession);
    EXPECT_EQ(phone.state->lastOutcome(), "conflict");
    EXPECT_EQ(phone.state->conflictLock(), tabletLock);
    EXPECT_TRUE(phone.state->dirty());
    auto held = CloudSave(phone);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->keys.at("Coins/_coins"), "25") << "the accepted upload stays";

    // The conflicted phone uploads nothing more in this session, by either path.
    PlayAndSave(phone, 16, ESaveLoadReason::Purchase);
    PlayAndSave(phone, 17, ESaveLoadReason::AppQuit);
    EXPECT_EQ(CloudLock(phone), tabletLock);

    // The tablet goes on with the lock it holds.
    PlayAndSave(tablet, 30, ESaveLoadReason::Purchase);
    ASSERT_EQ(tablet.state->rev(), 3);
    EXPECT_FALSE(tablet.state->dirty());

    // The phone restarts: its lock is stale and its change unsent. Without a
    // player to ask, the copy with more experience wins (a tie keeps the
    // tablet's), goes up as the next revision, and the phone's waits in save_prev1.
    Restart(phone);
    EXPECT_EQ(phone.state->bootOutcome, "chose-cloud");
    EXPECT_EQ(LocalCoins(phone), "30");
    EXPECT_EQ(phone.state->rev(), 4);
    EXPECT_EQ(phone.state->cloudLock(), CloudLock(phone));
    EXPECT_FALSE(phone.state->dirty());
    EXPECT_FALSE(phone.state->conflictThisSession);

    // Now the phone's uploads build on the tablet's and are accepted; the
    // tablet's lock is the stale one.
    PlayAndSave(phone, 31, ESaveLoadReason::AppQuit);
    ASSERT_EQ(phone.state->rev(), 5);
    PlayAndSave(tablet, 40, ESaveLoadReason::AppPause);
    ASSERT_TRUE(Until([&] { return !tablet.conflicts.empty(); }));
    held = CloudSave(tablet);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->rev, 5);
    EXPECT_EQ(held->keys.at("Coins/_coins"), "31");

    // And the tablet, restarting, boots onto the phone's copy, though it is
    // this player's and carries the revision the tablet's own next upload would have.
    Restart(tablet);
    EXPECT_EQ(tablet.state->bootOutcome, "chose-cloud");
    EXPECT_EQ(LocalCoins(tablet), "31");
}

} // namespace
