#pragma once
#include "platform/core/FrameStages.h"
#include "platform/math/Affine2D.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <vector>

namespace platform::render {
class DrawList;
class ISpriteSource;
class OrthographicCamera;
class OutputSize;
} // namespace platform::render
namespace platform::scene {
class Node;
}

namespace platform::text {
class FontLibrary;
class TextStyleSheet;
} // namespace platform::text

namespace platform::ui {

class Canvas;
class RectTransform;
struct RaycastResult;

// The shared state of the interface: the screen (size and safe area), the
// fonts and sprites labels and images resolve names against, the enabled
// canvases, and the queue of layouts to rebuild. Once per frame, in
// LateUpdate after the components' own LateUpdate, it sizes the root
// canvases and rebuilds the queued layouts; the app then submits the
// canvases to its draw lists before rendering.
//
// Each game (frame loop) has its own current system: the first constructed
// on that loop, or the one made current since. Components find it through
// their node (Of), other code through the loop's world (Current).
class UiSystem {
public:
    // After the scene's LateUpdate (order 0), so scroll views have moved.
    static constexpr int kLayoutOrder = stage::kLayout.order;

    explicit UiSystem(FrameLoop& frameLoop);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The current system of `world`'s game, or null.
    static UiSystem* Current(const WorldContext& world);
    // For code with no node at hand: the current system of the current
    // frame loop's game (FrameLoop::Current), or null.
    static UiSystem* Current();
    // The current system of the game `node` is in, or null.
    static UiSystem* Of(const scene::Node& node);
    // Makes this the system its game's canvases register with and draw in.
    void MakeCurrent();

    FrameLoop& frameLoop() const { return frameLoop_; }

    // Output pixels: the game's one output size (render::OutputSize), which
    // cameras read too. Root canvases follow at the next layout update.
    Vector2 screenSize() const;
    void SetScreenSize(Vector2 pixels);
    // The part of the screen free of notches and rounded corners, in pixels
    // from the bottom-left; the whole screen until set.
    Rect safeArea() const;
    void SetSafeArea(Rect pixels);
    void ClearSafeArea() { hasSafeArea_ = false; }

    void SetFonts(text::FontLibrary* fonts) { fonts_ = fonts; }
    text::FontLibrary* fonts() const { return fonts_; }
    void SetStyleSheet(const text::TextStyleSheet* styles) { styles_ = styles; }
    const text::TextStyleSheet* styleSheet() const { return styles_; }
    void SetSprites(const render::ISpriteSource* sprites) { sprites_ = sprites; }
    const render::ISpriteSource* sprites() const { return sprites_; }

    // Canvases register themselves while enabled.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // Root canvases in submission order (ascending sorting layer and order,
    // then registration order).
    std::vector<Canvas*> RootCanvases() const;
    // A canvas's chain of parents changed: which canvases are roots may have too.
    void NoteCanvasReparented() { ++canvasChanges_; }

    // Sizes root canvases and rebuilds queued layouts now (LateUpdate does it
    // every frame; tests and tools call it after building a tree).
    void UpdateLayout();
    void QueueLayoutRebuild(RectTransform& layoutRoot);
    bool rebuildingLayout() const { return rebuilding_; }
    // Whether some layout waits for the next UpdateLayout.
    bool layoutPending() const { return !layoutQueue_.empty(); }

    // Screen-space overlay canvases, in screen pixels: Renderer::Draw(list).
    void Submit(render::DrawList& list) const;
    // Canvases rendered by `camera` (screen-space camera and world-space
    // ones), in its world space: Renderer::Draw(list, camera).
    void Submit(render::DrawList& list, const render::OrthographicCamera& camera) const;
    // A root canvas in which nothing it draws changed since its last walk
    // hands over the items that walk made, not walked again: its tree's
    // structure and moves, its graphics' values and marks
    // (InterfaceDrawVersion), its groups' alpha, its masks and the screen are
    // compared; graphics that draw from more than that (a skeleton's pose,
    // particles, a kind this does not know) are asked for their items anew
    // with what the walk handed them. On unless turned off (a fresh walk of
    // every canvas, to compare with); what was kept stays, checked as ever
    // once it is on again.
    void SetKeepsStillCanvases(bool keep);
    // Root canvases submitted from what was kept, and walked.
    uint64_t keptCanvasSubmits() const { return keptSubmits_; }
    uint64_t walkedCanvasSubmits() const { return walkedSubmits_; }
    // Whether any enabled root canvas is drawn through `camera`.
    bool RendersThrough(const render::OrthographicCamera& camera) const;

