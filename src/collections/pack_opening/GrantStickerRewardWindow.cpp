/*
 * Shows the opening of a sticker pack: the pack animation, the cards flying in, and the stars of
 * duplicates collected into a counter. Setup wires the tap, looks up the pack and deals the cards
 * through the section, which makes one slot view per sticker. OnShowed then builds three
 * sequences, opening, waiting and stars, and PlayNext moves from one to the next as each
 * completes. OnTap completes the running phase, or closes the window when no phase is left. The
 * cards read the saved counts, so the stickers must already be entered in the record when the
 * window opens.
 */
#include "collections/pack_opening/GrantStickerRewardWindow.h"

#include "collections/album/StickerAlbumViews.h"
#include "collections/model/StickerCollectionStateHelper.h"
#include "collections/service/IStickerCollectionService.h"
#include "collections/stickers/StickerArt.h"
#include "collections/stickers/StickerRenderingConfig.h"
#include "collections/stickers/StickerStarsView.h"
#include "collections/stickers/StickerView.h"
#include "collections/tables/StickerCollectionConfigRepository.h"

#include "data/static_data/IStaticDataService.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/render/MaterialInstance.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <limits>

namespace Orchardy::Scripts::Collections {

namespace {

using platform::tween::Ease;
using platform::tween::Sequence;
using platform::tween::Tween;

platform::scene::Node* NodeAt(platform::scene::Node& root, const std::string& path) { return path.empty() ? nullptr : root.Find(path); }

// One frame later, unless the view is going: the backing drawn filled.
task::Task<void> FillNextFrame(task::CancellationToken token, std::shared_ptr<platform::render::MaterialInstance> material) {
    // The token and the material are parameters taken by value, so the coroutine keeps them across
    // the wait and never touches the view itself. Cancellation ends it quietly, because the caller
    // drops the task and would not handle the exception.
    try {
        co_await task::DelayFrame(1, token);
    } catch (const task::OperationCanceledException&) {
        co_return;
    }
    if (!token.IsCancellationRequested() && material) material->DisableKeyword("_ISEMPTY");
}

void Pulse(platform::scene::Node* node, platform::scene::Node& owner) {
    if (!node) return;
    // The loop count of -1 repeats without end, so the link to the owner is what bounds the
    // tween's life.
    platform::tween::DOScale(node, 1.08f, 0.55f).SetEase(Ease::InOutSine).SetLoops(-1, platform::tween::LoopType::Yoyo).SetLink(&owner);
}

platform::ui::RectTransform* RectOf(platform::scene::Node* node) { return node ? node->GetComponent<platform::ui::RectTransform>() : nullptr; }

} // namespace

// ---- pack animation ---------------------------------------------------------------

std::string StickerPackAnimationController::AnimationName(int stars, const std::string& packId) {
    // This pack has its own animation whatever its stars; for the others, 3 stars give "3"
    // followed by the suffix.
    if (packId == "diamond_pack") return "sticker_pocket_gold";
    return std::to_string(stars) + _OPEN_PACK_ANIMATION_SUFFIX;
}

Tween StickerPackAnimationController::OpenPackAnimationAsync(int stars, const std::string& packId) {
    Sequence sequence = Sequence::Create();
    sequence.Append(PlayAnimationTween(AnimationName(stars, packId), false, 0, 1, 0));
    // The fade is appended, so it starts when the opening animation has ended; without a skeleton
    // graphic the sequence is the animation alone.
    if (auto* graphic = node().GetComponent<platform::skeleton::SkeletonGraphic>())
        sequence.Append(platform::tween::DOFade(graphic, 0.0f, 0.2f));
    sequence.SetLink(&node());
    return sequence;
}

// ---- stars counter ----------------------------------------------------------------

GrantStickerRewardStarsCollectorView::GrantStickerRewardStarsCollectorView(platform::scene::ComponentSettings& settings)
    : BaseCurrencyView(settings), _canvasGroupPath(settings.GetString("canvasGroup", "")) {}

void GrantStickerRewardStarsCollectorView::Awake() {
    BaseCurrencyView::Awake();
    // An empty path means this node itself, unlike NodeAt, where it means no node.
    platform::scene::Node* group = _canvasGroupPath.empty() ? &node() : node().Find(_canvasGroupPath);
    _canvasGroup = group ? group->GetComponent<platform::ui::CanvasGroup>() : nullptr;
}

void GrantStickerRewardStarsCollectorView::SetAmount(int amount) {
    // Add counts on from this value, so the starting balance must be set before the first star
    // lands.
    _lastAmount = amount;
    ShowAmount(amount);
}

void GrantStickerRewardStarsCollectorView::Add(int amount) { SetAmount(_lastAmount + amount); }

// ---- card -------------------------------------------------------------------------

GrantedStickerSlotView::GrantedStickerSlotView(platform::scene::ComponentSettings& settings)
    : _revealAnimationPosDuration(settings.GetFloat("revealAnimationPosDuration", 1)),
      _revealAnimationRotDuration(settings.GetFloat("revealAnimationRotDuration", 1)),
      _revealAnimationScaleDuration(settings.GetFloat("revealAnimationScaleDuration", 1)),
      _revealAnimationFadeDuration(settings.GetFloat("revealAnimationFadeDuration", 1)),
      _revealAnimationStartAngle(settings.GetFloat("revealAnimationStartAngle", 25)),
      _revealAnimationStartScale(settings.GetFloat("revealAnimationStartScale", 0.3f)),
      _backplatePath(settings.GetString("backplate", "")),
      _starsPath(settings.GetString("starsView", "")),
      _imagePath(settings.GetString("stickerImage", "")),
      _rawPath(settings.GetString("stickerRawImage", "")),
      _groupPath(settings.GetString("stickerCanvasGroup", "")),
      _newPath(settings.GetString("newNotifier", "")),
      _glowPath(settings.GetString("glowImageHolder", "")) {}

void GrantedStickerSlotView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the sticker art (no window inputs or no assets folder).
    _stickerRenderingConfig = resolver.TryResolve<StickerRenderingConfig>();
}

