/*
 * Gives a badge a single way to end: failures in setup or in guarded handlers lead to Stop, which
 * marks the badge disposed before it cleans up, so nested or later calls return at once. Cleanup
 * errors are gathered in a list instead of being thrown, and go out together in one report.
 * Destruction is shared between OnDestroy and Stop, and CompleteDestruction makes sure the base
 * class hears of it once.
 */
#include "ui/badges/BadgeView.h"

#include "ui/badges/BadgeRegistration.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/TypeNames.h"

#include "platform/scene/Node.h"
#include "platform/task/OperationCanceledException.h"

#include <fmt/format.h>

#include <typeindex>

namespace Orchardy::Scripts::UI {
namespace {

// Rethrowing is the way to reach the message inside an exception_ptr; anything not derived from
// std::exception has none to offer.
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// One error gives its bare message; two give "2 errors: [first] [second]".
std::string DescribeAll(const std::vector<std::exception_ptr>& errors) {
    if (errors.size() == 1) return Describe(errors.front());
    std::string text = fmt::format("{} errors:", errors.size());
    for (const auto& error : errors) text += " [" + Describe(error) + "]";
    return text;
}

// Records what a step throws and returns normally, so the cleanup steps after it still run.
template <class F>
void TryCleanup(std::vector<std::exception_ptr>& errors, F&& step) {
    try {
        step();
    } catch (...) {
        errors.push_back(std::current_exception());
    }
}

} // namespace

bool BadgeView::SetupManaged(std::shared_ptr<const BadgeRegistration> registration, std::function<void()> onFailed) {
    if (!registration) throw std::invalid_argument("registration");
    if (!onFailed) throw std::invalid_argument("onFailed");
    // Comes before the registration check: a stopped badge answers false even when it is offered a
    // different registration.
    if (!canPresent()) return false;
    if (_registration) {
        if (_registration == registration) return true;
        throw std::logic_error("A badge instance cannot change its registration.");
    }
    // Both are stored before Setup, because a failing Setup goes through Stop, which needs the
    // callback and the name for the report.
    _registration = std::move(registration);
    _onFailed = std::move(onFailed);
    Setup();
    // Setup does not let a failure escape, so canPresent is how the caller learns of it.
    return canPresent();
}

void BadgeView::Setup() {
    if (!canPresent() || _settingUp) return;
    _settingUp = true;
    try {
        std::vector<std::exception_ptr> errors;
        // Drops the handles of an earlier Setup, so running it again does not leave handlers
        // subscribed twice.
        ClearCollector(errors);
        if (!errors.empty()) throw std::runtime_error(DescribeAll(errors));
        if (canPresent()) Core::InnerView<>::Setup();
        // Asked again because the base Setup may have stopped the badge.
        if (canPresent()) SetupBadge();
    } catch (...) {
        _settingUp = false;
        Stop("setup", std::current_exception());
        return;
    }
    _settingUp = false;
}

void BadgeView::Show() {
    if (canPresent()) Core::InnerView<>::Show();
}

// Passes no failure, yet an error thrown by a cleanup step is still reported, under "cleanup".
void BadgeView::Dispose() { Stop("cleanup"); }

void BadgeView::RunGuarded(const std::function<void()>& action, std::string_view operation) {
    if (!canPresent()) return;
    try {
        action();
    } catch (const task::OperationCanceledException&) {
        // Expected once the badge has stopped or its token is cancelled. A cancellation from
        // elsewhere, while the badge is still live, counts as a failure.
        if (_isDisposed || _cts.IsCancellationRequested()) return;
        Stop(operation, std::current_exception());
    } catch (...) {
        Stop(operation, std::current_exception());
    }
}

void BadgeView::Stop(std::string_view operation, std::exception_ptr failure) {
    if (_isDisposed) return;
    // Moved out and cleared up front, so the holder is told at most once and the badge no longer
    // keeps the callback's captures.
    std::function<void()> onFailed = std::move(_onFailed);
    _onFailed = nullptr;
    _isDisposed = true;
    if (failure) _hasFailed = true;
    std::vector<std::exception_ptr> errors;
    if (failure) errors.push_back(failure);

    TryCleanup(errors, [&] {
        if (!destroyed() && !_destroyRequested) node().SetActive(false);
    });
    TryCleanup(errors, [&] { _cts.Cancel(); });
    ClearCollector(errors);
    TryCleanup(errors, [&] { collector().Dispose(); });
    TryCleanup(errors, [&] { _cts.Dispose(); });
    // An OnDestroy that arrived during this stop returned early and left the last step to this
    // line.
    if (_destroyRequested) CompleteDestruction();
    if (errors.empty()) return;

    // A clean stop also becomes a failure when one of its cleanup steps threw.
    _hasFailed = true;
    // Runs before the report is built, so an exception from the callback joins the same report.
    if (onFailed) TryCleanup(errors, onFailed);
    Core::DebugExtension::ReportErrorAsException(
        fmt::format("Badge {} failed during {}: {}", Identity(), operation, DescribeAll(errors)));
}

void BadgeView::OnDestroy() {
    // Set before the stop begins, so Stop leaves the dying node's active state alone.
    _destroyRequested = true;
    // A stop that is running finishes the destruction itself.
    if (_isDisposed && !collector().IsDisposed()) return;
    Dispose();
    CompleteDestruction();
}

std::string BadgeView::Identity() const {
    if (_registration) return fmt::format("{}/{}", ToString(_registration->holder), _registration->address);
    // typeid on the object yields the most derived class, so an unbound badge is named by its
    // concrete type.
    return "standalone/" + Core::TypeNames::ClassName(std::type_index(typeid(*this)));
}

// Repeats because a Clear that throws may leave entries behind; the errors are collected and the
// loop goes on until the count is zero.
void BadgeView::ClearCollector(std::vector<std::exception_ptr>& errors) {
    while (collector().Count() > 0) TryCleanup(errors, [&] { collector().Clear(); });
}

void BadgeView::CompleteDestruction() {
    // During OnDestroy both Stop and OnDestroy itself get here; the flag turns the second call
    // into a no-op.
    if (_baseDestroyed) return;
    _baseDestroyed = true;
    Core::ViewBehaviour::OnDestroy();
}

} // namespace Orchardy::Scripts::UI
