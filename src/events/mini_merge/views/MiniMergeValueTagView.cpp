/*
 * Floats a reward amount over a board cell and takes it away again when the board moves on.
 * Construct wires the board's streams to two entry points: ShowFor, which filters the item and
 * looks up its currency before calling Setup, and Hide, which shrinks the tag and then deactivates
 * its node. Setup stores the data that Place reads on each LateUpdate, and starts the timer that
 * ends in Hide. The _hiding flag tells a tag that is shrinking from one that is up, so both entry
 * points can be called at any moment.
 */
#include "events/mini_merge/views/MiniMergeValueTagView.h"

#include "events/mini_merge/tables/MiniMergeSharedData.h"

#include "merge_field/model/HexCoordinates.h"
#include "mini_merge/model/IReadOnlyMiniMergeFieldState.h"
#include "mini_merge/model/MiniMergeCell.h"
#include "mini_merge/model/MiniMergeFieldItem.h"
#include "mini_merge/service/IMiniMergeCollectHooks.h"
#include "mini_merge/service/MiniMergeFieldService.h"

#include "platform/core/Log.h"
#include "platform/render/OrthographicCamera.h"
#include "platform/rx/Timers.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace Board = Orchardy::Scripts::MiniMerge;

// The amount is zeroed first, so a false return leaves no old value behind. A Currency item whose
// collectValue gives 25 returns true with amount 25; one that gives 0 or less returns false with
// amount 0. A null item or an empty function is rejected before either is used.
bool MiniMergeValueTagRouter::TryRoute(const Board::MiniMergeFieldItem* item, const std::function<int(const std::string&)>& collectValue,
                                       int& amount) {
    amount = 0;
    if (!item || item->descriptor().type != MergeField::EItemType::Currency || !collectValue) return false;
    const int value = collectValue(item->descriptor().id);
    if (value <= 0) return false;
    amount = value;
    return true;
}

MiniMergeValueTagView::MiniMergeValueTagView(platform::scene::ComponentSettings& settings)
    : _iconPath(settings.GetString("icon", "")), _amountPath(settings.GetString("amount", "")) {
    // White stands in for a text colour that the template leaves out.
    const platform::Color white = platform::Color::White();
    _coinStyle = {settings.GetString("coinIcon", ""), settings.GetColor("coinColor", white), settings.GetString("coinTextMaterial", "")};
    _gemStyle = {settings.GetString("gemIcon", ""), settings.GetColor("gemColor", white), settings.GetString("gemTextMaterial", "")};
    _energyStyle = {settings.GetString("energyIcon", ""), settings.GetColor("energyColor", white),
                    settings.GetString("energyTextMaterial", "")};
}

// The match is exact and case-sensitive. Other names, the empty one included, give None, which
// ShowFor treats as a reason to hide.
EMiniMergeValueTagIcon MiniMergeValueTagView::EvaluateIcon(const std::string& currencyName) {
    if (currencyName == "CoinCurrency") return EMiniMergeValueTagIcon::Coin;
    if (currencyName == "GemCurrency") return EMiniMergeValueTagIcon::Gem;
    if (currencyName == "EnergyCurrency") return EMiniMergeValueTagIcon::Energy;
    return EMiniMergeValueTagIcon::None;
}

// The pointer aims at a member of this view, so it must not outlive it. None gives nullptr, and
// Setup then leaves the icon and text styling as they were.
const MiniMergeValueTagView::Style* MiniMergeValueTagView::StyleOf(EMiniMergeValueTagIcon icon) const {
    switch (icon) {
    case EMiniMergeValueTagIcon::Coin: return &_coinStyle;
    case EMiniMergeValueTagIcon::Gem: return &_gemStyle;
    case EMiniMergeValueTagIcon::Energy: return &_energyStyle;
    default: return nullptr;
    }
}

void MiniMergeValueTagView::Awake() {
    // Either lookup may come back empty, so the code that uses these references tests them first.
    _icon = platform::scene::FindComponentAt<platform::ui::Image>(node(), _iconPath);
    _amount = platform::scene::FindComponentAt<platform::ui::Text>(node(), _amountPath);
}

// _data stays set after a tag has gone, so the node's active state has to be tested too. The
// answer turns false as soon as the shrink starts, before the node is switched off.
bool MiniMergeValueTagView::isShown() const {
    return _data.has_value() && !_hiding && const_cast<MiniMergeValueTagView*>(this)->node().activeSelf();
}

