#pragma once
#include "events/mini_merge/traveler/MiniMergeTravelerEventWindowData.h"
#include "ui/windows/IWindowService.h"

#include "platform/task/CompletedTasks.h"

#include <string>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// The run's cards take their turn on the presentation queue: one opens the
// event window in its form, and the turn lasts until that window closes.
inline task::Task<void> OpenEventCard(Core::IWindowService* windows, MiniMergeTravelerEventWindowKind kind, std::string openSource) {
    if (!windows) return task::CompletedTask();
    MiniMergeTravelerEventWindowData data;
    data.kind = kind;
    return windows->OpenFor(std::move(data), std::move(openSource));
}

// Done at once when the event window is not open.
inline task::Task<void> WaitForEventCardClose(Core::IWindowService* windows) {
    const std::type_index key = Core::WindowKey<MiniMergeTravelerEventWindowData>();
    Core::EWindowState state = Core::EWindowState::None;
    if (!windows || !windows->openWindowsRx().TryGet(key, state)) return task::CompletedTask();
    return windows->WaitUntilWindowClose(key);
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
