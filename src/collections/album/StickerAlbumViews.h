#pragma once
#include "collections/model/StickerStates.h"
#include "collections/service/StickerCollectionWindowData.h"

#include "ui/views/InnerView.h"
#include "ui/windows/WindowWithCloseButton.h"

#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace di {
class Resolver;
}
namespace platform::scene {
class ComponentSettings;
class Node;
class TemplateRegistry;
} // namespace platform::scene
namespace platform::ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class ProgressBar;
class RewardView;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::UI {
class RedNotifier;
}

namespace rx {
class MessageBroker;
}

namespace Orchardy::Scripts::Collections {

class IStickerCollectionService;
class StickerStarsShopBadge;
class StickerView;

// One set's album page: a sticker view for every sticker of the set. The only
// place where a received sticker becomes placed.
//
// Template settings: "stickerViews" ({sticker id: path}).
class StickerSetPageView : public Core::InnerView<StickerSetStateData> {
public:
    explicit StickerSetPageView(platform::scene::ComponentSettings& settings);

    using Core::InnerView<StickerSetStateData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IStickerCollectionService> stickers) { _stickerCollectionService = std::move(stickers); }

    void Setup(const StickerSetStateData& set) override;
    // Places every received sticker of the page at once; resolves with how many.
    task::Task<int> UnlockStickersIfNeeded();
    void ShowStickersUI();
    // Also on a page template that never woke (the pack window reads pictures from it).
    StickerView* GetStickerViewById(const std::string& stickerId) const;

private:
    std::map<std::string, std::string> _stickerViewPaths;
    std::shared_ptr<IStickerCollectionService> _stickerCollectionService;
    // Null for a page constructed from its service alone.
    std::shared_ptr<rx::MessageBroker> _broker;
};

// One set on the album's main page (the coming-soon cards use it without data).
//
// Template settings: "content", "stickerImage", "stickerSetName", "button", "progressBar",
// "rewardView", "unlockText", "redNotifier", "newNotifier", "lockedState", "unlockedState",
// "inProgressState", "completedState" (paths).
class StickerSetButtonView : public Core::InnerView<StickerSetStateData> {
public:
    explicit StickerSetButtonView(platform::scene::ComponentSettings& settings);

    using Core::InnerView<StickerSetStateData>::Construct;
    void Construct(di::Resolver& resolver) override;

    void Setup(const StickerSetStateData& set) override;
    void PrepareForAppearAnimation();
    void AnimateAppear();

    platform::ui::Button* button() const { return _button.get(); }
    platform::ui::Text* unlockText() const { return _unlockText.get(); }
    UI::RedNotifier* redNotifier() const { return _redNotifier.get(); }
    platform::scene::Node* newNotifier() const { return _newNotifier.get(); }
    platform::scene::Node* completedState() const { return _completedStateHolder.get(); }
    platform::scene::Node* inProgressState() const { return _inProgressStateHolder.get(); }
    platform::ui::CanvasGroup* contentGroup() const { return _contentCG.get(); }

protected:
    void Awake() override;

private:
    void OnTap();
    void ShowRedDot(int32_t count);

    std::string _contentPath, _imagePath, _namePath, _buttonPath, _progressPath, _rewardPath, _unlockPath, _redPath, _newPath;
    std::string _lockedPath, _unlockedPath, _inProgressPath, _completedPath;
    platform::scene::Ref<platform::ui::RectTransform> _contentRT;
    platform::scene::Ref<platform::ui::CanvasGroup> _contentCG;
    platform::scene::Ref<platform::ui::Image> _stickerImage;
    platform::scene::Ref<platform::ui::Text> _stickerSetName;
    platform::scene::Ref<platform::ui::Button> _button;
    platform::scene::Ref<Core::ProgressBar> _progressBar;
    platform::scene::Ref<Core::RewardView> _rewardView;
    platform::scene::Ref<platform::ui::Text> _unlockText;
    platform::scene::Ref<UI::RedNotifier> _redNotifier;
    platform::scene::Ref<platform::scene::Node> _newNotifier, _lockedStateHolder, _unlockedStateHolder, _inProgressStateHolder,
        _completedStateHolder;
    std::shared_ptr<Data::IStaticDataService> _staticData;
    std::shared_ptr<IStickerCollectionService> _stickerCollectionService;
};

// The album: a card per regular set, then the coming-soon cards.
//
// Template settings: "closeButton", "stickersContainer", "setCardTemplate",
// "comingSoonCardTemplate" (template keys), "howToButton", "starsShopBadge" (paths).
class StickerCollectionMainWindow : public Core::WindowWithCloseButton<StickerCollectionMainWindowData> {
public:
    static constexpr int kComingSoonCards = 18;

    explicit StickerCollectionMainWindow(platform::scene::ComponentSettings& settings);

    using Core::WindowWithCloseButton<StickerCollectionMainWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;

    void Setup(const StickerCollectionMainWindowData& data) override;
    task::Task<void> OnSetupDone() override;

