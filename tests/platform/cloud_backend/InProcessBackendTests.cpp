/*
 * Runs the in-process cloud backend through sign-in, device linking, locked saves, token renewal,
 * damaged server files and shutdown, and checks what its public calls answer. The harness's Open
 * makes a backend for a device name and a server name, and what both leave under dir carries state
 * from one backend to the next: the same names play a restart, a new device name a reinstall, a
 * new server name an empty server. Time has two separate controls: clock dates the tokens, while
 * loop runs the frames in which asynchronous calls finish. InitializeAsync must come before a
 * backend's first sign-in.
 */
#include "BackendHarness.h"

#include "platform/cloud_backend/AccessToken.h"
#include "platform/cloud_backend/SecretFile.h"
#include "platform/core/Log.h"
#include "platform/json/JsonText.h"
#include "platform/rx/Observable.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sys/stat.h>

using namespace cloudtest;

namespace {

// Thirty-two hex digits, with the letters in lower case in the first half and in upper case in the
// second, so a successful resolveDevice also shows that both cases are accepted.
const std::string kDeviceA = "0123456789abcdef0123456789ABCDEF";

struct Resolved {
    int scriptVersion = 0;
    bool linked = false;
    std::string playerId, idToken, sessionToken;
};

// Reads a script's JSON answer. An absent member takes its default, so an empty idToken means that
// none was sent. Text that is not JSON records a failure and returns the defaults, which lets the
// calling test go on to its own checks.
Resolved Parse(const std::string& text) {
    auto j = platform::json::ParseJson(text);
    EXPECT_TRUE(j) << text;
    Resolved r;
    if (!j) return r;
    r.scriptVersion = j->value("scriptVersion", 0);
    r.linked = j->value("linked", false);
    r.playerId = j->value("playerId", "");
    r.idToken = j->value("idToken", "");
    r.sessionToken = j->value("sessionToken", "");
    return r;
}

// Leaves linkToken out of the arguments when it is empty instead of sending an empty one; the case
// without a link token relies on this.
std::map<std::string, std::string> ResolveArgs(const std::string& deviceId, const std::string& linkToken) {
    std::map<std::string, std::string> args{{"deviceId", deviceId}};
    if (!linkToken.empty()) args["linkToken"] = linkToken;
    return args;
}

class InProcessBackend : public BackendHarness {};

} // namespace

TEST_F(InProcessBackend, AnonymousSignInTakesTheLatencyAndAnchorsTokensToServerTime) {
    auto backend = Open();
    int signedInEvents = 0;
    auto sub = backend->signedInRx().Subscribe([&](const rx::Unit&) { ++signedInEvents; });
    Await(backend->InitializeAsync("dev"));
    EXPECT_FALSE(backend->sessionTokenExists());

    auto signIn = backend->SignInAnonymouslyAsync();
    // Stops one frame short of the latency at 60 frames a second. A latency of 100 ms, for
    // example, would be 100 * 60 / 1000 = 6 frames, so 5 would be stepped and the answer must
    // still be outstanding.
    loop.Step(kLatencyMs * 60 / 1000 - 1);
    EXPECT_FALSE(signIn.IsCompleted()) << "answers only after the simulated latency";
    Await(signIn);
    EXPECT_TRUE(backend->isSignedIn());
    EXPECT_TRUE(backend->sessionTokenExists());
    EXPECT_EQ(signedInEvents, 1);
    auto claims = AccessToken::ReadUnverified(backend->accessToken());
    ASSERT_TRUE(claims);
    // The loop has moved through the latency but clock has not been advanced, so the token is
    // dated with the starting second.
    EXPECT_EQ(claims->issuedAt, kStartSeconds) << "iat is the server's clock";
    EXPECT_EQ(claims->playerId, backend->playerId());
    EXPECT_EQ(claims->environment, "dev");
}

TEST_F(InProcessBackend, NextRunRestoresTheStoredSessionWithAFreshToken) {
    // Declared outside the block because they must outlive the first backend, which is destroyed
    // before the second one opens. What the second knows can then come only from stored files.
    std::string player, firstToken;
    {
        auto backend = Open();
        SignIn(*backend);
        player = backend->playerId();
        firstToken = backend->accessToken();
    }
    // Without this step both tokens would carry the same issue time. Five minutes are 5 * 60 = 300
    // seconds, the offset checked at the end.
    clock.Advance(std::chrono::minutes(5));
    auto backend = Open();
    Await(backend->InitializeAsync("dev"));
    EXPECT_TRUE(backend->sessionTokenExists());
    Await(backend->SignInAnonymouslyAsync());
    EXPECT_EQ(backend->playerId(), player);
    EXPECT_NE(backend->accessToken(), firstToken);
    EXPECT_EQ(AccessToken::ReadUnverified(backend->accessToken())->issuedAt, kStartSeconds + 300);
}

