/*
 * Runs HTTP requests on libcurl's multi interface from the frame loop. Send registers a Transfer
 * in the active list and configures its curl handle; Poll then moves all transfers forward once
 * per frame, and curl hands incoming data to OnHeader and OnBody. Finished, refused and cancelled
 * requests all end in Complete, which frees the curl objects, takes the transfer off the list and
 * only then runs the callback. That order matters because a callback may send or cancel other
 * requests. Curl holds raw pointers into a Transfer, so it must stay at its address until Release
 * has run.
 */
#include "platform/net/CurlHttpClient.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/LateLibrary.h"
#include "platform/core/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>

namespace platform::net {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Applied both to the first URL and to redirect targets, so a redirect cannot lead to another
// scheme such as file.
constexpr const char* kAllowedProtocols = "http,https";
// Loopback never goes through a proxy from the environment.
constexpr const char* kNoProxy = "localhost,127.0.0.1,::1";

// libcurl, opened when the first request is sent rather than linked: a run that
// stays offline (a headless bot's, a player's without a server) then never maps
// it nor the TLS, name lookup and authentication libraries it depends on.
struct Curl {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    // Empty means the library is usable; CurlLibrary decides success by this text alone.
    std::string error;
};

// The library bound and initialised once for the process; nullptr (and why in
// `failure`) when it could not be.
const Curl* CurlLibrary(std::string* failure) {
    // Declared ahead of the table because the initialiser below binds through it. Both statics are
    // set up once, so a failed load is remembered and not tried again by later requests.
    static LateLibrary library(FENNWICK_CURL_SONAME);
    static const Curl curl = [] {
        Curl c;
        // The && chain stops at the first symbol that cannot be bound, and the library's error is
        // read right after that.
        const bool bound =
            library.Bind(c.global_init, "curl_global_init") && library.Bind(c.easy_init, "curl_easy_init") &&
            library.Bind(c.easy_setopt, "curl_easy_setopt") && library.Bind(c.easy_getinfo, "curl_easy_getinfo") &&
            library.Bind(c.easy_strerror, "curl_easy_strerror") && library.Bind(c.easy_cleanup, "curl_easy_cleanup") &&
            library.Bind(c.multi_init, "curl_multi_init") && library.Bind(c.multi_add_handle, "curl_multi_add_handle") &&
            library.Bind(c.multi_remove_handle, "curl_multi_remove_handle") &&
            library.Bind(c.multi_perform, "curl_multi_perform") && library.Bind(c.multi_info_read, "curl_multi_info_read") &&
            library.Bind(c.multi_cleanup, "curl_multi_cleanup") && library.Bind(c.slist_append, "curl_slist_append") &&
            library.Bind(c.slist_free_all, "curl_slist_free_all");
        if (!bound) {
            c.error = library.error();
            return c;
        }
        // Must come before any handle is created, and only after every symbol is bound.
        if (c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) c.error = "libcurl could not be initialised";
        return c;
    }();
    if (!curl.error.empty()) {
        if (failure) *failure = curl.error;
        return nullptr;
    }
    return &curl;
}

// Sorts curl's codes into the coarse errors callers act on. Whatever is not listed, such as too
// many redirects or an unsupported scheme, becomes Other. An aborted write does too, which is why
// FinishFromCurl looks at tooLarge first.
HttpError Classify(CURLcode code) {
    switch (code) {
    case CURLE_OK: return HttpError::None;
    case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return HttpError::ConnectionFailed;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_USE_SSL_FAILED:
        return HttpError::TlsFailure;
    case CURLE_FILESIZE_EXCEEDED: return HttpError::TooLarge;
    default: return HttpError::Other;
    }
}

// A header that could smuggle a second header or a second request is refused.
bool IsSafeHeader(const std::string& name, const std::string& value) {
    if (name.empty()) return false;
    // Names may hold no space, control character, colon or DEL. Where char is signed, bytes from
    // 0x80 up are negative and so fail the first comparison as well.
    for (char c : name)
        if (c <= ' ' || c == ':' || c == 0x7f) return false;
    // Values are looser: only line breaks and NUL are refused, the latter because the field goes
    // to curl as a C string and would be cut short there.
    for (char c : value)
        if (c == '\r' || c == '\n' || c == '\0') return false;
    return true;
}

// Returns a view into the same characters, so the result must be copied before the source goes
// away.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
    return s;
}

} // namespace

