/*
 * Shows a title on a loading cover: Awake resolves the configured Text once, and Setup writes to
 * it or leaves the title alone when there is none.
 */
#include "ui/common_windows/LoaderCoverWindow.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"

namespace Orchardy::Scripts::Core {

LoaderCoverWindow::LoaderCoverWindow(platform::scene::ComponentSettings& settings)
    : Window(settings), _titlePath(settings.GetString("title", "")) {}

void LoaderCoverWindow::Awake() {
    Window::Awake();
    platform::scene::Node* title = _titlePath.empty() ? nullptr : node().Find(_titlePath);
    _title = title ? title->GetComponent<platform::ui::Text>() : nullptr;
}

void LoaderCoverWindow::Setup(const LoaderCoverWindowData& data) {
    Window::Setup(data);
    platform::ui::Text* title = _title.get();
    if (!title) return;
    // The optional is tested before it is dereferenced, here and again in the choice below.
    const bool hasTitle = data.title && !data.title->empty();
    title->setText(hasTitle ? *data.title : "Loading\u2026");
}

} // namespace Orchardy::Scripts::Core
