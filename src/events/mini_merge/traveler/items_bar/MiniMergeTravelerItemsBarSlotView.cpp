/*
 * Draws one slot of the bar and plays its reveal and padlock effects. Setup has to come before
 * Render and PlayReveal, because it records the icon's own material and the scale that both
 * animations and redraws return to. Render then picks between that material and the tint, and
 * PlayReveal makes the same change from shadow to colour in the middle of its tween. Parts whose
 * path is empty or finds nothing stay null, and the methods skip them.
 */
#include "events/mini_merge/traveler/items_bar/MiniMergeTravelerItemsBarSlotView.h"

#include "mini_merge/config/MiniMergeItemConfig.h"
#include "ui/layout/RectTransformUtils.h"
#include "ui/rewards/AnimatedLockView.h"

#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/task/CompletedTasks.h"
#include "platform/render/MaterialInstance.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

using platform::tween::Ease;
using platform::tween::Sequence;

MiniMergeTravelerItemsBarSlotView::MiniMergeTravelerItemsBarSlotView(platform::scene::ComponentSettings& s)
    : _iconPath(s.GetString("icon", "")),
      _padlockPath(s.GetString("padlock", "")),
      _particlesPath(s.GetString("revealParticles", "")),
      _effectPath(s.GetString("revealEffect", "")),
      _revealShrinkScale(s.GetFloat("revealShrinkScale", 0.5f)),
      _revealShrinkDuration(s.GetFloat("revealShrinkDuration", 0.2f)),
      _revealGrowDuration(s.GetFloat("revealGrowDuration", 0.25f)),
      _revealPunchStrength(s.GetFloat("revealPunchStrength", 0.25f)),
      _revealPunchDuration(s.GetFloat("revealPunchDuration", 0.5f)),
      _revealPunchVibrato(s.GetInt("revealPunchVibrato", 6)),
      _revealPunchElasticity(s.GetFloat("revealPunchElasticity", 0.5f)),
      _revealEffectDisableDelay(s.GetFloat("revealEffectDisableDelay", 1)) {
    // The material is written inline as an object, so it is read raw and parsed from its text. A
    // value of another kind is reported as a settings problem and leaves the tint null.
    if (const nlohmann::json* raw = s.GetRaw("tintMaterial")) {
        if (raw->is_object()) _tintMaterial = platform::render::MaterialInstance::FromJsonText(raw->dump());
        else s.AddProblem("tintMaterial", "expected a material object {\"shader\", \"properties\", \"keywords\"}");
    }
}

void MiniMergeTravelerItemsBarSlotView::Awake() { Resolve(); }

// Called from Awake, Setup and PlayReveal, so the slot works whichever of them comes first. The
// flag is set before the lookups, so they run once even when a path finds nothing.
void MiniMergeTravelerItemsBarSlotView::Resolve() {
    if (_resolved) return;
    _resolved = true;
    const auto find = [this](const std::string& path) { return path.empty() ? nullptr : node().Find(path); };
    if (auto* n = find(_iconPath)) _icon = n->GetComponent<platform::ui::Image>();
    if (auto* n = find(_padlockPath)) _padlock = n->GetComponent<Orchardy::Scripts::UI::AnimatedLockView>();
    if (auto* n = find(_particlesPath)) _revealParticles = n->GetComponent<platform::particles::ParticleSystem>();
    _revealEffect = find(_effectPath);
}

std::string MiniMergeTravelerItemsBarSlotView::itemId() const {
    const auto* config = itemConfig();
    return config ? config->descriptor.id : std::string();
}

// The tint itself is checked first, so an icon without a material does not count as tinted when no
// tint was configured.
bool MiniMergeTravelerItemsBarSlotView::isTinted() const { return _icon && _tintMaterial && _icon->material() == _tintMaterial; }

void MiniMergeTravelerItemsBarSlotView::Setup(const MiniMergeTravelerItemsBarSlotViewData& data) {
    InnerView::Setup(data);
    Resolve();
    if (!_icon) return;
    _originalMaterial = _icon->material();
    // The padlock starts hidden; ShowPadlock brings it up for an arrival.
    if (_padlock) _padlock->node().SetActive(false);
    // The scale is derived from the sprite, so without one the method stops here and _iconScale
    // keeps its earlier value, {1, 1, 1} at first.
    if (!data.sprite) {
        _icon->setSprite(nullptr);
        platform::Log::Error("[MiniMergeTravelerItemsBarSlotView] item '{}' has no sprite — the slot renders as a blank rect.", itemId());
        return;
    }
    _icon->setSprite(&*data.sprite);
    _iconScale = data.itemConfig ? data.itemConfig->EvaluateContentDerivedScaleForUi(&*data.sprite) : platform::Vector3{1, 1, 1};
    _icon->node().setLocalScale(_iconScale);
}