TEST_F(InProcessBackend, ProfilesAndEnvironmentsKeepSeparatePlayers) {
    auto backend = Open();
    SignIn(*backend);
    const std::string devDefault = backend->playerId();
    EXPECT_FALSE(backend->SwitchProfile("dev")) << "only while signed out";
    backend->SignOut();
    EXPECT_TRUE(backend->sessionTokenExists()) << "sign-out keeps the stored session";
    // This "dev" is a profile, not the environment of the same name. It has no stored session yet,
    // so the sign-in below makes another player; going back to "default" finds the first player's
    // session again.
    ASSERT_TRUE(backend->SwitchProfile("dev"));
    EXPECT_FALSE(backend->sessionTokenExists());
    Await(backend->SignInAnonymouslyAsync());
    EXPECT_NE(backend->playerId(), devDefault);
    backend->SignOut();
    ASSERT_TRUE(backend->SwitchProfile("default"));
    Await(backend->SignInAnonymouslyAsync());
    EXPECT_EQ(backend->playerId(), devDefault);

    // The first backend uses device-a too, so both look at the same stored sessions. The
    // production one still finds none, because sessions are kept apart by environment.
    auto production = Open("device-a");
    Await(production->InitializeAsync("production"));
    EXPECT_FALSE(production->sessionTokenExists());
    EXPECT_NE(ErrorCode(production->InitializeAsync("dev")), -1) << "services stay on their first environment";
}

TEST_F(InProcessBackend, SessionUnknownToTheServerFailsWith10007AndIsForgotten) {
    {
        auto backend = Open("device-a", "old-server");
        SignIn(*backend);
    }
    // The device name is kept and the server name changes: the session file is still there, but
    // the server behind it has never heard of that session.
    auto backend = Open("device-a", "wiped-server");
    Await(backend->InitializeAsync("dev"));
    ASSERT_TRUE(backend->sessionTokenExists());
    bool wasAuth = false;
    // The refused sign-in must also drop the stored token. If it stayed, the second call below
    // would send the same unknown session and fail again instead of making a new player.
    EXPECT_EQ(ErrorCode(backend->SignInAnonymouslyAsync(), &wasAuth), CloudErrorCode::kInvalidSessionToken);
    EXPECT_TRUE(wasAuth);
    EXPECT_FALSE(backend->sessionTokenExists());
    Await(backend->SignInAnonymouslyAsync());
    EXPECT_TRUE(backend->isSignedIn()) << "the retry makes a new anonymous player";
}

