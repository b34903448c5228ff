/*
 * Runs a small HTTP/1.x server on the loopback address that hands requests to CloudApi, all on the
 * thread that calls Run. Open builds the parts, Bind takes the port, and Run waits on epoll and
 * calls Accept, Read, Write and Sweep. Bytes go from Read through Process and its parsers to
 * Serve, and the answer goes back through Answer, Queue and Flush. What the socket does not take
 * stays with the connection, and answerBytes sums it so that Process can hold back requests past
 * the budget. Bind has to succeed before Run; Stop ends the loop.
 */
#include "fennwick-cloud/CloudDevServer.h"

#include "platform/cloud_backend/CloudApi.h"
#include "platform/cloud_backend/CloudError.h"
#include "platform/cloud_backend/CloudStore.h"
#include "platform/cloud_backend/SigningKey.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace fennwick_cloud {

using namespace platform::cloud;
using Clock = std::chrono::steady_clock;

namespace {

// Loopback only: the server hands out players to anyone who holds a device id.
constexpr const char* kHost = "127.0.0.1";
// Headers beyond this are no request this API knows.
constexpr size_t kMaxHeaderBytes = 64 * 1024;
// A kept-alive connection is closed after this many requests, or this long idle.
constexpr int kKeepAliveMaxRequests = 100;
constexpr auto kKeepAliveIdle = std::chrono::seconds(1);
// The most one recv takes. A head can overshoot kMaxHeaderBytes within one read, so ParseHead
// checks the size of a finished head too.
constexpr size_t kReadChunk = 64 * 1024;
// The loop wakes at least this often to drop clients past their deadlines.
constexpr int kSweepMs = 20;
// What the kernel does not take stays in Connection::out and counts against the answer budget.
constexpr int kSendBufferBytes = 256 * 1024;
// An answer untaken this long makes its client the first to go when answers fill their budget.
constexpr auto kStallBeforeEviction = std::chrono::milliseconds(100);

// A status without an entry still gives a well-formed status line, with the word Status as its
// phrase.
const char* Reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Changes ASCII letters only, so the result does not depend on the locale.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return std::string(text);
}

// Returns -1 for anything but a hexadecimal digit, which makes DecodePath leave the escape as it
// is.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX escapes decoded; anything else (a lone %) stays as it is.
std::string DecodePath(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '%' && i + 2 < path.size()) {
            // `/a%20b` becomes `/a b`: the digits give 2 * 16 + 0 = 32, a space. A `%` with fewer
            // than two characters behind it never gets here.
            const int hi = HexDigit(path[i + 1]), lo = HexDigit(path[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(path[i]);
    }
    return out;
}

// ErrorBody(7, "server busy") gives {"code":7,"message":"server busy"}. The message goes in
// without JSON escaping, so it must hold no quote, backslash or control character; the callers
// here pass fixed texts.
std::string ErrorBody(int code, const char* message) {
    return std::string(R"({"code":)") + std::to_string(code) + R"(,"message":")" + message + R"("})";
}

// Adds the flag to those already set; setting O_NONBLOCK alone would clear the others.
void SetNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK); }

// One request as it arrives: the head once it is whole, then the body,
// with a length or in chunks.
struct Incoming {
    // Set at the first byte. Sweep applies the read and request limits from then on, and the idle
    // limit only before.
    bool started = false;
    bool headDone = false;
    bool complete = false;
    // Where the search for the end of the head resumes, so long heads are not searched from the
    // start at each arrival.
    size_t scanFrom = 0;
    std::string method;
    std::string target;
    std::string authorization;
    bool keepAlive = true;
    bool expectContinue = false;
    bool chunked = false;
    size_t contentLength = 0;
    std::string body;
    // Runs Size, Data, DataEnd and back to Size; a size of zero leads to Trailer, which ends at a
    // blank line.
    enum class Chunk { Size, Data, DataEnd, Trailer } chunk = Chunk::Size;
    // Bytes of the current chunk still to come, above zero whenever a Data step begins.
    size_t chunkLeft = 0;
    Clock::time_point firstByte;
};

