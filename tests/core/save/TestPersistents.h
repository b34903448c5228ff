#pragma once
#include "core/save/IAutoPersistent.h"
#include "core/save/IManualPersistent.h"
#include "core/save/PersistentRegistry.h"
#include "core/time/DateTime.h"
#include "core/time/DateTimeJson.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace savetest {

using namespace Orchardy::Scripts::Core;

struct Streak {
    int days = 0;
    std::string badge;
    bool operator==(const Streak&) const = default;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(Streak, days, badge)
};

// An auto-persistent service with one field of each kind the game uses.
class WalletService : public IAutoPersistent {
public:
    static void RegisterPersistence(PersistentRegistry& registry);

    void OnLoaded(int saveVersion) override {
        loadedVersions.push_back(saveVersion);
        if (throwOnLoad) throw std::runtime_error("wallet hook broke");
    }
    void OnReloaded(ESaveLoadReason reason) override { reloadReasons.push_back(reason); }

    int _coins = 100;
    DateTime _lastGrant{};
    int64_t _cooldownTicks = 0;
    std::optional<std::string> _nickname;
    std::vector<int> _history;
    std::shared_ptr<Streak> _streak;

    std::vector<int> loadedVersions;
    std::vector<ESaveLoadReason> reloadReasons;
    bool throwOnLoad = false;
};

// The record is declared before its class (a base cannot name a nested
// type of the class it is a base of) and aliased inside as SaveData.
struct BagSaveData {
    std::vector<std::string> items;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(BagSaveData, items)
};

// A manual-persistent service with its own record.
class BagService : public ManualPersistent<BagSaveData> {
public:
    using SaveData = BagSaveData;
    static void RegisterPersistence(PersistentRegistry& registry);

    std::optional<BagSaveData> GetSave() override;
    void LoadSave(const BagSaveData& save, int saveVersion) override;
    void ReloadSave(const BagSaveData& save, ESaveLoadReason reason) override;
    void LoadDefaults() override {
        ++defaultsCount;
        items = {"starter"};
    }

    std::vector<std::string> items;
    bool nullRecord = false;
    bool throwOnSave = false;
    int getSaveCount = 0;
    int defaultsCount = 0;
    std::vector<int> loadedVersions;
    std::vector<ESaveLoadReason> reloadReasons;
};

// A base with a protected field its derived class may list, and a private
// one it cannot.
class ProgressBase : public IAutoPersistent {
protected:
    int _level = 1;

private:
    int _secret = 7;

public:
    int secret() const { return _secret; }
};

class ProgressService final : public ProgressBase {
public:
    static void RegisterPersistence(PersistentRegistry& registry) {
        registry.Auto<ProgressService>("ProgressService").Field("_xp", &ProgressService::_xp).Field("_level", &ProgressService::_level);
    }
    void OnLoaded(int) override {}
    int level() const { return _level; }
    void setLevel(int level) { _level = level; }
    int _xp = 0;
};

// Persistent in name only: registered with neither contract, so skipped.
class MarkerOnly : public IPersistent {};

// A persistent class nobody registered.
class Forgotten : public IAutoPersistent {
public:
    void OnLoaded(int) override { ++loads; }
    int loads = 0;
};

void RegisterAll(PersistentRegistry& registry);

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    std::vector<std::string> Lines(platform::LogLevel level) const;
    bool Contains(platform::LogLevel level, std::string_view fragment) const;

private:
    struct Sink;
    std::shared_ptr<Sink> sink_;
};

} // namespace savetest
