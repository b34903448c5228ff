/*
 * Lists the board's levels as rows made from a template, one per level in index order. Construct
 * has to supply the progress service and the templates before Setup, which clears the old rows and
 * builds new ones from the level index read at that moment. Nothing is subscribed, so an open
 * window does not follow later level changes.
 */
#include "events/mini_merge/views/MiniMergeRewardsWindow.h"

#include "events/mini_merge/views/MiniMergeRewardsRowView.h"

#include "mini_merge/progress/MiniMergeProgressService.h"

#include "platform/di/Resolver.h"
#include "platform/scene/Node.h"
#include "platform/scene/TemplateRegistry.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

MiniMergeRewardsWindow::MiniMergeRewardsWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings), _rowsRootPath(settings.GetString("rowsRoot", "")),
      _rowTemplate(settings.GetString("rowTemplate", "")) {}

void MiniMergeRewardsWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    // Opened from the board, the window is built through the board's container.
    // Optional here: scene services (bound only by the scene that holds them); the window side (a container without
    // window inputs).
    Construct(resolver.TryResolve<Orchardy::Scripts::MiniMerge::MiniMergeProgressService>(),
              resolver.TryResolve<platform::scene::TemplateRegistry>());
}

void MiniMergeRewardsWindow::Construct(std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeProgressService> progress,
                                       std::shared_ptr<platform::scene::TemplateRegistry> templates) {
    _progress = std::move(progress);
    _templates = std::move(templates);
}

void MiniMergeRewardsWindow::Setup(const MiniMergeRewardsWindowData& data) {
    WindowWithCloseButton::Setup(data);
    if (!_rowsRoot && !_rowsRootPath.empty()) _rowsRoot = node().Find(_rowsRootPath);
    if (!_rowsRoot) return;
    while (_rowsRoot->childCount() > 0) platform::scene::Object::DestroyImmediate(_rowsRoot->GetChild(_rowsRoot->childCount() - 1));
    // Either one may be missing from the container; the old rows are gone by now, so the window
    // then shows an empty list.
    if (!_progress || !_templates) return;
    const int current = _progress->levelRx().Value();
    const auto& levels = _progress->levels();
    for (size_t i = 0; i < levels.size(); ++i) {
        platform::scene::Node* made = _templates->Instantiate(_rowTemplate, *_rowsRoot);
        auto* row = made ? made->GetComponent<MiniMergeRewardsRowView>() : nullptr;
        // A template that is missing or carries no row view costs its own level's row, not the
        // ones after it.
        if (!row) continue;
        const int index = static_cast<int>(i);
        // With current at 2, indexes 0 and 1 are done, index 2 is current and shown as level 3,
        // and index 3 is neither, so it is faded. A current index past the last level marks every
        // row done.
        row->Setup({index + 1, levels[i], index < current, index == current});
    }
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
