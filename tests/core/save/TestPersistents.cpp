/*
 * Registers the test services with a PersistentRegistry, the wallet field by field and the bag as
 * one whole record, and lets a test steer and observe saving and loading. The bag's switches
 * choose between a record, no record and an exception, while its lists note the version or reason
 * of each load. LogCapture puts a sink on the platform log for its own lifetime and answers
 * questions from the lines that sink gathered.
 */
#include "TestPersistents.h"

namespace savetest {

void WalletService::RegisterPersistence(PersistentRegistry& registry) {
    registry.Auto<WalletService>("WalletService")
        .Field("_coins", &WalletService::_coins)
        .Field("_lastGrant", &WalletService::_lastGrant)
        .Field("_cooldownTicks", &WalletService::_cooldownTicks)
        .Field("_nickname", &WalletService::_nickname)
        .Field("_history", &WalletService::_history)
        .Field("_streak", &WalletService::_streak);
}

void BagService::RegisterPersistence(PersistentRegistry& registry) { registry.Manual<BagService>("BagService"); }

std::optional<BagSaveData> BagService::GetSave() {
    // Counted before either early exit, so failed and empty saves are included too. With both
    // switches set, the throw wins.
    ++getSaveCount;
    if (throwOnSave) throw std::runtime_error("bag record broke");
    if (nullRecord) return std::nullopt;
    return BagSaveData{items};
}

void BagService::LoadSave(const BagSaveData& save, int saveVersion) {
    items = save.items;
    loadedVersions.push_back(saveVersion);
}

void BagService::ReloadSave(const BagSaveData& save, ESaveLoadReason reason) {
    items = save.items;
    reloadReasons.push_back(reason);
}

void RegisterAll(PersistentRegistry& registry) {
    WalletService::RegisterPersistence(registry);
    BagService::RegisterPersistence(registry);
    ProgressService::RegisterPersistence(registry);
}

struct LogCapture::Sink : platform::ILogSink {
    std::vector<std::pair<platform::LogLevel, std::string>> lines;
    void Write(platform::LogLevel level, std::string_view line) override { lines.emplace_back(level, std::string(line)); }
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) { platform::Log::AddSink(sink_); }
LogCapture::~LogCapture() { platform::Log::RemoveSink(sink_); }

std::vector<std::string> LogCapture::Lines(platform::LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& [l, text] : sink_->lines)
        if (l == level) out.push_back(text);
    return out;
}

bool LogCapture::Contains(platform::LogLevel level, std::string_view fragment) const {
    // The fragment must lie within a single line of exactly this level; an empty fragment matches
    // as soon as one such line exists.
    for (const auto& line : Lines(level))
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace savetest
