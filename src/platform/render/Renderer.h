#pragma once
#include "platform/math/Affine2D.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/render/EffectCache.h"
#include "platform/render/MaskOutline.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/DrawList.h"
#include "platform/render/OrthographicCamera.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <span>
#include <unordered_map>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;

namespace platform::render {

class Device;
class DrawList;
class OrthographicCamera;
class Texture;
struct DrawItem;

// The shine sweep's band position 0..1 at shader time `time` (seconds) and
// `timeScale`: each cycle of time x scale, the band crosses while the cycle's
// fraction runs from kSweepStart to kSweepStart + kSweepSpan, and is off otherwise.
constexpr float kSweepStart = 0.2f;
constexpr float kSweepSpan = 0.6f;
float SweepLocation(double time, float timeScale);

// Replays draw lists on a device with SDL_RenderGeometry, batching
// consecutive items that share a texture and a clip rect. Tint is the
// vertex colour; effects come from the EffectCache.
class Renderer {
public:
    struct Stats {
        int items = 0;
        int culled = 0;
        int batches = 0;
        int triangles = 0;
    };

    explicit Renderer(Device& device);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Clear(Color color);
    // A screen-space pass: positions are output pixels, origin bottom-left.
    void Draw(DrawList& list);
    // A world-space pass through one camera (its screen size is set from the device).
    void Draw(DrawList& list, OrthographicCamera& camera);
    // As the two above for a list the caller is done with: while recording,
    // the renderer keeps its items instead of a copy, and `list` is left empty.
    void DrawTaking(DrawList& list);
    void DrawTaking(DrawList& list, OrthographicCamera& camera);
    // Every camera in ascending depth, each drawing the items its mask admits.
    void Draw(DrawList& list, std::span<OrthographicCamera* const> cameras);
    // Ages the effect cache; call once per frame after drawing.
    void EndFrame();

    // For a device that keeps its pixels from one frame to the next (SDL's
    // software renderer, off screen or in a window): from Clear on, the passes
    // are only recorded, and FinishFrame draws what differs from the frame it
    // drew last. A frame in which nothing changed draws nothing; otherwise the
    // rectangles that changed (where an item was and where it is now) are
    // each drawn into a scratch target from the clear colour (or the layer of
    // still items, or the last opaque item over all of the rectangle) up, with
    // every item that reaches them cut to the rectangle, and copied over, so
    // the pixels are a full redraw's; a change wholly under an opaque still
    // item is not drawn. Off (the default), every pass draws at once.
    // `wholeFrames`: for a target whose pixels do not stay (a GPU's back
    // buffer), a frame with any change is drawn whole; one without draws
    // nothing, so it need not be presented either.
    void SetRedrawChanges(bool on, bool wholeFrames = false);
    bool redrawsChanges() const { return retained_; }
    // A scrolled list (DrawList::PushScroll) is drawn at whole pixels, and
    // between two frames whose list moved the device's pixels of its viewport
    // are moved with it: only the strip that came into view, what changed in
    // the list and what lies over it are drawn. That holds while what is
    // drawn under the viewport is the same along the move (a plain panel),
    // found from its pixels the first time the list moves over it; otherwise
    // the viewport is drawn as any change is.
    // Draws the recorded frame; does nothing while SetRedrawChanges is off.
    void FinishFrame();
    // The next FinishFrame draws the whole frame (the device's pixels were
    // drawn by someone else, a capture among them).
    void ForgetLastFrame() { last_.valid = false; }
    struct RedrawStats {
        bool full = false;
        int rects = 0;
        int64_t pixels = 0;
        // Scrolled lists whose pixels were moved, and how many.
        int moved = 0;
        int64_t movedPixels = 0;
    };
    // What the last FinishFrame drew.
    const RedrawStats& LastRedraw() const { return redraw_; }

    // The shader clock, seconds (the frame loop's scaled time): what the shine sweep runs on.
    void SetShaderTime(double seconds) { shaderTime_ = seconds; }
    double shaderTime() const { return shaderTime_; }