// One request from Send to its callback. It is shared between the active list, the caller's handle
// and Poll's snapshot, while curl knows it by raw pointer.
struct CurlHttpClient::Transfer final : RequestHandle::Target {
    // Cleared by Complete, which makes Cancel on a finished request do nothing, even after the
    // client is gone.
    Impl* owner = nullptr;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    HttpRequest request;
    HttpCallback callback;
    HttpResponse response;
    int64_t limit = 0;
    // Set by OnBody when it aborts, since curl itself reports that only as a write error.
    bool tooLarge = false;
    bool done = false;
    bool inMulti = false;
    // Curl's verdict, stored by Poll while it drains the messages and acted on later in the same
    // pass.
    std::optional<CURLcode> result;
    // Set when the request was refused before it reached the network.
    std::optional<HttpError> refusal;
    int64_t reportedBytes = 0;
    SteadyClock::time_point start = SteadyClock::now();
    // Curl writes its message here, so the buffer has to outlive the easy handle.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    void Cancel() override;
    bool finished() const override { return done; }
};

struct CurlHttpClient::Impl {
    // Both set by the first request.
    const Curl* curl = nullptr;
    CURLM* multi = nullptr;
    CurlHttpOptions options;
    std::vector<std::shared_ptr<Transfer>> active;
    FrameLoop::Handle tick;

    Impl(FrameLoop& loop, CurlHttpOptions opts) : options(std::move(opts)) {
        tick = loop.Add(FramePhase::Early, [this] { Poll(); });
    }

    ~Impl() {
        // Stops the per-frame polling first, so only the loop below completes transfers from here
        // on.
        tick.Reset();
        // A callback may send again while we close; those are cancelled too.
        while (!active.empty()) {
            // A copy of the pointer, as Cancel erases the entry from the list. Each round shortens
            // the list by one before the callback runs, and anything the callback sends is added
            // and met in a later round.
            auto transfer = active.front();
            Cancel(*transfer);
        }
        // Runs last because each easy handle has to leave the set before the set is destroyed. A
        // non-null set implies that curl is non-null too.
        if (multi) curl->multi_cleanup(multi);
    }

    // The library and this client's transfer set, made on first need; false (and why) when not.
    bool Ready(std::string* failure) {
        // The set is created last, so its presence shows that the library is ready as well.
        if (multi) return true;
        if (!curl) curl = CurlLibrary(failure);
        if (!curl) return false;
        multi = curl->multi_init();
        if (!multi && failure) *failure = "could not create a transfer set";
        return multi != nullptr;
    }

    // Only records the refusal. Poll completes it on a later frame, so the callback of a refused
    // request does not run inside Send, before the caller has its handle.
    void Refuse(Transfer& t, HttpError error, std::string message) {
        t.refusal = error;
        t.response.errorMessage = std::move(message);
    }

    void Start(Transfer& t);
    void ApplyMethod(Transfer& t);
    bool ApplyHeaders(Transfer& t);
    void Poll();
    void ReportProgress(Transfer& t);
    void FinishFromCurl(Transfer& t);
    void Cancel(Transfer& t);
    void Complete(Transfer& t);
    void Release(Transfer& t);
    void LogOutcome(const Transfer& t) const;

    static size_t OnBody(char* data, size_t size, size_t count, void* user);
    static size_t OnHeader(char* data, size_t size, size_t count, void* user);
};

void CurlHttpClient::Transfer::Cancel() {
    if (owner) owner->Cancel(*this);
}

