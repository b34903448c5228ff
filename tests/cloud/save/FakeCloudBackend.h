/*
 * Gives the cloud save tests a backend and a save service that they drive by hand through public
 * fields. Downloads come from `cloudItems`, uploads through SaveItemsAsync are recorded in
 * `saves`, and REST calls go to the fake HTTP client; the three are not linked, so a recorded
 * upload does not show up in a later load. The async methods answer with completed tasks, except
 * DeleteAllItemsAsync, which waits for the test. The save service has no store and merely sends
 * its two signals in order.
 */
#pragma once
#include "core/save/ISaveService.h"
#include "platform/cloud_backend/CloudFaults.h"
#include "platform/cloud_backend/ICloudBackend.h"
#include "platform/core/FrameLoop.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/CompletionSource.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cloudsavetest {

// The backend as far as the cloud save uses it: the signed-in player, a
// scripted item load, a recorded item save that answers fresh locks, a
// deletion the test completes by hand, and the REST client as a
// FakeHttpClient.
class FakeCloudBackend final : public platform::cloud::ICloudBackend {
public:
    using Items = std::map<std::string, platform::cloud::CloudItem>;

    explicit FakeCloudBackend(platform::FrameLoop& loop) : http(loop) {}
    bool servicesInitialized() const override { return true; }
    // The interface returns a reference, so the empty text has to be a member; profile() returns
    // the same one.
    const std::string& environment() const override { return empty; }
    task::Task<void> InitializeAsync(std::string) override { return task::CompletedTask(); }
    bool isSignedIn() const override { return true; }
    bool sessionTokenExists() const override { return true; }
    const std::string& profile() const override { return empty; }
    bool SwitchProfile(const std::string&) override { return false; }
    task::Task<void> SignInAnonymouslyAsync() override { return task::CompletedTask(); }
    // A renewal hands out `refreshedToken` when one is set.
    task::Task<void> RefreshAccessTokenAsync() override {
        // Counted even when no new token is set, so a test can play a renewal that leaves the old
        // token in place.
        ++refreshes;
        if (!refreshedToken.empty()) token = refreshedToken;
        return task::CompletedTask();
    }
    const std::string& accessToken() const override { return token; }
    const std::string& playerId() const override { return player; }
    void SignOut(bool) override {}
    void ProcessAuthenticationTokens(const std::string&, const std::string&) override {}
    // No method here fires this; a test that needs the sign-in signal sends it through `signedIn`.
    rx::Observable<rx::Unit> signedInRx() const override { return signedIn.AsObservable(); }
    task::Task<std::string> CallScriptAsync(std::string, std::map<std::string, std::string>) override {
        return task::FromResult(std::string("{}"));
    }
    task::Task<Items> LoadItemsAsync(std::vector<std::string>) override {
        // The requested keys are ignored: the answer is the whole of `cloudItems` as it stands at
        // the call.
        ++loads;
        return task::FromResult(cloudItems);
    }
    task::Task<std::map<std::string, std::string>> SaveItemsAsync(std::vector<platform::cloud::CloudWriteItem> items) override {
        saves.push_back(items);
        std::map<std::string, std::string> locks;
        // The counter runs on across calls, so a lock does not repeat: two items get lock-1 and
        // lock-2, and the next call starts at lock-3.
        for (const auto& item : items) locks[item.key] = "lock-" + std::to_string(++lockCounter);
        return task::FromResult(locks);
    }
    // Pending until the test decides it through `deletion`.
    task::Task<void> DeleteAllItemsAsync() override {
        ++deletions;
        // A new source per call: `deletion` then decides the latest call only, and before the
        // first call it is tied to no returned task.
        deletion = task::CompletionSource<void>();
        return deletion.task();
    }
    task::Task<void> DeleteAccountAsync() override { return task::CompletedTask(); }
    platform::net::IHttpClient& restClient() override { return http; }
    const std::string& cloudSaveEndpoint() const override { return endpoint; }
    const std::string& projectId() const override { return project; }
    // Stored and handed back, with no effect on the other methods here.
    void SetFaults(const platform::cloud::CloudFaults& f) override { faults_ = f; }
    const platform::cloud::CloudFaults& faults() const override { return faults_; }

    // A string value the way the backend hands it over.
    void PutCloudText(const std::string& key, const std::string& text, const std::string& lock) {
        cloudItems[key] = platform::cloud::CloudItem{key, nlohmann_string(text), lock};
    }

    std::string refreshedToken;
    int refreshes = 0;
    std::string empty, token = "secret-access-token", player = "player-1", endpoint = "http://cloud.test",
                       project = "proj";
    platform::net::FakeHttpClient http;
    rx::Subject<rx::Unit> signedIn;
    platform::cloud::CloudFaults faults_;
    Items cloudItems;
    std::vector<std::vector<platform::cloud::CloudWriteItem>> saves;
    task::CompletionSource<void> deletion;
    int lockCounter = 0;
    int loads = 0;
    int deletions = 0;

private:
    static std::string nlohmann_string(const std::string& text) {
        // The key is left empty because only the encoded value is used; going through
        // CloudWriteItem gives test items the encoding of written ones.
        return platform::cloud::CloudWriteItem::Text("", text).valueJson;
    }
};

// The save service as the mirror hears it: the upload mark before the
// commit, the saved message after it.
class FakeSaveService final : public Orchardy::Scripts::Core::ISaveService {
public:
    void LoadAndRegister(const Orchardy::Scripts::Core::Resolver&) override {}
    void SaveAllAndUnregister(const Orchardy::Scripts::Core::Resolver&) override {}
    void Save(Orchardy::Scripts::Core::IPersistent&, Orchardy::Scripts::Core::ESaveLoadReason) override {}
    void SaveAll(Orchardy::Scripts::Core::ESaveLoadReason reason) override {
        // Subscribers that add to the commit must hear of it before those that expect it done.
        // Both signals go out even while `disabled` is set, and Save() sends neither.
        beforeCommit.OnNext(reason);
        saved.OnNext(reason);
    }
    void DeleteSave(std::type_index) override {}
    bool isSaveDisabled() const override { return disabled; }
    void setSaveDisabled(bool value) override { disabled = value; }
    rx::Observable<Orchardy::Scripts::Core::ESaveLoadReason> onBeforeCommit() const override { return beforeCommit.AsObservable(); }
    rx::Observable<Orchardy::Scripts::Core::ESaveLoadReason> onSaved() const override { return saved.AsObservable(); }

    bool disabled = false;
    rx::Subject<Orchardy::Scripts::Core::ESaveLoadReason> beforeCommit;
    rx::Subject<Orchardy::Scripts::Core::ESaveLoadReason> saved;
};

// Spells out the defaults of `endpoint`, `project` and `player`; a test that changes one of them
// needs another address.
inline constexpr const char* kBatchUrl = "http://cloud.test/v1/data/projects/proj/players/player-1/item-batch";

} // namespace cloudsavetest