void GrantedStickerSlotView::Awake() {
    InnerView::Awake();
    using platform::scene::FindComponentAt;
    platform::scene::Node& root = node();
    _backplate = FindComponentAt<platform::ui::Image>(root, _backplatePath);
    _stickerStarsView = FindComponentAt<StickerStarsView>(root, _starsPath);
    _stickerImage = FindComponentAt<platform::ui::Image>(root, _imagePath);
    _stickerRawImage = FindComponentAt<platform::ui::RawImage>(root, _rawPath);
    _stickerCanvasGroup = FindComponentAt<platform::ui::CanvasGroup>(root, _groupPath);
    _newNotifier = NodeAt(root, _newPath);
    _glowImageHolder = NodeAt(root, _glowPath);
}

void GrantedStickerSlotView::Setup(const GrantedStickerSlotViewData& data) {
    InnerView::Setup(data);
    StickerArt::Show(_backplate.get(), data.setConfig.setHeaderBG, "set header");
    const StickerStateData* sticker = data.stickerStateData.get();
    if (!sticker) return;
    // The picture is copied from the sticker's view on its set page. Without one both picture
    // nodes are hidden, and the stars below are still set up.
    if (!data.stickerView) {
        platform::Log::Error("[Stickers] no page view for sticker {}, card shown without picture", sticker->config.stickerId);
        if (auto* image = _stickerImage.get()) image->node().SetActive(false);
        if (auto* raw = _stickerRawImage.get()) raw->node().SetActive(false);
    } else {
        SetupPicture(*data.stickerView, sticker->config);
    }
    if (StickerStarsView* stars = _stickerStarsView.get()) {
        stars->Setup(sticker->config.rarity.stars);
        stars->TurnOnStars(true);
        stars->TurnOnAlpha(true);
    }
}

