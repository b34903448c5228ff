/*
 * Binds the name strings used in templates to the component classes, one registry call per class,
 * and folds the results into a single flag. A new interface component needs its header included
 * above and a line in this list before a template can name it through this registration.
 */
#include "platform/ui/UiComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/PointerHitReceiver.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TimelinePlayer.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TransitionEffect.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace platform::ui {

bool RegisterUiComponents(scene::ComponentRegistry& registry) {
    bool ok = true;
    // The &= evaluates its right side even when ok is already false, where a chain of && would
    // stop at the first failure. If "Image" were taken, ok would turn false there, yet "RawImage"
    // and the names after it would still be registered.
    ok &= registry.Register<RectTransform>("RectTransform");
    ok &= registry.Register<Canvas>("Canvas");
    ok &= registry.Register<CanvasScaler>("CanvasScaler");
    ok &= registry.Register<CanvasGroup>("CanvasGroup");
    ok &= registry.Register<SafeArea>("SafeArea");
    ok &= registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ok &= registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ok &= registry.Register<GridLayoutGroup>("GridLayoutGroup");
    ok &= registry.Register<LayoutElement>("LayoutElement");
    ok &= registry.Register<ContentSizeFitter>("ContentSizeFitter");
    ok &= registry.Register<Image>("Image");
    ok &= registry.Register<RawImage>("RawImage");
    ok &= registry.Register<Text>("Text");
    ok &= registry.Register<RectMask2D>("RectMask2D");
    ok &= registry.Register<EventSystem>("EventSystem");
    ok &= registry.Register<Button>("Button");
    ok &= registry.Register<Slider>("Slider");
    ok &= registry.Register<Toggle>("Toggle");
    ok &= registry.Register<TimelinePlayer>("TimelinePlayer");
    ok &= registry.Register<InputField>("InputField");
    ok &= registry.Register<ScrollRect>("ScrollRect");
    ok &= registry.Register<ListView>("ListView");
    ok &= registry.Register<PointerHitReceiver>("PointerHitReceiver");
    ok &= registry.Register<TransitionEffect>("TransitionEffect");
    // One failed registration is enough to make this false, and it does not tell which; the names
    // that succeeded are not taken back.
    return ok;
}

} // namespace platform::ui
