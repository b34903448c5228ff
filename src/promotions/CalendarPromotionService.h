#pragma once
#include "core/save/ESaveLoadReason.h"
#include "core/save/IManualPersistent.h"
#include "flow/calendar/ICalendarFeature.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Observable.h"
#include "promotions/PromotionCalendarGate.h"
#include "promotions/PromotionServices.h"
#include "ui/badges/EBadgeHolderType.h"

#include <memory>
#include <optional>
#include <string>

namespace Orchardy::Scripts::Promotions {

// What the calendar's promotions have in common as services: the services
// they were made with, the gate the calendar's runs pass, the record each
// keeps and saves itself, the name the calendar knows it by, and the flag its
// coroutines test after every wait. A promotion whose record is more than the
// saved struct overrides GetSave, LoadSave and LoadDefaults.
//
// `TDependencies` names `remoteConfig` and `playerProgress` (the gate's), and
// `save` and `badges` when the promotion saves its record or shows a badge.
template <class TDependencies, class TSaveData>
class CalendarPromotionService : public Flow::Calendar::ICalendarFeature, public Core::ManualPersistent<TSaveData> {
public:
    using Dependencies = TDependencies;

    CalendarPromotionService(const CalendarPromotionService&) = delete;
    CalendarPromotionService& operator=(const CalendarPromotionService&) = delete;

    const std::string& featureName() const override { return _featureName; }

    // Nothing is stored before a record or the defaults were loaded.
    std::optional<TSaveData> GetSave() override {
        if (!_loaded) return std::nullopt;
        return _save;
    }
    void LoadSave(const TSaveData& save, int) override {
        _save = save;
        _loaded = true;
    }
    void LoadDefaults() override {
        _save = {};
        _loaded = true;
    }

    const TSaveData& saveData() const { return _save; }
    const PromotionCalendarGate& gate() const { return _gate; }

protected:
    CalendarPromotionService(TDependencies dependencies, std::string featureName, PromotionCalendarGate::Keys keys)
        : _d(std::move(dependencies)),
          _gate(std::move(keys), _d.remoteConfig, _d.playerProgress),
          _featureName(std::move(featureName)) {}
    ~CalendarPromotionService() override = default;

    void SaveRecord(Core::ESaveLoadReason reason = Core::ESaveLoadReason::None) {
        if (_d.save) _d.save->Save(*this, reason);
    }
    // Shows the badge while `isShown` last said true, for as long as the service lives.
    void RegisterBadge(UI::EBadgeHolderType holder, const char* address, rx::Observable<bool> isShown, int priority) {
        if (_d.badges) _d.badges->Register(holder, address, std::move(isShown), priority).AddTo(_lifetime);
    }

    TDependencies _d;
    PromotionCalendarGate _gate;
    TSaveData _save;
    bool _loaded = false;
    rx::CompositeDisposable _lifetime;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

private:
    const std::string _featureName;
};

} // namespace Orchardy::Scripts::Promotions
