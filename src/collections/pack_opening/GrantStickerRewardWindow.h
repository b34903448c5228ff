/*
 * Shows an opened pack as three nested views: a window, a section that lays out the dealt cards,
 * and a slot for one card. The section and the slot offer the same three animations (reveal, stars
 * appearing, stars collected) and hand back tweens, so the caller decides when they run. The
 * window keeps its show as three sequences with an index of the current one. The star counter
 * belongs to the window's side and is passed down by reference for the duplicates' stars. Node
 * paths are stored as strings beside the Ref handles for the same parts.
 */
#pragma once
#include "collections/model/StickerStates.h"
#include "collections/service/StickerCollectionWindowData.h"
#include "collections/tables/StickerCollectionAssetsConfig.h"
#include "collections/tables/StickerRecords.h"

#include "ui/hud/BaseCurrencyView.h"
#include "ui/sections/SlotsSectionView.h"
#include "ui/skeleton/SkeletonAnimationControllerBase.h"
#include "ui/views/InnerView.h"
#include "ui/windows/Window.h"

#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace di {
class Resolver;
}
namespace platform::render {
class MaterialInstance;
}
namespace platform::scene {
class ComponentSettings;
class TemplateRegistry;
} // namespace platform::scene
namespace platform::ui {
class Button;
class CanvasGroup;
class Image;
class RawImage;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}

namespace Orchardy::Scripts::Collections {

// These four are named here only through pointers, references and Ref handles, so a declaration is
// enough. Holding one by value would need its full header.
class IStickerCollectionService;
class StickerStarsView;
class StickerView;
struct StickerRenderingConfig;

// The pack's opening: "<stars>_star_pocket", or "sticker_pocket_gold" for the diamond pack.
class StickerPackAnimationController : public UI::SkeletonAnimationControllerBase {
public:
    static constexpr const char* _OPEN_PACK_ANIMATION_SUFFIX = "_star_pocket";
    // Takes the pack id beside the star count because the diamond pack's name carries no number:
    // three stars give "3_star_pocket" for an ordinary pack, while the diamond pack has its one
    // fixed name. Static, so a name can be worked out without a live controller.
    static std::string AnimationName(int stars, const std::string& packId);
    platform::tween::Tween OpenPackAnimationAsync(int stars, const std::string& packId);
};

// The counter the duplicates' stars fly into.
//
// Template settings: those of the currency counter, and "canvasGroup" (path; empty = own node).
class GrantStickerRewardStarsCollectorView : public UI::BaseCurrencyView {
public:
    explicit GrantStickerRewardStarsCollectorView(platform::scene::ComponentSettings& settings);

    void SetAmount(int amount);
    void Add(int amount);
    // Reads 0 until an amount has been given.
    int amount() const { return _lastAmount; }
    platform::ui::CanvasGroup* canvasGroup() const { return _canvasGroup.get(); }

protected:
    void Awake() override;

private:
    // An own copy of the text, so it does not depend on how long the settings object lives.
    std::string _canvasGroupPath;
    platform::scene::Ref<platform::ui::CanvasGroup> _canvasGroup;
    int _lastAmount = 0;
};

// What one slot needs to draw its card. The sticker state is shared, so the card sees later
// changes to it, while the set's asset configuration is a copy. `stickerView` is a plain pointer
// that this struct never frees, and it may be null, so whoever fills it in has to keep the view
// alive while the data is in use.
struct GrantedStickerSlotViewData {
    std::shared_ptr<StickerStateData> stickerStateData;
    StickerSetAssetConfig setConfig;
    StickerView* stickerView = nullptr;
};

// One dealt card: the sticker's picture over its backing, its stars, and the
// mark of a new one; a duplicate's stars fly to the counter.
//
// Template settings: "backplate", "starsView", "stickerImage", "stickerRawImage",
// "stickerCanvasGroup", "newNotifier", "glowImageHolder" (paths).
class GrantedStickerSlotView : public Core::InnerView<GrantedStickerSlotViewData> {
public:
    explicit GrantedStickerSlotView(platform::scene::ComponentSettings& settings);

