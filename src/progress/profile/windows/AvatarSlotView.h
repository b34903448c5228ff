#pragma once
#include "progress/profile/IPlayerProfileService.h"

#include "ui/views/InnerView.h"

#include "platform/rx/Subject.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class Image;
} // namespace platform::ui
namespace rx {
class IDisposable;
}
namespace Orchardy::Scripts::Data::Sprites {
class ISpriteService;
}

namespace Orchardy::Scripts::Progress {

// One avatar to choose in the profile window: its picture, a padlock while
// locked, and a check mark with its own frame while chosen. A tap is let
// through once per 0.2 s and announces the slot; whether it is chosen is the
// window's decision.
//
// Template settings: "avatarImage", "frameImage", "selectButton" (empty: the
// own node's), "lockMark", "checkMark" (node paths); "checkedFrame", "uncheckedFrame" (sprite names).
class AvatarSlotView : public Core::InnerView<AvatarData> {
public:
    explicit AvatarSlotView(platform::scene::ComponentSettings& settings);
    ~AvatarSlotView() override;

    using Core::InnerView<AvatarData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<Data::Sprites::ISpriteService> sprites) { _sprites = std::move(sprites); }

    void Setup(const AvatarData& data) override;

    // The id of its avatar's config; empty before a set-up or without a config.
    std::string avatarId() const;
    rx::Observable<AvatarSlotView*> onSelectRx() const { return _onSelectRx.AsObservable(); }
    void Check();
    void Uncheck();

    bool isChecked() const { return _isChecked; }
    platform::ui::Image* avatarImage() const { return _avatarImage.get(); }
    platform::ui::Button* selectButton() const { return _selectButton.get(); }
    platform::scene::Node* lockMark() const { return _lockMark; }
    platform::scene::Node* checkMark() const { return _checkMark; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetFrame(const std::string& sprite);
    void ReleaseSprite();

    std::string _avatarImagePath, _frameImagePath, _selectButtonPath, _lockMarkPath, _checkMarkPath;
    std::string _checkedFrame, _uncheckedFrame;
    platform::scene::Ref<platform::ui::Image> _avatarImage;
    platform::scene::Ref<platform::ui::Image> _frameImage;
    platform::scene::Ref<platform::ui::Button> _selectButton;
    platform::scene::Node* _lockMark = nullptr;
    platform::scene::Node* _checkMark = nullptr;
    std::shared_ptr<Data::Sprites::ISpriteService> _sprites;
    std::shared_ptr<rx::IDisposable> _avatarSprite;
    rx::Subject<AvatarSlotView*> _onSelectRx;
    bool _isChecked = false;
};

} // namespace Orchardy::Scripts::Progress