void GrantedStickerSlotView::SetupPicture(const StickerView& view, const StickerConfig& config) {
    const platform::Vector2 ratio = view.GetImageToRawImageSizeRatio();
    const StickerVariation* variation = _stickerRenderingConfig ? _stickerRenderingConfig->Find(config.rarity.type) : nullptr;
    platform::ui::Image* image = _stickerImage.get();
    const platform::render::Sprite* sprite = view.GetStickerSprite();
    platform::Vector2 size{0, 0};
    if (image && sprite) {
        image->setSprite(sprite);
        platform::ui::RectTransform* rect = image->rectTransform();
        const platform::Rect current = rect ? rect->rect() : platform::Rect{};
        // The natural size is the sprite's pixels divided by its pixel scale; the small floor
        // prevents a division by zero.
        float w = sprite->rect.width / std::max(0.0001f, sprite->pixelScale), h = sprite->rect.height / std::max(0.0001f, sprite->pixelScale);
        const float a = h > 0 ? w / h : 1;
        // Only an oversized picture is reduced. In a 150 by 150 slot a 300 by 200 sprite has a =
        // 1.5 and becomes 150 by 100, a 200 by 300 one becomes 100 by 150, and a 90 by 60 one
        // keeps its size.
        if (a >= 1 && w > current.width) {
            w = current.width;
            h = current.height / a;
        } else if (a < 1 && h > current.height) {
            w = a * current.width;
            h = current.height;
        }
        size = {w, h};
        if (rect) rect->setSizeDelta(size);
        // A clone, so that a later change to this card's material does not reach the configured
        // one.
        if (variation && variation->materialUi) image->setMaterial(variation->materialUi->Clone());
    }
    if (platform::ui::RawImage* raw = _stickerRawImage.get()) {
        raw->texture = view.GetStickerSdfTexture();
        if (const platform::ui::RawImage* source = view.GetRawImage()) raw->uvRect = source->uvRect;
        // The raw image keeps the proportion it has to the image on the page: a width of 100 with
        // a ratio of 0.8 gives 125. With no sprite size or a zero ratio the slot's own size is
        // left alone and the division is avoided.
        if (auto* rect = raw->rectTransform(); rect && ratio.x > 0 && ratio.y > 0 && size.x > 0) rect->setSizeDelta({size.x / ratio.x, size.y / ratio.y});
        if (variation && variation->materialSlot) {
            // SwitchToFilled later turns a keyword off on this material, so the card needs its own
            // clone; changing the configured one would reach whatever else uses it.
            _sdfMaterial = variation->materialSlot->Clone();
            raw->setMaterial(_sdfMaterial);
        }
    }
}

void GrantedStickerSlotView::SwitchToFilled() {
    // Without a clone from SetupPicture there is nothing to switch. The lifetime token stops the
    // pending step when the view goes.
    if (_sdfMaterial) (void)FillNextFrame(lifetimeToken(), _sdfMaterial);
}

void GrantedStickerSlotView::SetAlpha(float alpha) {
    if (platform::ui::CanvasGroup* group = _stickerCanvasGroup.get()) group->alpha = alpha;
}

Tween GrantedStickerSlotView::PlayRevealAnimation(platform::scene::Node* revealStartPoint) {
    SwitchToFilled();
    Sequence sequence = Sequence::Create();
    platform::ui::CanvasGroup* group = _stickerCanvasGroup.get();
    if (!group) return sequence;
    platform::scene::Node* content = &group->node();
    // The pose found now is taken as the end of the flight, so this must run once the layout has
    // placed the card and before another tween moves it.
    const platform::Vector3 endPosition = content->position();
    const platform::Vector3 endScale = content->localScale();
    const float endRotation = content->localRotation();
    // Without a start point the card stays in place and still scales, turns and fades in.
    const platform::Vector3 start = revealStartPoint ? revealStartPoint->position() : endPosition;
    sequence.Join(platform::tween::DOMove(content, endPosition, _revealAnimationPosDuration).From(start).SetEase(Ease::OutQuad));
    sequence.Join(platform::tween::DOScale(content, endScale, _revealAnimationScaleDuration)
                      .From(platform::Vector3{_revealAnimationStartScale, _revealAnimationStartScale, _revealAnimationStartScale})
                      .SetEase(Ease::OutQuad));
    sequence.Join(platform::tween::DOLocalRotate(content, endRotation, _revealAnimationRotDuration).From(_revealAnimationStartAngle).SetEase(Ease::OutQuad));
    sequence.Join(platform::tween::DOFade(group, 1.0f, _revealAnimationFadeDuration).From(0.0f).SetEase(Ease::Linear));
    // isNew() means a saved count of exactly 1, so it is right only once this grant has been
    // counted: a first copy shows the mark, a second does not. Both marks are switched while the
    // sequence is built, not when it plays.
    const bool isNew = _data && _data->stickerStateData && _data->stickerStateData->isNew();
    if (platform::scene::Node* mark = _newNotifier.get()) mark->SetActive(isNew);
    if (platform::scene::Node* glow = _glowImageHolder.get()) glow->SetActive(isNew);
    if (isNew) Pulse(_newNotifier.get(), node());
    sequence.SetLink(&node());
    return sequence;
}

