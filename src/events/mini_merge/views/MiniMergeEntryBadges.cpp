/*
 * Connects the event directory to the window and badge services for as long as this object lives.
 * The constructor gives the directory two callbacks, one that opens the board's window and one
 * that waits for it to close, then registers two badges whose visibility follows the directory's
 * observables. The destructor withdraws both the badges and the callbacks.
 */
#include "events/mini_merge/views/MiniMergeEntryBadges.h"

#include "events/mini_merge/directory/MiniMergeEventDirectory.h"
#include "events/mini_merge/views/MiniMergeOrderWidget.h"
#include "events/mini_merge/views/MiniMergeTowerBadge.h"
#include "events/mini_merge/overlay/MiniMergeWindowData.h"

#include "ui/badges/BadgeService.h"
#include "ui/windows/IWindowService.h"

#include "platform/task/CompletedTasks.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

MiniMergeEntryBadges::MiniMergeEntryBadges(std::shared_ptr<MiniMergeEventDirectory> directory, std::shared_ptr<UI::BadgeService> badges,
                                           std::shared_ptr<Core::IWindowService> windows)
    : _directory(std::move(directory)) {
    if (!_directory) return;
    if (windows) {
        // The directory stores these callbacks, so they hold the window service weakly and do not
        // prolong its life. Once the service is gone, both return a completed task and nobody is
        // left waiting.
        std::weak_ptr<Core::IWindowService> weakWindows = windows;
        _directory->SetOverlayOpener([weakWindows](const std::string& source) -> task::Task<void> {
            auto service = weakWindows.lock();
            if (!service) return task::CompletedTask();
            return service->OpenFor(MiniMergeWindowData{}, source);
        }, [weakWindows]() -> task::Task<void> {
            auto service = weakWindows.lock();
            const std::type_index overlay = Core::WindowKey<MiniMergeWindowData>();
            // With no such window open there is no close to wait for, so the task is already
            // complete.
            if (!service || !service->openWindowsRx().Contains(overlay)) return task::CompletedTask();
            return service->WaitUntilWindowClose(overlay);
        });
    }
    // This badge also covers a run that is still coming soon, unlike the order widget below, which
    // needs an active one.
    if (badges)
        badges->Register(UI::EBadgeHolderType::TowerLeft, MiniMergeTowerBadge::ADDRESS, _directory->hasActiveOrComingSoonRx().AsObservable(),
                         MiniMergeTowerBadge::PRIORITY)
            .AddTo(_registrations);
    // Orders' tokens land on the widget, so it stands only while a run is on.
    if (badges)
        badges->Register(UI::EBadgeHolderType::OrderPanelWidgets, MiniMergeOrderWidget::ADDRESS,
                         _directory->activeRx().AsObservable().Select([](MiniMergeSpecialEventBase* active) { return active != nullptr; }),
                         MiniMergeOrderWidget::PRIORITY)
            .AddTo(_registrations);
}

// The directory is shared and may outlive this object, so the callbacks set in the constructor are
// cleared here.
MiniMergeEntryBadges::~MiniMergeEntryBadges() {
    _registrations.Dispose();
    if (_directory) _directory->SetOverlayOpener({});
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
