#include "platform/cloud_backend/EmbeddedCloudServer.h"

#include "platform/cloud_backend/PendingRequests.h"

#include "platform/cloud_backend/CloudApi.h"
#include "platform/cloud_backend/CloudStore.h"
#include "platform/cloud_backend/SecureRandom.h"
#include "platform/cloud_backend/SigningKey.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/prefs/DamagedFile.h"

#include <algorithm>
#include <string_view>

namespace platform::cloud {

struct EmbeddedCloudServer::Pending final : net::RequestHandle::Target {
    EmbeddedCloudServer* owner = nullptr;
    net::HttpRequest request;
    net::HttpCallback callback;
    int64_t sentFrame = 0;
    bool done = false;

    void Cancel() override {
        if (!owner) return;
        net::HttpResponse r;
        r.error = net::HttpError::Cancelled;
        r.errorMessage = "cancelled";
        owner->Finish(*this, std::move(r));
    }
    bool finished() const override { return done; }
};

namespace {

// A damaged file of the game's own server would stop every later boot, so it
// is kept aside for inspection and the server starts afresh, as the
// preferences store does. `open(error, damaged)` makes one attempt.
template <typename OpenOnce>
auto OpenRecovering(const std::filesystem::path& file, const IUtcClock& clock, std::string* error, OpenOnce open) {
    std::string reason;
    bool damaged = false;
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(file, ec)) && !std::filesystem::is_regular_file(file, ec)) {
        Log::Error("[Cloud] {} is not a plain file; moving it aside and starting afresh", file.string());
        std::string moveError;
        if (!prefs::MoveDamagedFileAside(file, clock, &moveError)) {
            if (error) *error = file.string() + " is not a plain file and cannot be moved aside: " + moveError;
            return decltype(open(error, nullptr)){};
        }
    }
    auto opened = open(&reason, &damaged);
    if (!opened && damaged) {
        Log::Error("[Cloud] {} is unreadable ({}); moving it aside and starting afresh", file.string(), reason);
        std::string moveError;
        if (prefs::MoveDamagedFileAside(file, clock, &moveError)) return open(error, nullptr);
        reason += "; " + moveError;
    }
    if (!opened && error) *error = reason;
    return opened;
}

} // namespace

std::unique_ptr<EmbeddedCloudServer> EmbeddedCloudServer::Open(FrameLoop& loop, const EmbeddedCloudOptions& options,
                                                               std::string* error) {
    std::string key;
    std::unique_ptr<CloudStore> store;
    if (options.folder.empty()) {
        key = SecureRandom::Bytes(SigningKey::kSize);
        Log::AddSecret(key);
        store = CloudStore::Open({}, error);
    } else {
        const SystemUtcClock systemClock;
        const IUtcClock& clock = options.clock ? *options.clock : systemClock;
        // A file where the folder should be is kept aside for a folder of the backend's own.
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(options.folder, ec)) &&
            !std::filesystem::is_directory(options.folder, ec)) {
            Log::Error("[Cloud] {} is not a folder; moving it aside and starting afresh", options.folder.string());
            std::string moveError;
            if (!prefs::MoveDamagedFileAside(options.folder, clock, &moveError)) {
                if (error) *error = options.folder.string() + " is not a folder and cannot be moved aside: " + moveError;
                return nullptr;
            }
        }
        std::filesystem::create_directories(options.folder, ec);
        const auto keyFile = options.folder / "signing.key";
        auto stored = OpenRecovering(keyFile, clock, error, [&](std::string* e, bool* damaged) {
            return SigningKey::LoadOrCreate(keyFile, e, damaged);
        });
        if (!stored) return nullptr;
        key = std::move(*stored);
        const auto storeFile = options.folder / "embedded.sqlite";
        store = OpenRecovering(storeFile, clock, error, [&](std::string* e, bool* damaged) {
            return CloudStore::Open(storeFile, e, damaged);
        });
    }
    if (!store) return nullptr;
    return std::unique_ptr<EmbeddedCloudServer>(new EmbeddedCloudServer(loop, std::move(store), std::move(key), options));
}

EmbeddedCloudServer::EmbeddedCloudServer(FrameLoop& loop, std::unique_ptr<CloudStore> store, std::string key,
                                         const EmbeddedCloudOptions& options)
    : loop_(loop), store_(std::move(store)) {
    const IUtcClock* clock = options.clock;
    if (!clock) {
        ownClock_ = std::make_unique<SystemUtcClock>();
        clock = ownClock_.get();
    }
    authority_ = std::make_unique<CloudAuthority>(*store_, std::move(key), *clock, options.authority);
    api_ = std::make_unique<CloudApi>(*authority_);
    tick_ = loop_.Add(FramePhase::Early, [this] { Tick(); });
}

EmbeddedCloudServer::~EmbeddedCloudServer() {
    tick_.Reset();
    while (!pending_.empty()) pending_.front()->Cancel();
}

net::RequestHandle EmbeddedCloudServer::Send(net::HttpRequest request, net::HttpCallback callback) {
    auto p = std::make_shared<Pending>();
    p->owner = this;
    p->request = std::move(request);
    p->callback = std::move(callback);
    p->sentFrame = loop_.frameCount();
    pending_.push_back(p);
    return net::RequestHandle(p);
}

net::HttpResponse EmbeddedCloudServer::Answer(const net::HttpRequest& request) {
    net::HttpResponse response;
    const std::string_view base = kEndpoint;
    const std::string& url = request.url;
    if (url.compare(0, base.size(), base) != 0 || url.size() == base.size() || url[base.size()] != '/') {
        response.error = net::HttpError::ConnectionFailed;
        response.errorMessage = "the embedded cloud answers only " + std::string(base);
        return response;
    }
    const std::string target = url.substr(base.size());
    const size_t q = target.find('?');
    ApiRequest api;
    api.method = std::string(net::ToString(request.method));
    api.path = target.substr(0, q);
    api.query = q == std::string::npos ? std::string() : target.substr(q + 1);
    api.authorization = std::string(request.headers.Get("authorization"));
    api.body = request.BodyText();
    ApiResponse answer = api_->Handle(api);
    response.status = answer.status;
    response.SetBody(answer.body);
    if (!answer.body.empty()) response.headers.Set("Content-Type", "application/json");
    return response;
}

void EmbeddedCloudServer::Tick() {
    auto snapshot = pending_;
    for (auto& p : snapshot) {
        if (p->done || loop_.frameCount() <= p->sentFrame) continue;
        Finish(*p, Answer(p->request));
    }
}

void EmbeddedCloudServer::Finish(Pending& p, net::HttpResponse response) { detail::FinishPending(pending_, p, response); }

} // namespace platform::cloud
