/*
 * Shows toasts through the toast service and checks how the presenter makes, reuses and removes
 * their views. The fixture registers one text view, starts the world and builds a presenter on the
 * same container, so a toast given to the service turns into a view after a few frames. The tests
 * then move time forward around two limits, 1.2 s on screen and 300 ms of fading, and look up the
 * views in the scene. Toasts that allow several get a view apiece, while those that do not share
 * one view per class.
 */
#include "WindowWorld.h"

#include "ui/toasts/EnergyModeSwitchToast.h"
#include "ui/toasts/ToastsPresenterView.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

using namespace windowtest;

namespace {

// A toast class without a registered view.
class OrphanToast : public Toast {
public:
    std::type_index viewKey() const override { return InnerViewKey<OrphanToast>(); }
};

struct Toasts : ::testing::Test {
    WindowWorld w;
    ToastsPresenterView* presenter = nullptr;
    std::shared_ptr<ToastService> toasts;

    // The template and its address are in place before Start. The presenter is made by hand and
    // constructed from the world's container, the one the toast service is resolved from, so both
    // work on the same services.
    Toasts() {
        w.Write("views/TextToast.json", R"({"name": "TextToast", "components": [
            {"type": "RectTransform", "sizeDelta": [600, 120]}, {"type": "CanvasGroup"},
            {"type": "TextToastView", "text": "Label"}],
          "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})");
        w.registry->RegisterInnerView<TextToastView>("views/TextToast");
        w.Start();
        toasts = w.container->Resolve<ToastService>();
        platform::scene::Node* node = w.scene->CreateNode("Toasts");
        node->AddComponent<platform::ui::RectTransform>();
        presenter = node->AddComponent<ToastsPresenterView>();
        presenter->Construct(*w.container);
    }

    // Searched anew at each call, so a destroyed view drops out of the result. Pointers kept from
    // an earlier call are good only while their view lives.
    std::vector<TextToastView*> Views() const { return w.scenes.FindObjectsOfType<TextToastView>(true); }

    // Makes a toast of which only one view may exist per class; the presenter then finds that view
    // by the toast's type.
    static std::shared_ptr<TextToast> Unique(std::string text) {
        auto toast = std::make_shared<TextToast>(std::move(text));
        toast->setAllowMultiple(false);
        return toast;
    }
    static std::string TextOf(TextToastView* view) {
        return view->node().Find("Label")->GetComponent<platform::ui::Text>()->text();
    }
};

} // namespace

TEST_F(Toasts, TwoToastsInOneFrameGetAViewEachAndLeaveAfterTheirTime) {
    toasts->Show(std::make_shared<TextToast>("Not enough coins"));
    toasts->Show(std::make_shared<TextToast>("Not enough gems"));
    w.loop.Step(2);
    ASSERT_EQ(Views().size(), 2u);
    EXPECT_EQ(presenter->multipleCount(), 2u);
    for (TextToastView* view : Views()) EXPECT_EQ(view->node().parent(), &presenter->node());

    // The three checks fall at about 1.1 s, 1.3 s and 1.65 s: before the 1.2 s limit, between it
    // and the end of the fade at 1.5 s, and after that end.
    w.Seconds(1.1);
    EXPECT_EQ(Views().size(), 2u) << "still showing before 1.2 s";
    w.Seconds(0.2);
    EXPECT_EQ(presenter->multipleCount(), 0u) << "asked to leave at 1.2 s";
    EXPECT_EQ(Views().size(), 2u) << "and fading";
    w.Seconds(0.35);
    EXPECT_TRUE(Views().empty()) << "destroyed 300 ms after the removal";
}

