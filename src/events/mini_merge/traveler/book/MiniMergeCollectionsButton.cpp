/*
 * Runs the HUD button of the collection book: its badge, its discovered count, the click that
 * opens the window, and the icon that flies in when an item is discovered. Setup binds it to a run
 * and builds the book that everything else reads. PlayDiscovery launches an icon on the root
 * canvas, and its landing calls OnArrival, which refreshes the counts and punches the target.
 * Where no icon can fly, the counts are refreshed straight away.
 */
#include "events/mini_merge/traveler/book/MiniMergeCollectionsButton.h"

#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"
#include "events/mini_merge/traveler/book/MiniMergeCollectionsWindowData.h"

#include "mini_merge/config/MiniMergeItemConfig.h"
#include "ui/layout/RectTransformUtils.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"

#include "platform/di/Resolver.h"
#include "platform/render/Sprite.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

using platform::tween::Ease;

MiniMergeCollectionsButton::MiniMergeCollectionsButton(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")),
      _newBadgePath(settings.GetString("newBadge", "")),
      _labelPath(settings.GetString("label", "")),
      _arrivalTargetPath(settings.GetString("arrivalTarget", "")),
      _arrivalParticlesPath(settings.GetString("arrivalParticles", "")),
      _flightIconTemplate(settings.GetString("flightIconTemplate", "events/mini_merge/traveler/MiniMergeCollectionsFlightIcon")) {
    // Each float falls back to the member's own initial value when the template does not set it.
    _flightAppearDuration = settings.GetFloat("flightAppearDuration", _flightAppearDuration);
    _flightRiseHeight = settings.GetFloat("flightRiseHeight", _flightRiseHeight);
    _flightScale = settings.GetFloat("flightScale", _flightScale);
    _flightHoldDuration = settings.GetFloat("flightHoldDuration", _flightHoldDuration);
    _flightDuration = settings.GetFloat("flightDuration", _flightDuration);
    _flightJumpPower = settings.GetFloat("flightJumpPower", _flightJumpPower);
    _flightEndScale = settings.GetFloat("flightEndScale", _flightEndScale);
    _arrivalPunchStrength = settings.GetFloat("arrivalPunchStrength", _arrivalPunchStrength);
    _arrivalPunchDuration = settings.GetFloat("arrivalPunchDuration", _arrivalPunchDuration);
}

// Without a template registry the button still works: PlayDiscovery then updates the counts and
// skips the flight.
void MiniMergeCollectionsButton::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the window side (a container without window inputs).
    Construct(resolver.Resolve<Core::IWindowService>(), resolver.TryResolve<platform::scene::TemplateRegistry>());
}

void MiniMergeCollectionsButton::Awake() {
    InnerView::Awake();
    // An empty path means the button sits on this very node, whereas an empty badge path below
    // means there is no badge.
    _button = _buttonPath.empty() ? node().GetComponent<platform::ui::Button>()
                                  : platform::scene::FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    _newBadge = _newBadgePath.empty() ? nullptr : node().Find(_newBadgePath);
    _label = platform::scene::FindComponentAt<platform::ui::Text>(node(), _labelPath);
    _arrivalTarget = platform::scene::FindComponentAt<platform::ui::RectTransform>(node(), _arrivalTargetPath);
    _arrivalParticles = platform::scene::FindComponentAt<platform::particles::ParticleSystem>(node(), _arrivalParticlesPath);
}

void MiniMergeCollectionsButton::OnDestroy() {
    _punch.Kill();
    // Flying icons are children of the root canvas, not of this node, so they would outlive the
    // button unless destroyed here.
    for (auto& flight : _flights)
        if (auto* icon = flight.get()) platform::scene::Object::Destroy(icon);
    _flights.clear();
    InnerView::OnDestroy();
}

void MiniMergeCollectionsButton::Setup(std::shared_ptr<MiniMergeTravelerEvent> travelerEvent) {
    InnerView::Setup();
    _travelerEvent = std::move(travelerEvent);
    // Cleared first so that a null event leaves an empty book: the badge is hidden and the label
    // counts 0 of 0.
    _book = {};
    _bookItems.clear();
    if (_travelerEvent) {
        // Problems are not logged here; Build words its messages as the window's.
        _book = MiniMergeCollectionBook::Build(*_travelerEvent, false);
        for (const auto& section : _book.sections)
            for (const auto* item : section.items) _bookItems.emplace(item->descriptor.id, item);
    }
    RenderCounts();
    if (auto* button = _button.get())
        button->OnClickAsObservable()
            .ThrottleFirst(_CLICK_THROTTLE)
            .Subscribe([this](const rx::Unit&) {
                PlaySound("ClickClip");
                if (_windows) Core::DebugExtension::ForgetWithReport(_windows->OpenFor(MiniMergeCollectionsWindowData{}, _OPEN_SOURCE));
            })
            .AddTo(collector());
    // Just the badge follows the event. The label waits for RenderCounts, so a new item is added
    // to the count when its icon lands and not while it is still in the air.
    if (_travelerEvent) _travelerEvent->collectionsChanged().Subscribe([this](const rx::Unit&) { RenderBadge(); }).AddTo(collector());
}

void MiniMergeCollectionsButton::RenderCounts() {
    RenderBadge();
    RenderLabel();
}

void MiniMergeCollectionsButton::RenderBadge() {
    if (!_newBadge) return;
    _newBadge->SetActive(_travelerEvent && _book.Evaluate(*_travelerEvent).hasAnyClaimable);
}