// Makes one flying copy per star of the card and records it in _starsTransforms, which
// PlayCollectDuplicatesStarsAnimation reads. The copies hang under the counter's parent, not under
// the card. The nodes are created at once, while their movement waits for the sequence to play.
Tween GrantedStickerSlotView::PlayAppearDuplicatesStarsAnimation(GrantStickerRewardStarsCollectorView& counter) {
    Sequence sequence = Sequence::Create();
    StickerStarsView* stars = _stickerStarsView.get();
    platform::scene::Node* parent = counter.node().parent();
    if (!stars || !parent || !_data || !_data->stickerStateData) return sequence;
    const std::vector<platform::scene::Node*> full = stars->GetFullStars();
    // Never more copies than star nodes present: a rarity of 5 with 3 full stars gives 3.
    const int count = std::min<int>(_data->stickerStateData->config.rarity.stars, static_cast<int>(full.size()));
    _starsTransforms.clear();
    for (int k = 0; k < count; ++k) {
        platform::scene::Node* star = full[static_cast<size_t>(k)];
        const platform::ui::Image* picture = star->GetComponent<platform::ui::Image>();
        const platform::ui::RectTransform* starRect = RectOf(star);
        platform::scene::Node* copy = parent->CreateChild(star->name() + "_flying");
        auto* rect = copy->AddComponent<platform::ui::RectTransform>();
        auto* image = copy->AddComponent<platform::ui::Image>();
        image->raycastTarget = false;
        if (picture && picture->sprite()) image->setSprite(picture->sprite());
        const platform::Vector2 size = starRect ? starRect->rect().size() : platform::Vector2{40, 40};
        rect->setSizeDelta(size);
        // The copies exist from the moment the sequence is built, so they are parked far away
        // until their turn comes.
        copy->setPosition({10000, 10000, 10000});
        _starsTransforms.emplace_back(copy);
        platform::scene::Ref<platform::scene::Node> from(star), flying(copy);
        Sequence one = Sequence::Create();
        // The star's position is read when the callback runs, because at build time the card may
        // not have reached its place. The references are checked since either node may be gone by
        // then.
        one.AppendCallback([from, flying] {
            if (flying && from) flying->setPosition(from->position());
        });
        one.Join(platform::tween::DOSizeDelta(rect, {size.x * 1.5f, size.y * 1.5f}, 0.4f).SetEase(Ease::OutBack, 10));
        // Three stars start at 0, 0.15 and 0.30 seconds; each grows for 0.4, so the last is done
        // at 0.70.
        sequence.Insert(0.15f * static_cast<float>(k), one);
    }
    sequence.SetLink(&node());
    return sequence;
}