// One client with its buffers and clocks. It lives in Impl::connections under its descriptor from
// Accept until Close, and std::map keeps references to it valid while other entries come and go.
struct Connection {
    int fd = -1;
    std::string in;
    std::string out;
    // Bytes of `out` already sent. `out` is not shortened on the way, so an answer counts in full
    // until its last byte has gone.
    size_t outSent = 0;
    // Once set, nothing more is parsed, and Write or Sweep closes the connection when `out` has
    // been sent.
    bool closeAfterWrite = false;
    // Off while a request waits its turn, so further bytes stay in the socket and flow control
    // slows the client.
    bool reading = true;
    bool writing = false;
    int served = 0;
    Incoming request;
    Clock::time_point lastByte;
    // The last progress in sending, or the moment sending stalled. The write limit and
    // EvictStalled both measure from here.
    Clock::time_point lastWrite;
    Clock::time_point idleSince;
};

// What a parse step found: more bytes needed, a whole request, or a refusal.
struct ParseResult {
    // More only means no refusal: ParseHead returns it for a finished head as well, so Process
    // looks at headDone and complete.
    enum class Kind { More, Request, Refuse } kind = Kind::More;
    int status = 0;
    const char* message = "";
};

} // namespace

struct CloudDevServer::Impl {
    CloudDevServerOptions options;
    // Members are destroyed in reverse order, so the API goes before the authority it was built
    // on, and that before the store and the clock.
    platform::SystemUtcClock clock;
    std::unique_ptr<CloudStore> store;
    std::unique_ptr<CloudAuthority> authority;
    std::unique_ptr<CloudApi> api;
    int listenFd = -1;
    int epollFd = -1;
    int wakeFd = -1;
    std::atomic<bool> stopping{false};
    std::map<int, Connection> connections;
    // Sum of the sizes of `out` over the connections. Queue adds, Flush subtracts once all is
    // sent, and Close subtracts what is left; changing `out` elsewhere would break the sum.
    size_t answerBytes = 0;

    ~Impl() {
        for (auto& [fd, connection] : connections) ::close(fd);
        // Descriptors start at -1, so an Impl that Open gives up halfway closes just what it had
        // opened.
        if (listenFd >= 0) ::close(listenFd);
        if (epollFd >= 0) ::close(epollFd);
        if (wakeFd >= 0) ::close(wakeFd);
    }

    // Must follow a change of `reading` or `writing`, as epoll keeps the old mask until told.
    void Watch(Connection& c) {
        epoll_event event{};
        // Only while reading: a half-closed client waiting for its answer would
        // otherwise wake the loop on every turn.
        event.events = (c.reading ? EPOLLIN | EPOLLRDHUP : 0u) | (c.writing ? EPOLLOUT : 0u);
        event.data.fd = c.fd;
        ::epoll_ctl(epollFd, EPOLL_CTL_MOD, c.fd, &event);
    }

    void Close(int fd) {
        auto it = connections.find(fd);
        if (it == connections.end()) return;
        // The full size, sent part included, matches what Queue added; the minimum keeps the
        // unsigned sum from wrapping.
        answerBytes -= std::min(answerBytes, it->second.out.size());
        ::epoll_ctl(epollFd, EPOLL_CTL_DEL, fd, nullptr);
        ::close(fd);
        // The system can give this number to the next client, so the entry goes together with the
        // descriptor. References to the connection end here.
        connections.erase(it);
    }

