/*
 * Declares the picture line of the chat. It takes message data like any inner view and also
 * answers to IStoryMessageView, so the window can keep it in one list with the phrase lines. The
 * picture arrives some time after Setup returns, and the view then owns the loaded handle until it
 * is destroyed.
 */
#pragma once
#include "story/messenger/StoryMessengerScenario.h"
#include "story/messenger/views/IStoryMessageView.h"

#include "core/content/HandleDisposable.h"
#include "ui/views/InnerView.h"

#include "platform/render/Sprite.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Image;
}
namespace Orchardy::Scripts::Core {
class IContentService;
}
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}

namespace Orchardy::Scripts::Story::Messenger {

// A picture in the chat. A picture that is not configured or does not load
// hides its line; the chat goes on without it.
//
// Template setting: "image" (node path).
class StoryMessengerImageView : public Core::InnerView<StoryMessangerData>, public IStoryMessageView {
public:
    static constexpr float kAppearSeconds = 0.4f;

    explicit StoryMessengerImageView(platform::scene::ComponentSettings& settings);

    void Construct(std::shared_ptr<Data::IStaticDataService> staticData, std::shared_ptr<Core::IContentService> content);

    using InnerView::Setup;
    void Setup(const StoryMessangerData& data) override;

    // Null until Awake has run.
    platform::ui::RectTransform* rt() const override { return _rt.get(); }
    // A picture has no avatar to switch, so being scrolled in or out of sight changes nothing.
    void SetAnimActive(bool) override {}

    platform::ui::Image* image() const { return _image.get(); }
    // True from the moment a loaded picture is handed over; false while loading and after a
    // failure.
    bool pictureShown() const { return _picture.IsValid(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using PictureHandle = Core::ContentUtils::HandleDisposable<platform::render::Sprite>;
    // Static with a Ref to the view, so that nothing touches a destroyed object after the wait.
    static task::Task<void> LoadPicture(platform::scene::Ref<StoryMessengerImageView> self,
                                        std::shared_ptr<Core::IContentService> content, std::string contentId,
                                        std::string address);
    void ShowPicture(PictureHandle picture);

    std::string _imagePath;
    platform::scene::Ref<platform::ui::RectTransform> _rt;
    platform::scene::Ref<platform::ui::Image> _image;
    // Keeps the sprite alive: the image is given only a plain pointer to it.
    PictureHandle _picture;

    std::shared_ptr<Data::IStaticDataService> _staticData;
    std::shared_ptr<Core::IContentService> _content;
};

} // namespace Orchardy::Scripts::Story::Messenger