size_t CurlHttpClient::Impl::OnBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    size_t n = size * count;
    // Exactly the limit is still accepted: with a limit of 10 and 8 bytes held, 2 more pass and 3
    // more abort. This also catches answers that declare no length or grow beyond it.
    if (static_cast<int64_t>(t.response.body.size() + n) > t.limit) {
        t.tooLarge = true;
        return 0; // makes curl stop the transfer
    }
    t.response.body.insert(t.response.body.end(), data, data + n);
    return n;
}

// Curl calls this once per header line, including the blank line that ends the block. Returning
// anything but n would abort the transfer, so lines that are no field are skipped by returning n.
size_t CurlHttpClient::Impl::OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string_view line(data, n);
    // Each response of a redirect chain starts with a status line; keep only the last one's fields.
    if (line.rfind("HTTP/", 0) == 0) {
        t.response.headers.Clear();
        return n;
    }
    // Splits at the first colon only, so a value such as a URL keeps its own. The pieces are
    // copied because curl's buffer is valid only during this call.
    auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return n;
    t.response.headers.Add(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
    return n;
}

void CurlHttpClient::Impl::ApplyMethod(Transfer& t) {
    CURL* e = t.easy;
    const HttpMethod method = t.request.method;
    if (method == HttpMethod::Get) {
        curl->easy_setopt(e, CURLOPT_HTTPGET, 1L);
        return;
    }
    if (method == HttpMethod::Head) {
        curl->easy_setopt(e, CURLOPT_NOBODY, 1L);
        return;
    }
    // POST needs no verb of its own, as setting the post fields selects it. For the others this
    // replaces the verb, and the post fields below only supply the body.
    if (method != HttpMethod::Post) curl->easy_setopt(e, CURLOPT_CUSTOMREQUEST, ToString(method).data());
    // Without post fields curl sends the plain request with the DELETE verb and no body.
    if (method == HttpMethod::Delete && t.request.body.empty()) return;
    // An empty body still needs a valid pointer, or curl would read the body from stdin.
    static const char kEmpty[] = "";
    const void* data = t.request.body.empty() ? static_cast<const void*>(kEmpty) : t.request.body.data();
    // Curl keeps this pointer and does not copy the bytes, so the request body must not change or
    // move until Release. The explicit size lets the body contain zero bytes.
    curl->easy_setopt(e, CURLOPT_POSTFIELDS, data);
    curl->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size()));
}

bool CurlHttpClient::Impl::ApplyHeaders(Transfer& t) {
    const HttpHeaders& headers = t.request.headers;
    for (const auto& [name, value] : headers) {
        // On refusal the fields appended so far stay in headerList, and Release frees them.
        if (!IsSafeHeader(name, value)) {
            Refuse(t, HttpError::Other, "header refused: '" + name + "' holds characters a header may not hold");
            return false;
        }
        // "Name;" is curl's way of sending a field with an empty value.
        std::string field = value.empty() ? name + ";" : name + ": " + value;
        t.headerList = curl->slist_append(t.headerList, field.c_str());
    }
    // No form type guessed for our bodies and no 100-continue round trip on large uploads.
    if (!headers.Has("Content-Type")) t.headerList = curl->slist_append(t.headerList, "Content-Type:");
    // A name followed by a bare colon tells curl to leave out the header it would otherwise add
    // itself. A caller's own field of that name is kept.
    if (!headers.Has("Expect")) t.headerList = curl->slist_append(t.headerList, "Expect:");
    curl->easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headerList);
    return true;
}

