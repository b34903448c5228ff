/*
 * Fetch reads the whole file at once and queues the outcome; Tick, run in the Update phase, then
 * paces its delivery and ends it. A failed read waits for a tick too, so done never runs inside
 * Fetch.
 */
#include "platform/content/FolderTransport.h"

#include "platform/json/AtomicFile.h"

namespace platform::content {

// A rate below 1 becomes 1, since a zero step would never finish a non-empty file.
FolderTransport::FolderTransport(FrameLoop& loop, std::filesystem::path folder, int64_t bytesPerSecond)
    : loop_(loop), folder_(std::move(folder)), bytesPerSecond_(bytesPerSecond < 1 ? 1 : bytesPerSecond) {
    tick_ = loop_.Add(FramePhase::Update, [this] { Tick(); });
}

void FolderTransport::Fetch(const std::string& name, bool /*large*/, Progress progress, Done done) {
    auto t = std::make_unique<Transfer>();
    t->name = name;
    std::string error;
    auto bytes = json::AtomicFile::Read(folder_ / name, &error);
    if (bytes) {
        t->result.ok = true;
        t->result.bytes = std::move(*bytes);
    } else {
        t->result.error = "cannot read '" + name + "' from the content folder";
    }
    t->progress = std::move(progress);
    t->done = std::move(done);
    transfers_.push_back(std::move(t));
}

void FolderTransport::Tick() {
    // Callbacks may start new fetches; those begin next frame.
    auto running = std::move(transfers_);
    transfers_.clear();
    double step = static_cast<double>(bytesPerSecond_) * loop_.unscaledDeltaTime();
    for (auto& t : running) {
        double size = static_cast<double>(t->result.bytes.size());
        // Each transfer gets the full step. With a step of 100, a 250-byte file reports 100, then
        // 200, and ends on the third tick; failures and empty files end on their first.
        if (t->result.ok && t->sent + step < size) {
            t->sent += step;
            if (t->progress) t->progress(static_cast<int64_t>(t->sent));
            transfers_.push_back(std::move(t));
            continue;
        }
        if (t->result.ok && t->progress) t->progress(static_cast<int64_t>(size));
        if (t->done) t->done(std::move(t->result));
    }
}

} // namespace platform::content
