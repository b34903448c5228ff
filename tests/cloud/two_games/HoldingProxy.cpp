/*
 * Relays bytes between game connections and a local server on one background thread, and parks
 * uploads on the way. The thread polls the sockets, forwards or holds what it reads, sends held
 * bytes that are due, then drops closed pairs. SetDelay, Hold and Release never touch a socket:
 * they change the shared state under mutex_, and the thread acts on it in its next pass. The poll
 * itself runs without the lock, so these calls need not wait for it.
 */
#include "HoldingProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace twogames {

namespace {

using Clock = std::chrono::steady_clock;

int Connect(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

bool SendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a peer that has
        // gone into an error return instead of a SIGPIPE that would end the process.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

struct Pair {
    int client = -1;
    int server = -1;
    int upstreamPort = 0;
    // Bytes towards the server held back, since the upload's first bytes.
    std::string held;
    // The maximum means no release time is set: either nothing is held or the bytes wait for
    // Release, and only `held` tells the two apart.
    Clock::time_point releaseAt = Clock::time_point::max();
    long order = 0;
    bool closed = false;
};

// Towards the server, over a connection opened when the first bytes go: a
// request held back longer than the server keeps an idle connection still
// reaches it.
bool Forward(Pair& pair, const std::string& bytes) {
    if (pair.server < 0) pair.server = Connect(pair.upstreamPort);
    return pair.server >= 0 && SendAll(pair.server, bytes);
}

} // namespace

struct HoldingProxy::State {
    std::vector<Pair> pairs;
    std::chrono::milliseconds delay{0};
    bool holdAll = false;
    long nextOrder = 0;
};

HoldingProxy::HoldingProxy(int upstreamPort) : upstreamPort_(upstreamPort), state_(new State) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in `address` is 0, so the system picks a free one and getsockname reads it back. If
    // a step fails, port_ stays 0 and no thread starts.
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listenFd_, 64) != 0 || ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Loop(); });
}

HoldingProxy::~HoldingProxy() {
    stop_ = true;
    // The thread must be gone before the sockets and the state it uses are released. It notices
    // stop_ after at most one poll timeout of about 10 ms, plus the pass it is in.
    if (thread_.joinable()) thread_.join();
    for (auto& pair : state_->pairs) {
        ::close(pair.client);
        if (pair.server >= 0) ::close(pair.server);
    }
    if (listenFd_ >= 0) ::close(listenFd_);
    delete state_;
}

void HoldingProxy::SetDelay(std::chrono::milliseconds delay) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Uploads already held keep the release time they were given.
    state_->delay = delay;
}

void HoldingProxy::Hold() {
    std::lock_guard<std::mutex> lock(mutex_);
    state_->holdAll = true;
}

void HoldingProxy::Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    state_->holdAll = false;
    std::vector<Pair*> held;
    for (auto& pair : state_->pairs)
        if (!pair.held.empty() && pair.releaseAt == Clock::time_point::max()) held.push_back(&pair);
    std::sort(held.begin(), held.end(), [](const Pair* a, const Pair* b) { return a->order < b->order; });
    const auto now = Clock::now();
    // Three held uploads get now, now + 100 ms and now + 200 ms. Those waiting out a fixed delay
    // are not in this list and keep their own time.
    for (size_t i = 0; i < held.size(); ++i) held[i]->releaseAt = now + std::chrono::milliseconds(100) * i;
}

void HoldingProxy::Loop() {
    char buffer[65536];
    while (!stop_) {
        std::vector<pollfd> polls{{listenFd_, POLLIN, 0}};
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (const auto& pair : state_->pairs) {
                polls.push_back({pair.client, POLLIN, 0});
                // A pair without a server connection passes -1 here, which poll ignores, so the
                // two slots per pair stay in step.
                polls.push_back({pair.server, POLLIN, 0});
            }
        }
        ::poll(polls.data(), polls.size(), 10);
        std::lock_guard<std::mutex> lock(mutex_);
        if (polls[0].revents & POLLIN) {
            const int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                Pair pair;
                pair.client = client;
                pair.upstreamPort = upstreamPort_;
                state_->pairs.push_back(std::move(pair));
            }
        }
        const auto now = Clock::now();
        // Slots 1 and 2 belong to pair 0, slots 3 and 4 to pair 1. A connection accepted just
        // above sits at the end of `pairs` without slots and is first read in the next pass.
        // Closed pairs are only marked here, because erasing one would shift the indexes.
        for (size_t i = 1; i + 1 < polls.size(); i += 2) {
            Pair& pair = state_->pairs[(i - 1) / 2];
            if (polls[i].revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = ::recv(pair.client, buffer, sizeof buffer, MSG_DONTWAIT);
                if (n <= 0) pair.closed = true;
                else {
                    std::string bytes(buffer, static_cast<size_t>(n));
                    // Both marks must be in the same read, with "POST " at its very start; a GET
                    // that names "item-batch" passes at once.
                    const bool upload = bytes.find("item-batch") != std::string::npos && bytes.rfind("POST ", 0) == 0;
                    // Once a pair holds bytes, whatever follows joins them, so the rest of an
                    // upload's body cannot overtake its beginning. It counts as the same upload
                    // and keeps the first release time.
                    if (!pair.held.empty()) pair.held += bytes;
                    else if (upload && (state_->holdAll || state_->delay.count() > 0)) {
                        pair.held = std::move(bytes);
                        pair.order = state_->nextOrder++;
                        // Hold wins over a delay: with both set, the upload waits for Release.
                        pair.releaseAt = state_->holdAll ? Clock::time_point::max() : now + state_->delay;
                        ++uploadsSeen_;
                    } else if (!Forward(pair, bytes)) pair.closed = true;
                }
            }
            if (pair.server >= 0 && (polls[i + 1].revents & (POLLIN | POLLHUP | POLLERR))) {
                const ssize_t n = ::recv(pair.server, buffer, sizeof buffer, MSG_DONTWAIT);
                if (n > 0) {
                    if (!SendAll(pair.client, std::string(buffer, static_cast<size_t>(n)))) pair.closed = true;
                } else {
                    // The server ended its side (an idle kept-alive connection):
                    // the next bytes of the client open a new one.
                    ::close(pair.server);
                    pair.server = -1;
                }
            }
        }
        for (auto& pair : state_->pairs) {
            // Bytes held for a closed pair are skipped here and vanish when the pair is erased
            // below.
            if (pair.closed || pair.held.empty() || now < pair.releaseAt) continue;
            if (!Forward(pair, pair.held)) pair.closed = true;
            // With `held` empty again, the next bytes of this client are judged afresh instead of
            // being appended.
            pair.held.clear();
            pair.releaseAt = Clock::time_point::max();
        }
        for (auto it = state_->pairs.begin(); it != state_->pairs.end();) {
            if (!it->closed) {
                ++it;
                continue;
            }
            ::close(it->client);
            if (it->server >= 0) ::close(it->server);
            it = state_->pairs.erase(it);
        }
    }
}

} // namespace twogames
