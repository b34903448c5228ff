#include "story/tutorial/window/TutorialWindow.h"

#include "ui/reporting/DebugExtension.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::Story {

namespace {

// The field and tool interactions come with the cell and tool highlighting;
// until then such a step is logged and passes, so a chapter never stalls.
void NotYetPlayable(TutorialWindow& window, const char* handler) {
    Core::DebugExtension::LogError(fmt::format("TutorialWindow: {0} is not playable yet; the step passes", handler));
    window.CloseAndComplete(true);
}

} // namespace

task::Task<void> TutorialWindow::DoMergeCellsInteraction() {
    NotYetPlayable(*this, "DoMergeCellsInteraction");
    co_return;
}

task::Task<void> TutorialWindow::DoTapGeneratorInteraction() {
    NotYetPlayable(*this, "DoTapGeneratorInteraction");
    co_return;
}

task::Task<void> TutorialWindow::DoMoveItemInteraction() {
    NotYetPlayable(*this, "DoMoveItemInteraction");
    co_return;
}

task::Task<void> TutorialWindow::DoTapPotInteraction() {
    NotYetPlayable(*this, "DoTapPotInteraction");
    co_return;
}

task::Task<void> TutorialWindow::DoSkipPotTimeInteraction() {
    NotYetPlayable(*this, "DoSkipPotTimeInteraction");
    co_return;
}

task::Task<void> TutorialWindow::DoMortarHighlight() {
    NotYetPlayable(*this, "DoMortarHighlight");
    co_return;
}

task::Task<void> TutorialWindow::DoPotHighlight() {
    NotYetPlayable(*this, "DoPotHighlight");
    co_return;
}

task::Task<void> TutorialWindow::DoFlaskHighlight() {
    NotYetPlayable(*this, "DoFlaskHighlight");
    co_return;
}

task::Task<void> TutorialWindow::DoOpenFlaskInteraction() {
    NotYetPlayable(*this, "DoOpenFlaskInteraction");
    co_return;
}

task::Task<void> TutorialWindow::DoMoveItemToInventoryInteraction() {
    NotYetPlayable(*this, "DoMoveItemToInventoryInteraction");
    co_return;
}

} // namespace Orchardy::Scripts::Story