// Needs the copies made by PlayAppearDuplicatesStarsAnimation: the list is walked while building,
// so a call before that one gives an empty sequence.
Tween GrantedStickerSlotView::PlayCollectDuplicatesStarsAnimation(GrantStickerRewardStarsCollectorView& counter) {
    Sequence sequence = Sequence::Create();
    platform::scene::Node* target = counter.animationAnchor();
    if (!target) return sequence;
    platform::scene::Ref<platform::scene::Node> targetRef(target);
    platform::scene::Ref<GrantStickerRewardStarsCollectorView> counterRef(&counter);
    for (size_t k = 0; k < _starsTransforms.size(); ++k) {
        platform::scene::Node* copy = _starsTransforms[k].get();
        platform::ui::RectTransform* rect = RectOf(copy);
        if (!copy || !rect) continue;
        Sequence one = Sequence::Create();
        // The target position is fixed here, at build time; only the target's size is looked up
        // again during the flight.
        one.Append(platform::tween::DOMove(copy, target->position(), 0.8f).SetEase(Ease::InBack, 1.2f));
        platform::scene::Ref<platform::ui::RectTransform> rectRef(rect);
        one.Join(platform::tween::To<float>(
                     this, [] { return 0.0f; },
                     [rectRef, targetRef](float x) {
                         platform::ui::RectTransform* r = rectRef.get();
                         platform::ui::RectTransform* t = RectOf(targetRef.get());
                         if (!r || !t) return;
                         // Each step starts from the present size, because the copy has grown
                         // since the sequence was built. The steps add up: from 60 towards 40, x =
                         // 0.5 gives 50, x = 0.75 then gives 42.5 and x = 1 lands on 40.
                         const platform::Vector2 present = r->sizeDelta();
                         const platform::Vector2 goal = t->rect().size();
                         const float f = std::clamp(x, 0.0f, 1.0f);
                         r->setSizeDelta({present.x + (goal.x - present.x) * f, present.y + (goal.y - present.y) * f});
                     },
                     1.0f, 0.6f)
                     .SetEase(Ease::OutCubic));
        platform::scene::Ref<platform::scene::Node> flying(copy);
        // The counter goes up by one per landed copy, so 3 copies take a counter set to 4 up to 7.
        // The copy is hidden, not destroyed.
        one.AppendCallback([counterRef, flying] {
            if (GrantStickerRewardStarsCollectorView* c = counterRef.get()) {
                c->PlayOnCollectAnimation();
                c->Add(1);
            }
            if (platform::scene::Node* f = flying.get()) f->SetActive(false);
        });
        sequence.Insert(0.15f * static_cast<float>(k), one);
    }
    sequence.SetLink(&node());
    return sequence;
}

// ---- cards section ----------------------------------------------------------------

GrantedStickersSectionView::GrantedStickersSectionView(platform::scene::ComponentSettings& settings)
    : SlotsSectionView(settings),
      _perStickerRevealDelay(settings.GetFloat("perStickerRevealDelay", 0.3f)),
      _slotTemplate(settings.GetString("slotTemplate", "")) {}

void GrantedStickersSectionView::Construct(di::Resolver& resolver) {
    SlotsSectionView::Construct(resolver);
    // Optional here: the window side (a container without window inputs).
    _templates = resolver.TryResolve<platform::scene::TemplateRegistry>();
}

void GrantedStickersSectionView::Setup(const GrantedStickersSectionViewData& data) {
    _itemsCount = static_cast<int>(data.stickersToGrant.size());
    SlotsSectionView::Setup(data);
    // Cards start invisible and PlayRevealAnimation fades them in; without this they would already
    // stand in their places during the pack animation.
    for (GrantedStickerSlotView* slot : itemSlotViews())
        if (slot) slot->SetAlpha(0);
}

platform::ui::RectTransform* GrantedStickersSectionView::SlotSpawner(int index) {
    if (!_data || !_templates || !slotContainer()) return nullptr;
    platform::scene::Node* made = _templates->Instantiate(_slotTemplate, slotContainer()->node());
    GrantedStickerSlotView* slot = made ? made->GetComponent<GrantedStickerSlotView>() : nullptr;
    // A node without the card component is destroyed again, so no stray child is left in the
    // container.
    if (!slot) {
        platform::Log::Error("[GrantedStickersSectionView] '{}' made no card", _slotTemplate);
        if (made) platform::scene::Object::Destroy(made);
        return nullptr;
    }
    made->setName("GrantedStickerSlot_" + std::to_string(index));
    // The access is unchecked, so index must be below the number of stickers to grant.
    const std::shared_ptr<StickerStateData>& sticker = _data->stickersToGrant[static_cast<size_t>(index)];
    GrantedStickerSlotViewData slotData;
    slotData.stickerStateData = sticker;
    const Data::IStaticDataService* staticData = _data->staticDataService.get();
    if (staticData && sticker) {
        const StickerCollectionConfigRepository& config = staticData->stickerCollectionConfig();
        slotData.setConfig = config.assetsConfig()->sets.at(sticker->config.setId);
        platform::scene::Node* page = nullptr;
        // Without a page or a view on it, stickerView stays unset and the card's Setup hides the
        // picture.
        if (config.setPages().TryGetPage(sticker->config.setId, page) && page)
            if (const auto* pageView = page->GetComponent<StickerSetPageView>()) slotData.stickerView = pageView->GetStickerViewById(sticker->config.stickerId);
    }
    slot->Setup(slotData);
    return made->GetComponent<platform::ui::RectTransform>();
}