TEST_F(InProcessBackend, ResolveDeviceBindsThenHandsTheDevicesPlayerToAnotherSession) {
    auto first = Open("device-a");
    SignIn(*first);
    const std::string owner = first->playerId();
    // No player holds this device id yet, so the script binds it to the caller, whose access token
    // serves as the link token. The caller stays who it is and gets linked = true with no new
    // tokens.
    Resolved bound = Parse(Await(first->CallScriptAsync("resolveDevice", ResolveArgs(kDeviceA, first->accessToken()))));
    EXPECT_TRUE(bound.linked);
    EXPECT_EQ(bound.playerId, owner);
    EXPECT_GE(bound.scriptVersion, 10);
    EXPECT_TRUE(bound.idToken.empty()) << "no tokens when the caller keeps its session";
    // Saved under the owner so that the second device can later show it reads the owner's data and
    // not merely reports the owner's id.
    Await(first->SaveItemsAsync({CloudWriteItem::Text("save", "owner's progress")}));

    // A reinstall: a new anonymous player that knows only the device id.
    auto second = Open("device-a-reinstalled");
    SignIn(*second);
    const std::string temp = second->playerId();
    ASSERT_NE(temp, owner);
    // The link token is valid but the device id is already bound, so the binding stays with the
    // owner. The answer is linked = false plus an id token and a session token with which the
    // caller can become that player.
    Resolved swapped = Parse(Await(second->CallScriptAsync("resolveDevice", ResolveArgs(kDeviceA, second->accessToken()))));
    EXPECT_FALSE(swapped.linked);
    EXPECT_EQ(swapped.playerId, owner);
    ASSERT_FALSE(swapped.idToken.empty());
    ASSERT_FALSE(swapped.sessionToken.empty());

    int signedInEvents = 0;
    // Subscribed after the temporary player's sign-in, so the count of 1 below belongs to the
    // adopted tokens alone.
    auto sub = second->signedInRx().Subscribe([&](const rx::Unit&) { ++signedInEvents; });
    // The temporary player is signed out first, then the owner's tokens are taken over. This needs
    // no Await: the player id is checked directly after the call.
    second->SignOut();
    second->ProcessAuthenticationTokens(swapped.idToken, swapped.sessionToken);
    EXPECT_EQ(second->playerId(), owner);
    EXPECT_EQ(signedInEvents, 1);
    auto items = Await(second->LoadItemsAsync({"save"}));
    ASSERT_EQ(items.count("save"), 1u);
    EXPECT_EQ(items["save"].StringValue(), "owner's progress");

    // Opened under the same device name to show that adopting the tokens also replaced the stored
    // session. Had the temporary player's session stayed in the file, this sign-in would bring
    // that player back.
    auto restored = Open("device-a-reinstalled");
    Await(restored->InitializeAsync("dev"));
    Await(restored->SignInAnonymouslyAsync());
    EXPECT_EQ(restored->playerId(), owner) << "the adopted session is the stored one";
}

TEST_F(InProcessBackend, ResolveDeviceRefusesBadIdsAndForeignLinkTokens) {
    auto caller = Open("device-a");
    SignIn(*caller);
    auto other = Open("device-b");
    SignIn(*other);
    std::string tampered = caller->accessToken();
    // Swaps the last character for A, or for B if it is A already, so the token is sure to differ
    // from the real one in exactly one place.
    tampered.back() = tampered.back() == 'A' ? 'B' : 'A';
    // Well formed with its 32 digits, so it passes the check on the id and the outcome rests on
    // the link token. Each case below is refused, so the id stays unbound from one case to the
    // next.
    const std::string unbound = "ffffffffffffffffffffffffffffffff";
    struct Case {
        const char* what;
        std::map<std::string, std::string> args;
        int code;
    };
    // The first two rows have a good token and a bad id: substr(1) leaves 31 of the 32 digits, and
    // the other id has the right length but ends in g. The remaining rows have a good id and a
    // link token that is foreign, altered or absent.
    const Case cases[] = {
        {"31 digits", ResolveArgs(kDeviceA.substr(1), caller->accessToken()), CloudErrorCode::kInvalidArgument},
        {"not hex", ResolveArgs("0123456789abcdef0123456789abcdeg", caller->accessToken()), CloudErrorCode::kInvalidArgument},
        {"another session's token", ResolveArgs(unbound, other->accessToken()), CloudErrorCode::kForbidden},
        {"tampered token", ResolveArgs(unbound, tampered), CloudErrorCode::kForbidden},
        {"unbound and no link token", ResolveArgs(unbound, ""), CloudErrorCode::kNotFound},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorCode(caller->CallScriptAsync("resolveDevice", c.args)), c.code) << c.what;
    EXPECT_EQ(ErrorCode(caller->CallScriptAsync("noSuchScript", {})), CloudErrorCode::kNotFound);

    // The claims are the caller's own and only the signing key differs, so nothing but the
    // signature check can refuse this token.
    const std::string forged = AccessToken::Sign(*AccessToken::ReadUnverified(caller->accessToken()), std::string(32, 'x'));
    EXPECT_EQ(ErrorCode(caller->CallScriptAsync("resolveDevice", ResolveArgs(unbound, forged))), CloudErrorCode::kForbidden)
        << "a link token must carry the server's signature";
}