    void Accept() {
        // Takes all waiting clients. The listening socket does not block, so accept4 fails when
        // none is left and the loop ends.
        for (;;) {
            const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) return;
            const int on = 1;
            // Without it a kept-alive connection waits out the peer's delayed
            // acknowledgement on every answer (about 40 ms each).
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            // A fixed send buffer: the kernel's own growth would let a client
            // that never reads take many answers before its first write stalls.
            const int sendBuffer = kSendBufferBytes;
            ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
            if (connections.size() >= options.maxConnections) {
                // A queue with an answer: the client hears at once that it should come back.
                const std::string body = ErrorBody(CloudErrorCode::kServiceUnavailable, "server busy");
                const std::string answer = "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\n"
                                           "Connection: close\r\nRetry-After: 1\r\nContent-Length: " +
                                           std::to_string(body.size()) + "\r\n\r\n" + body;
                // Sent once without a retry, since this client never enters `connections` and
                // nothing would send the rest.
                [[maybe_unused]] const ssize_t sent = ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
                ::close(fd);
                continue;
            }
            // Creates a fresh entry, because Close erased the one that last used this number.
            Connection& c = connections[fd];
            c.fd = fd;
            c.idleSince = c.lastByte = c.lastWrite = Clock::now();
            epoll_event event{};
            event.events = EPOLLIN | EPOLLRDHUP;
            event.data.fd = fd;
            ::epoll_ctl(epollFd, EPOLL_CTL_ADD, fd, &event);
        }
    }

    // Leaves `in` untouched until the whole head has passed its checks, then removes it together
    // with the blank line.
    ParseResult ParseHead(Connection& c) {
        Incoming& r = c.request;
        const size_t end = c.in.find("\r\n\r\n", r.scanFrom);
        if (end == std::string::npos) {
            if (c.in.size() > kMaxHeaderBytes) return {ParseResult::Kind::Refuse, 431, "request headers too large"};
            // The last three bytes can be the beginning of the blank line, so the next search
            // includes them: with 100 bytes held it starts at 97.
            r.scanFrom = c.in.size() < 3 ? 0 : c.in.size() - 3;
            return {};
        }
        if (end > kMaxHeaderBytes) return {ParseResult::Kind::Refuse, 431, "request headers too large"};
        const std::string_view head(c.in.data(), end);
        const size_t lineEnd = head.find("\r\n");
        // A head without fields holds no line break; lineEnd is then npos and the whole head is
        // the request line.
        const std::string_view line = head.substr(0, lineEnd);
        const size_t s1 = line.find(' ');
        // Without a first space npos carries over, so the one test below covers both spaces.
        const size_t s2 = s1 == std::string_view::npos ? s1 : line.find(' ', s1 + 1);
        if (s2 == std::string_view::npos) return {ParseResult::Kind::Refuse, 400, "malformed request line"};
        r.method = std::string(line.substr(0, s1));
        r.target = std::string(line.substr(s1 + 1, s2 - s1 - 1));
        const std::string version(line.substr(s2 + 1));
        if (version != "HTTP/1.1" && version != "HTTP/1.0") return {ParseResult::Kind::Refuse, 400, "unsupported HTTP version"};
        // The version sets the default and a Connection header can override it: HTTP/1.1 stays
        // open unless told to close, HTTP/1.0 closes unless told to stay.
        r.keepAlive = version == "HTTP/1.1";
        bool hasLength = false;
        size_t pos = lineEnd == std::string_view::npos ? head.size() : lineEnd + 2;
        while (pos < head.size()) {
            size_t next = head.find("\r\n", pos);
            if (next == std::string_view::npos) next = head.size();
            const std::string_view field = head.substr(pos, next - pos);
            // Lands past the end after the last field, which ends the loop.
            pos = next + 2;
            const size_t colon = field.find(':');
            if (colon == std::string_view::npos) return {ParseResult::Kind::Refuse, 400, "malformed header"};
            const std::string name = Lower(std::string(field.substr(0, colon)));
            const std::string value = Trim(field.substr(colon + 1));
            if (name == "authorization") r.authorization = value;
            else if (name == "connection") {
                const std::string v = Lower(value);
                if (v.find("close") != std::string::npos) r.keepAlive = false;
                else if (v.find("keep-alive") != std::string::npos) r.keepAlive = true;
            } else if (name == "expect") r.expectContinue = Lower(value) == "100-continue";
            else if (name == "transfer-encoding") {
                if (Lower(value) != "chunked") return {ParseResult::Kind::Refuse, 501, "unsupported transfer encoding"};
                r.chunked = true;
            } else if (name == "content-length") {
                size_t length = 0;
                const auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
                // The number must fill the whole value: `12` passes, while `12, 12`, `-1`, an
                // empty value or one too large for size_t is refused. A repeated header passes
                // only with the same length.
                if (ec != std::errc() || p != value.data() + value.size() || (hasLength && length != r.contentLength))
                    return {ParseResult::Kind::Refuse, 400, "malformed content length"};
                hasLength = true;
                r.contentLength = length;
            }
        }
        // The two could disagree on where the next request on this connection begins.
        if (r.chunked && hasLength) return {ParseResult::Kind::Refuse, 400, "both a length and chunks"};
        // Refused before a byte of it is read.
        if (r.contentLength > options.maxBodyBytes) return {ParseResult::Kind::Refuse, 413, "request body too large"};
        // The views above point into `in` and are dead after this; what is kept was copied into
        // strings.
        c.in.erase(0, end + 4);
        r.headDone = true;
        // The client may hold its body back until it hears this. Nothing is sent when no body is
        // due or while earlier bytes are still unsent.
        if (r.expectContinue && (r.chunked || r.contentLength > 0) && c.out.empty()) Queue(c, "HTTP/1.1 100 Continue\r\n\r\n");
        return {};
    }

    // Takes what the body needs from the connection's bytes.
    ParseResult ParseBody(Connection& c) {
        Incoming& r = c.request;
        if (!r.chunked) {
            // Takes at most what is missing, so bytes of a pipelined next request stay in `in`.
            // Without a body the length is 0 and the request is complete on the first call.
            const size_t take = std::min(c.in.size(), r.contentLength - r.body.size());
            r.body.append(c.in, 0, take);
            c.in.erase(0, take);
            if (r.body.size() == r.contentLength) r.complete = true;
            return {};
        }
        // Bytes used are erased once at the end, and `chunk` lets the next call resume where this
        // one stopped. For the lines `5`, `hello`, `0` and a blank one, the states run Size, Data,
        // DataEnd, Size, Trailer and the body is `hello`.
        size_t pos = 0;
        ParseResult result;
        while (!r.complete) {
            if (r.chunk == Incoming::Chunk::Data) {
                const size_t take = std::min(c.in.size() - pos, r.chunkLeft);
                if (take == 0) break;
                r.body.append(c.in, pos, take);
                pos += take;
                r.chunkLeft -= take;
                if (r.chunkLeft == 0) r.chunk = Incoming::Chunk::DataEnd;
                continue;
            }
            const size_t eol = c.in.find("\r\n", pos);
            if (eol == std::string::npos) {
                // A line that has not ended after 1024 bytes is refused, so it cannot make `in`
                // grow without end.
                if (c.in.size() - pos > 1024) result = {ParseResult::Kind::Refuse, 400, "malformed chunk"};
                break;
            }
            const std::string_view line(c.in.data() + pos, eol - pos);
            pos = eol + 2;
            if (r.chunk == Incoming::Chunk::DataEnd) {
                // Anything between the data and its line break means the announced size was wrong.
                if (!line.empty()) {
                    result = {ParseResult::Kind::Refuse, 400, "malformed chunk"};
                    break;
                }
                r.chunk = Incoming::Chunk::Size;
            } else if (r.chunk == Incoming::Chunk::Size) {
                // Extensions after a semicolon are ignored: `1a;x=y` announces 1a, that is 26
                // bytes.
                const std::string_view digits = line.substr(0, line.find(';'));
                // The limit test below subtracts instead of adding, so a huge size cannot wrap
                // round. The body never exceeds maxBodyBytes, which keeps the difference from
                // going below zero.
                size_t size = 0;
                const auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), size, 16);
                if (digits.empty() || ec != std::errc() || p != digits.data() + digits.size()) {
                    result = {ParseResult::Kind::Refuse, 400, "malformed chunk size"};
                    break;
                }
                // Counted as it is announced: a body over the limit is refused
                // before its bytes are held.
                if (size > options.maxBodyBytes - r.body.size()) {
                    result = {ParseResult::Kind::Refuse, 413, "request body too large"};
                    break;
                }
                // Zero marks the last chunk; trailer lines behind it are read and dropped.
                if (size == 0) r.chunk = Incoming::Chunk::Trailer;
                else {
                    r.chunkLeft = size;
                    r.chunk = Incoming::Chunk::Data;
                }
            } else if (line.empty()) {
                r.complete = true; // the blank line after the trailers
            }
        }
        c.in.erase(0, pos);
        return result;
    }

    // Tries to send at once, so an answer the socket takes whole needs no further turn of the
    // loop. Flush closes nothing, so `c` stays valid for the callers.
    void Queue(Connection& c, std::string bytes) {
        answerBytes += bytes.size();
        c.out += bytes;
        Flush(c);
    }

    void Answer(Connection& c, int status, const std::string& body, bool close) {
        std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) + "\r\n";
        if (!body.empty()) answer += "Content-Type: application/json\r\n";
        // Written for an empty body too, so the client knows where the answer ends on a connection
        // that stays open.
        answer += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        answer += close ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
        answer += body;
        // Set before Queue, because the Watch call in Flush passes the new `reading` on to epoll.
        if (close) {
            c.closeAfterWrite = true;
            c.reading = false; // nothing after it is read
        }
        Queue(c, std::move(answer));
    }

    // Always closes, since after a refused request it is not known where the next one would begin.
    void Refuse(Connection& c, const ParseResult& result) {
        platform::Log::Info("[CloudDev] refused a request: {} -> {}", result.message, result.status);
        const int code = result.status == 413 || result.status == 431 || result.status == 400
                             ? CloudErrorCode::kInvalidArgument
                             : CloudErrorCode::kUnknown;
        Answer(c, result.status, ErrorBody(code, result.message), true);
    }

    // Expects a complete request and an empty `out`, which Process checks first.
    void Serve(Connection& c) {
        Incoming& r = c.request;
        ApiRequest request;
        request.method = r.method;
        const auto q = r.target.find('?');
        // Split before decoding, so an escaped question mark (`%3F`) stays in the path. The query
        // is passed on undecoded.
        request.path = DecodePath(std::string_view(r.target).substr(0, q));
        request.query = q == std::string::npos ? std::string() : r.target.substr(q + 1);
        request.authorization = r.authorization;
        request.body = std::move(r.body);
        ApiResponse answer;
        // Other methods get their 405 without reaching the API. The request was read whole, so the
        // connection can stay open.
        if (r.method == "GET" || r.method == "POST" || r.method == "DELETE" || r.method == "PUT") {
            answer = api->Handle(request);
        } else {
            answer = ApiResponse{405, ErrorBody(CloudErrorCode::kInvalidArgument, "method not allowed")};
        }
        // Path only: player ids are not secrets, but queries and bodies never reach the log.
        platform::Log::Info("[CloudDev] {} {} -> {}", Printable(r.method), Printable(request.path), answer.status);
        ++c.served;
        // Worked out before the reset below, because `r` refers to the object that is replaced
        // there.
        const bool close = !r.keepAlive || c.served >= kKeepAliveMaxRequests;
        c.request = Incoming{};
        c.idleSince = Clock::now();
        Answer(c, answer.status, answer.body, close);
    }

    // Parses and serves what the connection holds, one answer at a time.
    void Process(Connection& c) {
        // A turn ends by serving a request and going round again, or by returning to wait for
        // bytes, for the client or for the budget.
        for (;;) {
            if (c.closeAfterWrite) return;
            Incoming& r = c.request;
            if (!c.in.empty() && !r.started) {
                r.started = true;
                r.firstByte = Clock::now();
            }
            if (!r.complete) {
                ParseResult result;
                if (!r.headDone) result = ParseHead(c);
                // A head that has just finished goes straight on to its body. A request without
                // one would otherwise wait for bytes that never come.
                if (result.kind == ParseResult::Kind::More && r.headDone) result = ParseBody(c);
                if (result.kind == ParseResult::Kind::Refuse) {
                    Refuse(c, result);
                    return;
                }
            }
            if (!r.complete) {
                // Reading may be off since an earlier request had to wait, so it is switched on
                // again.
                c.reading = true;
                Watch(c);
                return;
            }
            // This connection is spared by its descriptor, so `c` outlives the call.
            if (c.out.empty() && answerBytes >= options.answerBudgetBytes) EvictStalled(c.fd);
            // Pipelined requests wait until their client took the last
            // answer, and their bytes stay in its socket meanwhile.
            if (!c.out.empty() || answerBytes >= options.answerBudgetBytes) {
                c.reading = false;
                Watch(c);
                return;
            }
            Serve(c);
        }
    }

    // Past the answer budget, the clients that left their answers untaken
    // longest are dropped first: a crowd that never reads cannot keep a
    // client that does waiting for the write time-out.
    void EvictStalled(int keep) {
        const auto now = Clock::now();
        while (answerBytes >= options.answerBudgetBytes) {
            int worst = -1;
            // Starting from the threshold leaves out clients stalled for less than 100 ms. With
            // stalls of 120 and 250 ms the longer one goes first, and the other only if the budget
            // is still full.
            Clock::time_point oldest = now - kStallBeforeEviction;
            for (const auto& [fd, other] : connections) {
                if (fd != keep && other.writing && other.lastWrite < oldest) {
                    oldest = other.lastWrite;
                    worst = fd;
                }
            }
            if (worst < 0) return;
            Close(worst);
        }
    }

    void Read(int fd) {
        auto it = connections.find(fd);
        if (it == connections.end()) return;
        Connection& c = it->second;
        char buffer[kReadChunk];
        // Process turns `reading` off when a request must wait, which ends the loop with the
        // remaining bytes still in the socket.
        while (c.reading) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                Close(fd);
                return;
            }
            if (n < 0) {
                if (errno == EINTR) continue;
                return;
            }
            c.lastByte = Clock::now();
            c.in.append(buffer, static_cast<size_t>(n));
            Process(c);
            // Looked up before the loop condition touches `c`, which would dangle if the entry
            // were gone.
            if (!connections.contains(fd)) return;
        }
    }

    void Flush(Connection& c) {
        while (c.outSent < c.out.size()) {
            const ssize_t n = ::send(c.fd, c.out.data() + c.outSent, c.out.size() - c.outSent, MSG_NOSIGNAL);
            if (n < 0) {
                if (errno == EINTR) continue;
                if (errno == EAGAIN || errno == EWOULDBLOCK) break;
                // Marked and not closed here, because the callers still hold `c`.
                c.closeAfterWrite = true;
                c.outSent = c.out.size(); // the peer is gone; nothing more goes out
                break;
            }
            c.outSent += static_cast<size_t>(n);
            c.lastWrite = Clock::now();
        }
        const bool done = c.outSent >= c.out.size();
        if (done) {
            answerBytes -= std::min(answerBytes, c.out.size());
            c.out.clear();
            c.outSent = 0;
        } else if (!c.writing) {
            // The stall starts now. Later calls that send nothing leave lastWrite alone, so they
            // do not extend the deadline.
            c.lastWrite = Clock::now();
        }
        c.writing = !done;
        Watch(c);
    }

    void Write(int fd) {
        auto it = connections.find(fd);
        if (it == connections.end()) return;
        Connection& c = it->second;
        Flush(c);
        if (c.writing) return;
        if (c.closeAfterWrite) {
            Close(fd);
            return;
        }
        // Idle time counts from the moment the answer was sent, not from when it was made.
        c.idleSince = Clock::now();
        // Requests already held in `in` raise no new epoll event, so they are taken up here.
        Process(c);
    }

    // Drops clients past a deadline, and closes answered connections.
    void Sweep() {
        const auto now = Clock::now();
        const auto ms = [](int value) { return std::chrono::milliseconds(value); };
        // Collected first, because Close erases from the map being walked.
        std::vector<int> drop;
        for (auto& [fd, c] : connections) {
            // The first state that fits decides. A complete request waiting for the budget fits
            // none of them, so its client is not dropped for waiting.
            if (c.writing) {
                if (now - c.lastWrite > ms(options.writeTimeoutMs)) drop.push_back(fd);
            } else if (c.closeAfterWrite) {
                drop.push_back(fd);
            } else if (c.request.started && !c.request.complete) {
                // One limit is for the pause between bytes, the other for the time since the first
                // byte, which sending byte by byte cannot stretch.
                if (now - c.lastByte > ms(options.readTimeoutMs) || now - c.request.firstByte > ms(options.requestTimeoutMs))
                    drop.push_back(fd);
            } else if (!c.request.started && now - c.idleSince > kKeepAliveIdle) {
                drop.push_back(fd);
            }
        }
        for (int fd : drop) Close(fd);
        // Requests that waited for the answer budget go on once it has room.
        if (answerBytes < options.answerBudgetBytes) {
            std::vector<int> waiting;
            for (auto& [fd, c] : connections)
                if (c.request.complete && c.out.empty() && !c.closeAfterWrite) waiting.push_back(fd);
            // Process can evict connections, so each descriptor is looked up again. Once the
            // budget is full the rest wait for a later sweep.
            for (int fd : waiting) {
                auto it = connections.find(fd);
                if (it != connections.end()) Process(it->second);
                if (answerBytes >= options.answerBudgetBytes) break;
            }
        }
    }
};