Tween GrantedStickersSectionView::PlayRevealAnimation(platform::scene::Node* revealStartPoint) {
    Sequence sequence = Sequence::Create();
    const auto& slots = itemSlotViews();
    // With a delay of 0.3 the cards start at 0, 0.3 and 0.6 seconds; an empty slot still uses up
    // its turn.
    for (size_t i = 0; i < slots.size(); ++i)
        if (GrantedStickerSlotView* slot = slots[i]) sequence.Insert(_perStickerRevealDelay * static_cast<float>(i), slot->PlayRevealAnimation(revealStartPoint));
    sequence.SetLink(&node());
    return sequence;
}

Tween GrantedStickersSectionView::PlayAppearDuplicatesStarsAnimation(GrantStickerRewardStarsCollectorView& counter) {
    Sequence sequence = Sequence::Create();
    // Inserted at 0, so all duplicate cards release their stars together; a pack without
    // duplicates gives an empty sequence.
    for (GrantedStickerSlotView* slot : itemSlotViews())
        if (slot && slot->isDuplicate()) sequence.Insert(0, slot->PlayAppearDuplicatesStarsAnimation(counter));
    sequence.SetLink(&node());
    return sequence;
}

Tween GrantedStickersSectionView::PlayCollectDuplicatesStarsAnimation(GrantStickerRewardStarsCollectorView& counter) {
    Sequence sequence = Sequence::Create();
    for (GrantedStickerSlotView* slot : itemSlotViews())
        if (slot && slot->isDuplicate()) sequence.Insert(0, slot->PlayCollectDuplicatesStarsAnimation(counter));
    sequence.SetLink(&node());
    return sequence;
}

// ---- window -----------------------------------------------------------------------

GrantStickerRewardWindow::GrantStickerRewardWindow(platform::scene::ComponentSettings& settings)
    : Window(settings),
      _holderPath(settings.GetString("packAnimationHolder", "")),
      _continuePath(settings.GetString("continueButton", "")),
      _sectionPath(settings.GetString("grantedStickersSection", "")),
      _startPath(settings.GetString("stickerRevealStartPoint", "")),
      _collectorPath(settings.GetString("starsCollector", "")),
      _labelPath(settings.GetString("tapToContinueLabel", "")),
      _stickersRevealDelay(settings.GetFloat("stickersRevealDelay", 2)) {}

void GrantStickerRewardWindow::Construct(di::Resolver& resolver) {
    Window::Construct(resolver);
    // Optional here: the window side (a container without window inputs).
    _stickerCollectionService = resolver.Resolve<IStickerCollectionService>();
    _staticData = resolver.Resolve<Data::IStaticDataService>();
    _templates = resolver.TryResolve<platform::scene::TemplateRegistry>();
}

void GrantStickerRewardWindow::Awake() {
    Window::Awake();
    using platform::scene::FindComponentAt;
    platform::scene::Node& root = node();
    _packAnimationHolder = NodeAt(root, _holderPath);
    _continueButton = FindComponentAt<platform::ui::Button>(root, _continuePath);
    _grantedStickersSectionView = FindComponentAt<GrantedStickersSectionView>(root, _sectionPath);
    _stickerRevealStartPoint = NodeAt(root, _startPath);
    _starsCollectorView = FindComponentAt<GrantStickerRewardStarsCollectorView>(root, _collectorPath);
    _tapToContinueLabel = NodeAt(root, _labelPath);
}

