/*
 * Tries the component lookup, the listener record and the click binding on a real node, callback
 * list and button. Two helper classes share one name in different namespaces, so each gets its own
 * alias below.
 */
#include "ExtensionsFixture.h"

#include "core/extensions/ReactiveUtils.h"
#include "core/extensions/utils/ReactiveUtils.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"

namespace {

using ReactiveUtils = Orchardy::Scripts::Core::ReactiveUtils;
using ClickUtils = Orchardy::Scripts::Core::Utils::ReactiveUtils;

// Two empty component types, so a lookup by type can tell the wanted component from the one it is
// asked through.
struct Marker : platform::scene::Component {};
struct Owner : platform::scene::Component {};

struct ReactiveUtilsFixture : extensionstest::LoopFixture, testing::Test {};

TEST_F(ReactiveUtilsFixture, GetOrAddComponentAddsOnlyWhenMissing) {
    Marker* added = ReactiveUtils::GetOrAddComponent<Marker>(*node);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(ReactiveUtils::GetOrAddComponent<Marker>(*node), added);

    Owner* owner = node->AddComponent<Owner>();
    EXPECT_EQ(ReactiveUtils::GetOrAddComponent<Marker>(*owner), added) << "a behaviour looks on its node";
    // One Marker and one Owner. A count of three would mean the lookup through the owner had added
    // a second Marker.
    EXPECT_EQ(node->componentCount(), 2u);
}

TEST_F(ReactiveUtilsFixture, ListenerDisposableRemovesItsListenerOnce) {
    platform::ui::CallbackList<int> event;
    int sum = 0, other = 0;
    // Registered outside the record, so it hears both invocations, 2 + 3 = 5, while sum stops at
    // 2.
    event.AddListener([&](int v) { other += v; });
    ReactiveUtils::ListenerDisposable<int> record(&event, [&](int v) { sum += v; });
    event.Invoke(2);
    EXPECT_EQ(sum, 2);

    record.Dispose();
    EXPECT_TRUE(record.IsDisposed());
    EXPECT_EQ(record.e(), nullptr);
    // The stored callback is emptied too, so the record does not keep its captures.
    EXPECT_FALSE(record.action());
    record.Dispose(); // nothing left to do
    event.Invoke(3);
    EXPECT_EQ(sum, 2);
    EXPECT_EQ(other, 5) << "other listeners stay";
}

TEST_F(ReactiveUtilsFixture, BindClickCallsTheActionOncePerClickUntilDisposed) {
    auto* button = node->AddComponent<platform::ui::Button>();
    int clicks = 0;
    rx::Disposable binding = ClickUtils::BindClick(*button, [&] { ++clicks; });
    platform::ui::PointerEventData data;
    button->OnPointerClick(data);
    button->OnPointerClick(data);
    EXPECT_EQ(clicks, 2);
    binding.Dispose();
    button->OnPointerClick(data);
    EXPECT_EQ(clicks, 2);
}

} // namespace