// Configures the handle and puts it into the multi set, without doing any network work yet. An
// early return may leave a handle that never joined the set; inMulti stays false then, so Release
// only cleans it up.
void CurlHttpClient::Impl::Start(Transfer& t) {
    if (t.request.url.empty()) return Refuse(t, HttpError::Other, "no URL given");
    if (std::string failure; !Ready(&failure)) return Refuse(t, HttpError::Other, std::move(failure));
    t.easy = curl->easy_init();
    if (!t.easy) return Refuse(t, HttpError::Other, "could not create a transfer");
    CURL* e = t.easy;
    // Lets Poll get from a finished easy handle back to its Transfer.
    curl->easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl->easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    curl->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    if (curl->easy_setopt(e, CURLOPT_URL, t.request.url.c_str()) != CURLE_OK)
        return Refuse(t, HttpError::Other, "URL not understood");
    curl->easy_setopt(e, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    curl->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    curl->easy_setopt(e, CURLOPT_NOPROXY, kNoProxy);
    curl->easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to name the host being contacted, on top of the chain
    // check above.
    curl->easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caBundlePath.empty()) curl->easy_setopt(e, CURLOPT_CAINFO, options.caBundlePath.c_str());
    curl->easy_setopt(e, CURLOPT_FOLLOWLOCATION, t.request.followRedirects ? 1L : 0L);
    curl->easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects));
    curl->easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(t.request.timeout.count()));
    curl->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t.request.connectTimeout.count()));
    curl->easy_setopt(e, CURLOPT_USERAGENT, options.userAgent.c_str());
    // A declared length over the limit stops the transfer before the body arrives.
    curl->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.limit));
    // A limit of 0 means no limit to the size option above, so for that value OnBody alone
    // enforces it.
    curl->easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
    curl->easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl->easy_setopt(e, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
    curl->easy_setopt(e, CURLOPT_HEADERDATA, &t);
    ApplyMethod(t);
    if (!ApplyHeaders(t)) return;
    if (curl->multi_add_handle(multi, e) != CURLM_OK) return Refuse(t, HttpError::Other, "could not start the transfer");
    t.inMulti = true;
}

void CurlHttpClient::Impl::Poll() {
    if (active.empty()) return;
    // Without the library only refusals are pending; they are answered below.
    if (multi) {
        int running = 0;
        // Does whatever is possible right now and returns without waiting. OnHeader and OnBody run
        // inside this call.
        curl->multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl->multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
            // Only noted here: a message does not survive the removal of its handle from the set,
            // and completing a transfer removes it. All messages are therefore read before any
            // callback runs.
            if (t) t->result = msg->data.result;
        }
    }
    // Callbacks may cancel or send; a snapshot keeps this pass well defined
    // and leaves new requests to the next frame.
    auto snapshot = active;
    for (auto& t : snapshot) {
        // An earlier callback in this pass may have cancelled this one; the snapshot still holds
        // it.
        if (t->done) continue;
        if (t->refusal) {
            t->response.error = *t->refusal;
            Complete(*t);
            continue;
        }
        // Progress goes first, so the last bytes are reported before the final callback.
        ReportProgress(*t);
        if (!t->done && t->result) FinishFromCurl(*t);
    }
}

void CurlHttpClient::Impl::ReportProgress(Transfer& t) {
    auto received = static_cast<int64_t>(t.response.body.size());
    // Reports only when the body has grown since the last report, so a stalled download makes no
    // calls.
    if (!t.request.onProgress || received <= t.reportedBytes) return;
    t.reportedBytes = received;
    // Curl gives -1 when the server declared no length, and total then stays empty.
    curl_off_t length = -1;
    curl->easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    std::optional<int64_t> total;
    if (length >= 0) total = static_cast<int64_t>(length);
    t.request.onProgress(received, total);
}

void CurlHttpClient::Impl::FinishFromCurl(Transfer& t) {
    long status = 0;
    curl->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    t.response.status = static_cast<int>(status);
    CURLcode code = *t.result;
    // Only transport failures come in here. A 404 or 500 arrives with CURLE_OK and keeps its
    // status and body.
    if (code != CURLE_OK) {
        // The flag comes before the code, as the abort from OnBody would otherwise be classed as
        // Other. A declared length over the limit reaches TooLarge through Classify.
        t.response.error = t.tooLarge ? HttpError::TooLarge : Classify(code);
        t.response.errorMessage = t.tooLarge ? "answer larger than " + std::to_string(t.limit) + " bytes"
                                  : t.errorBuffer[0]  ? std::string(t.errorBuffer)
                                                      : std::string(curl->easy_strerror(code));
        // What arrived of a failed answer is not the answer.
        t.response.body.clear();
    }
    Complete(t);
}