// Writes control bytes and backslashes as \xNN, so a decoded newline shows as \x0a and cannot
// begin a new log line. Escaping the backslash keeps a literal \x0a in the path distinct. Bytes
// from 0x80 up pass unchanged.
std::string CloudDevServer::Printable(const std::string& path) {
    std::string out;
    out.reserve(path.size());
    for (const char ch : path) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte == 0x7f || ch == '\\') {
            // Room for the backslash, the x, two digits and the terminating zero.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out.push_back(ch);
        }
    }
    return out;
}

// Builds everything but the listening socket, which Bind adds. Returns null on failure, and the
// partly built Impl then releases what it holds.
std::unique_ptr<CloudDevServer> CloudDevServer::Open(const CloudDevServerOptions& options, std::string* error) {
    auto key = SigningKey::LoadOrCreate(options.keyFile, error);
    if (!key) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    // Zero or negative limits become 1 here, and at least one connection is allowed.
    impl->options.readTimeoutMs = std::max(1, options.readTimeoutMs);
    impl->options.writeTimeoutMs = std::max(1, options.writeTimeoutMs);
    impl->options.requestTimeoutMs = std::max(1, options.requestTimeoutMs);
    impl->options.maxConnections = std::max<size_t>(1, options.maxConnections);
    // Below the process's descriptor limit, so a crowd meets the busy answer,
    // never a listening socket that cannot accept.
    rlimit files{};
    // A limit of 1024 allows at most 960 connections and leaves 64 descriptors for the rest of the
    // process. With a limit of 128 or less, or none, the configured number stands.
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY && files.rlim_cur > 128)
        impl->options.maxConnections = std::min<size_t>(impl->options.maxConnections, files.rlim_cur - 64);
    impl->store = CloudStore::Open(options.database, error);
    if (!impl->store) return nullptr;
    // The store and the clock belong to the heap-allocated Impl, so their addresses hold when its
    // pointer moves into the server.
    impl->authority = std::make_unique<CloudAuthority>(*impl->store, std::move(*key), impl->clock, options.authority);
    impl->api = std::make_unique<CloudApi>(*impl->authority);
    impl->epollFd = ::epoll_create1(EPOLL_CLOEXEC);
    impl->wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (impl->epollFd < 0 || impl->wakeFd < 0) {
        if (error) *error = "cannot make the server's event loop";
        return nullptr;
    }
    return std::unique_ptr<CloudDevServer>(new CloudDevServer(std::move(impl)));
}

