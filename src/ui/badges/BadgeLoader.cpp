/*
 * Loads a badge template while the badge is available, publishes it as a registration and takes
 * both back when that changes. Each change raises a version number, and a load carries the number
 * it started with. When the load resumes, it publishes only if its number is still current;
 * otherwise it disposes its content handle. Publishing and withdrawing run outside code that may
 * change the loader again, so state is updated before those calls and compared after them.
 */
#include "ui/badges/BadgeLoader.h"

#include "ui/badges/BadgeResources.h"
#include "core/reporting/DebugExtension.h"

#include "data/content/IContentService.h"
#include "platform/scene/ViewTemplate.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/CompletionSource.h"
#include "platform/task/Forget.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>

namespace Orchardy::Scripts::UI {
namespace {

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// Used in the constructor's initializer list, so a missing argument throws before the loader
// exists; the name becomes the error text.
template <class T>
T Require(T value, const char* name) {
    if (!value) throw std::invalid_argument(name);
    return value;
}

// Rejects an address that is empty or only blanks, such as two spaces, but returns " a " unchanged
// with its blanks.
std::string RequireAddress(std::string address) {
    if (address.find_first_not_of(" \t\r\n") == std::string::npos)
        throw std::invalid_argument("A prefab address is required. (address)");
    return address;
}

EBadgeHolderType RequireHolder(EBadgeHolderType holder) {
    ValidateHolder(holder);
    return holder;
}

} // namespace

BadgeLoader::BadgeLoader(std::shared_ptr<Core::IContentService> content,
                         Core::ContentDecoder<platform::scene::ViewTemplate> readTemplate, Publish publish,
                         EBadgeHolderType holder_, std::string address, int priority)
    : holder(RequireHolder(holder_)), _content(Require(std::move(content), "contentService")),
      _readTemplate(Require(std::move(readTemplate), "readTemplate")), _publish(Require(std::move(publish), "publish")),
      _address(RequireAddress(std::move(address))), _priority(priority), _attempt(task::CompletedTask()) {}

task::Task<void> BadgeLoader::SetAvailableAsync(bool value) {
    if (_disposed) return task::CompletedTask();
    // Asking for the same value again joins the earlier attempt. After a failed load, a second
    // true returns the finished task and does not retry.
    if (value == _available) return _attempt;
    // Reset here because a superseded load leaves the flag alone when it ends; if it stayed true,
    // StartLoad would return early without loading.
    _loading = false;
    _failed = false;
    _available = value;
    const uint64_t version = ++_version;
    _attempt = task::CompletedTask();
    Withdraw();
    // False when the value is false, and also when code run by Withdraw has changed the
    // availability again; the newer call then owns the state.
    if (IsCurrent(version)) return StartLoad();
    return task::CompletedTask();
}

void BadgeLoader::RetryAfterHolderArrival() {
    // Only a failed load restarts here; a running or published one is left as it is.
    if (_available && !_disposed && _failed && !_loading) task::Forget(StartLoad());
}

void BadgeLoader::Dispose() {
    if (_disposed) return;
    _available = false;
    _disposed = true;
    // A load still under way finds its version outdated and disposes its own handle.
    ++_version;
    Withdraw();
}

task::Task<void> BadgeLoader::StartLoad() {
    if (_loading) return _attempt;
    _loading = true;
    _failed = false;
    task::CompletionSource<void> done;
    // Stored before the load begins, because LoadAsync may run to its end within the call below.
    _attempt = done.task();
    // The shared pointer keeps the loader alive until the load ends, so the loader itself must be
    // owned by one.
    task::Forget(LoadAsync(shared_from_this(), _version, done));
    return _attempt;
}

task::Task<void> BadgeLoader::LoadAsync(std::shared_ptr<BadgeLoader> self, uint64_t version,
                                        task::CompletionSource<void> done) {
    Core::ContentUtils::HandleDisposable<platform::scene::ViewTemplate> pending;
    bool handedOver = false;
    std::exception_ptr failure;
    try {
        // Named first: temporaries inside a co_await expression are not safe with our compiler.
        auto load = self->_content->LoadAsyncDisposable<platform::scene::ViewTemplate>(self->_address,
                                                                                       self->_readTemplate);
        pending = co_await load;
        if (self->IsCurrent(version)) {
            if (!pending.IsValid() || !pending.Result())
                throw std::logic_error("The badge load returned no valid prefab.");
            auto resources = std::make_shared<BadgeResources>(
                pending.Untyped(), fmt::format("{}/{}", ToString(self->holder), self->_address));
            auto registration = std::make_shared<BadgeRegistration>(self->_address, self->holder, pending.Result(),
                                                                    self->_priority, resources);
            // Both fields are filled before publishing, so a Withdraw during _publish finds them
            // and releases the template.
            self->_resources = resources;
            // The slot also marks this publication: if _registration no longer points to it after
            // _publish, a withdrawal came in between.
            auto slot = std::make_shared<rx::Disposable>();
            self->_registration = slot;
            // From here BadgeResources answers for the handle, so the disposal at the end must not
            // touch it.
            handedOver = true;
            rx::Disposable published = self->_publish(registration);
            // Withdrawn while publishing: the handle has no owner left.
            if (self->_registration == slot) *slot = std::move(published);
            else published.Dispose();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // An outdated load must not mark the newer attempt as failed or withdraw what it
        // published; its error is still reported.
        if (self->IsCurrent(version)) {
            self->_failed = true;
            self->Withdraw();
        }
        self->Report("load/register", Describe(failure));
    }
    if (!handedOver && pending.IsValid()) pending.Dispose();
    // After a change of availability the flag belongs to a newer load.
    if (self->_version == version) self->_loading = false;
    // Completes after a failure too, so waiting callers get no exception and have to ask
    // hasFailed.
    done.TrySetResult();
}

void BadgeLoader::Withdraw() {
    // Both fields are emptied before anything is disposed, so a nested Withdraw finds nothing to
    // release twice.
    std::shared_ptr<rx::Disposable> registration = std::move(_registration);
    std::shared_ptr<BadgeResources> resources = std::move(_resources);
    _registration.reset();
    _resources.reset();
    // The registration first, so holders drop their instances before the template goes.
    try {
        if (registration) registration->Dispose();
    } catch (...) {
        Report("release", Describe(std::current_exception()));
    }
    // A separate try, so an error from the registration does not keep the template reference from
    // being released.
    try {
        if (resources) resources->Dispose();
    } catch (...) {
        Report("release", Describe(std::current_exception()));
    }
}

void BadgeLoader::Report(const char* operation, const std::string& error) const {
    Core::DebugExtension::ReportErrorAsException(
        fmt::format("Badge {}/{} failed during {}: {}", ToString(holder), _address, operation, error));
}

} // namespace Orchardy::Scripts::UI