TEST_F(Toasts, TwoUniqueRequestsInTheSameFrameMakeOneViewShowingTheLater) {
    toasts->Show(Unique("first"));
    // No frame has run since the first request, so the two meet before a view has been seen on
    // screen.
    toasts->Show(Unique("second"));
    w.loop.Step(3);
    ASSERT_EQ(Views().size(), 1u);
    EXPECT_EQ(TextOf(Views()[0]), "second");
    // The cast turns the view into its interface pointer first, so that two pointers of the same
    // type are compared.
    EXPECT_EQ(presenter->uniqueView(typeid(TextToast)), static_cast<IToastView*>(Views()[0]));
}

TEST_F(Toasts, AUniqueToastShownWhileItsViewFadesOutReusesTheView) {
    toasts->Show(Unique("Spend mode: x1"));
    w.loop.Step(3);
    ASSERT_EQ(Views().size(), 1u);
    TextToastView* view = Views()[0];
    w.Seconds(1.25);  // asked to leave, fading

    toasts->Show(Unique("Spend mode: x2"));
    // 0.5 s is longer than the 300 ms fade, so a removal still pending from the first toast would
    // have destroyed the view by now.
    w.Seconds(0.5);
    ASSERT_EQ(Views().size(), 1u) << "the pending removal was cancelled";
    EXPECT_EQ(Views()[0], view);
    EXPECT_EQ(TextOf(view), "Spend mode: x2");
    EXPECT_FLOAT_EQ(view->node().GetComponent<platform::ui::CanvasGroup>()->alpha, 1.0f) << "displayed again";

    // That makes 1.6 s since the second Show, past its 1.2 s on screen and 0.3 s of fading.
    w.Seconds(1.1);
    EXPECT_TRUE(Views().empty()) << "the second toast leaves on its own time";
    EXPECT_EQ(presenter->uniqueView(typeid(TextToast)), nullptr);
}

TEST_F(Toasts, RemovalsFollowTheToastsRules) {
    auto shown = std::make_shared<TextToast>("shown");
    toasts->Show(shown);
    w.loop.Step(2);
    toasts->Remove(std::make_shared<TextToast>("never shown"));
    // Long enough for a 300 ms fade, had the removal been accepted, and well short of the toast's
    // own 1.2 s.
    w.Seconds(0.5);
    EXPECT_EQ(Views().size(), 1u) << "a several-allowed toast is removed only by its own object";

    toasts->Show(Unique("unique"));
    w.loop.Step(2);
    ASSERT_EQ(Views().size(), 2u);
    toasts->Remove(Unique("another object of the class"));
    // Covers the unique view's fade. The first toast is about 0.92 s old here (0.5 s, 0.35 s and
    // four frames), so its view is still within its own time.
    w.Seconds(0.35);
    EXPECT_EQ(Views().size(), 1u) << "a unique class's view goes whichever toast it shows";
    EXPECT_EQ(TextOf(Views()[0]), "shown");
}

TEST_F(Toasts, ToastsWithoutAUsableViewAreLoggedAndLeaveNothing) {
    platform::Log::ClearRecent();
    toasts->Show(std::make_shared<OrphanToast>());
    w.loop.Step(3);
    EXPECT_TRUE(WindowWorld::Logged("No toast view found for toast type")) << "unregistered class";
    EXPECT_EQ(presenter->multipleCount(), 0u);
    // Besides the count, no child node may be left under the presenter by the failed attempt.
    EXPECT_EQ(presenter->node().childCount(), 0u);

    TextToastView* view = nullptr;
    {
        // The view is made straight from the factory, without the presenter, so that Setup can be
        // handed a toast of the wrong class.
        auto made = w.innerViews->CreateViewForType(InnerViewKey<TextToast>());
        w.Run(made);
        view = made.Result()->GetComponent<TextToastView>();
    }
    ASSERT_NE(view, nullptr);
    // Through the interface the compiler accepts a toast of another class, so the mismatch shows
    // only at run time, as bad_cast.
    IToastView& asToast = *view;
    EXPECT_THROW(asToast.Setup(std::make_shared<EnergyModeSwitchToast>(1)), std::bad_cast);
}