void GrantStickerRewardWindow::SetLabel(bool shown) {
    if (platform::scene::Node* label = _tapToContinueLabel.get()) label->SetActive(shown);
}

void GrantStickerRewardWindow::Setup(const GrantStickerRewardWindowData& data) {
    Window::Setup(data);
    // The tap is wired before anything is looked up: this window has no close
    // button, so whatever fails below, a tap must still close it.
    if (platform::ui::Button* button = _continueButton.get()) {
        // Clicks are throttled by kTapWindow, and the gate below keeps OnTap without effect until
        // kFirstTapDelay has passed.
        Core::ReactiveEx::OnClickThrottleRx(button->OnClickAsObservable(), kTapWindow)
            .Subscribe([this](const rx::Unit&) { OnTap(); })
            .AddTo(collector());
        Sequence gate = Sequence::Create();
        gate.AppendInterval(kFirstTapDelay);
        gate.AppendCallback([this] { _tapsOpen = true; });
        gate.SetOwner(this);
    } else {
        platform::Log::Error("[GrantStickerRewardWindow] no continue button; the window closes at once");
        Core::DebugExtension::ForgetWithReport(CloseWindow());
        return;
    }
    // The counter is hidden here and faded in by CollectDuplicateStars, once the stars have
    // appeared.
    if (GrantStickerRewardStarsCollectorView* counter = _starsCollectorView.get())
        if (platform::ui::CanvasGroup* group = counter->canvasGroup()) group->alpha = 0;

    // Reset first, so a missing pack leaves null and not the pointer of an earlier Setup. Both
    // point into the static data's configuration and own nothing.
    packAsset = nullptr;
    packConfig = nullptr;
    if (_staticData) {
        const StickerCollectionConfigRepository& config = _staticData->stickerCollectionConfig();
        if (config.assetsConfig())
            if (auto it = config.assetsConfig()->packs.find(data.packId); it != config.assetsConfig()->packs.end()) packAsset = &it->second;
        packConfig = config.packsConfig().Find(data.packId);
    }
    if (!packAsset || !packConfig)
        platform::Log::Error("[GrantStickerRewardWindow] pack '{}' is missing from the {}; shown without its animation", data.packId,
                             !packAsset ? "assets config" : "packs table");

    if (GrantedStickersSectionView* section = _grantedStickersSectionView.get()) {
        // An exception while dealing is logged here and goes no further, so the animation and the
        // label below are still prepared and the phases can run.
        try {
            section->Setup(GrantedStickersSectionViewData{data.stickers, _staticData});
        } catch (const std::exception& e) {
            platform::Log::Error("[GrantStickerRewardWindow] the cards of '{}' could not be dealt: {}", data.packId, e.what());
        }
    }

    if (packAsset && _templates && _packAnimationHolder) {
        platform::scene::Node* made = _templates->Instantiate(packAsset->animationController, *_packAnimationHolder);
        _animationController = made ? made->GetComponent<StickerPackAnimationController>() : nullptr;
        if (!_animationController) platform::Log::Error("[GrantStickerRewardWindow] '{}' made no pack animation", packAsset->animationController);
    }

    if (platform::scene::Node* label = _tapToContinueLabel.get()) {
        // The endless blink is set up once; from here on SetLabel only shows or hides the label.
        if (auto* group = label->GetComponent<platform::ui::CanvasGroup>())
            platform::tween::DOFade(group, 0.1f, 0.5f).SetLoops(-1, platform::tween::LoopType::Yoyo).SetLink(label);
        label->SetActive(false);
    }
}

