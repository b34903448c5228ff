/*
 * Checks that the store keeps the first captured look of a scene object and returns it for later
 * captures until it is removed. Sorting, UI and camera mask entries are each taken through a first
 * capture, a second one that must lose, and a removal. The last test destroys the nodes themselves
 * and watches the total entry count to see when dead entries go.
 */
#include "../../platform/scene/SceneTestSupport.h"

#include "story/tutorial/TutorialPristineStore.h"

#include <gtest/gtest.h>

namespace {

using Orchardy::Scripts::Story::TutorialPristineStore;
using scenetest::SceneFixture;

// An empty component is enough, because the tests use its pointer only as the key of the sorting
// map.
struct Renderer : platform::scene::Component {};

TEST(TutorialPristineStore, TheFirstRaisingIsWhatAnUndoBringsBack) {
    SceneFixture f;
    auto* tool = f.scene.CreateNode("Flask");
    auto* renderer = tool->AddComponent<Renderer>();
    TutorialPristineStore store;

    const auto& first = store.GetOrAdd(*tool, {{renderer, {"Default", 3}}}, std::map<platform::scene::Node*, int>{{tool, 0}},
                                       {1, 2, 0});
    // A second step raises the tool again while it is still raised.
    const auto& second = store.GetOrAdd(*tool, {{renderer, {"Highlight", 100}}},
                                        std::map<platform::scene::Node*, int>{{tool, 7}}, {5, 5, -1});
    // The same address shows that the second call handed back the stored entry and ignored its own
    // arguments, so 100, layer 7 and position (5, 5) leave no trace.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.sorting.at(renderer), (std::pair<std::string, int>{"Default", 3}));
    EXPECT_EQ(second.layers->at(tool), 0);
    EXPECT_FLOAT_EQ(second.position.x, 1);
    EXPECT_FLOAT_EQ(second.position.y, 2);

    // Restored: the next raising starts from how the tool looks then.
    store.Remove(*tool);
    // After the removal the same values that lost before are accepted. Passing no layers must stay
    // distinguishable from an empty map, hence the optional.
    const auto& fresh = store.GetOrAdd(*tool, {{renderer, {"Highlight", 100}}}, std::nullopt, {5, 5, -1});
    EXPECT_EQ(fresh.sorting.at(renderer).second, 100);
    EXPECT_FALSE(fresh.layers.has_value());

    TutorialPristineStore::UiEntry captured;
    captured.sortingOrder = 4;
    EXPECT_EQ(store.GetOrAddUi(*tool, captured).sortingOrder, 4);
    // Changing the local entry to 99 reaches neither the stored entry nor the next result, so the
    // store holds its own copy.
    captured.sortingOrder = 99;
    EXPECT_EQ(store.GetOrAddUi(*tool, captured).sortingOrder, 4);
    ASSERT_NE(store.TryGetUi(*tool), nullptr);
    store.RemoveUi(*tool);
    EXPECT_EQ(store.TryGetUi(*tool), nullptr);
}

TEST(TutorialPristineStore, RestoringACameraMaskForgetsIt) {
    SceneFixture f;
    auto* camera = f.scene.CreateNode("Camera");
    TutorialPristineStore store;
    EXPECT_EQ(store.GetOrAddCullingMask(*camera, 0b1011), 0b1011);
    // The second mask has one more bit set, as if a step had already altered the camera; the first
    // mask, 0b1011, must win.
    EXPECT_EQ(store.GetOrAddCullingMask(*camera, 0b1111), 0b1011);
    ASSERT_EQ(store.TryGetCullingMask(*camera), 0b1011);
    store.RemoveCullingMask(*camera);
    EXPECT_FALSE(store.TryGetCullingMask(*camera).has_value()) << "a second restore finds nothing to apply";
}

TEST(TutorialPristineStore, ObjectsGoneWithTheirSceneLeaveNoEntryOnceAnythingIsRecorded) {
    SceneFixture f;
    auto* tool = f.scene.CreateNode("Mortar");
    auto* button = f.scene.CreateNode("ShopButton");
    auto* camera = f.scene.CreateNode("Camera");
    auto* survivor = f.scene.CreateNode("Flask");
    TutorialPristineStore store;
    (void)store.GetOrAdd(*tool, {}, std::nullopt, {});
    (void)store.GetOrAddUi(*button, {});
    (void)store.GetOrAddCullingMask(*camera, 1);
    // One entry of each kind gives 3, so the count is a total over all kinds.
    ASSERT_EQ(store.entryCount(), 3u);

    platform::scene::Object::DestroyImmediate(tool);
    platform::scene::Object::DestroyImmediate(button);
    platform::scene::Object::DestroyImmediate(camera);
    EXPECT_EQ(store.entryCount(), 3u) << "look-ups and removals do not purge";

    (void)store.GetOrAdd(*survivor, {}, std::nullopt, {});
    // Recording one sorting entry also clears dead UI and camera entries: 3 stored, 3 purged, 1
    // added.
    EXPECT_EQ(store.entryCount(), 1u);
}

} // namespace