    using Core::InnerView<GrantedStickerSlotViewData>::Construct;
    // Declaring this overload would hide the base's other `Construct` overloads; the
    // using-declaration above keeps them callable.
    void Construct(di::Resolver& resolver) override;

    void Setup(const GrantedStickerSlotViewData& data) override;
    void SetAlpha(float alpha);
    platform::tween::Tween PlayRevealAnimation(platform::scene::Node* revealStartPoint);
    // The counter comes by reference, so the caller needs a live one before it can ask for this
    // tween, and it has to stay alive for as long as the tween uses it.
    platform::tween::Tween PlayAppearDuplicatesStarsAnimation(GrantStickerRewardStarsCollectorView& counter);
    platform::tween::Tween PlayCollectDuplicatesStarsAnimation(GrantStickerRewardStarsCollectorView& counter);

    // False also when the slot has no data or the data has no sticker state, so false alone does
    // not prove that the card is new. The state is asked on each call, so the answer can change if
    // the shared state does while the card is on screen.
    bool isDuplicate() const { return _data && _data->stickerStateData && !_data->stickerStateData->isNew(); }
    platform::scene::Node* newNotifier() const { return _newNotifier.get(); }
    platform::ui::Image* stickerImage() const { return _stickerImage.get(); }
    platform::ui::CanvasGroup* content() const { return _stickerCanvasGroup.get(); }
    // Hands out the slot's own list, not a copy: a caller that keeps the reference sees later
    // changes and must not use it after the slot is gone.
    const std::vector<platform::scene::Ref<platform::scene::Node>>& starCopies() const { return _starsTransforms; }

    // Movement, rotation, scale and fade have a duration each, so one track can be made shorter
    // without touching the others. With the defaults they are equally long.
    float _revealAnimationPosDuration = 1, _revealAnimationRotDuration = 1, _revealAnimationScaleDuration = 1,
          _revealAnimationFadeDuration = 1;
    float _revealAnimationStartAngle = 25;
    float _revealAnimationStartScale = 0.3f;

protected:
    void Awake() override;

private:
    void SetupPicture(const StickerView& view, const StickerConfig& config);
    void SwitchToFilled();

    std::string _backplatePath, _starsPath, _imagePath, _rawPath, _groupPath, _newPath, _glowPath;
    platform::scene::Ref<platform::ui::Image> _backplate;
    platform::scene::Ref<StickerStarsView> _stickerStarsView;
    platform::scene::Ref<platform::ui::Image> _stickerImage;
    platform::scene::Ref<platform::ui::RawImage> _stickerRawImage;
    // Read-only through this pointer and possibly shared with other holders, so a single card
    // cannot adjust it for itself.
    std::shared_ptr<const StickerRenderingConfig> _stickerRenderingConfig;
    platform::scene::Ref<platform::ui::CanvasGroup> _stickerCanvasGroup;
    platform::scene::Ref<platform::scene::Node> _newNotifier, _glowImageHolder;
    std::shared_ptr<platform::render::MaterialInstance> _sdfMaterial;
    std::vector<platform::scene::Ref<platform::scene::Node>> _starsTransforms;
};

// The cards to deal, in order. A sticker drawn twice in one pack stands here twice with the same
// state object, so both of its cards read the same state.
struct GrantedStickersSectionViewData {
    StickerStateList stickersToGrant;
    std::shared_ptr<Data::IStaticDataService> staticDataService;
};

// The dealt cards in a grid, revealed one after another.
//
// Template settings: those of the slots section, "slotTemplate" (template key),
// "perStickerRevealDelay" (0.3).
class GrantedStickersSectionView : public Core::SlotsSectionView<GrantedStickersSectionViewData, GrantedStickerSlotView> {
public:
    explicit GrantedStickersSectionView(platform::scene::ComponentSettings& settings);

    using Core::SlotsSectionView<GrantedStickersSectionViewData, GrantedStickerSlotView>::Construct;
    void Construct(di::Resolver& resolver) override;