void GrantStickerRewardWindow::OnShowed() {
    Window::OnShowed();
    // The pack animation starts at 0 and the cards at _stickersRevealDelay, so the two can
    // overlap. The label callback is appended, which puts it after whichever ends last.
    Sequence opening = Sequence::Create();
    if (_animationController && packConfig) opening.Insert(0, _animationController->OpenPackAnimationAsync(packConfig->stars, _data->packId));
    if (packAsset && !packAsset->audioPath.empty()) PlaySound(packAsset->audioPath.c_str());
    if (GrantedStickersSectionView* section = _grantedStickersSectionView.get())
        opening.Insert(_stickersRevealDelay, section->PlayRevealAnimation(_stickerRevealStartPoint.get()));
    opening.AppendCallback([this] { SetLabel(true); });
    opening.OnComplete([this] { PlayNext(); });
    opening.SetOwner(this);

    // The intervals last longer than any session, so in practice this phase ends when a tap
    // completes it. It is paused, like the stars phase, because PlayNext must start it; otherwise
    // it would run beside the opening.
    Sequence waiting = Sequence::Create();
    waiting.AppendInterval(9999);
    waiting.AppendInterval(std::numeric_limits<float>::max());
    waiting.AppendCallback([this] { SetLabel(false); });
    waiting.OnComplete([this] { PlayNext(); });
    waiting.SetOwner(this);
    waiting.Pause();

    Sequence stars = Sequence::Create();
    const StickerCollectionStateHelper* helper = _stickerCollectionService->stateHelper();
    // The helper's balance must have been recalculated after the grant. From 4 to 7 there are
    // stars to collect; with equal balances the phase holds only the label callback and ends at
    // once.
    if (helper && _data && _data->duplicatedStarsBefore < helper->duplicatedStars()) {
        // The counter begins at the old balance, and the landing stars count up from there.
        if (GrantStickerRewardStarsCollectorView* counter = _starsCollectorView.get()) counter->SetAmount(_data->duplicatedStarsBefore);
        stars.Append(CollectDuplicateStars());
    }
    stars.AppendCallback([this] { SetLabel(true); });
    stars.OnComplete([this] { PlayNext(); });
    stars.SetOwner(this);
    stars.Pause();

    // The order matters: _currentPhase is the index into this array.
    _phases = {opening, waiting, stars};
    // Until this is set, a tap closes the window and leaves the unfilled phases alone.
    _phasesBuilt = true;
}

Sequence GrantStickerRewardWindow::CollectDuplicateStars() {
    Sequence sequence = Sequence::Create();
    GrantStickerRewardStarsCollectorView* counter = _starsCollectorView.get();
    GrantedStickersSectionView* section = _grantedStickersSectionView.get();
    if (!counter || !section) return sequence;
    sequence.AppendCallback([this] { PlaySound("StickerStarsAppearClip"); });
    // Built before the collecting part, which needs the copies made here. In play the stars pop
    // out, the counter fades in, and then the stars fly to it.
    sequence.Append(section->PlayAppearDuplicatesStarsAnimation(*counter));
    if (platform::ui::CanvasGroup* group = counter->canvasGroup()) sequence.Append(platform::tween::DOFade(group, 1.0f, 0.2f));
    sequence.Append(section->PlayCollectDuplicatesStarsAnimation(*counter));
    return sequence;
}

void GrantStickerRewardWindow::PlayNext() {
    // The opening is index 0. Its end makes this 1 and starts the waiting, a tap makes it 2 and
    // starts the stars, and their end makes it 3, where nothing is left to play and the next tap
    // closes.
    ++_currentPhase;
    if (_currentPhase < 3 && _phases[static_cast<size_t>(_currentPhase)].valid()) _phases[static_cast<size_t>(_currentPhase)].Play();
}

void GrantStickerRewardWindow::OnTap() {
    if (!_tapsOpen) return;
    if (_currentPhase >= 3 || !_phasesBuilt) {
        PlaySound("CloseClickClip");
        // Disabled so that a further tap cannot ask for the close again while it is under way.
        if (platform::ui::Button* button = _continueButton.get()) button->setInteractable(false);
        Core::DebugExtension::ForgetWithReport(CloseWindow());
        return;
    }
    Sequence& phase = _phases[static_cast<size_t>(_currentPhase)];
    // Completing an active phase fires its OnComplete, which already calls PlayNext; calling it
    // here as well would skip a phase. Only a phase that is no longer active is stepped past
    // directly.
    if (phase.IsActive())
        phase.Complete();
    else
        PlayNext();
}

} // namespace Orchardy::Scripts::Collections