    MaterialLibrary& Materials() { return materials_; }
    EffectCache& Effects() { return effects_; }
    // Counts since the last Clear.
    const Stats& LastStats() const { return stats_; }

private:
    struct Vertex {
        float x, y;
        uint8_t r, g, b, a;
        float u, v;
    };
    struct ScreenRect {
        int x0, y0, x1, y1; // SDL output pixels, top-left origin, exclusive max
    };

    // Draws or records one pass; `take` hands the list's items over instead of copying them.
    void Submit(DrawList& list, OrthographicCamera* camera, bool take);
    void RunPass(DrawList& list, const Affine2D& toScreen, const Rect& viewportPixels, const OrthographicCamera* camera);
    void EmitItem(const DrawItem& item, const Rect& uv, const Affine2D& toScreen);
    bool ResolveEffect(const DrawItem& item, const Texture*& texture, Rect& uv);
    void EmitCell(const DrawItem& item, const Vector2 (&p)[4], const Rect& uv, float s0, float s1, float t0, float t1,
                  float u0, float u1, float v0, float v1);
    void EmitRadial(const DrawItem& item, const Vector2 (&p)[4], const Rect& uv);
    static Vertex MakeVertex(const Vector2 (&p)[4], const Rect& uv, float s, float t, float uf, float vf,
                             const Color& tint);
    void PushTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    // A quad cut by the pass's masks: the parts outside (or inside) them, as fans.
    void EmitMaskedQuad(const DrawItem& item, const Vector2 (&p)[4], const Rect& uv);
    // The same for an upright quad, as whole-pixel rectangles per run of rows.
    void EmitMaskedUprightQuad(const DrawItem& item, const Vector2 (&p)[4], const Rect& uv, bool inside,
                               const std::function<Vector2(Vector2)>& toST);
    void Bind(const Texture* texture, const ScreenRect& clip, bool additive = false, bool mesh = false);
    // The software device's surface while drawing straight onto it (null while into a texture).
    SDL_Surface* OwnFillTarget() const;
    // Whether indices k.. hold one of EmitCell's upright quads, corners in its order.
    bool IsOwnUprightQuad(size_t k) const;
    // Whether the triangles at indices k.. and j.. share a corner's index (SDL pairs such ones into a copy).
    bool SharesCorner(size_t k, size_t j) const;
    // Whether the triangle at indices k.. (its batch's first at `first`) has an upright right angle
    // and a corner in common with a neighbour: SDL may draw it and its twin as one scaled copy.
    bool MayBeHalfOfACopy(size_t k, size_t first) const;
    // The batch's triangles filled on the CPU into that surface, cut to `clip`; false where it cannot.
    bool FillOwnTriangles(const ScreenRect& clip);
    // Whether every texel the batch's corners pick lies in the part's pixels.
    bool PartHoldsBatch(const Texture& part) const;
    // The batch's texture coordinates (the sheet's) onto the part's own upload.
    void MapOntoPart(const Texture& part);
    // An item with a material instance: its colour, and its shader's effect over a grid of vertices.
    void EmitInstanced(const DrawItem& item, const Texture* texture, const Rect& uv, const Affine2D& toScreen,
                       const ScreenRect& clip);
    // "Effects/FractionDisplace": the picture as pieces, spread and dropped.
    void EmitFractions(const DrawItem& item, const Texture* texture, const Rect& uv, const Affine2D& toScreen,
                       const ScreenRect& clip);
    // DrawKind::Mesh: its triangles, their texture coordinates from the item's
    // region (`region`, before any bake) into `uv`, spread effects per vertex.
    void EmitMesh(const DrawItem& item, const Texture* texture, const Rect& uv, const Rect& region,
                  const Affine2D& toScreen, const ScreenRect& clip);
    // A parameter as the item sees it: its own, its instance's, its library material's.
    float Read(const DrawItem& item, uint16_t id, float fallback) const;
    void Flush();
    // One SDL call for the whole batch, cut to `clip`.
    void Submit(const ScreenRect& clip, SDL_Texture* gpu);
    // `scroll`: the item's scrolled list, whose own clips (a label's) move with its pixels.
    ScreenRect ClipFor(const DrawList& list, const DrawItem& item, const Affine2D& toScreen,
                       const ScrollView* scroll = nullptr) const;