void MiniMergeValueTagView::Construct(std::shared_ptr<Board::MiniMergeFieldService> fieldService,
                                      std::shared_ptr<const Board::IReadOnlyMiniMergeFieldState> fieldState,
                                      std::shared_ptr<const Board::IMiniMergeCollectValueSource> collectValueSource, SharedData sharedData,
                                      const platform::render::OrthographicCamera* boardCamera) {
    _fieldService = std::move(fieldService);
    _fieldState = std::move(fieldState);
    _collectValueSource = std::move(collectValueSource);
    _sharedData = std::move(sharedData);
    _camera = boardCamera;
    // Dropping the earlier subscriptions lets Construct run again without each board event being
    // handled twice. If the service or the state is missing, the view ends up listening to
    // nothing.
    _boardSubscriptions.Clear();
    if (!_fieldService || !_fieldState) return;
    // The callbacks hold a Ref instead of a bare this, so an event that arrives after the view is
    // gone finds null and does nothing.
    const platform::scene::Ref<MiniMergeValueTagView> self(this);
    auto hide = [self](const auto&) {
        if (MiniMergeValueTagView* view = self.get()) view->Hide();
    };
    // A ping without an item also goes to ShowFor, where TryRoute rejects the null and the tag
    // hides.
    _fieldService->cellItemPingedRx()
        .Subscribe([self](const std::shared_ptr<Board::MiniMergeFieldItem>& item) {
            MiniMergeValueTagView* view = self.get();
            if (!view) return;
            // A tap on the picked item goes on to collect it.
            if (item && item == view->_fieldState->selectedItemRx().Value()) view->Hide();
            else view->ShowFor(item);
        })
        .AddTo(_boardSubscriptions);
    // Only a cleared selection matters here; choosing an item is left to the ping handler above.
    _fieldState->selectedItemRx()
        .AsObservable()
        .Subscribe([self](const std::shared_ptr<Board::MiniMergeFieldItem>& item) {
            if (MiniMergeValueTagView* view = self.get(); view && !item) view->Hide();
        })
        .AddTo(_boardSubscriptions);
    _fieldService->itemMergedResultRx()
        .Subscribe([self](const std::shared_ptr<Board::MiniMergeFieldItem>& item) {
            if (MiniMergeValueTagView* view = self.get()) view->ShowFor(item);
        })
        .AddTo(_boardSubscriptions);
    // A non-null value means an item has just been captured, and the tag would stay behind over
    // its old cell. The null on release is ignored.
    _fieldState->capturedItemRx()
        .AsObservable()
        .Subscribe([self](const std::shared_ptr<Board::MiniMergeFieldItem>& item) {
            if (MiniMergeValueTagView* view = self.get(); view && item) view->Hide();
        })
        .AddTo(_boardSubscriptions);
    // These four streams need no look at their payload, so they share the generic lambda, which
    // accepts whatever type each one sends.
    _fieldService->cellItemUpdateRx().Subscribe(hide).AddTo(_boardSubscriptions);
    _fieldService->cellItemsSwappedRx().Subscribe(hide).AddTo(_boardSubscriptions);
    _fieldService->itemsProducedCommandRx().Subscribe(hide).AddTo(_boardSubscriptions);
    _fieldService->itemSpawnedFromOriginRx().Subscribe(hide).AddTo(_boardSubscriptions);
}

void MiniMergeValueTagView::ShowFor(const std::shared_ptr<Board::MiniMergeFieldItem>& item) {
    int amount = 0;
    // Without a value source each item is worth 0, which TryRoute turns down.
    const auto value = [this](const std::string& id) { return _collectValueSource ? _collectValueSource->GetCollectValue(id) : 0; };
    if (!MiniMergeValueTagRouter::TryRoute(item.get(), value, amount)) {
        Hide();
        return;
    }
    // The tables are asked for on each call instead of being kept, and a missing function, table
    // or category ends as an empty currency name, which hides the tag below.
    const MiniMergeSharedData* data = _sharedData ? _sharedData() : nullptr;
    const MiniMergeSharedCategory* category = data ? data->TryGetItemCategory(item->descriptor().id) : nullptr;
    const std::string currency = category ? category->currency : "";
    if (EvaluateIcon(currency) == EMiniMergeValueTagIcon::None) {
        Hide();
        return;
    }
    Setup({MergeField::HexCoordinatesExtension::GetOuterTop(item->coordinates), _camera, amount, currency});
}

