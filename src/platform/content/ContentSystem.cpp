/*
 * Loads assets by address from built-in files or downloaded bundles, and keeps the catalogue and
 * bundles cached on disk. Initialize settles which catalogue is in use; requests then resolve a
 * key to a file or to bundles, and bundles not yet on the device become jobs that several requests
 * can share. A tick on the frame loop runs delayed actions first, then moves downloads on, then
 * finishes loads whose jobs and waiting time are over. Loaded assets are shared and counted by
 * address until their last reference is given back.
 */
#include "platform/content/ContentSystem.h"

#include "platform/codec/Hasher.h"
#include "platform/content/Bundle.h"
#include "platform/content/FolderTransport.h"
#include "platform/content/HttpTransport.h"
#include "platform/core/SafePath.h"
#include "platform/core/Log.h"
#include "platform/json/AtomicFile.h"

#include <algorithm>
#include <system_error>

namespace platform::content {

namespace fs = std::filesystem;

// One bundle fetch, shared by the loads and downloads that wait for it. done means the fetch has
// ended either way; ok means that the file was also verified and stored. Waiters hold the job by
// shared pointer, so they can still read the outcome after it has left jobs_.
struct ContentSystem::BundleJob {
    BundleInfo info;
    int64_t received = 0;
    bool done = false;
    bool ok = false;
    std::string error;
};

// A load that could not finish inside LoadAsset. It needs its jobs done and the loop's unscaled
// time, in seconds, to reach readyAt.
struct ContentSystem::PendingLoad {
    std::shared_ptr<OperationState<AssetPtr>> state;
    std::string address;
    std::vector<std::shared_ptr<BundleJob>> jobs;
    double readyAt = 0;
};

struct ContentSystem::PendingDownload {
    std::shared_ptr<OperationState<int64_t>> state;
    std::vector<std::shared_ptr<BundleJob>> jobs;
    std::function<void(const DownloadStatus&)> onProgress;
};

// file is filled in only for Builtin and error only for Unknown. For Bundled, the caller goes back
// to the catalogue entry.
struct ContentSystem::Resolved {
    enum class Kind { Unknown, Builtin, Bundled } kind = Kind::Unknown;
    fs::path file;
    std::string error;
};

namespace {

// Also lower-cases, so " AB12\n" becomes "ab12" and hash files compare equal whatever their case
// or line ending. The character functions take unsigned char because a negative value is undefined
// for them.
std::string Trimmed(std::string text) {
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

// cacheDir_ is built from the settings_ member because the parameter has been moved from by then,
// so settings_ must be declared before cacheDir_ in the class.
ContentSystem::ContentSystem(FrameLoop& loop, ContentSettings settings, fs::path builtinRoot, fs::path dataDir,
                             std::unique_ptr<IContentTransport> transport)
    : loop_(loop),
      settings_(std::move(settings)),
      builtinRoot_(std::move(builtinRoot)),
      cacheDir_(dataDir / settings_.cacheFolder),
      alive_(std::make_shared<bool>(true)),
      transport_(std::move(transport)) {
    info_.appVersion = settings_.appVersion;
    if (settings_.source == CatalogueSource::Http) info_.hashAddress = settings_.RemoteRoot() + settings_.HashName();
    if (settings_.source == CatalogueSource::Folder) info_.hashAddress = settings_.folder + "/" + settings_.HashName();
    tick_ = loop_.Add(FramePhase::Update, [this] { Tick(); });
}

ContentSystem::~ContentSystem() {
    *alive_ = false;
    transport_.reset();
    // Callers may still hold handles, so unfinished operations are failed here instead of staying
    // pending for good.
    for (auto& l : loads_) l->state->Fail("content system shut down");
    for (auto& d : downloads_) d->state->Fail("content system shut down");
    if (runningInit_) runningInit_->Fail("content system shut down");
}

// Returns null when no source is set or the HTTP client is missing. That is a valid state:
// StartFetch then reports a failure for each fetch. A relative folder is taken from the built-in
// content root.
std::unique_ptr<IContentTransport> ContentSystem::MakeTransport(const ContentSettings& settings, FrameLoop& loop,
                                                                const fs::path& builtinRoot, net::IHttpClient* http) {
    switch (settings.source) {
        case CatalogueSource::Folder: {
            fs::path folder = settings.folder;
            if (folder.is_relative()) folder = builtinRoot / folder;
            return std::make_unique<FolderTransport>(loop, folder, settings.folderBytesPerSecond);
        }
        case CatalogueSource::Http:
            if (!http) {
                Log::Error("[Content] settings ask for an HTTP catalogue but no HTTP client was given");
                return nullptr;
            }
            return std::make_unique<HttpTransport>(*http, settings.RemoteRoot());
        case CatalogueSource::None: break;
    }
    return nullptr;
}

// ---- frame loop -------------------------------------------------------------

double ContentSystem::Now() const { return loop_.unscaledTime(); }

// The action does not run inside this call, not even for 0 ms; it waits for a Tick. Negative
// delays count as 0, and 1500 ms gives a due time 1.5 seconds from now.
void ContentSystem::Defer(int ms, std::function<void()> action) {
    deferred_.push_back({Now() + std::max(ms, 0) / 1000.0, std::move(action)});
}

void ContentSystem::Tick() {
    // An action may destroy this system. The local copy keeps the flag readable afterwards, so the
    // loop can stop before touching members.
    auto alive = alive_;
    // The small margin keeps floating-point rounding from putting off an action that is due right
    // now.
    const double now = Now() + 1e-9;
    std::vector<Deferred> due;
    // Actions not yet due move to the front and due ones to the back, both in their old order. The
    // due ones are taken out before they run because an action may call Defer, which changes
    // deferred_.
    auto split = std::stable_partition(deferred_.begin(), deferred_.end(), [&](const Deferred& d) { return d.at > now; });
    std::move(split, deferred_.end(), std::back_inserter(due));
    deferred_.erase(split, deferred_.end());
    for (auto& d : due) {
        d.action();
        if (!*alive) return;
    }

    // The list is read by index because a progress callback may start another download and make it
    // grow. The index stays put after an erase, since the next item has moved into that place.
    for (size_t i = 0; i < downloads_.size();) {
        UpdateDownload(*downloads_[i]);
        if (downloads_[i]->state->status != OperationStatus::None) downloads_.erase(downloads_.begin() + i);
        else ++i;
    }
    // Finishing a load never starts one, but keep the walk index-based anyway.
    for (size_t i = 0; i < loads_.size();) {
        PendingLoad& l = *loads_[i];
        if (AllDone(l.jobs) && l.readyAt <= now) {
            // Leaves the list before it is finished, so CompleteLoadNow cannot find the same load
            // a second time.
            auto owned = std::move(loads_[i]);
            loads_.erase(loads_.begin() + i);
            FinishLoad(*owned);
        } else {
            ++i;
        }
    }
}

// Every outcome goes through Defer, so done is not called before this returns. JobFor and
// Initialize count on that: they have recorded their state, and their callers hold the handle,
// before a result arrives. Failures arrive as an ordinary FetchResult with ok false.
void ContentSystem::StartFetch(const std::string& name, bool isBundle, IContentTransport::Progress progress,
                               IContentTransport::Done done) {
    if (!transport_) {
        Defer(0, [done] { done({false, {}, "no content source is configured"}); });
        return;
    }
    if (faults_.offline) {
        Defer(0, [done] { done({false, {}, "offline: no network connection"}); });
        return;
    }
    if (isBundle && faults_.failDownload) {
        Defer(0, [done, why = *faults_.failDownload] { done({false, {}, why}); });
        return;
    }
    if (isBundle && faults_.corruptBundle) {
        // Changes the middle byte, such as index 5 of 10, so the size stays the same and the hash
        // check has to catch it. Empty data has no byte to change and gets a text instead.
        done = [inner = std::move(done)](FetchResult r) {
            if (r.ok && !r.bytes.empty()) r.bytes[r.bytes.size() / 2] ^= 0x5a;
            else if (r.ok) r.bytes = "damaged";
            inner(std::move(r));
        };
    }
    std::weak_ptr<bool> alive = alive_;
    // slowMs delays catalogue files as well as bundles. The lambda is mutable so that it can move
    // the stored callbacks on to the transport.
    Defer(faults_.slowMs, [this, alive, name, isBundle, progress = std::move(progress), done = std::move(done)]() mutable {
        if (alive.lock() && transport_) transport_->Fetch(name, isBundle, std::move(progress), std::move(done));
    });
}

// ---- catalogue --------------------------------------------------------------

InitHandle ContentSystem::Initialize() {
    // A call during a running initialisation joins it. Once that has ended, a new call checks the
    // source again.
    if (runningInit_) return InitHandle(runningInit_);
    auto init = std::make_shared<OperationState<bool>>();
    init->debugName = "Initialize content";
    // There is nothing to fetch, so an empty catalogue is installed and the handle has already
    // succeeded on return. Addresses are then found on disk by Resolve.
    if (settings_.source == CatalogueSource::None) {
        UseCatalogue(init, *Catalogue::Parse(R"({"appVersion":")" + settings_.appVersion + R"(","assets":[]})", nullptr), "",
                     "builtin only");
        return InitHandle(init);
    }
    runningInit_ = init;
    StartFetch(settings_.HashName(), false, {}, [this, init](FetchResult r) { OnHashFetched(init, std::move(r)); });
    return InitHandle(init);
}

// Compares the source's hash with the stored one to avoid a needless catalogue download. If the
// hash cannot be fetched, the cached catalogue is used, and initialisation fails only when there
// is none to use.
void ContentSystem::OnHashFetched(std::shared_ptr<OperationState<bool>> init, FetchResult result) {
    if (!result.ok) {
        Log::Warning("[Content] catalogue hash check failed: {}", result.error);
        if (!UseCachedCatalogue(init, "hash not checked: " + result.error)) {
            // Cleared before Fail, so that an Initialize made in response starts anew instead of
            // joining the failed one.
            runningInit_.reset();
            init->Fail(result.error);
        }
        return;
    }
    std::string remoteHash = Trimmed(result.bytes);
    auto cachedHash = json::AtomicFile::Read(cacheDir_ / settings_.HashName());
    // A matching hash file says only which catalogue was stored. The text itself is parsed and
    // hashed before it is used, and a mismatch leads to a new download.
    if (cachedHash && Trimmed(*cachedHash) == remoteHash) {
        auto text = json::AtomicFile::Read(cacheDir_ / settings_.CatalogueName());
        auto catalogue = text ? Catalogue::Parse(*text, nullptr) : std::nullopt;
        if (catalogue && Trimmed(codec::Hasher::Sha256Hex(*text)) == remoteHash) {
            UseCatalogue(init, std::move(*catalogue), remoteHash, "cached");
            return;
        }
        Log::Warning("[Content] cached catalogue is unreadable; downloading it again");
    }
    StartFetch(settings_.CatalogueName(), false, {},
               [this, init, remoteHash](FetchResult r) { OnCatalogueFetched(init, remoteHash, std::move(r)); });
}

void ContentSystem::OnCatalogueFetched(std::shared_ptr<OperationState<bool>> init, std::string expectedHash,
                                       FetchResult result) {
    std::string why;
    std::vector<std::string> problems;
    std::optional<Catalogue> catalogue;
    if (!result.ok) {
        // The hash is tested before parsing, so a cut-off or altered reply is reported as a hash
        // failure and not as broken JSON.
        why = result.error;
    } else if (std::string got = codec::Hasher::Sha256Hex(result.bytes); got != expectedHash) {
        why = "catalogue failed its hash check (expected " + expectedHash + ", got " + got + ")";
    } else if (catalogue = Catalogue::Parse(result.bytes, &problems); !catalogue) {
        why = "catalogue is broken: " + (problems.empty() ? std::string("unknown problem") : problems.front());
    }
    if (!why.empty()) {
        Log::Error("[Content] {}", why);
        // A rejected download leaves the cache files untouched, so the previous catalogue can
        // still take over.
        if (!UseCachedCatalogue(init, why)) {
            runningInit_.reset();
            init->Fail(why);
        }
        return;
    }
    // Caching is optional here: a failed write only logs a warning, and the catalogue in memory is
    // used all the same.
    std::error_code ec;
    fs::create_directories(cacheDir_, ec);
    std::string error;
    // The catalogue first: a hash file is only ever next to its catalogue. A
    // cached catalogue is checked against its hash when read and downloaded
    // again when it fails, so neither rename needs syncing.
    if (!json::AtomicFile::WriteReplaceable(cacheDir_ / settings_.CatalogueName(), result.bytes, &error) ||
        !json::AtomicFile::WriteReplaceable(cacheDir_ / settings_.HashName(), expectedHash, &error))
        Log::Warning("[Content] could not cache the catalogue: {}", error);
    UseCatalogue(init, std::move(*catalogue), expectedHash, "downloaded");
}

// Falls back to the stored catalogue if it parses; its hash is read only for display and may be
// blank. On false, init has not been touched and the caller must fail it.
bool ContentSystem::UseCachedCatalogue(const std::shared_ptr<OperationState<bool>>& init, const std::string& why) {
    auto text = json::AtomicFile::Read(cacheDir_ / settings_.CatalogueName());
    if (!text) return false;
    auto catalogue = Catalogue::Parse(*text, nullptr);
    if (!catalogue) return false;
    auto hash = json::AtomicFile::Read(cacheDir_ / settings_.HashName());
    UseCatalogue(init, std::move(*catalogue), hash ? Trimmed(*hash) : "", "cached (" + why + ")");
    return true;
}

// Every successful initialisation ends here. A catalogue for another app version is accepted with
// a warning, and assets already loaded stay as they are. init must not be a reference to
// runningInit_ itself, because that pointer is cleared before init is used for the last time.
void ContentSystem::UseCatalogue(const std::shared_ptr<OperationState<bool>>& init, Catalogue catalogue, std::string hash,
                                 std::string state) {
    if (catalogue.appVersion() != settings_.appVersion)
        Log::Warning("[Content] catalogue is for app {} but this is app {}", catalogue.appVersion(), settings_.appVersion);
    info_.hash = std::move(hash);
    info_.state = std::move(state);
    // Counted before the catalogue is moved away on the next line.
    info_.assetCount = catalogue.entries().size();
    catalogue_ = std::move(catalogue);
    runningInit_.reset();
    Log::Info("[Content] catalogue in use: {} assets, {}", info_.assetCount, info_.state);
    // Comes last, so that code reacting to success already finds the new catalogue and can load
    // from it.
    init->Succeed(true);
}

// ---- lookups ----------------------------------------------------------------

ContentSystem::Resolved ContentSystem::Resolve(const std::string& address) const {
    // The catalogue is asked first, so its entry wins over a file on disk with the same address.
    // After that come earlier disk finds, the exact file, and a file whose name without extension
    // matches.
    Resolved r;
    if (catalogue_) {
        if (const CatalogueEntry* e = catalogue_->Find(address)) {
            r.kind = e->IsBuiltin() ? Resolved::Kind::Builtin : Resolved::Kind::Bundled;
            if (e->IsBuiltin()) r.file = builtinRoot_ / e->path;
            return r;
        }
    }
    // From here on the address is used as a path below the built-in root, so it has to be a
    // relative one.
    if (!SafePath::IsRelativePath(address)) {
        r.error = "'" + address + "' is not a content address";
        return r;
    }
    // Only hits are remembered. An address that was not found is searched for again next time, so
    // a file added later is picked up.
    if (const auto found = foundOnDisk_.find(address); found != foundOnDisk_.end()) {
        r.kind = Resolved::Kind::Builtin;
        r.file = found->second;
        return r;
    }
    fs::path exact = builtinRoot_ / address;
    std::error_code ec;
    if (fs::is_regular_file(exact, ec)) {
        r.kind = Resolved::Kind::Builtin;
        r.file = exact;
        foundOnDisk_.emplace(address, r.file);
        return r;
    }
    std::vector<fs::path> matches;
    // The whole last part of the address is compared with each file's stem: "ui/menu" finds
    // "ui/menu.json", but is ambiguous if "ui/menu.png" is there too.
    const std::string stem = exact.filename().string();
    for (fs::directory_iterator it(exact.parent_path(), ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().stem().string() == stem) matches.push_back(it->path());
    if (matches.size() == 1) {
        r.kind = Resolved::Kind::Builtin;
        r.file = matches.front();
        foundOnDisk_.emplace(address, r.file);
    } else if (matches.size() > 1) {
        r.error = "content address '" + address + "' matches several files; name the extension";
    } else {
        r.error = "unknown content address '" + address + "'";
    }
    return r;
}

// An empty list means a known key with no bundles, while no value means an unknown key. Built-in
// files on disk resolve even before there is a catalogue.
std::optional<std::vector<BundleInfo>> ContentSystem::BundlesOf(const std::string& key, std::string* error) const {
    // The key is looked up first because BundlesFor returns an empty list for unknown keys too.
    if (catalogue_ && (catalogue_->Find(key) || catalogue_->HasLabel(key))) return catalogue_->BundlesFor(key);
    Resolved r = Resolve(key);
    if (r.kind == Resolved::Kind::Builtin) return std::vector<BundleInfo>{};
    *error = catalogue_ ? "unknown content key '" + key + "'" : "content catalogue is not initialised";
    return std::nullopt;
}

std::vector<BundleInfo> ContentSystem::Missing(const std::vector<BundleInfo>& bundles) const {
    std::vector<BundleInfo> out;
    for (const auto& b : bundles)
        if (!OnDevice(b)) out.push_back(b);
    return out;
}

fs::path ContentSystem::BundlePath(const BundleInfo& info) const {
    // The hash is part of the name, so a changed bundle never reuses the old file.
    return cacheDir_ / "bundles" / (info.hash + "_" + info.name);
}

// Compares only the size, which avoids reading the file for each query; ReadAsset checks the hash
// before use. A missing file sets ec and counts as not on the device.
bool ContentSystem::OnDevice(const BundleInfo& info) const {
    std::error_code ec;
    auto size = fs::file_size(BundlePath(info), ec);
    return !ec && static_cast<int64_t>(size) == info.size;
}

std::vector<std::string> ContentSystem::AddressesFor(const std::string& label) const {
    return catalogue_ ? catalogue_->AddressesFor(label) : std::vector<std::string>{};
}

// The handle is already finished on return. With bundles of 100 and 250 bytes and the first on the
// device, the result is 250; a bundle shared by several assets counts once.
SizeHandle ContentSystem::GetDownloadSize(const std::string& key) {
    auto state = std::make_shared<OperationState<int64_t>>();
    state->debugName = "Download size " + key;
    std::string error;
    auto bundles = BundlesOf(key, &error);
    if (!bundles) {
        state->Fail(error);
        return SizeHandle(state);
    }
    int64_t size = 0;
    for (const auto& b : Missing(*bundles)) size += b.size;
    state->Succeed(size);
    return SizeHandle(state);
}

// An unknown key gives false with the lookup error as the reason, so false does not always mean
// that a download would help.
bool ContentSystem::IsOnDevice(const std::string& key, std::string* reason) {
    SizeHandle size = GetDownloadSize(key);
    bool on = size.Succeeded() && *size.Result() == 0;
    if (reason) {
        if (on) reason->clear();
        else if (!size.Succeeded()) *reason = size.Error();
        else *reason = std::to_string(*size.Result()) + " bytes still to download";
    }
    size.Release();
    return on;
}

// Removes only the bundles; the cached catalogue and assets in memory stay. A folder that does not
// exist is no error for remove_all, so clearing an empty cache succeeds.
bool ContentSystem::ClearCache() {
    std::error_code ec;
    fs::remove_all(cacheDir_ / "bundles", ec);
    if (ec) {
        Log::Error("[Content] could not clear the bundle cache: {}", ec.message());
        return false;
    }
    Log::Info("[Content] bundle cache cleared");
    return true;
}

// ---- downloads --------------------------------------------------------------

std::shared_ptr<ContentSystem::BundleJob> ContentSystem::JobFor(const BundleInfo& info) {
    // A running fetch of the same bundle is joined, so overlapping requests download it once.
    if (auto it = jobs_.find(info.name); it != jobs_.end()) return it->second;
    auto job = std::make_shared<BundleJob>();
    job->info = info;
    // Entered before the fetch begins, and taken out again by OnBundleFetched.
    jobs_[info.name] = job;
    Log::Info("[Content] downloading bundle {} ({} bytes)", info.name, info.size);
    // Received bytes are capped at the catalogue's size, so progress cannot pass the total even if
    // the source sends more.
    StartFetch(
        info.name, true, [job](int64_t received) { job->received = std::min(received, job->info.size); },
        [this, job](FetchResult r) { OnBundleFetched(job, std::move(r)); });
    return job;
}

void ContentSystem::OnBundleFetched(const std::shared_ptr<BundleJob>& job, FetchResult result) {
    // Removed whatever the outcome, so a request after a failure starts a new fetch. Setting done
    // here lets each early return below end the job, with ok still false.
    jobs_.erase(job->info.name);
    job->done = true;
    if (!result.ok) {
        job->error = result.error;
        Log::Warning("[Content] bundle {} download failed: {}", job->info.name, job->error);
        return;
    }
    std::string got = codec::Hasher::Sha256Hex(result.bytes);
    // The size must match as well, because OnDevice compares it: a stored file of another size
    // would count as missing again at once.
    if (got != job->info.hash || static_cast<int64_t>(result.bytes.size()) != job->info.size) {
        job->error = "bundle '" + job->info.name + "' failed its hash check (expected " + job->info.hash + ", got " + got + ")";
        Log::Error("[Content] {}", job->error);
        return;
    }
    std::error_code ec;
    fs::create_directories(BundlePath(job->info).parent_path(), ec);
    std::string error;
    if (!json::AtomicFile::Write(BundlePath(job->info), result.bytes, &error)) {
        job->error = "bundle '" + job->info.name + "' could not be stored: " + error;
        Log::Error("[Content] {}", job->error);
        return;
    }
    job->received = job->info.size;
    job->ok = true;
}

DownloadHandle ContentSystem::DownloadDependencies(const std::string& key,
                                                   std::function<void(const DownloadStatus&)> onProgress) {
    auto state = std::make_shared<OperationState<int64_t>>();
    state->debugName = "Download " + key;
    std::string error;
    auto bundles = BundlesOf(key, &error);
    if (!bundles) {
        state->Fail(error);
        return DownloadHandle(state);
    }
    auto missing = Missing(*bundles);
    // With nothing missing, the operation succeeds with 0 bytes and onProgress is not called.
    if (missing.empty()) {
        state->Succeed(0);
        return DownloadHandle(state);
    }
    auto d = std::make_unique<PendingDownload>();
    d->state = state;
    d->onProgress = std::move(onProgress);
    // The total covers only missing bundles, including those whose fetch another request has
    // already begun.
    for (const auto& b : missing) {
        d->jobs.push_back(JobFor(b));
        state->progress.totalBytes += b.size;
    }
    downloads_.push_back(std::move(d));
    return DownloadHandle(state);
}

void ContentSystem::UpdateDownload(PendingDownload& d) {
    int64_t received = 0;
    // With bundles of 100 and 300 bytes, the first stored and the second at 120, this gives 220.
    // onProgress is called only when the sum has changed.
    for (const auto& j : d.jobs) received += j->ok ? j->info.size : j->received;
    if (received != d.state->progress.downloadedBytes) {
        d.state->progress.downloadedBytes = received;
        if (d.onProgress) d.onProgress(d.state->progress);
    }
    // Waits for all jobs even if one has failed already. The error reported is then that of the
    // first failed job in list order.
    if (!AllDone(d.jobs)) return;
    for (const auto& j : d.jobs) {
        if (!j->ok) {
            d.state->Fail(j->error);
            return;
        }
    }
    d.state->Succeed(d.state->progress.totalBytes);
}

// ---- loads ------------------------------------------------------------------

LoadHandle ContentSystem::LoadAsset(const std::string& address) {
    auto state = std::make_shared<OperationState<AssetPtr>>();
    state->debugName = "Load " + address;
    std::weak_ptr<bool> alive = alive_;
    // Only a successful load added a reference, so only then is one dropped. The weak pointer is
    // there because a handle can outlive this system.
    state->onRelease = [this, alive, address](OperationState<AssetPtr>& s) {
        if (alive.lock() && s.status == OperationStatus::Succeeded) DropReference(address);
    };
    Resolved r = Resolve(address);
    if (r.kind == Resolved::Kind::Unknown) {
        Log::Warning("[Content] load failed: {}", r.error);
        state->Fail(r.error);
        return LoadHandle(state);
    }
    auto load = std::make_unique<PendingLoad>();
    load->state = state;
    load->address = address;
    // A latency of 200 ms and a slowMs of 300 make the load wait at least half a second. The wait
    // runs alongside the downloads and is not added to them.
    const int waitMs = settings_.loadLatencyMs + faults_.slowMs;
    load->readyAt = Now() + waitMs / 1000.0;
    // Includes the bundles of everything the asset depends on, so a failed dependency download
    // fails this load too.
    if (r.kind == Resolved::Kind::Bundled)
        for (const auto& b : Missing(catalogue_->BundlesFor(address))) load->jobs.push_back(JobFor(b));
    // With nothing to wait for, the load finishes inside this call and the handle comes back
    // complete.
    if (load->jobs.empty() && waitMs <= 0) {
        FinishLoad(*load);
        return LoadHandle(state);
    }
    // The raw pointer serves only to find the load again. Capturing the shared pointer in a
    // function stored in the state itself would form a cycle that keeps the state alive.
    const OperationState<AssetPtr>* key = state.get();
    state->completeNow = [this, alive, key] {
        if (alive.lock()) CompleteLoadNow(key);
    };
    loads_.push_back(std::move(load));
    return LoadHandle(state);
}

// Skips the remaining wait time but not the downloads: while a job is still running, this does
// nothing and the load stays in the list.
void ContentSystem::CompleteLoadNow(const OperationState<AssetPtr>* state) {
    auto it = std::find_if(loads_.begin(), loads_.end(), [&](const auto& l) { return l->state.get() == state; });
    if (it == loads_.end() || !AllDone((*it)->jobs)) return;
    auto owned = std::move(*it);
    loads_.erase(it);
    FinishLoad(*owned);
}

// Ends the load in one of two ways, with a reference counted or with a failure and none. Failed
// jobs and early releases are handled first, so neither of them reads the file or touches loaded_.
void ContentSystem::FinishLoad(PendingLoad& load) {
    auto& state = *load.state;
    for (const auto& j : load.jobs) {
        if (!j->ok) {
            state.Fail("download for '" + load.address + "' failed: " + j->error);
            return;
        }
    }
    if (state.released) {
        // Given back before it finished: nobody holds what it would load.
        state.Fail("released before the load finished");
        return;
    }
    // Another load of this address may have finished first. Both then share one asset, and the
    // count goes from 1 to 2 without a second read.
    if (auto it = loaded_.find(load.address); it != loaded_.end()) {
        ++it->second.refs;
        state.Succeed(it->second.asset);
        return;
    }
    std::string error;
    auto bytes = ReadAsset(load.address, &error);
    if (!bytes) {
        Log::Error("[Content] load of '{}' failed: {}", load.address, error);
        state.Fail(error);
        return;
    }
    auto asset = std::make_shared<ContentAsset>(ContentAsset{load.address, std::move(*bytes)});
    // Recorded before Succeed, so that a release made in response finds the reference.
    loaded_[load.address] = Loaded{asset, 1};
    state.Succeed(asset);
}

std::optional<std::string> ContentSystem::ReadAsset(const std::string& address, std::string* error) {
    // Resolved again because the catalogue may have been replaced while the load was waiting.
    Resolved r = Resolve(address);
    if (r.kind == Resolved::Kind::Builtin) {
        auto bytes = json::AtomicFile::Read(r.file, error);
        if (!bytes) *error = "cannot read built-in content '" + address + "'";
        return bytes;
    }
    if (r.kind == Resolved::Kind::Unknown) {
        *error = r.error;
        return std::nullopt;
    }
    // Find cannot return null here, since Resolve reports Bundled only for an entry it found in
    // the same catalogue.
    const CatalogueEntry& e = *catalogue_->Find(address);
    BundleInfo info{e.bundle, e.size, e.hash};
    auto file = json::AtomicFile::Read(BundlePath(info), error);
    std::error_code ec;
    // This is the full check behind the size test in OnDevice, and catches a file of the right
    // length with altered bytes.
    if (!file || codec::Hasher::Sha256Hex(*file) != info.hash) {
        // A damaged cache file is dropped so the next download replaces it.
        fs::remove(BundlePath(info), ec);
        *error = "cached bundle '" + info.name + "' is missing or damaged";
        return std::nullopt;
    }
    // The whole bundle is unpacked for each asset read from it, and only the requested asset is
    // kept.
    auto assets = Bundle::Unpack(*file);
    if (!assets) {
        *error = "bundle '" + info.name + "': " + assets.error();
        return std::nullopt;
    }
    auto it = assets->find(address);
    if (it == assets->end()) {
        *error = "bundle '" + info.name + "' has no asset '" + address + "'";
        return std::nullopt;
    }
    return it->second;
}

void ContentSystem::DropReference(const std::string& address) {
    auto it = loaded_.find(address);
    if (it == loaded_.end()) {
        Log::Error("[Content] release of '{}', which holds no reference", address);
        return;
    }
    // The entry goes with its last reference. Code that still holds the AssetPtr keeps the bytes,
    // but the next load reads them afresh.
    if (--it->second.refs > 0) return;
    loaded_.erase(it);
    Log::Debug("[Content] unloaded {}", address);
}

// Drops the same count as releasing the load's handle, so a load must be given back in one way
// only.
bool ContentSystem::ReleaseAsset(const AssetPtr& asset) {
    if (!asset) {
        Log::Error("[Content] release of no asset");
        return false;
    }
    auto it = loaded_.find(asset->address);
    // Compares the pointer as well as the address: an old asset whose address has since been
    // unloaded and loaded again must not take a reference from the new one.
    if (it == loaded_.end() || it->second.asset != asset) {
        Log::Error("[Content] release of asset '{}', which is not loaded", asset->address);
        return false;
    }
    DropReference(asset->address);
    return true;
}

int ContentSystem::ReferenceCount(const std::string& address) const {
    auto it = loaded_.find(address);
    return it == loaded_.end() ? 0 : it->second.refs;
}

// True for an empty list, so a load without downloads waits only for its readyAt.
bool ContentSystem::AllDone(const std::vector<std::shared_ptr<BundleJob>>& jobs) {
    return std::all_of(jobs.begin(), jobs.end(), [](const auto& j) { return j->done; });
}

} // namespace platform::content
