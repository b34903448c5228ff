#pragma once
#include "platform/rx/CompositeDisposable.h"

#include <memory>

namespace Orchardy::Scripts::Core {
class IWindowService;
}
namespace Orchardy::Scripts::UI {
class BadgeService;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeEventDirectory;

// Puts the event's entry badge on the tower while a run is active or coming
// soon, and lets the directory's overlay requests open the board's window.
class MiniMergeEntryBadges final {
public:
    // Any of them may be null: no badge, or no window to open.
    MiniMergeEntryBadges(std::shared_ptr<MiniMergeEventDirectory> directory, std::shared_ptr<UI::BadgeService> badges,
                         std::shared_ptr<Core::IWindowService> windows);
    ~MiniMergeEntryBadges();

private:
    std::shared_ptr<MiniMergeEventDirectory> _directory;
    rx::CompositeDisposable _registrations;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