TEST_F(InProcessBackend, WriteLocksGuardEveryKeyAndRefuseTheWholeBatch) {
    auto backend = Open();
    SignIn(*backend);
    // Without a lock a write is unconditional. The answer maps each key to the lock it now holds,
    // and a later guarded write has to present that lock.
    auto first = Await(backend->SaveItemsAsync({CloudWriteItem::Text("save", "v1"), CloudWriteItem::Text("save_d3", "day")}));
    ASSERT_FALSE(first["save"].empty());
    const std::string lock1 = first["save"];

    auto second = Await(backend->SaveItemsAsync({CloudWriteItem::Text("save", "v2", lock1)}));
    const std::string lock2 = second["save"];
    EXPECT_NE(lock2, lock1) << "every write gets a new lock";

    // Three items, two of them refusable: save_prev1 has no lock and would pass alone, save brings
    // lock1 although lock2 has replaced it, and save_corrupt brings a lock for a key that holds no
    // item.
    auto stale = backend->SaveItemsAsync({CloudWriteItem::Text("save_prev1", "prev"), CloudWriteItem::Text("save", "v3", lock1),
                                          CloudWriteItem::Text("save_corrupt", "x", std::string("never-held"))});
    // Runs the call to its end first; Result() then throws the stored failure, whose conflict list
    // is needed below.
    ASSERT_TRUE(Finish(stale));
    try {
        stale.Result();
        ADD_FAILURE() << "a stale lock must be refused";
    } catch (const CloudException& e) {
        EXPECT_EQ(e.code(), CloudErrorCode::kConflict);
        ASSERT_EQ(e.conflicts().size(), 2u);
        EXPECT_EQ(e.conflicts()[0].key, "save");
        // A conflict reports the lock now held, which is what a caller needs to write again after
        // merging. For a key with no item it is empty, as the second conflict shows.
        EXPECT_EQ(e.conflicts()[0].existingWriteLock, lock2);
        EXPECT_EQ(e.conflicts()[1].key, "save_corrupt");
        EXPECT_EQ(e.conflicts()[1].existingWriteLock, "");
    }
    auto items = Await(backend->LoadItemsAsync({"save", "save_prev1", "save_d3", "missing"}));
    EXPECT_EQ(items["save"].StringValue(), "v2");
    EXPECT_EQ(items["save"].writeLock, lock2);
    // Asked with count(), because operator[] on a map would insert the missing key.
    EXPECT_EQ(items.count("save_prev1"), 0u) << "nothing of a refused batch is written";
    EXPECT_EQ(items.count("missing"), 0u);

    Await(backend->DeleteAllItemsAsync());
    EXPECT_TRUE(Await(backend->LoadItemsAsync({"save", "save_d3"})).empty());
    // A malformed key is an error of its own and is not treated like "missing" above, which is
    // just left out of the answer.
    EXPECT_EQ(ErrorCode(backend->LoadItemsAsync({"bad key/../x"})), CloudErrorCode::kInvalidArgument);
}

TEST_F(InProcessBackend, ItemsSurviveARestartOfTheEmbeddedServer) {
    {
        auto backend = Open();
        SignIn(*backend);
        Await(backend->SaveItemsAsync({CloudWriteItem::Text("save", "kept")}));
    }
    // The first backend is gone, so the item can come only from the server's files. The stored
    // session brings back the same player, without which the item would not be found.
    auto backend = Open();
    SignIn(*backend);
    EXPECT_EQ(Await(backend->LoadItemsAsync({"save"}))["save"].StringValue(), "kept");
}