    // Every raycast target under `screenPoint`, front to back.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const;
    // The same hits, shared by everyone who asks about one point: the
    // interface is walked again only once the point moved or the interface
    // changed (InterfaceVersion, the root canvases, where they and their
    // cameras are); when only nodes under canvases moved, only the roots
    // above them are walked again. The list holds until the next call.
    const std::vector<RaycastResult>& RaycastShared(Vector2 screenPoint) const;
    // Walks of the interface RaycastShared made (a still pointer over a still
    // interface makes none).
    uint64_t sharedRaycastWalks() const { return shared_.walks; }
    // Root canvases those walks went through: after nodes of one root moved
    // (and nothing else changed), only that root is walked again.
    uint64_t sharedRaycastRootWalks() const { return shared_.rootWalks; }

private:
    FrameLoop& frameLoop_;
    render::OutputSize& output_;
    FrameLoop::Handle lateHandle_;
    Rect safeArea_{};
    bool hasSafeArea_ = false;
    text::FontLibrary* fonts_ = nullptr;
    const text::TextStyleSheet* styles_ = nullptr;
    const render::ISpriteSource* sprites_ = nullptr;
    std::vector<Canvas*> canvases_;
    // Every canvas climbs to the scene's root to learn whether it is one, and the
    // roots are asked for several times a frame: they are kept while neither the
    // registered canvases, their parents nor the interface's structure changed.
    uint64_t canvasChanges_ = 0;
    mutable std::vector<Canvas*> roots_;
    mutable uint64_t rootsCanvasChanges_ = 0;
    mutable uint64_t rootsStructure_ = 0;
    mutable bool rootsValid_ = false;
    struct KeptRoot;
    mutable std::vector<std::unique_ptr<KeptRoot>> kept_;
    bool keepsStill_ = true;
    mutable uint64_t keptSubmits_ = 0;
    mutable uint64_t walkedSubmits_ = 0;
    // Walks `canvas` into `list` (through `toList` for a lifted camera canvas),
    // or hands over its kept items where they still stand.
    void SubmitRoot(render::DrawList& list, Canvas& canvas, const Affine2D* toList, int32_t& depth) const;
    bool Stands(const KeptRoot& kept, const Affine2D* toList) const;
    // The kept items into `list`, with the graphics that draw anew each frame made now.
    static void Replay(const KeptRoot& kept, render::DrawList& list);
    std::vector<scene::Ref<RectTransform>> layoutQueue_;
    bool rebuilding_ = false;

    // What the shared hits were found over; a root canvas or camera moved
    // from outside the interface is caught by comparing where they are.
    struct RootPlace {
        const Canvas* canvas;
        float world[6];
        float camera[6];
        Rect pixels;
        int depth;
        bool operator==(const RootPlace&) const;
    };
    // What a root's camera contributes to its place; the few cameras the
    // roots are seen through, compared on their own while no node moved.
    // Kept as the fields its view and pixels are made of: the same fields
    // make the same view, and comparing them is cheaper than making it again
    // at every ask of a frame.
    struct CameraPlace {
        const render::OrthographicCamera* camera;
        float size;
        Vector2 position;
        Rect viewport;
        Vector2 screen;
        int depth;
        bool operator==(const CameraPlace&) const;
    };
    // One root canvas's part of a walk: its hits in walk order, the draw
    // positions it took, and its count of moves below when it was walked.
    struct RootWalk {
        const Canvas* canvas;
        bool walked; // its camera's pixels hold the point (or it is an overlay)
        bool overlay;
        int cameraDepth;
        size_t begin, end;
        int32_t depthBegin, depthEnd;
        uint64_t movesBelow;
    };
    struct SharedHits {
        bool valid = false;
        Vector2 point;
        uint64_t version = 0;
        uint64_t structure = 0; // InterfaceStructureVersion()
        // scene::TransformChanges() when the roots' places were last taken.
        uint64_t moves = 0;
        std::vector<RootPlace> roots;
        std::vector<CameraPlace> cameras;
        // Every root's hits in walk order, and where each root's lie.
        std::vector<RaycastResult> raw;
        std::vector<RaycastResult> rawSpare;
        std::vector<RootWalk> parts;
        std::vector<RaycastResult> hits;
        uint64_t walks = 0;
        uint64_t rootWalks = 0;
    };
    // Where `roots` (root canvases all) are, into `places`, whose buffer is reused.
    void RootPlaces(const std::vector<Canvas*>& roots, std::vector<RootPlace>& places) const;
    // The distinct cameras the roots in `places` are seen through, as they are now.
    void CameraPlaces(const std::vector<RootPlace>& places, std::vector<CameraPlace>& cameras) const;
    // Whether every camera in `cameras` is where, how big and how deep it was.
    static bool CamerasStand(const std::vector<CameraPlace>& cameras);
    static CameraPlace CameraPlaceOf(const render::OrthographicCamera* camera);
    // A walk over roots the caller already listed (the shared raycast lists
    // them once for the walk and for remembering where they stood): each
    // root's hits in walk order into `raw`, its part into `walks`.
    void WalkRoots(Vector2 screenPoint, const std::vector<Canvas*>& roots, std::vector<RaycastResult>& raw,
                   std::vector<RootWalk>& walks) const;
    // Walks one root again in its place in the draw order; false when it
    // took another number of draw positions, so the roots after it are off.
    static bool WalkRootAgain(Vector2 screenPoint, const RootWalk& before, std::vector<RaycastResult>& raw,
                              RootWalk& after);
    // The hits front to back from what the walks found.
    static void OrderHits(const std::vector<RaycastResult>& raw, const std::vector<RootWalk>& walks,
                          std::vector<RaycastResult>& results);
    // After only moves below some roots: walks those again into the shared
    // hits; false when the hits must come from a whole walk.
    bool RewalkMovedRoots(Vector2 screenPoint) const;
    mutable SharedHits shared_;
};

} // namespace platform::ui