    const std::vector<platform::scene::Ref<StickerSetButtonView>>& stickerSetButtonViews() const { return _cards; }
    platform::ui::Button* howToButton() const { return _howToButton.get(); }
    StickerStarsShopBadge* starsShopBadge() const { return _starsShopBadge.get(); }

protected:
    void Awake() override;

private:
    task::Task<void> AppearCards();

    std::string _containerPath, _setCardTemplate, _comingSoonTemplate, _howToPath, _badgePath;
    platform::scene::Ref<platform::scene::Node> _stickersContainer;
    platform::scene::Ref<platform::ui::Button> _howToButton;
    platform::scene::Ref<StickerStarsShopBadge> _starsShopBadge;
    std::vector<platform::scene::Ref<StickerSetButtonView>> _cards;
    std::shared_ptr<IStickerCollectionService> _stickerCollectionService;
    std::shared_ptr<const platform::scene::TemplateRegistry> _templates;
};

// One set's page, paged through the sets that are open; shows the page and
// places the stickers received for it.
//
// Template settings: "closeButton", "headerBGImage", "setPreviewImage", "stickerSetName",
// "pageNumber", "inProgressState", "progressBar", "setRewardViews", "completedState",
// "leftArrowButton", "rightArrowButton", "pageHolder", "getStickersButton" (paths).
class StickerSetWindow : public Core::WindowWithCloseButton<StickerSetWindowData> {
public:
    explicit StickerSetWindow(platform::scene::ComponentSettings& settings);

    using Core::WindowWithCloseButton<StickerSetWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;

    void Setup(const StickerSetWindowData& data) override;
    task::Task<void> OnSetupDone() override;
    void TurnPage(int direction);

    const std::vector<std::shared_ptr<StickerSetStateData>>& pages() const { return _pages; }
    int currentPage() const { return _currentPage; }
    StickerSetPageView* pageView() const { return _pageView.get(); }
    bool isLocked() const { return _locked; }
    platform::ui::Button* leftArrow() const { return _leftArrowButton.get(); }
    platform::ui::Button* rightArrow() const { return _rightArrowButton.get(); }
    platform::ui::Button* getStickersButton() const { return _getStickersButton.get(); }
    platform::ui::Text* pageNumber() const { return _pageNumber.get(); }
    platform::scene::Node* completedState() const { return _completedStateHolder.get(); }
    platform::ui::Button* closeButtonView() const { return closeButton(); }
    // The placing of the page shown last, done or not.
    const task::Task<void>& placing() const { return _placing; }

protected:
    void Awake() override;

private:
    void Lock(bool locked);
    void PreparePages();
    void SetupSetState(const StickerSetStateData& set);
    task::Task<void> PlaceNewStickers();

    std::string _headerPath, _previewPath, _namePath, _pageNumberPath, _inProgressPath, _progressPath, _completedPath;
    std::string _leftPath, _rightPath, _holderPath, _getStickersPath;
    std::vector<std::string> _rewardPaths;
    platform::scene::Ref<platform::ui::Image> _headerBGImage, _setPreviewImage;
    platform::scene::Ref<platform::ui::Text> _stickerSetName, _pageNumber;
    platform::scene::Ref<platform::scene::Node> _inProgressStateHolder, _completedStateHolder, _pageHolder;
    platform::scene::Ref<Core::ProgressBar> _progressBar;
    std::vector<platform::scene::Ref<Core::RewardView>> _setRewardViews;
    platform::scene::Ref<platform::ui::Button> _leftArrowButton, _rightArrowButton, _getStickersButton;
    std::vector<std::shared_ptr<StickerSetStateData>> _pages;
    int _currentPage = 0;
    platform::scene::Ref<StickerSetPageView> _pageView;
    bool _locked = false;
    task::Task<void> _placing;
    std::shared_ptr<IStickerCollectionService> _stickerCollectionService;
    std::shared_ptr<Data::IStaticDataService> _staticData;
};

// The album's button on the tower screen, shown while the collection is active.
//
// Template settings: "button", "redDot" (paths; empty button = own node).
class StickerCollectionBadge : public Core::InnerView<> {
public:
    explicit StickerCollectionBadge(platform::scene::ComponentSettings& settings);

    using Core::InnerView<>::Construct;
    void Construct(di::Resolver& resolver) override;

    void Setup() override;
    platform::ui::Button* button() const { return _button.get(); }
    UI::RedNotifier* redDot() const { return _redDot.get(); }

protected:
    void Awake() override;

private:
    std::string _buttonPath, _redDotPath;
    platform::scene::Ref<platform::ui::Button> _button;
    platform::scene::Ref<UI::RedNotifier> _redDot;
    std::shared_ptr<IStickerCollectionService> _stickerCollectionService;
    rx::CompositeDisposable _dotSubscription;
    bool _iconCut = false;
};

} // namespace Orchardy::Scripts::Collections
