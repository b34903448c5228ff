/*
 * A window that keeps the path of its title from construction and resolves it to a Text in Awake,
 * which has to run before Setup can write the title.
 */
#pragma once
#include "ui/common_windows/LoaderCoverWindowData.h"
#include "ui/windows/Window.h"

#include "platform/scene/Ref.h"

#include <string>

namespace platform::ui {
class Text;
}

namespace Orchardy::Scripts::Core {

// Template setting: "title" (path of the Text).
class LoaderCoverWindow : public Window<LoaderCoverWindowData> {
public:
    explicit LoaderCoverWindow(platform::scene::ComponentSettings& settings);
    void Setup(const LoaderCoverWindowData& data) override;
    // Null before Awake, and after it when the path is empty or leads to no Text.
    platform::ui::Text* title() const { return _title.get(); }

protected:
    void Awake() override;

private:
    std::string _titlePath;
    platform::scene::Ref<platform::ui::Text> _title;
};

} // namespace Orchardy::Scripts::Core