// A hidden slot returns before the marker is touched, so it cannot take the marker even as key
// holder. With isKeyHolder false the marker is left as it is, because the bar has a single marker
// and another slot may be holding it.
void MiniMergeTravelerItemsBarSlotView::Render(SlotState state, bool isKeyHolder) {
    if (state == SlotState::Hidden) {
        node().SetActive(false);
        return;
    }
    node().SetActive(true);
    if (_icon) _icon->setMaterial(state == SlotState::Shadow ? _tintMaterial : _originalMaterial);
    platform::ui::RectTransform* marker = _data ? _data->keyMarker : nullptr;
    if (isKeyHolder && marker) {
        marker->node().SetParent(&node(), false);
        // As the last sibling the marker is drawn over the slot's other children.
        marker->node().SetAsLastSibling();
        marker->node().SetActive(true);
        // Aligned after the move, since the marker has to sit at the top of its new parent.
        if (auto* own = node().GetComponent<platform::ui::RectTransform>())
            Orchardy::Scripts::Core::RectTransformUtils::AlignTo(*marker, *own, Orchardy::Scripts::Core::RectTransformAlignment::Top);
    }
}

void MiniMergeTravelerItemsBarSlotView::ShowPadlock() {
    if (_padlock) _padlock->Show();
}

// Uses the same particles as the reveal. Without a padlock nothing plays, the particles included.
void MiniMergeTravelerItemsBarSlotView::PlayPadlockOpen() {
    if (!_padlock) return;
    _padlock->Hide();
    if (_revealParticles) {
        _revealParticles->node().SetActive(true);
        _revealParticles->Play(true);
    }
}

// The returned task ends with the punch, so a caller can wait for one reveal before starting the
// next. Without an icon it is already complete, and the caller is not held up.
task::Task<void> MiniMergeTravelerItemsBarSlotView::PlayReveal() {
    Resolve();
    if (!_icon) return task::CompletedTask();
    platform::scene::Node* icon = &_icon->node();
    // Starts from full size, whatever scale an earlier animation left behind.
    icon->setLocalScale(_iconScale);
    Sequence sequence = Sequence::Create();
    sequence.SetLink(&node());
    sequence.Append(platform::tween::DOScale(icon, _iconScale * _revealShrinkScale, _revealShrinkDuration).SetEase(Ease::InQuad));
    // The colours change when the icon is smallest, after 0.2 s with the defaults: an icon of
    // scale 0.8 is then at 0.4.
    sequence.AppendCallback([this] {
        if (_icon) _icon->setMaterial(_originalMaterial);
    });
    sequence.Append(platform::tween::DOScale(icon, _iconScale, _revealGrowDuration).SetEase(Ease::OutQuad));
    // Runs once the icon is back at full size, at 0.45 s with the defaults, just before the punch.
    sequence.AppendCallback([this] {
        if (_revealParticles) {
            _revealParticles->node().SetActive(true);
            _revealParticles->Play(true);
        }
        if (_revealEffect) {
            _revealEffect->SetActive(true);
            // A separate sequence switches the effect off, so its delay does not lengthen the
            // returned task. With the defaults the task ends at 0.95 s and the effect goes off at
            // about 1.45 s.
            Sequence off = Sequence::Create();
            off.AppendInterval(_revealEffectDisableDelay);
            off.AppendCallback([this] {
                if (_revealEffect) _revealEffect->SetActive(false);
            });
            off.SetUpdate(true);
            off.SetLink(&node());
            off.SetOwner(this);
        }
    });
    // The strength is multiplied by the icon's scale to keep the punch in proportion: 0.25 on an
    // icon of scale 0.8 is a punch of 0.2.
    sequence.Append(platform::tween::DOPunchScale(icon, _iconScale * _revealPunchStrength, _revealPunchDuration, _revealPunchVibrato,
                                                  _revealPunchElasticity));
    sequence.SetOwner(this);
    return platform::tween::AsTask(sequence);
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