// Counts entries of the book, not distinct ids: rows of 3 and 4 items give a total of 7, and an
// item listed in two rows counts twice on both sides.
void MiniMergeCollectionsButton::RenderLabel() {
    auto* label = _label.get();
    if (!label) return;
    int discovered = 0, total = 0;
    for (const auto& input : _book.inputs)
        for (const auto& id : input.itemIds) {
            ++total;
            if (_travelerEvent && _travelerEvent->IsDiscovered(id)) ++discovered;
        }
    label->setText(CountText(discovered, total));
}

// Icons that have landed leave a null Ref behind until the next flight starts, so those are passed
// over.
platform::scene::Node* MiniMergeCollectionsButton::flyingIcon() const {
    for (const auto& flight : _flights)
        if (auto* icon = flight.get()) return icon;
    return nullptr;
}

void MiniMergeCollectionsButton::PlayDiscovery(const std::string& itemId, std::optional<platform::Vector3> fromWorld) {
    const auto found = _bookItems.find(itemId);
    // An item outside the book changes no count, so there is nothing to refresh.
    if (found == _bookItems.end()) return;
    const MiniMergeCollectionBook::Item* item = found->second;
    const auto* ui = platform::ui::UiSystem::Of(node());
    const platform::render::Sprite* sprite = ui && ui->sprites() && !item->sprite.empty() ? ui->sprites()->FindSprite(item->sprite) : nullptr;
    auto* canvas = node().GetComponentInParent<platform::ui::Canvas>();
    platform::ui::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    auto* target = _arrivalTarget.get();
    // A flight needs a start, a template source, a target, a sprite and a canvas. If one is
    // missing, the label and badge must be updated here because no landing will do it.
    if (!fromWorld || !_templates || !target || !sprite || !root) {
        RenderCounts();
        return;
    }
    platform::scene::Node* icon = _templates->Instantiate(_flightIconTemplate, root->node());
    if (!icon) {
        RenderCounts();
        return;
    }
    // Drops the Refs of finished flights, so the list holds live icons only and does not grow with
    // each discovery.
    _flights.erase(std::remove_if(_flights.begin(), _flights.end(), [](const auto& flight) { return !flight.get(); }), _flights.end());
    _flights.emplace_back(icon);
    if (auto* image = icon->GetComponent<platform::ui::Image>()) {
        image->setSprite(sprite);
        // The icon must not catch taps meant for the UI beneath it.
        image->raycastTarget = false;
    }
    icon->SetActive(true);
    // Start and end both take the root canvas's depth, which keeps the icon in the canvas plane.
    const float z = root->node().position().z;
    icon->setPosition({fromWorld->x, fromWorld->y, z});
    icon->setLocalScale({0, 0, 1});
    const platform::Vector3 s = item->EvaluateContentDerivedScaleForUi(sprite);
    const platform::Vector3 shown{s.x * _flightScale, s.y * _flightScale, 1};
    // The end scale multiplies the shown size, not the sprite's own: a content scale of 0.5 with
    // flight scale 2 and end scale 0.5 shows at 1 and lands at 0.5.
    const platform::Vector3 arrived{shown.x * _flightEndScale, shown.y * _flightEndScale, 1};
    const platform::Rect world = Core::RectTransformUtils::GetWorldRect(*target);
    // The centre of the target as it is at launch: x 100 and width 40 give 120. A target that
    // moves later is not followed.
    const platform::Vector3 end{world.x + world.width / 2, world.y + world.height / 2, z};

    platform::tween::Sequence flight = platform::tween::Sequence::Create();
    // Join runs alongside the step before it: grow while rising, hold, then jump while shrinking.
    // The rise is measured from the local position, so the icon has to be placed before this is
    // built.
    flight.Append(platform::tween::DOScale(icon, shown, _flightAppearDuration).SetEase(Ease::OutCubic))
        .Join(platform::tween::DOLocalMoveY(icon, icon->localPosition().y + _flightRiseHeight, _flightAppearDuration).SetEase(Ease::OutCubic))
        .AppendInterval(_flightHoldDuration)
        .Append(platform::tween::DOJump(icon, end, _flightJumpPower, 1, _flightDuration).SetEase(Ease::InOutQuad))
        .Join(platform::tween::DOScale(icon, arrived, _flightDuration).SetEase(Ease::InQuad));
    // The flight is linked to the icon, not to the button, so the callback has to check that the
    // button still exists.
    platform::scene::Ref<MiniMergeCollectionsButton> self(this);
    flight.AppendCallback([self] {
        if (auto* button = self.get()) button->OnArrival();
    });
    platform::scene::Ref<platform::scene::Node> flown(icon);
    // Removal hangs on the kill rather than on the landing, so a flight cut short clears its icon
    // too. The Ref covers the case where the icon's own destruction ended the flight.
    flight.OnKill([flown] {
        if (auto* gone = flown.get()) platform::scene::Object::Destroy(gone);
    });
    flight.SetLink(icon);
}

void MiniMergeCollectionsButton::OnArrival() {
    RenderCounts();
    if (auto* particles = _arrivalParticles.get()) {
        particles->node().SetActive(true);
        particles->Play();
    }
    auto* target = _arrivalTarget.get();
    if (!target) return;
    // Finishes a punch still running, which brings the target back to its resting scale. Otherwise
    // two icons landing close together would start the second punch from a distorted size.
    _punch.Complete();
    const float p = _arrivalPunchStrength;
    _punch = platform::tween::DOPunchScale(&target->node(), {p, p, p}, _arrivalPunchDuration, 1, 1).SetLink(&node());
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