void CurlHttpClient::Impl::Cancel(Transfer& t) {
    if (t.done) return;
    t.response.error = HttpError::Cancelled;
    t.response.errorMessage = "cancelled";
    t.response.body.clear();
    Complete(t);
}

// Undoes Start as far as it got. The handle leaves the set before it is cleaned up, and the header
// list is freed last because curl refers to it without copying. The fields are reset, so a second
// call does nothing.
void CurlHttpClient::Impl::Release(Transfer& t) {
    if (t.easy) {
        if (t.inMulti) curl->multi_remove_handle(multi, t.easy);
        curl->easy_cleanup(t.easy);
    }
    t.easy = nullptr;
    t.inMulti = false;
    if (t.headerList) curl->slist_free_all(t.headerList);
    t.headerList = nullptr;
}

// The single end of every request. All state is settled before the callback: curl has let go, done
// is set, and the entry is gone from active, so pendingCount no longer includes it.
void CurlHttpClient::Impl::Complete(Transfer& t) {
    t.response.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - t.start);
    Release(t);
    t.done = true;
    t.owner = nullptr;
    // Keep the transfer alive through the callback even when no handle holds it.
    std::shared_ptr<Transfer> keep;
    auto it = std::find_if(active.begin(), active.end(), [&](const auto& p) { return p.get() == &t; });
    if (it != active.end()) {
        keep = std::move(*it);
        active.erase(it);
    }
    LogOutcome(t);
    // Moved out and cleared so that whatever the callback captured is released when this call
    // returns, even if a handle keeps the transfer for longer.
    HttpCallback callback = std::move(t.callback);
    t.callback = nullptr;
    t.request.onProgress = nullptr;
    if (callback) callback(t.response);
}

void CurlHttpClient::Impl::LogOutcome(const Transfer& t) const {
    // Method, address without query and the outcome only: never headers or bodies.
    const HttpResponse& r = t.response;
    std::string url = UrlForLog(t.request.url);
    // Any HTTP status counts as an answer here, so a 500 is logged as information and not as a
    // warning.
    if (r.error == HttpError::None) {
        Log::Info("[Http] {} {} -> {} in {} ms", ToString(t.request.method), url, r.status, r.elapsed.count());
        return;
    }
    // Its owner gave it up (a quit, a lost race): nothing went wrong.
    if (r.error == HttpError::Cancelled) {
        Log::Debug("[Http] {} {} cancelled after {} ms", ToString(t.request.method), url, r.elapsed.count());
        return;
    }
    Log::Warning("[Http] {} {} failed: {} ({}) after {} ms", ToString(t.request.method), url, ToString(r.error),
                 r.errorMessage, r.elapsed.count());
}

CurlHttpClient::CurlHttpClient(FrameLoop& loop, CurlHttpOptions options)
    : impl_(std::make_unique<Impl>(loop, std::move(options))) {}

CurlHttpClient::~CurlHttpClient() = default;

RequestHandle CurlHttpClient::Send(HttpRequest request, HttpCallback callback) {
    auto t = std::make_shared<Transfer>();
    t->owner = impl_.get();
    t->request = std::move(request);
    t->callback = std::move(callback);
    t->limit = t->request.maxResponseBytes.value_or(impl_->options.maxResponseBytes);
    // A negative limit becomes 0, which accepts only answers without a body.
    if (t->limit < 0) t->limit = 0;
    // Listed before Start, so that a request refused there is still found and answered by Poll.
    impl_->active.push_back(t);
    impl_->Start(*t);
    return RequestHandle(t);
}

size_t CurlHttpClient::pendingCount() const { return impl_->active.size(); }

} // namespace platform::net
