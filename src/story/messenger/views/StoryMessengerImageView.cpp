/*
 * Fills a chat line with a picture looked up by contentId. Setup shrinks the image to nothing,
 * turns the id into an address through the static tables and starts LoadPicture without waiting
 * for it; once a sprite arrives, ShowPicture takes over its handle and scales the image up. The
 * handle passes from the coroutine to the view by move, and whichever holds it at the end disposes
 * it. Construct has to come before Setup, because a line without its services is hidden at once.
 */
#include "story/messenger/views/StoryMessengerImageView.h"

#include "data/content/IContentService.h"
#include "data/static_data/IStaticDataService.h"
#include "story/messenger/StoryMessengerConfigRepository.h"
#include "core/reporting/DebugExtension.h"

#include "platform/render/TextureCache.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/task/Forget.h"
#include "platform/tween/Ease.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Orchardy::Scripts::Story::Messenger {

StoryMessengerImageView::StoryMessengerImageView(platform::scene::ComponentSettings& settings)
    : _imagePath(settings.GetString("image", "")) {}

void StoryMessengerImageView::Construct(std::shared_ptr<Data::IStaticDataService> staticData,
                                        std::shared_ptr<Core::IContentService> content) {
    _staticData = std::move(staticData);
    _content = std::move(content);
}

// An empty path, a missing node and a node without an Image all leave _image null; Setup and
// ShowPicture test for that.
void StoryMessengerImageView::Awake() {
    InnerView::Awake();
    _rt = node().GetComponent<platform::ui::RectTransform>();
    platform::scene::Node* image = _imagePath.empty() ? nullptr : node().Find(_imagePath);
    _image = image ? image->GetComponent<platform::ui::Image>() : nullptr;
}

void StoryMessengerImageView::Setup(const StoryMessangerData& data) {
    InnerView::Setup(data);
    // Zero width and height keep the image unseen while it loads and give the tween in ShowPicture
    // its starting point.
    if (auto* image = _image.get()) image->node().setLocalScale({0, 0, 1});
    std::string address;
    if (_staticData) {
        const auto& sprites = _staticData->storyMessengerConfigs().imageSprites();
        // An unknown id leaves the address empty, so a missing table, a missing entry and a blank
        // entry all end in the check below.
        if (auto found = sprites.find(data.contentId); found != sprites.end()) address = found->second;
    }
    if (address.empty() || !_content) {
        Core::DebugExtension::LogError("StoryMessengerImageView: no image for contentId '" + data.contentId + "'");
        Hide();
        return;
    }
    task::Forget(LoadPicture(this, _content, data.contentId, std::move(address)));
}

// Every argument is taken by value: the caller's message data may be gone by the time the load
// finishes.
task::Task<void> StoryMessengerImageView::LoadPicture(platform::scene::Ref<StoryMessengerImageView> self,
                                                      std::shared_ptr<Core::IContentService> content,
                                                      std::string contentId, std::string address) {
    // Shared between the decoder and this coroutine, because a failed decode can only return a
    // null sprite and its reason has to travel separately.
    auto decodeError = std::make_shared<std::string>();
    Core::ContentDecoder<platform::render::Sprite> decode = [decodeError](const platform::content::ContentAsset& asset) {
        auto texture = platform::render::TextureCache::Decode(asset.Text(), asset.address, decodeError.get());
        if (!texture) return std::shared_ptr<const platform::render::Sprite>();
        return std::make_shared<const platform::render::Sprite>(platform::render::Sprite::FromTexture(texture));
    };
    PictureHandle picture = co_await content->LoadAsyncDisposable<platform::render::Sprite>(address, decode);
    // The view may have been destroyed during the wait. It never received the handle in that case,
    // so the handle is disposed here.
    StoryMessengerImageView* view = self.get();
    if (!view || view->destroyPending()) {
        picture.Dispose();
        co_return;
    }
    if (!picture.Result()) {
        // The loader's error wins over the decoder's. If the bytes arrived but did not decode,
        // loadError is empty and the decoder's text is logged. The reason is copied into a string
        // before Dispose, as loadError may refer into the handle.
        const std::string& loadError = picture.Untyped().handle().Error();
        const std::string why = !loadError.empty() ? loadError : !decodeError->empty() ? *decodeError : "no sprite";
        Core::DebugExtension::LogError("StoryMessengerImageView: picture failed for contentId '" + contentId + "' (" + why + ")");
        picture.Dispose();
        view->Hide();
        co_return;
    }
    view->ShowPicture(std::move(picture));
}

// The handle is stored even without an image node, so OnDestroy still finds it. The sprite is then
// read from _picture, since the parameter has been moved from.
void StoryMessengerImageView::ShowPicture(PictureHandle picture) {
    _picture = std::move(picture);
    platform::ui::Image* image = _image.get();
    if (!image) return;
    image->setSprite(_picture.Result().get());
    platform::tween::DOScale(&image->node(), platform::Vector3{1, 1, 1}, kAppearSeconds).SetEase(platform::tween::Ease::OutBack);
}

void StoryMessengerImageView::OnDestroy() {
    // A hidden line or one still loading holds no handle; a load still under way disposes its own
    // when it finds the view gone.
    if (_picture.IsValid()) _picture.Dispose();
    InnerView::OnDestroy();
}

} // namespace Orchardy::Scripts::Story::Messenger
