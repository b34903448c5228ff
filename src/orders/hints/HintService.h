#pragma once
#include "core/save/IManualPersistent.h"
#include "orders/hints/IHint.h"
#include "orders/hints/IHintService.h"
#include "orders/hints/IHintServiceBinder.h"
#include "platform/di/IDisposable.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/SerialDisposable.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {
class FrameLoop;
}
namespace Orchardy::Scripts::Core {
class PersistentRegistry;
}
namespace Orchardy::Scripts::Progress {
class IPlayerProgressService;
}

namespace Orchardy::Scripts::Orders {

// The idle hints' scheduler. After a quiet period that grows with the story
// day it asks the registered hints, in priority order, to show; the first that
// can wins and stays until the player does something. Every activity the views
// report (`CooldownHint`) hides it and restarts the quiet period. A view can
// also ask for one hint at once; that one goes away by itself.
class HintService final : public IHintService, public di::IDisposable, public Core::ManualPersistent<bool> {
public:
    static constexpr float _HINTS_MIN_COOLDOWN_SEC = 0.5f;
    static constexpr float _HINTS_MAX_COOLDOWN_SEC = 5.0f;
    static constexpr int _HINTS_MAX_COOLDOWN_PLAYER_PROGRESS_DAY = 3;

    // Without progress the quiet period stays that of the first day. The
    // binder may be absent: no context then brings hints. A null loop means
    // the current one when a timer starts.
    HintService(std::shared_ptr<const Progress::IPlayerProgressService> playerProgressService,
                std::shared_ptr<IHintServiceBinder> hintServiceBinder, std::vector<std::type_index> hintPriorityList,
                platform::FrameLoop* loop = nullptr);
    ~HintService() override;
    static void RegisterPersistence(Core::PersistentRegistry& registry);

    // Registers the context's hints under their concrete types; a type already
    // registered throws, since each context registers once.
    void CreateHintsFor(std::type_index context, const std::vector<std::any>& args = {});
    template <class TContext>
    void CreateHintsFor(const std::vector<std::any>& args = {}) {
        CreateHintsFor(std::type_index(typeid(TContext)), args);
    }
    // Registers one hint under its concrete type (what the binder's hints go through).
    void RegisterHint(std::shared_ptr<IHint> hint);

    // Idle hints show only while every condition holds.
    void AddCondition(const std::string& key, std::function<bool()> condition) override;
    void RemoveCondition(const std::string& key) override;

    // The player did something.
    void CooldownHint(bool hideManualHint) override;
    void ShowSpecificHint(std::type_index hintType);
    // By the hint's class name, as the field and panels ask: a name no
    // registered hint has restarts the quiet period, like an unknown type.
    void ShowSpecificHint(const std::string& hintType) override;
    template <class THint>
    void ShowSpecificHint() {
        ShowSpecificHint(std::type_index(typeid(THint)));
    }
    void SetRepeatCooldown(float seconds) { _repeatCooldown = seconds; }
    void SetActive(bool isActive);
    bool isActive() const { return _isActive; }
    float hintCooldown() const { return _hintCooldown; }

    void Dispose() override;

    // The record "HintService": the on/off switch.
    std::optional<bool> GetSave() override { return _isActive; }
    void LoadSave(const bool& save, int saveVersion) override;
    void LoadDefaults() override { _isActive = true; }

private:
    void ShowHint();
    void HideHint();
    void HideManualHint();
    void RunHintTimer();
    void EvaluateCooldown(int day);
    std::shared_ptr<IHint> Find(std::type_index type) const;

    std::shared_ptr<IHintServiceBinder> _hintServiceBinder;
    std::unordered_map<std::type_index, std::shared_ptr<IHint>> _hints;
    std::map<std::string, std::function<bool()>> _hintConditions;
    std::vector<std::type_index> _hintPriorityList;
    platform::FrameLoop* _loop;
    float _hintCooldown = _HINTS_MIN_COOLDOWN_SEC;
    float _repeatCooldown = 0.0f;
    bool _hasShownHint = false;
    bool _isActive = true;
    bool _disposed = false;
    std::shared_ptr<IHint> _currentHint;
    std::shared_ptr<IHint> _currentManualHint;
    rx::SerialDisposable _hintTimer;
    rx::SerialDisposable _hintCooldownTimer;
    rx::Disposable _daySubscription;
};

} // namespace Orchardy::Scripts::Orders