TEST_F(InProcessBackend, ADamagedStoreOrKeyIsMovedAsideAndTheServerStartsAfresh) {
    // One way to spoil one server file. cause is the part of the log line that must name the
    // reason; mode and folder default to a private plain file, so most rows can leave them out.
    struct Case {
        const char* name;
        const char* file;
        std::string content;
        const char* cause;
        unsigned mode = 0600;
        bool folder = false;
    };
    // Each row spoils one thing. The short key is private and fails on its length alone; the key
    // with mode 0644 has the full 32 bytes and fails on its permissions alone.
    const Case cases[] = {
        {"a damaged store", "embedded.sqlite", std::string(4096, 'x'), "file is not a database"},
        {"a short key", "signing.key", "short", "does not hold a 32-byte key"},
        {"a key others may read", "signing.key", std::string(32, 'k'), "may be read by others (mode 0644)", 0644},
        {"a folder for the store", "embedded.sqlite", "", "is not a plain file", 0600, true},
        {"a folder for the key", "signing.key", "", "is not a plain file", 0600, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A server and a device of its own for each case, so neither files nor sessions pass from
        // one case to the next.
        const std::string server = std::string("server-") + c.name;
        std::filesystem::create_directories(dir / server);
        if (c.folder) {
            // The child makes the folder non-empty, so a plain remove could not clear the way; the
            // folder has to be renamed with its content.
            std::filesystem::create_directories(dir / server / c.file / "inside");
        } else {
            // The mode is set after the write, so it replaces whatever permissions the file was
            // created with.
            ASSERT_TRUE(SecretFile::Write(dir / server / c.file, c.content, nullptr));
            ::chmod((dir / server / c.file).c_str(), c.mode);
        }
        // Empties the recent lines so that the count below covers this case's start only.
        Log::ClearRecent();
        const std::string device = std::string("device-") + c.name;
        auto backend = Open(device, server);
        ASSERT_TRUE(backend);
        SignIn(*backend);
        Await(backend->SaveItemsAsync({CloudWriteItem::Text("save", "fresh")}));

        int aside = 0, logged = 0;
        // rfind with position 0 matches only at the start of the name, so "signing.key.corrupt-"
        // followed by any ending counts, while the new signing.key does not. Each match adds 1.
        for (const auto& entry : std::filesystem::directory_iterator(dir / server))
            aside += entry.path().filename().string().rfind(std::string(c.file) + ".corrupt-", 0) == 0;
        // One single line must carry the error mark, the file, the cause and the action; the same
        // words spread over several lines would not count.
        for (const std::string& line : Log::RecentLines())
            logged += line.find("[E]") != std::string::npos && line.find(c.file) != std::string::npos &&
                      line.find(c.cause) != std::string::npos && line.find("moving it aside") != std::string::npos;
        EXPECT_EQ(aside, 1) << "the damaged file is kept for inspection";
        EXPECT_EQ(logged, 1) << "the error names the file and the cause";
        // Closed before the second start, which must find the replacement files sound. If they
        // were moved aside again, the session and the item saved above would be lost.
        backend.reset();
        auto again = Open(device, server);
        ASSERT_TRUE(again);
        SignIn(*again);
        EXPECT_EQ(Await(again->LoadItemsAsync({"save"}))["save"].StringValue(), "fresh") << "the fresh files are kept";
    }
}

// A file where the server's folder should be is kept aside for the folder.
TEST_F(InProcessBackend, AFileInPlaceOfTheServerFolderIsMovedAsideAndTheServerStarts) {
    { std::ofstream(dir / "server-file") << "not a folder"; }
    Log::ClearRecent();
    auto backend = Open("device-file", "server-file");
    ASSERT_TRUE(backend);
    SignIn(*backend);
    Await(backend->SaveItemsAsync({CloudWriteItem::Text("save", "fresh")}));
    // The path that held the file must now be the server's folder; the save above has already gone
    // through.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "server-file"));
    int logged = 0;
    for (const std::string& line : Log::RecentLines())
        logged += line.find("server-file is not a folder; moving it aside") != std::string::npos;
    EXPECT_EQ(logged, 1);
}

TEST_F(InProcessBackend, AccountDeletionEndsSessionsAndFreesTheDevice) {
    auto backend = Open();
    SignIn(*backend);
    const std::string player = backend->playerId();
    // Kept aside because the backend forgets its token when the account is deleted.
    const std::string oldToken = backend->accessToken();
    Await(backend->CallScriptAsync("resolveDevice", ResolveArgs(kDeviceA, backend->accessToken())));
    Await(backend->SaveItemsAsync({CloudWriteItem::Text("save", "gone soon")}));

    Await(backend->DeleteAccountAsync());
    EXPECT_FALSE(backend->isSignedIn());
    EXPECT_FALSE(backend->sessionTokenExists());
    // Asks the server side directly with the old token. The clock has not moved since it was
    // issued, so expiry cannot be what refuses it.
    auto refused = backend->authority().Authenticate(oldToken);
    EXPECT_FALSE(refused) << "the old token dies with the account, not at its expiry";

    Await(backend->SignInAnonymouslyAsync());
    EXPECT_NE(backend->playerId(), player);
    // A device id still bound to the deleted player would give linked = false and that player's
    // id, as for a reinstalled device. linked = true shows that the binding went with the account.
    Resolved r = Parse(Await(backend->CallScriptAsync("resolveDevice", ResolveArgs(kDeviceA, backend->accessToken()))));
    EXPECT_TRUE(r.linked) << "the deleted player no longer owns the device";
    EXPECT_EQ(r.playerId, backend->playerId());
}

TEST_F(InProcessBackend, ExpiredTokenIsRenewedOnceAndTheCallGoesThrough) {
    auto backend = Open();
    SignIn(*backend);
    int signedInEvents = 0;
    auto sub = backend->signedInRx().Subscribe([&](const rx::Unit&) { ++signedInEvents; });
    // The clock jumps while the loop stands still, so the save is the first call made with the
    // token already past its end. The caller sees only a successful save.
    clock.Advance(std::chrono::hours(2));
    Await(backend->SaveItemsAsync({CloudWriteItem::Text("save", "after expiry")}));
    // Subscribed after the first sign-in, so this one event comes from the renewal. Listeners to
    // signedInRx must therefore expect it again for a player who is already signed in.
    EXPECT_EQ(signedInEvents, 1);
    EXPECT_EQ(AccessToken::ReadUnverified(backend->accessToken())->issuedAt, kStartSeconds + 7200);
}

TEST_F(InProcessBackend, TokenIsRenewedAheadOfItsExpiry) {
    auto backend = Open("device-a", "server", 60);
    SignIn(*backend);
    const std::string first = backend->accessToken();
    clock.Advance(std::chrono::seconds(50));
    // Clock and loop are moved by the same 50 seconds, which is 50 * 60 = 3000 frames. Moving only
    // one would leave token dates and frames apart.
    loop.Step(50 * 60);
    // Gives the renewal up to 60 more frames to be answered and stops at the first change. The
    // limit turns a renewal that never comes into a failed check instead of an endless loop.
    for (int i = 0; i < 60 && backend->accessToken() == first; ++i) loop.Step(1);
    EXPECT_NE(backend->accessToken(), first);
    EXPECT_EQ(AccessToken::ReadUnverified(backend->accessToken())->issuedAt, kStartSeconds + 50);
}

TEST_F(InProcessBackend, NoTokenKeyOrSessionIdReachesTheLog) {
    // The lowest level lets the most detailed lines through, so they are searched as well. The
    // level belongs to the whole process and is put back at the end of the test.
    platform::Log::SetMinLevel(platform::LogLevel::Trace);
    platform::Log::ClearRecent();
    auto backend = Open();
    SignIn(*backend);
    Await(backend->SaveItemsAsync({CloudWriteItem::Text("save", "progress")}));
    const std::string accessToken = backend->accessToken();
    const auto claims = AccessToken::ReadUnverified(accessToken);
    // The backend only tells whether a session token exists, so its value is read from the
    // device's session file.
    const std::string sessionToken = SessionCache(dir / "device-a-sessions.json").Get("dev", "default");
    // An empty string is found in every line, so an empty token would make the searches below fail
    // for the wrong reason.
    ASSERT_FALSE(sessionToken.empty());
    // A careless line that quotes them must be scrubbed too.
    platform::Log::Info("careless: {} {} {}", accessToken, sessionToken, claims->sessionId);

    const auto lines = platform::Log::RecentLines();
    // With no lines at all the loop would check nothing and pass.
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) {
        EXPECT_EQ(line.find(accessToken), std::string::npos) << line;
        EXPECT_EQ(line.find(sessionToken), std::string::npos) << line;
        EXPECT_EQ(line.find(claims->sessionId), std::string::npos) << line;
    }
    platform::Log::SetMinLevel(platform::LogLevel::Info);
}

TEST_F(InProcessBackend, RequestsStillOnTheirWayEndCancelledWhenTheBackendCloses) {
    // A backend closes only as the process ends: what it still had on its
    // way was given up by the quit, which is no failure to report.
    auto backend = Open();
    Await(backend->InitializeAsync("dev"));
    auto signIn = backend->SignInAnonymouslyAsync();
    // One frame gets the sign-in under way but stays short of the latency, so the backend is
    // destroyed with the request open.
    loop.Step(1);
    ASSERT_FALSE(signIn.IsCompleted());
    backend.reset();
    // Runs past the moment the answer was due, so anything still queued for the destroyed backend
    // would have to show itself here.
    loop.Step(kLatencyMs * 60 / 1000 + 2);
    ASSERT_TRUE(signIn.IsCompleted());
    EXPECT_TRUE(signIn.IsCanceled()) << "cancelled, not failed";
}