CloudDevServer::CloudDevServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Stop signals but does not wait, so a Run on another thread must have returned before the server
// is destroyed.
CloudDevServer::~CloudDevServer() { Stop(); }

// Returns the bound port, or -1 on failure or when a port is already bound. Port 0 lets the system
// choose, and getsockname reads the choice back. Clients can queue from here on, before Run
// accepts them.
int CloudDevServer::Bind(int port) {
    if (port < 0 || port > 65535 || impl_->listenFd >= 0) return -1;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, kHost, &address.sin_addr);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 1024) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    // Accept loops until the call fails; on a blocking socket it would hang after the last client.
    SetNonBlocking(fd);
    impl_->listenFd = fd;
    return ntohs(address.sin_port);
}

// Returns false without a bound socket or when epoll_wait fails, and true after Stop.
bool CloudDevServer::Run() {
    Impl& s = *impl_;
    if (s.listenFd < 0) return false;
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = s.listenFd;
    ::epoll_ctl(s.epollFd, EPOLL_CTL_ADD, s.listenFd, &event);
    event.data.fd = s.wakeFd;
    ::epoll_ctl(s.epollFd, EPOLL_CTL_ADD, s.wakeFd, &event);
    epoll_event events[256];
    while (!s.stopping.load()) {
        const int n = ::epoll_wait(s.epollFd, events, 256, kSweepMs);
        // An interrupted wait also gives -1; the event loop below is then skipped and Sweep still
        // runs.
        if (n < 0 && errno != EINTR) return false;
        for (int i = 0; i < n; ++i) {
            const int fd = events[i].data.fd;
            // Its event only ends the wait; the loop condition then sees the flag.
            if (fd == s.wakeFd) continue;
            if (fd == s.listenFd) {
                s.Accept();
                continue;
            }
            if (events[i].events & EPOLLOUT) s.Write(fd);
            if (events[i].events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR)) {
                // Write, or an eviction earlier in this batch, may have closed the connection.
                auto it = s.connections.find(fd);
                if (it == s.connections.end()) continue;
                // epoll reports EPOLLHUP and EPOLLERR even when not asked for them. With reading
                // on, recv finds the cause; with it off the connection is closed here, or the same
                // event would wake the loop on every turn.
                if (it->second.reading) s.Read(fd);
                else if (events[i].events & (EPOLLHUP | EPOLLERR)) s.Close(fd);
            }
        }
        s.Sweep();
    }
    return true;
}

void CloudDevServer::Stop() {
    // Set before the write, so the loop sees it when it wakes. Nothing resets it, so a later Run
    // on this server serves nobody.
    impl_->stopping.store(true);
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(impl_->wakeFd, &one, sizeof one);
}

} // namespace fennwick_cloud
