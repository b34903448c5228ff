#pragma once
#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"
#include "platform/task/CancellationToken.h"
#include "platform/task/CancellationTokenSource.h"

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Orchardy::Scripts::UI {

class BadgeRegistration;

// Base of every badge. A fault inside one badge stops that badge alone, with
// one report naming it and the operation; the holder and the other badges go on.
// Subclasses subscribe in SetupBadge through Guard, adding the handles to collector().
class BadgeView : public Core::InnerView<> {
public:
    // Binds the view to its registration and runs Setup once; false when the
    // badge cannot present afterwards. Throws std::invalid_argument for a null
    // argument and std::logic_error when bound to another registration.
    bool SetupManaged(std::shared_ptr<const BadgeRegistration> registration, std::function<void()> onFailed);
    void Setup() override;
    void Show() override;
    // A clean stop: no report.
    virtual void Dispose();

    // Runs `action` unless the badge can no longer present. A cancellation that
    // arrives once the badge was stopped or cancelled is dropped; any other
    // failure stops the badge and is reported under `operation`.
    void RunGuarded(const std::function<void()>& action, std::string_view operation);

    // A handler that runs each call through RunGuarded; it stays safe to call
    // after the badge's object is gone. Throws std::invalid_argument ("action") for none.
    template <class T>
    std::function<void(const T&)> Guard(std::function<void(const T&)> action, std::string operation) {
        if (!action) throw std::invalid_argument("action");
        return [self = platform::scene::Ref<BadgeView>(this), action = std::move(action),
                operation = std::move(operation)](const T& value) {
            if (BadgeView* view = self.get()) view->RunGuarded([&] { action(value); }, operation);
        };
    }

    // Stops the badge once: hides it, cancels and disposes everything it holds
    // and, when anything failed, tells the holder and reports.
    void Stop(std::string_view operation, std::exception_ptr failure = nullptr);

    bool canPresent() const { return !destroyed() && !_isDisposed && !_hasFailed; }
    bool hasFailed() const { return _hasFailed; }
    bool isDisposed() const { return _isDisposed; }
    const std::shared_ptr<const BadgeRegistration>& registration() const { return _registration; }
    // Cancelled when the badge stops.
    task::CancellationToken cancellationToken() const { return _cts.Token(); }

protected:
    virtual void SetupBadge() {}
    void OnDestroy() override;

private:
    std::string Identity() const;
    void ClearCollector(std::vector<std::exception_ptr>& errors);
    void CompleteDestruction();

    std::shared_ptr<const BadgeRegistration> _registration;
    std::function<void()> _onFailed;
    task::CancellationTokenSource _cts;
    bool _settingUp = false;
    bool _destroyRequested = false;
    bool _baseDestroyed = false;
    bool _hasFailed = false;
    bool _isDisposed = false;
};

} // namespace Orchardy::Scripts::UI
