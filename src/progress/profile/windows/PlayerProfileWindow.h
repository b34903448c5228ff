#pragma once
#include "progress/profile/PlayerProfileWindowData.h"

#include "ui/windows/WindowWithCloseButton.h"

#include "platform/scene/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::device {
class IClipboard;
}
namespace platform::scene {
class TemplateRegistry;
}
namespace platform::ui {
class Button;
class Image;
class InputField;
class RectTransform;
class Text;
} // namespace platform::ui
namespace rx {
class IDisposable;
}
namespace Orchardy::Scripts::Analytics {
class IAnalyticService;
}
namespace Orchardy::Scripts::Core {
class MultiRewardsTooltipButtonView;
class ProgressBar;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::Data::Sprites {
class ISpriteService;
}

namespace Orchardy::Scripts::Progress {

class AvatarSlotView;
struct AvatarData;
class IPlayerProfileService;
class IPlayerProgressService;

// The player's profile: the chosen avatar large, one slot per avatar to pick
// another, the name to edit, the player id to copy, and the level with the
// experience towards the next one and the rewards waiting there.
//
// A picked avatar becomes current only on save; a name takes effect as soon
// as its edit ends, even when the window then closes without saving. At the
// highest level there is no next row: the bar is full and the tooltip lists
// nothing.
//
// Template settings: "closeButton", "avatarImage", "nameInput", "nameCounter"
// (the label under the name that shows its length and limit), "idText",
// "copyButton", "progressBar", "levelText", "slotsRoot", "saveButton",
// "tooltipButton" (a MultiRewardsTooltipButtonView), "tooltipAnchor" (node
// paths); "slotPrefab" (template key of an AvatarSlotView).
class PlayerProfileWindow : public Core::WindowWithCloseButton<PlayerProfileWindowData> {
public:
    struct Services {
        std::shared_ptr<IPlayerProfileService> profile;
        std::shared_ptr<IPlayerProgressService> progress;
        std::shared_ptr<Data::IStaticDataService> staticData;
        std::shared_ptr<Analytics::IAnalyticService> analytics;
        std::shared_ptr<platform::device::IClipboard> clipboard;
        std::shared_ptr<Data::Sprites::ISpriteService> sprites;
        std::shared_ptr<const platform::scene::TemplateRegistry> templates;
        // The cloud player id the boot recorded. Null: the boot diagnostics'.
        std::function<std::string()> cloudPlayerId;
    };

    explicit PlayerProfileWindow(platform::scene::ComponentSettings& settings);
    ~PlayerProfileWindow() override;

    void Construct(di::Resolver& resolver) override;
    void Construct(Services services);

    void Setup(const PlayerProfileWindowData& data) override;
    task::Task<void> CloseWindow() override;

    const std::string& selectedAvatarId() const { return _selectedAvatarId; }
    const std::string& pendingName() const { return _pendingName; }
    // The id the label shows and the copy button copies.
    const std::string& shownId() const { return _shownId; }
    const std::vector<platform::scene::Ref<AvatarSlotView>>& slots() const { return _slots; }
    platform::ui::InputField* nameInput() const { return _nameInput.get(); }
    platform::ui::Text* idText() const { return _idText.get(); }
    platform::ui::Text* levelText() const { return _levelText.get(); }
    Core::ProgressBar* progressBar() const { return _progressBar.get(); }
    Core::MultiRewardsTooltipButtonView* tooltipButton() const { return _tooltipButton.get(); }
    platform::ui::Button* copyButton() const { return _copyButton.get(); }
    platform::ui::Button* saveButton() const { return _saveButton.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetupAvatarPart();
    void SetupSlots();
    void SetupNamePart();
    void SetupButtons();
    void OnSlotSelected(AvatarSlotView* slot);
    void OnNameEditEnded(const std::string& newName);
    void ShowLargeAvatar(const AvatarData& avatar);
    void StopListeningToName();
    void ShowNameCount(const std::string& text);

    std::string _avatarImagePath, _nameInputPath, _nameCounterPath, _idTextPath, _copyButtonPath, _progressBarPath, _levelTextPath,
        _slotsRootPath, _saveButtonPath, _tooltipButtonPath, _tooltipAnchorPath, _tooltipAreaPath, _slotPrefab;
    platform::scene::Ref<platform::ui::Image> _avatarImage;
    platform::scene::Ref<platform::ui::InputField> _nameInput;
    platform::scene::Ref<platform::ui::Text> _nameCounter;
    platform::scene::Ref<platform::ui::Text> _idText;
    platform::scene::Ref<platform::ui::Button> _copyButton;
    platform::scene::Ref<Core::ProgressBar> _progressBar;
    platform::scene::Ref<platform::ui::Text> _levelText;
    platform::scene::Node* _slotsRoot = nullptr;
    platform::scene::Ref<platform::ui::Button> _saveButton;
    platform::scene::Ref<Core::MultiRewardsTooltipButtonView> _tooltipButton;
    platform::scene::Node* _tooltipAnchor = nullptr;
    // What the rewards' bubble keeps inside: the window's panel, not the whole screen.
    platform::ui::RectTransform* _tooltipArea = nullptr;

    Services _services;
    std::string _selectedAvatarId;
    std::string _pendingName;
    std::string _shownId;
    std::vector<platform::scene::Ref<AvatarSlotView>> _slots;
    platform::scene::Ref<AvatarSlotView> _selectedSlot;
    std::shared_ptr<rx::IDisposable> _avatarSprite;
    int _endEditListener = 0;
    int _valueChangedListener = 0;
};

} // namespace Orchardy::Scripts::Progress
