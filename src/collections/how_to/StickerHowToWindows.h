#pragma once
#include "collections/service/StickerCollectionWindowData.h"

#include "ui/windows/Window.h"
#include "ui/windows/WindowWithCloseButton.h"

#include "platform/scene/Ref.h"
#include "platform/task/Task.h"
#include "platform/tween/Sequence.h"

#include <memory>
#include <string>
#include <vector>

namespace di {
class Resolver;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class RewardView;
}
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}

namespace Orchardy::Scripts::Collections {

class ScrollableHowToPages;

// Template settings: "closeButton", "canvasGroup", "scrollablePages" (paths).
class StickerHowToWindow : public Core::WindowWithCloseButton<StickersHowToWindowData> {
public:
    explicit StickerHowToWindow(platform::scene::ComponentSettings& settings);

    void Setup(const StickersHowToWindowData& data) override;
    task::Task<void> OnSetupDone() override;

    ScrollableHowToPages* pages() const { return _scrollablePages.get(); }
    platform::ui::Button* closeButtonView() const { return closeButton(); }

protected:
    void Awake() override;

private:
    task::Task<void> AppearThenUnlock();

    std::string _canvasGroupPath, _pagesPath;
    platform::scene::Ref<platform::ui::CanvasGroup> _canvasGroup;
    platform::scene::Ref<ScrollableHowToPages> _scrollablePages;
};

// A completed set, celebrated before its rewards: the picture spins in over
// sun rays, then the title, the rewards and the claim button slide in. The
// claim closes it once; the set's flow then pays.
//
// Template settings: "title", "setPreview", "sunRays", "rewards", "claimButtonRect"
// (rects the animation moves), "setPreviewImage", "stickerSetName", "claimButton",
// "setRewardViews" (paths).
class StickerSetCompleteWindow : public Core::Window<StickerSetCompleteWindowData> {
public:
    explicit StickerSetCompleteWindow(platform::scene::ComponentSettings& settings);

    using Core::Window<StickerSetCompleteWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<Data::IStaticDataService> staticData) { _staticData = std::move(staticData); }

    void Setup(const StickerSetCompleteWindowData& data) override;
    task::Task<void> OnSetupDone() override;

    // The scale the set picture starts from, to cover its parent: 3 without a parent rect.
    static float StartScale(const platform::ui::RectTransform* parent, const platform::ui::RectTransform& picture);
    platform::ui::Button* claimButton() const { return _claimButton.get(); }
    const std::vector<platform::scene::Ref<Core::RewardView>>& rewardViews() const { return _setRewardViews; }
    platform::tween::Sequence opening() const { return _opening; }

protected:
    void Awake() override;

private:
    void WireClaim();
    void PlayOpening();

    std::string _titlePath, _previewPath, _raysPath, _rewardsPath, _claimRectPath, _previewImagePath, _namePath, _claimPath;
    std::vector<std::string> _rewardViewPaths;
    platform::scene::Ref<platform::ui::RectTransform> _titleRt, _setPreviewRt, _setPreviewSunRaysRt, _rewardRt, _claimButtonRt;
    platform::scene::Ref<platform::ui::Image> _setPreviewImage;
    platform::scene::Ref<platform::ui::Text> _stickerSetName;
    platform::scene::Ref<platform::ui::Button> _claimButton;
    std::vector<platform::scene::Ref<Core::RewardView>> _setRewardViews;
    std::shared_ptr<Data::IStaticDataService> _staticData;
    bool _claimWired = false;
    platform::tween::Sequence _opening;
};

} // namespace Orchardy::Scripts::Collections