    void Setup(const GrantedStickersSectionViewData& data) override;
    platform::tween::Tween PlayRevealAnimation(platform::scene::Node* revealStartPoint);
    platform::tween::Tween PlayAppearDuplicatesStarsAnimation(GrantStickerRewardStarsCollectorView& counter);
    platform::tween::Tween PlayCollectDuplicatesStarsAnimation(GrantStickerRewardStarsCollectorView& counter);

    // Public and preset, so it holds a usable value even before any setting is applied.
    float _perStickerRevealDelay = 0.3f;

protected:
    platform::ui::RectTransform* SlotSpawner(int index) override;

private:
    std::string _slotTemplate;
    // Shared ownership keeps the registry alive for as long as the section may still need to spawn
    // slots.
    std::shared_ptr<const platform::scene::TemplateRegistry> _templates;
};

// An opened pack: its animation, then its cards dealt out, the new ones
// marked; a tap lets the duplicates' stars fly into the counter, another
// closes. A tap during a phase jumps to its end.
//
// Template settings: "packAnimationHolder", "continueButton", "grantedStickersSection",
// "stickerRevealStartPoint", "starsCollector", "tapToContinueLabel" (paths),
// "stickersRevealDelay" (2).
class GrantStickerRewardWindow : public Core::Window<GrantStickerRewardWindowData> {
public:
    // Taps are taken from this long after set-up, and at most one per kTapWindow.
    static constexpr float kFirstTapDelay = 1.0f;
    static constexpr double kTapWindow = 0.2;

    explicit GrantStickerRewardWindow(platform::scene::ComponentSettings& settings);

    using Core::Window<GrantStickerRewardWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;

    void Setup(const GrantStickerRewardWindowData& data) override;
    void OnShowed() override;
    void PlayNext();
    platform::tween::Sequence CollectDuplicateStars();

    // Starts at 0. `_phases` has three entries, so an index into it must stay within 0 to 2.
    int currentPhase() const { return _currentPhase; }
    // While this is false the sequences in `_phases` are still default-constructed, so check it
    // before relying on them.
    bool phasesBuilt() const { return _phasesBuilt; }
    platform::ui::Button* continueButton() const { return _continueButton.get(); }
    GrantedStickersSectionView* section() const { return _grantedStickersSectionView.get(); }
    GrantStickerRewardStarsCollectorView* starsCollector() const { return _starsCollectorView.get(); }
    platform::scene::Node* tapToContinueLabel() const { return _tapToContinueLabel.get(); }
    StickerPackAnimationController* packAnimation() const { return _animationController.get(); }

protected:
    void Awake() override;

private:
    void OnTap();
    void SetLabel(bool shown);

    std::string _holderPath, _continuePath, _sectionPath, _startPath, _collectorPath, _labelPath;
    platform::scene::Ref<platform::scene::Node> _packAnimationHolder;
    platform::scene::Ref<platform::ui::Button> _continueButton;
    platform::scene::Ref<GrantedStickersSectionView> _grantedStickersSectionView;
    platform::scene::Ref<platform::scene::Node> _stickerRevealStartPoint;
    float _stickersRevealDelay = 2;
    platform::scene::Ref<GrantStickerRewardStarsCollectorView> _starsCollectorView;
    platform::scene::Ref<platform::scene::Node> _tapToContinueLabel;
    platform::scene::Ref<StickerPackAnimationController> _animationController;
    // Both are borrowed: the window never frees them, and their owner must outlive the window's
    // use of them. They are null until they have been looked up, so test them before reading.
    const StickerPackAssetConfig* packAsset = nullptr;
    const PackConfig* packConfig = nullptr;
    int _currentPhase = 0;
    // The array size fixes the number of phases; a further step in the show needs a larger array
    // as well as a new sequence.
    std::array<platform::tween::Sequence, 3> _phases;
    bool _phasesBuilt = false;
    // Closed at first, in keeping with `kFirstTapDelay`, so that a tap left over from opening the
    // pack does not skip the start of the show.
    bool _tapsOpen = false;
    std::shared_ptr<IStickerCollectionService> _stickerCollectionService;
    std::shared_ptr<Data::IStaticDataService> _staticData;
    std::shared_ptr<const platform::scene::TemplateRegistry> _templates;
};

} // namespace Orchardy::Scripts::Collections
