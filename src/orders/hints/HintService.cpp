/*
 * Alternates between a quiet period and a pass over the registered hints. RunHintTimer starts the
 * cooldown timer, whose tick calls ShowHint; a pass that shows nothing starts the timer again,
 * while a pass that shows a hint leaves it stopped until player activity, a request or SetActive
 * leads back to RunHintTimer. Requested hints have a second timer, which hides them and returns to
 * the quiet period. The constructor starts no timer, so the first pass needs one of those calls.
 */
#include "orders/hints/HintService.h"

#include "core/boot/ClassName.h"
#include "core/save/PersistentRegistry.h"
#include "platform/di/TypeId.h"
#include "platform/rx/Timers.h"
#include "progress/IPlayerProgressService.h"
#include "progress/days/IPlayerProgressStateData.h"
#include "core/reporting/DebugExtension.h"

#include <cstdint>
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Orchardy::Scripts::Orders {

namespace {

// "Orchardy::Scripts::Orders::CookOrderHint" reads as "CookOrderHint" in the log.
std::string ShortName(std::type_index type) {
    std::string name = di::TypeName(type);
    if (const auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

} // namespace

HintService::HintService(std::shared_ptr<const Progress::IPlayerProgressService> playerProgressService,
                         std::shared_ptr<IHintServiceBinder> hintServiceBinder,
                         std::vector<std::type_index> hintPriorityList, platform::FrameLoop* loop)
    : _hintServiceBinder(std::move(hintServiceBinder)), _hintPriorityList(std::move(hintPriorityList)), _loop(loop) {
    // Gives the quiet period a first-day value even when there is no progress service to subscribe
    // to.
    EvaluateCooldown(1);
    if (playerProgressService)
        _daySubscription =
            playerProgressService->progressData().currentDayRx().Subscribe([this](const int32_t& day) { EvaluateCooldown(day); });
}

HintService::~HintService() { Dispose(); }

void HintService::RegisterPersistence(Core::PersistentRegistry& registry) { registry.Manual<HintService>("HintService"); }

void HintService::CreateHintsFor(std::type_index context, const std::vector<std::any>& args) {
    if (!_hintServiceBinder || _disposed) return;
    // A duplicate type throws from RegisterHint, leaving the hints before it in the list
    // registered.
    for (auto& hint : _hintServiceBinder->CreateHintsFor(context, args)) RegisterHint(std::move(hint));
}

void HintService::RegisterHint(std::shared_ptr<IHint> hint) {
    if (!hint) return;
    const IHint& object = *hint;
    // The concrete type is read before the pointer is moved into the map.
    const std::type_index type(typeid(object));
    if (!_hints.emplace(type, std::move(hint)).second)
        throw std::logic_error(fmt::format("[HintService] a hint of type {} is already registered", ShortName(type)));
}

void HintService::AddCondition(const std::string& key, std::function<bool()> condition) {
    // An empty function counts as not holding, so it blocks the idle pass until it is replaced or
    // removed.
    _hintConditions[key] = std::move(condition);
}

void HintService::RemoveCondition(const std::string& key) { _hintConditions.erase(key); }

void HintService::CooldownHint(bool hideManualHint) {
    if (!_isActive) return;
    HideHint();
    if (hideManualHint) HideManualHint();
    RunHintTimer();
}

void HintService::ShowSpecificHint(const std::string& hintType) {
    for (const auto& [type, hint] : _hints)
        if (Core::ClassName::Of(type) == hintType) return ShowSpecificHint(type);
    // No hint object has the type void, so the lookup misses and takes the branch that restarts
    // the quiet period.
    ShowSpecificHint(std::type_index(typeid(void)));
}

void HintService::ShowSpecificHint(std::type_index hintType) {
    if (!_isActive) return;
    HideHint();
    std::shared_ptr<IHint> hint = Find(hintType);
    if (!hint) {
        RunHintTimer();
        return;
    }
    // Asking again for the same hint skips the hide, so it is only told to show once more and its
    // display time starts over.
    if (_currentManualHint != hint) {
        HideManualHint();
        _currentManualHint = hint;
    }
    if (!hint->TryShow()) {
        RunHintTimer();
        return;
    }
    // The expiry of an earlier request must not hide this hint early.
    _hintTimer.Set(rx::Disposable{});
    _hintTimer.Set(rx::Timer(hint->displayTimeSec(), rx::TimeMode::Scaled, _loop).Subscribe([this](const int64_t&) {
        HideManualHint();
        _currentManualHint.reset();
        RunHintTimer();
    }));
}

void HintService::SetActive(bool isActive) {
    if (isActive == _isActive) return;
    _isActive = isActive;
    if (isActive) {
        RunHintTimer();
        return;
    }
    HideHint();
    HideManualHint();
    _hintCooldownTimer.Set(rx::Disposable{});
    _hintTimer.Set(rx::Disposable{});
}

void HintService::Dispose() {
    if (_disposed) return;
    // Set first, because RunHintTimer checks it and then starts no new timer.
    _disposed = true;
    _hintCooldownTimer.Dispose();
    _hintTimer.Dispose();
    _currentHint.reset();
    // The hints are scene objects that may already be gone: a late cool-down must reach none of them.
    _currentManualHint.reset();
    _hints.clear();
    _daySubscription.Dispose();
}

void HintService::LoadSave(const bool& save, int saveVersion) {
    (void)saveVersion;
    _isActive = save;
}

void HintService::ShowHint() {
    if (_currentHint) _currentHint->Hide();
    // Conditions are checked only here, when the idle pass is about to show something; one that
    // fails postpones the pass by another quiet period. Requested hints don't consult them.
    for (const auto& [key, condition] : _hintConditions) {
        if (condition && condition()) continue;
        RunHintTimer();
        return;
    }
    for (const std::type_index& type : _hintPriorityList) {
        std::shared_ptr<IHint> hint = Find(type);
        // The priority list may name types that no context has registered yet; they are passed
        // over.
        if (!hint) continue;
        try {
            if (!hint->TryShow()) continue;
        } catch (const std::exception& e) {
            // One failing hint is reported and the pass goes on to the next in priority.
            Core::DebugExtension::ReportErrorAsException(
                fmt::format("Exception while trying to show hint of type {0}: {1}", ShortName(type), e.what()));
            continue;
        }
        _currentHint = std::move(hint);
        _hasShownHint = true;
        return;
    }
    RunHintTimer();
}

// The pointer is kept after hiding, so a hint can be told to hide several times in a row; this
// relies on Hide being harmless then.
void HintService::HideHint() {
    if (_currentHint) _currentHint->Hide();
}

void HintService::HideManualHint() {
    if (_currentManualHint) _currentManualHint->Hide();
}

void HintService::RunHintTimer() {
    if (!_isActive || _disposed) return;
    // Drops a countdown already running, so each activity starts the quiet period from zero.
    _hintCooldownTimer.Set(rx::Disposable{});
    // The repeat cooldown can only lengthen the wait, and only after an idle hint has been shown:
    // with 0.5 from the day and 3 for repeats, the first wait is 0.5 s and later ones 3 s.
    const float delay = _hasShownHint ? std::max(_hintCooldown, _repeatCooldown) : _hintCooldown;
    _hintCooldownTimer.Set(rx::Timer(delay, rx::TimeMode::Scaled, _loop).Subscribe([this](const int64_t&) { ShowHint(); }));
}

void HintService::EvaluateCooldown(int day) {
    // Day 1 gives a blend of 0 and 0.5 s, day 2 a third and 2 s, day 3 two thirds and 3.5 s, day 4
    // and later the full 5 s. Widening before the subtraction keeps the lowest int from
    // overflowing, and the clamp turns days below 1 into day 1.
    const float blend = std::clamp(static_cast<float>(int64_t{day} - 1) / static_cast<float>(_HINTS_MAX_COOLDOWN_PLAYER_PROGRESS_DAY),
                                   0.0f, 1.0f);
    _hintCooldown = _HINTS_MIN_COOLDOWN_SEC + (_HINTS_MAX_COOLDOWN_SEC - _HINTS_MIN_COOLDOWN_SEC) * blend;
}

std::shared_ptr<IHint> HintService::Find(std::type_index type) const {
    const auto found = _hints.find(type);
    return found == _hints.end() ? nullptr : found->second;
}

} // namespace Orchardy::Scripts::Orders
