/*
 * Drives the button that opens the shop. Set-up ties the button's visibility and its red dot to
 * two streams of the shop service, and a click opens the shop window. These bindings go to the
 * collector, so they are made after the base set-up.
 */
#include "shop/views/ShopButtonView.h"

#include "shop/IShopService.h"
#include "shop/ShopWindowData.h"

#include "core/extensions/utils/ReactiveUtils.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"

namespace Orchardy::Scripts::Shop {

ShopButtonView::ShopButtonView(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")), _redDotPath(settings.GetString("redDot", "")) {}

void ShopButtonView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the shop (it needs the tables, the window inputs and the field content).
    _shop = resolver.TryResolve<IShopService>();
}

void ShopButtonView::Awake() {
    InnerView::Awake();
    // An empty path means the button sits on this view's own node.
    _button = _buttonPath.empty() ? node().GetComponent<platform::ui::Button>()
                                  : platform::scene::FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    // The red dot is optional, and its stream is left alone without it.
    _redDot = _redDotPath.empty() ? nullptr : node().Find(_redDotPath);
}

void ShopButtonView::Setup() {
    InnerView::Setup();
    // Both are needed below, where the callbacks use them unchecked. If only the shop is missing,
    // the button is hidden so the player doesn't see one that does nothing.
    if (!_shop || !_button) {
        platform::Log::Error("[ShopButtonView] {}: {}", node().path(), !_shop ? "no shop service bound" : "no button");
        if (_button) _button->node().SetActive(false);
        return;
    }
    // Switches the button's whole node, so an unavailable shop leaves no greyed-out button.
    _shop->isAvailableRx().AsObservable().Subscribe([this](const bool& available) { _button->node().SetActive(available); })
        .AddTo(collector());
    Core::Utils::ReactiveUtils::BindClick(*_button, [this] {
        PlaySound("ClickClip");
        if (const auto& windows = windowService())
            Core::DebugExtension::ForgetWithReport(windows->OpenFor(ShopWindowData{}, "unknown"));
    }).AddTo(collector());
    if (_redDot)
        _shop->isRedDotActive().AsObservable().Subscribe([this](const bool& on) { _redDot->SetActive(on); }).AddTo(collector());
}

} // namespace Orchardy::Scripts::Shop