    // A recorded pass: its list and the camera it was drawn through, as they were.
    struct Pass {
        DrawList list;
        std::optional<OrthographicCamera> camera;
        // The list's items in draw order that the print numbered (seen, not culled).
        std::vector<uint32_t> counted;
    };
    std::vector<uint32_t>* counted_ = nullptr;
    std::vector<uint32_t> replayOrder_;
    std::vector<size_t> replayDrawn_;
    // What decides an item's pixels, and the screen pixels it may touch.
    struct Printed {
        uint64_t print;
        // For an item of a scrolled list: the same, from its list's content
        // origin, so an item the list only moved prints as it did.
        uint64_t relative = 0;
        // 1 + its list's index in the frame's groups; 0 outside any.
        uint32_t group = 0;
        ScreenRect bounds;
        // Its look may change with nothing in the list changing (a material
        // instance's properties, a mesh rewritten in place): redrawn every frame.
        bool always;
        // Where it paints every pixel opaque, hiding what is drawn before it (empty if nowhere).
        ScreenRect cover;
        // The item as it is, to the bit (the print may take it as it reaches the pixels).
        uint64_t exact = 0;
    };
    // A scrolled list's items in one frame: one run in draw order, all inside its viewport.
    struct ScrollGroup {
        size_t pass = 0;
        uint16_t id = 0;
        size_t begin = 0, end = 0;
        ScreenRect view{0, 0, 0, 0};
        // The content's origin at whole pixels, SDL's x and row.
        int x = 0, row = 0;
        // One run, inside its viewport, no sprite mask cutting it.
        bool usable = true;
        // What is drawn under the viewport before the list, and whether it
        // holds nothing that changes by itself.
        uint64_t backdrop = 0;
        bool steadyBackdrop = true;
    };
    struct FramePrint {
        bool valid = false;
        uint64_t frame = 0;
        std::vector<Printed> items;
        std::vector<ScrollGroup> groups;
    };
    // A list's viewport whose pixels move by (dx, drow) before the rectangles are drawn.
    struct Move {
        ScreenRect view;
        int dx, drow;
    };
    // The item as drawn: a scrolled list's at whole pixels from its content's origin.
    static void SnapScrolled(DrawItem& item, const ScrollView& view);
    // Notes a scrolled list's item as printed (index `drawn`); returns 1 + its group's index.
    uint32_t NoteScrolled(const DrawList& list, const DrawItem& item, size_t drawn);
    ScreenRect ClipPixels(const DrawList& list, uint16_t clip, const Affine2D& toScreen) const;
    // The changes of a frame whose scrolled lists match the last frame's, with
    // the moves of their pixels; false when they do not match (ChangedRects then).
    bool ScrolledChanges(std::vector<ScreenRect>& rects, std::vector<Move>& moves);
    // ScrolledChanges' working lists, kept for their capacity.
    std::vector<size_t> scrollFrom_, scrollCovers_;
    std::vector<uint8_t> scrollKept_;
    std::vector<std::pair<uint64_t, size_t>> scrollSeen_;
    void MovePixels(const Move& move);
    // Reads the backdrop under a viewport as drawn so far (before the list) and keeps the answer.
    void LearnBackdrop();
    // The pixels an item may touch: its clip, narrowed to its corners unless a
    // shader or a mesh may draw anywhere inside the clip.
    ScreenRect BoundsOf(const DrawItem& item, const Affine2D& toScreen, const ScreenRect& clip) const;
    static bool Overlap(const ScreenRect& a, const ScreenRect& b) {
        return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
    }
    // Empty (x1 <= x0 or y1 <= y0) where the two do not overlap.
    static ScreenRect Intersection(const ScreenRect& a, const ScreenRect& b) {
        return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    }
    Pass& RecordPass();
    void RunRecorded(Pass& pass);
    void ClearNow(Color color);
    void Print(const DrawItem& item, const Texture* texture, const Rect& uv, const Affine2D& toScreen,
               const ScreenRect& clip, uint32_t group, const DrawList& list);
    // On a device drawn on the processor, what decides a plain picture's
    // pixels: its triangles' corners cut to whole pixels and texels, and their
    // colours. A part swaying by less than a pixel often draws the very same
    // pixels; false where the item may be drawn otherwise (a copy SDL scales).
    bool DrawnGeometry(const DrawItem& item, const Texture* texture, const Rect& uv, const Affine2D& toScreen,
                       uint64_t& print);
    // The screen pixels the item paints opaque whatever lies under them (a
    // plain picture's or a 9-slice middle's opaque texels at full alpha), empty if none.
    ScreenRect CoverOf(const DrawItem& item, const Texture* texture, const Rect& uv, const Affine2D& toScreen,
                       const ScreenRect& clip);
    // Whether every texel of the region is opaque (answers kept for the texture's content).
    bool OpaqueTexels(const Texture& texture, int x0, int y0, int x1, int y1);
    static bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
        return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
    }
    // The last item in draw order that paints all of `rect` opaque, at or past `from` (or `from`).
    size_t FirstSeenIn(const ScreenRect& rect, size_t from) const;
    uint64_t PrintFrame() const;
    std::vector<ScreenRect> ChangedRects() const;
    void RedrawRect(const ScreenRect& rect);
    // The frame's first `count` items (and the clears before them) drawn once
    // into the layer, so rectangles redrawn later start from it.
    void Bake(size_t count);
    // A target texture of the device's format and size (the scratch, the layer).
    SDL_Texture* Target(SDL_Texture*& texture);
    // The first item in draw order that changed since the last frame (or
    // always redraws) and may touch `area`, among the first `below`; `below`
    // where none did.
    size_t FirstChangeIn(const ScreenRect& area, size_t below) const;
    // As FirstChangeIn, and also an item that changed twice in the last two
    // seconds: a piece drawn over it would soon be drawn again.
    size_t FirstUnsettledIn(const ScreenRect& area, size_t below) const;
    // Notes which items changed this frame, for FirstUnsettledIn.
    void NoteChanges();
    // Drops the pieces of the still layer whose items changed this frame.
    void KeepStillPieces(bool everything);
    // The piece of the still layer under a changed rectangle: the items
    // before the first one that changes there, drawn once around it, so a
    // moving part redrawn frame after frame in the same place (an idle loop
    // over a card, a pulse over the field) draws only itself and what lies on
    // it. Its index in stillAreas_, or -1 where no piece is worth keeping.
    int PieceFor(const ScreenRect& rect);

