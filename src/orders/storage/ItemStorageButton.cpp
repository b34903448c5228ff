#include "orders/storage/ItemStorageButton.h"

#include "merge_field/boosters/IFieldItemStorage.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/service/EActionStatus.h"
#include "merge_screen/input/IMergeFieldInteraction.h"
#include "orders/storage/ItemStorageWindowData.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"
#include "ui/views/ViewKey.h"

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/Camera.h"

#include <cmath>

namespace Orchardy::Scripts::Orders {

ItemStorageButton::ItemStorageButton(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")),
      _storageImagePath(settings.GetString("storageImage", "")),
      _openStateSpriteName(settings.GetString("openStateSprite", "")),
      _closedStateSpriteName(settings.GetString("closedStateSprite", "")),
      _storageTriggerRadius(settings.GetFloat("storageTriggerRadius", 1)),
      _storageTriggerOffset(settings.GetVector2("storageTriggerOffset", {0, 0})) {}

ItemStorageButton::~ItemStorageButton() = default;

void ItemStorageButton::Construct(std::shared_ptr<MergeScreen::IMergeFieldInteraction> fieldInteraction,
                                  std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> mergeFieldState,
                                  std::shared_ptr<const MergeField::IFieldItemStorage> itemStorageService) {
    _fieldInteraction = std::move(fieldInteraction);
    _mergeFieldState = std::move(mergeFieldState);
    _itemStorageService = std::move(itemStorageService);
}

void ItemStorageButton::Awake() {
    InnerView::Awake();
    _button = platform::scene::FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    _storageImage = platform::scene::FindComponentAt<platform::ui::Image>(node(), _storageImagePath);
    if (const platform::ui::UiSystem* ui = platform::ui::UiSystem::Of(node()); ui && ui->sprites()) {
        _openStateSprite = ui->sprites()->FindSprite(_openStateSpriteName);
        _closedStateSprite = ui->sprites()->FindSprite(_closedStateSpriteName);
    }
    if (!_button) platform::Log::Error("[ItemStorageButton] {}: no button at \"{}\"", node().path(), _buttonPath);
}

void ItemStorageButton::OnDestroy() {
    _itemMovedSub.Dispose();
    InnerView::OnDestroy();
}

void ItemStorageButton::Setup() {
    InnerView::Setup();
    SwitchSprite(false);
    if (platform::ui::Button* button = _button.get())
        button->OnClickAsObservable()
            .Subscribe([this](const rx::Unit&) {
                SwitchSprite(true);
                PlaySound("ClickClip");
                if (const auto& windows = windowService())
                    Core::DebugExtension::ForgetWithReport(windows->OpenFor(ItemStorageWindowData{}, "unknown"));
            })
            .AddTo(collector());
    if (const auto& windows = windowService())
        windows->onWindowCloseRx()
            .Subscribe([this](const std::type_index& closed) {
                if (closed == Core::WindowKey<ItemStorageWindowData>()) SwitchSprite(false);
            })
            .AddTo(collector());
    if (!_fieldInteraction) return;
    _fieldInteraction->onCaptured()
        .Subscribe([this](const std::shared_ptr<MergeField::FieldItem>& item) { OnCaptured(item); })
        .AddTo(collector());
    _fieldInteraction->onReleased().Subscribe([this](MergeScreen::IItemCatcher*) { OnReleased(); }).AddTo(collector());
}

void ItemStorageButton::OnCaptured(const std::shared_ptr<MergeField::FieldItem>& item) {
    _capturedItem = item;
    _itemMovedSub.Dispose();
    _itemMovedSub = _fieldInteraction->onMoved().Subscribe([this](const platform::Vector2& at) { CheckProximity(at); });
}

void ItemStorageButton::OnReleased() {
    _capturedItem.reset();
    _itemMovedSub.Dispose();
    SwitchSprite(false);
}

float ItemStorageButton::ScaleBelowCanvas() const {
    platform::scene::Node& self = const_cast<ItemStorageButton*>(this)->node();
    platform::ui::Canvas* canvas = self.GetComponentInParent<platform::ui::Canvas>(true);
    platform::ui::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    const float canvasScale = root ? root->node().lossyScale().x : 1;
    return canvasScale != 0 ? node().lossyScale().x / canvasScale : 1;
}

platform::Vector2 ItemStorageButton::TriggerCentre() const {
    platform::Vector2 centre{node().position().x, node().position().y};
    if (const auto* rect = node().GetComponent<platform::ui::RectTransform>()) {
        platform::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        centre = {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    if (platform::view::Camera* camera = platform::view::Camera::main(node().world()))
        centre = camera->camera().ScreenToWorldPoint(centre);
    const float scale = ScaleBelowCanvas();
    return {centre.x + _storageTriggerOffset.x * scale, centre.y + _storageTriggerOffset.y * scale};
}

float ItemStorageButton::TriggerRadius() const { return _storageTriggerRadius * ScaleBelowCanvas(); }

void ItemStorageButton::CheckProximity(platform::Vector2 position) {
    const platform::Vector2 centre = TriggerCentre();
    const float distance = std::hypot(position.x - centre.x, position.y - centre.y);
    if (distance > TriggerRadius() || !_capturedItem) {
        SwitchSprite(false);
        return;
    }
    if (_itemStorageService && _itemStorageService->GetStoreStatus(*_capturedItem) == MergeField::EActionStatus::Success)
        SwitchSprite(true);
}

void ItemStorageButton::SwitchSprite(bool open) {
    if (platform::ui::Image* image = _storageImage.get()) image->setSprite(open ? _openStateSprite : _closedStateSprite);
}

bool ItemStorageButton::isOpen() const {
    const platform::ui::Image* image = _storageImage.get();
    return image && _openStateSprite && image->sprite() && image->sprite()->name == _openStateSprite->name;
}

} // namespace Orchardy::Scripts::Orders