// This may run while another tag is up or shrinking; each step replaces what the previous one
// left.
void MiniMergeValueTagView::Setup(const MiniMergeValueTagData& data) {
    _data = data;
    node().SetActive(true);
    // The tag never takes a tap meant for the board.
    for (platform::ui::Graphic* graphic : node().GetComponentsInChildren<platform::ui::Graphic>(true)) graphic->raycastTarget = false;
    node().SetAsLastSibling();
    // Taken once, before the first ApplyStyle. Reading it on a later call would record some
    // currency's look as the authored one.
    if (_amount && !_authoredTextMaterial) _authoredTextMaterial = _amount->look();
    if (_amount) _amount->setText(FormatAmount(data.amount));
    if (const Style* style = StyleOf(EvaluateIcon(data.currencyName))) ApplyStyle(*style);
    // The previous tag's timer has to go first. With a tag set up at 0 s and another at 2 s, the
    // old timer would hide the second at 2.5 s instead of 4.5 s.
    _lifetime.Clear();
    rx::Timer(LIFETIME_SECONDS)
        .Subscribe([self = platform::scene::Ref<MiniMergeValueTagView>(this)](int64_t) {
            if (MiniMergeValueTagView* view = self.get()) view->Hide();
        })
        .AddTo(_lifetime);
    // Placing the tag now keeps it from showing at the previous cell until the next LateUpdate.
    Place();
    _hiding = false;
    // A shrink still running from Hide must stop here, since its completion would switch off the
    // node that has just been shown.
    _scaleTween.Kill();
    node().setLocalScale({0, 0, 1});
    _scaleTween = platform::tween::DOScale(&node(), 1.0f, 0.25f);
    _scaleTween.SetEase(platform::tween::Ease::OutBack).SetLink(&node());
}

void MiniMergeValueTagView::ApplyStyle(const Style& style) {
    const platform::ui::UiSystem* ui = platform::ui::UiSystem::Current();
    // The sprite stays null when the style names none or the UI system has no sprites; the image
    // is then disabled instead of drawn empty.
    const platform::render::Sprite* sprite = ui && ui->sprites() && !style.icon.empty() ? ui->sprites()->FindSprite(style.icon) : nullptr;
    if (_icon) {
        _icon->setSprite(sprite);
        _icon->setEnabled(sprite != nullptr);
    }
    platform::ui::Text* amount = _amount.get();
    if (!amount) return;
    const platform::text::LabelLook* material =
        ui && ui->styleSheet() && !style.textMaterial.empty() ? ui->styleSheet()->FindLook(style.textMaterial) : nullptr;
    if (!material && !style.textMaterial.empty())
        platform::Log::Warning("[MiniMergeValueTagView] no label look \"{}\"; the amount keeps its authored look", style.textMaterial);
    // A style without its own look goes back to the authored one, so the last
    // currency's outline never sticks to the next.
    if (material) amount->setLook(*material);
    else if (_authoredTextMaterial) amount->setLook(*_authoredTextMaterial);
    amount->setColor(style.textColor);
}

// Runs each LateUpdate, so the tag keeps to its cell while the camera moves. The node's own z is
// kept, as the screen point gives only x and y.
void MiniMergeValueTagView::Place() {
    if (!_data || !_data->camera) return;
    // The HUD lays out in screen points, so the cell's place on the screen is the tag's place.
    const platform::Vector2 screen = _data->camera->WorldToScreenPoint({_data->worldPosition.x, _data->worldPosition.y});
    node().setPosition({screen.x, screen.y, node().position().z});
}

void MiniMergeValueTagView::Hide() {
    // A tag that was never set up, or is already off, has nothing to animate, so the node is just
    // switched off.
    if (!node().activeSelf() || !_data) {
        node().SetActive(false);
        return;
    }
    // A second event during the shrink must not restart the 0.15 s tween, or a run of board events
    // would keep the tag on screen.
    if (_hiding) return;
    _hiding = true;
    _lifetime.Clear();
    _scaleTween.Kill();
    _scaleTween = platform::tween::DOScale(&node(), 0.0f, 0.15f);
    _scaleTween.SetEase(platform::tween::Ease::InBack).SetLink(&node()).OnComplete([self = platform::scene::Ref<MiniMergeValueTagView>(this)] {
        if (MiniMergeValueTagView* view = self.get()) {
            view->_hiding = false;
            view->node().SetActive(false);
        }
    });
}

void MiniMergeValueTagView::OnDestroy() {
    // Dispose, unlike the Clear used elsewhere, is final: anything added to these later is
    // disposed at once.
    _boardSubscriptions.Dispose();
    _lifetime.Dispose();
    Component::OnDestroy();
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