    Device& device_;
    MaterialLibrary materials_;
    EffectCache effects_;
    Stats stats_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<OrthographicCamera*> cameraOrder_;
    std::vector<Vertex> gridBase_;
    std::vector<Vertex> gridGlow_;
    double shaderTime_ = 0;
    const Texture* batchTexture_ = nullptr;
    bool batchAdditive_ = false;
    bool batchMesh_ = false;
    // Drawing into a target texture (the layer, the scratch), not the device itself.
    bool intoTexture_ = false;
    ScreenRect batchClip_{0, 0, 0, 0};
    ScreenRect passViewport_{0, 0, 0, 0};
    // The pass's masks in SDL output pixels, and their bounds, for the items that meet them.
    struct PassMask {
        Vector2 corners[kMaxMaskCorners];
        uint8_t count = 0;
        Vector2 min, max;
    };
    std::vector<PassMask> passMasks_;
    // Scratch polygons of the mask cuts (kept for their capacity).
    std::vector<std::vector<Vector2>> pieces_, nextPieces_;
    std::vector<Vector2> cutA_, cutB_, maskST_;
    std::vector<std::pair<int, int>> rowCovered_, rowSpans_, pendingSpans_;

    bool retained_ = false;
    bool wholeFrames_ = false;
    bool recording_ = false;
    Color clearColor_;
    std::vector<Pass> passes_;
    size_t passCount_ = 0;
    FramePrint last_, next_;
    // While printing, items are printed instead of drawn; while redrawing a
    // rectangle, only the items that reach it are drawn.
    bool printing_ = false;
    const ScreenRect* only_ = nullptr;
    SDL_Texture* scratch_ = nullptr;
    SDL_Texture* layer_ = nullptr;
    int scratchWidth_ = 0, scratchHeight_ = 0;
    uint64_t scratchOwner_ = 0;
    // The items of a frame in the order they draw, counted as a pass reaches
    // them; a replay draws those from drawFrom_ up to below drawBelow_.
    size_t itemIndex_ = 0;
    size_t drawFrom_ = 0;
    size_t drawBelow_ = static_cast<size_t>(-1);
    // The layer holds the frame's first layerCount_ items while they stay as
    // they were (the still rooms under a walking character).
    bool layerValid_ = false;
    size_t layerCount_ = 0;
    // Pieces of the screen, each holding the items before the first that
    // changes in it, in a texture of their own (apart, never overlapping).
    struct StillPiece {
        ScreenRect area;
        size_t count;
        // Drawn again deeper where one stood, and on which frame.
        bool deeper = false;
        uint64_t madeAt = 0;
    };
    // Where pieces are kept as they are until a frame (one drawn deeper went at once).
    struct Hold {
        ScreenRect area;
        uint64_t until;
    };
    std::vector<Hold> holds_;
    // By the frame's items: the frames on which each changed last and the time before (0: not seen).
    struct ChangedAt {
        uint64_t last = 0, before = 0;
    };
    std::vector<ChangedAt> changedAt_;
    uint64_t frames_ = 0;
    std::vector<StillPiece> stillAreas_;
    SDL_Texture* stillPieces_ = nullptr;
    // The rectangles the last frame redrew.
    std::vector<ScreenRect> lastRects_;
    size_t lastHead_ = 0;
    RedrawStats redraw_;
    // The pass being printed, and the scrolled item drawn (a copy at whole pixels).
    size_t passIndex_ = 0;
    DrawItem snapped_;
    // Backdrops under viewports, by their print: the longest run of rows
    // that are all the same (a list may move up and down over it), and
    // whether each row is one colour (sideways).
    struct Backdrop {
        uint64_t print;
        int sameFrom, sameTo;
        bool plainRows;
    };
    static constexpr size_t kMaxBackdrops = 32;
    std::vector<Backdrop> backdrops_;
    // While drawing: the item before which the backdrop under `learnView_` is read.
    size_t learnAt_ = static_cast<size_t>(-1);
    ScreenRect learnView_{0, 0, 0, 0};
    uint64_t learnPrint_ = 0;
    struct TexelRegion {
        uint64_t texture, version;
        int x0, y0, x1, y1;
        bool operator==(const TexelRegion&) const = default;
    };
    struct TexelRegionHash {
        size_t operator()(const TexelRegion& k) const {
            uint64_t h = k.texture * 0x9E3779B97F4A7C15ull ^ k.version;
            for (int v : {k.x0, k.y0, k.x1, k.y1}) h = (h ^ static_cast<uint32_t>(v)) * 1099511628211ull;
            return static_cast<size_t>(h);
        }
    };
    static constexpr size_t kMaxOpaqueAnswers = 4096;
    std::unordered_map<TexelRegion, bool, TexelRegionHash> opaque_;
};

} // namespace platform::render
