#pragma once
#include "cloud/deletion/PrivacyOptionsWindowData.h"
#include "ui/windows/Window.h"

#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui

namespace Orchardy::Scripts::HardReset::UI {

// A fixed header over one button per entry handed to it; it knows nothing
// of what the entries do.
//
// Template settings (paths below the window's node): "header" (Text),
// "list" (the parent of the entry buttons), "buttonTemplate" (a Button
// node, hidden, copied per entry with its image and its first Text child),
// optional "closeButton" (Button).
class PrivacyOptionsWindow final : public Core::Window<PrivacyOptionsWindowData> {
public:
    explicit PrivacyOptionsWindow(platform::scene::ComponentSettings& settings);

    void Setup(const PrivacyOptionsWindowData& data) override;
    void HandleEntry(const PrivacyOptionsWindowData::Entry& entry);
    void HandleClose();
    void ClearSpawned();

    // The entry buttons of the last set-up, in order.
    std::vector<platform::ui::Button*> entryButtons() const;
    platform::ui::Button* closeButton() const { return _closeButton; }

protected:
    void Awake() override;

private:
    platform::scene::Node* CopyTemplate(const std::string& name);

    std::string _headerPath, _listPath, _buttonTemplatePath, _closeButtonPath;
    platform::ui::Text* _header = nullptr;
    platform::scene::Node* _list = nullptr;
    platform::ui::Button* _buttonTemplate = nullptr;
    platform::ui::Button* _closeButton = nullptr;
    std::vector<platform::scene::Ref<platform::scene::Node>> _spawned;
    rx::CompositeDisposable _subscriptions;
};

} // namespace Orchardy::Scripts::HardReset::UI
