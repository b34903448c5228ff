#include "platform/ui/UiSystem.h"

#include "platform/core/Log.h"
#include "platform/core/WorldContext.h"
#include "platform/render/DrawList.h"
#include "platform/render/OrthographicCamera.h"
#include "platform/render/OutputSize.h"
#include "platform/scene/ExtensionChanges.h"
#include "platform/scene/Node.h"
#include "platform/scene/TransformChanges.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasNode.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasWalker.h"
#include "platform/ui/DrawChanges.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceChanges.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RaycastResult.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <typeinfo>

namespace platform::ui {
namespace {

// Which system a world's canvases go to.
struct CurrentUi {
    UiSystem* system = nullptr;
};

// A layout that keeps changing the sizes it depends on would loop. Each
// round settles one more level of groups whose sizes changed (see
// LayoutRebuilder::MarkLayoutForRebuild), so the bound is a deep tree's depth.
constexpr int kMaxLayoutRounds = 32;

// What a layout root reports to the group above it.
struct LayoutSizes {
    float values[6];
    explicit LayoutSizes(const RectTransform& rect) {
        for (int axis = 0; axis < 2; ++axis) {
            values[axis * 3] = LayoutUtility::GetMinSize(rect, axis);
            values[axis * 3 + 1] = LayoutUtility::GetPreferredSize(rect, axis);
            values[axis * 3 + 2] = LayoutUtility::GetFlexibleSize(rect, axis);
        }
    }
    bool operator==(const LayoutSizes& o) const {
        for (int i = 0; i < 6; ++i)
            if (values[i] != o.values[i]) return false;
        return true;
    }
};

// What a graphic's draw items were made from, as far as no change mark
// covers it: read again to learn whether a kept canvas still draws the same.
struct GraphicSeen {
    enum class Kind : uint8_t { Image, RawImage, Text };
    const Graphic* graphic = nullptr;
    Kind kind = Kind::Image;
    Color color, tint;
    const void* material = nullptr;
    int layer = 0;
    // An image's picture and fill.
    const void* texture = nullptr;
    Rect rect{}, uv{};
    Vector2 pivot{};
    float pixelsPerUnit = 0, pixelScale = 0, multiplier = 0, fillAmount = 0;
    render::SpriteBorder border{};
    uint8_t type = 0, fillMethod = 0, fillOrigin = 0;
    bool fillClockwise = false, preserveAspect = false, packed = false, hasSprite = false;

    // Null for a graphic whose items depend on more than this records (a
    // skeleton's pose, particles, a graphic of another kind).
    static std::optional<GraphicSeen> Of(const Graphic& graphic) {
        const std::type_info& type = typeid(graphic);
        if (type == typeid(Image)) return Read(graphic, Kind::Image);
        if (type == typeid(RawImage)) return Read(graphic, Kind::RawImage);
        if (type == typeid(Text)) return Read(graphic, Kind::Text);
        return std::nullopt;
    }
    // Whether the graphic still holds what was read from it.
    bool Stands() const { return Read(*graphic, kind) == *this; }

private:
    static GraphicSeen Read(const Graphic& graphic, Kind kind) {
        GraphicSeen seen;
        seen.graphic = &graphic;
        seen.kind = kind;
        seen.color = graphic.color();
        seen.tint = graphic.tint();
        seen.material = graphic.material().get();
        seen.layer = graphic.node().layer();
        switch (kind) {
        case Kind::Image: {
            const auto& image = static_cast<const Image&>(graphic);
            if (const render::Sprite* sprite = image.sprite()) {
                seen.hasSprite = true;
                seen.texture = sprite->texture.get();
                seen.rect = sprite->rect;
                seen.pivot = sprite->pivot;
                seen.pixelsPerUnit = sprite->pixelsPerUnit;
                seen.pixelScale = sprite->pixelScale;
                seen.border = sprite->border;
                seen.packed = sprite->packed;
            }
            seen.type = static_cast<uint8_t>(image.type);
            seen.fillMethod = static_cast<uint8_t>(image.fillMethod);
            seen.fillOrigin = static_cast<uint8_t>(image.fillOrigin);
            seen.fillClockwise = image.fillClockwise;
            seen.preserveAspect = image.preserveAspect;
            seen.multiplier = image.pixelsPerUnitMultiplier;
            seen.fillAmount = image.fillAmount();
            break;
        }
        case Kind::RawImage: {
            const auto& raw = static_cast<const RawImage&>(graphic);
            seen.texture = raw.texture.get();
            seen.uv = raw.uvRect;
            break;
        }
        case Kind::Text:
            // Its private state marks its own changes (InterfaceDrawVersion).
            seen.type = static_cast<uint8_t>(static_cast<const Text&>(graphic).overflow);
            break;
        }
        return seen;
    }

public:
    bool operator==(const GraphicSeen&) const = default;
};

class DrawWalker final : public CanvasWalker {
public:
    explicit DrawWalker(render::DrawList& list) : list_(list) {}
    // A camera canvas drawn into the screen-space list: its world goes through the camera.
    DrawWalker(render::DrawList& list, const Affine2D& worldToList) : list_(list), toList_(worldToList), moved_(true) {}

    // A graphic whose items are made again every frame (a skeleton's pose,
    // particles) in a kept canvas: where they go among the kept items and
    // what the walk handed it.
    struct Live {
        Graphic* graphic;
        size_t at;
        uint16_t clip, scroll;
        Affine2D transform;
        float alpha;
        int32_t sortingLayer, sortingOrder;
    };
    // What the walk read beyond the change marks, for a canvas kept from
    // frame to frame.
    struct Seen {
        std::vector<GraphicSeen> graphics;
        std::vector<Live> live;
        std::vector<std::pair<const CanvasGroup*, float>> groups;
        std::vector<std::pair<const RectMask2D*, Rect>> masks;
        std::vector<std::pair<const ScrollRect*, const RectTransform*>> scrolls;
        void Clear() {
            graphics.clear();
            live.clear();
            groups.clear();
            masks.clear();
            scrolls.clear();
        }
    };
    void Record(Seen& seen) { seen_ = &seen; }

private:
    void VisitGraphic(Graphic& graphic, const WalkState& state) override {
        const Affine2D world = graphic.node().worldMatrix();
        GraphicDrawContext context{list_, moved_ ? toList_ * world : world, state.alpha, state.sortingLayer,
                                   state.sortingOrder, static_cast<uint8_t>(graphic.node().layer())};
        if (seen_) {
            if (auto read = GraphicSeen::Of(graphic)) {
                seen_->graphics.push_back(*read);
            } else {
                seen_->live.push_back({&graphic, list_.Size(), list_.CurrentClip(), list_.CurrentScroll(),
                                       context.transform, context.alpha, context.sortingLayer, context.sortingOrder});
                return;
            }
        }
        graphic.Populate(context);
    }
    void VisitNode(const CanvasNode& cached) override {
        if (!seen_) return;
        for (const CanvasGroup* group : cached.groups) seen_->groups.emplace_back(group, group->alpha);
        if (cached.mask) seen_->masks.emplace_back(cached.mask, cached.mask->WorldClipRect());
        if (cached.scroll) seen_->scrolls.emplace_back(cached.scroll, cached.scroll->content());
    }
    void EnterMask(const Rect& clip) override { list_.PushClip(moved_ ? TransformedBounds(toList_, clip) : clip); }
    void ExitMask() override { list_.PopClip(); }
    void EnterScroll(scene::Node& content) override {
        const Affine2D world = content.worldMatrix();
        list_.PushScroll((moved_ ? toList_ * world : world).TransformPoint({0, 0}));
    }
    void ExitScroll() override { list_.PopScroll(); }

    render::DrawList& list_;
    Affine2D toList_;
    bool moved_ = false;
    Seen* seen_ = nullptr;
};

class RaycastWalker final : public CanvasWalker {
public:
    RaycastWalker(Vector2 screenPoint, const render::OrthographicCamera* camera, std::vector<RaycastResult>& out)
        : screen_(screenPoint), camera_(camera), out_(out) {
        world_ = camera ? camera->ScreenToWorldPoint(screenPoint) : screenPoint;
    }

private:
    void VisitGraphic(Graphic& graphic, const WalkState& state) override {
        if (!graphic.raycastTarget || !state.blocksRaycasts || !state.receivesHits) return;
        if (state.clipped && !state.clip.Contains(world_)) return;
        const auto* rect = graphic.rectTransform();
        if (!rect) return;
        const Vector2 local = graphic.node().InverseTransformPoint(world_);
        if (!rect->rect().Contains(local) || !graphic.IsRaycastLocationValid(local)) return;
        RaycastResult hit;
        hit.node = &graphic.node();
        hit.graphic = &graphic;
        hit.camera = camera_;
        hit.screenPosition = screen_;
        hit.sortingLayer = state.sortingLayer;
        hit.sortingOrder = state.sortingOrder;
        hit.depth = state.depth;
        out_.push_back(hit);
    }
    // Nothing below a mask that does not hold the point can be hit.
    bool WantsMask(const Rect& clip) override { return clip.Contains(world_); }

    Vector2 screen_;
    Vector2 world_;
    const render::OrthographicCamera* camera_;
    std::vector<RaycastResult>& out_;
};

// A world-space canvas without its camera is nowhere on screen: neither drawn nor hit.
bool IsOverlay(const Canvas& canvas) {
    return canvas.eventCamera() == nullptr && canvas.renderMode() != RenderMode::WorldSpace;
}

// A camera canvas lifted into the overlays' pass: placed by its camera, drawn and hit with the overlays.
bool IsLifted(const Canvas& canvas) { return canvas.overlayPass() && canvas.eventCamera() != nullptr; }

} // namespace

// A root canvas's draw items as its last walk left them, and what they were
// made from: while none of it changed, the canvas is not walked again.
struct UiSystem::KeptRoot {
    const Canvas* canvas = nullptr;
    bool lifted = false;
    bool valid = false;
    uint64_t structure = 0, draws = 0, movesBelow = 0;
    Affine2D world, toList;
    float alpha = 1;
    Vector2 screen;
    const text::FontLibrary* fonts = nullptr;
    const text::TextStyleSheet* styles = nullptr;
    const render::ISpriteSource* sprites = nullptr;
    int32_t depths = 0;
    DrawWalker::Seen seen;
    render::DrawList items;
};

namespace {
bool SameMatrix(const Affine2D& x, const Affine2D& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}
} // namespace

UiSystem::UiSystem(FrameLoop& frameLoop)
    : frameLoop_(frameLoop), output_(render::OutputSize::Of(frameLoop.world())) {
    CurrentUi& current = frameLoop_.world().Get<CurrentUi>();
    if (!current.system) current.system = this;
    lateHandle_ = frameLoop_.Add(stage::kLayout.phase, [this] { UpdateLayout(); }, stage::kLayout.order);
    // Moves under a canvas are counted by the canvases above them, so the
    // shared hits walk again only the roots whose trees moved.
    scene::SetExtensionMoveOwner(&CanvasNode::NoteMove);
}

UiSystem::~UiSystem() {
    CurrentUi& current = frameLoop_.world().Get<CurrentUi>();
    if (current.system == this) current.system = nullptr;
}

UiSystem* UiSystem::Current(const WorldContext& world) {
    const CurrentUi* current = world.Find<CurrentUi>();
    return current ? current->system : nullptr;
}

UiSystem* UiSystem::Current() {
    const FrameLoop* loop = FrameLoop::Current();
    return loop ? Current(loop->world()) : nullptr;
}

UiSystem* UiSystem::Of(const scene::Node& node) { return Current(node.world()); }

void UiSystem::MakeCurrent() { frameLoop_.world().Get<CurrentUi>().system = this; }

Vector2 UiSystem::screenSize() const { return output_.pixels(); }

void UiSystem::SetScreenSize(Vector2 pixels) { output_.Set(pixels); }

Rect UiSystem::safeArea() const {
    const Vector2 size = screenSize();
    const Rect screen{0, 0, size.x, size.y};
    return hasSafeArea_ ? safeArea_.Intersect(screen) : screen;
}

void UiSystem::SetSafeArea(Rect pixels) {
    safeArea_ = pixels;
    hasSafeArea_ = true;
}

void UiSystem::Register(Canvas& canvas) {
    ++canvasChanges_;
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
    ++canvasChanges_;
    std::erase(canvases_, &canvas);
    std::erase_if(kept_, [&canvas](const std::unique_ptr<KeptRoot>& k) { return k->canvas == &canvas; });
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    const uint64_t structure = InterfaceStructureVersion();
    // A node deactivated far from any canvas flips its canvases before they unregister.
    if (rootsValid_ && rootsCanvasChanges_ == canvasChanges_ && rootsStructure_ == structure &&
        std::all_of(roots_.begin(), roots_.end(), [](const Canvas* c) { return c->isActiveAndEnabled(); }))
        return roots_;
    std::vector<Canvas*> roots;
    for (Canvas* canvas : canvases_)
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) roots.push_back(canvas);
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingLayer() != b->sortingLayer()) return a->sortingLayer() < b->sortingLayer();
        return a->sortingOrder() < b->sortingOrder();
    });
    roots_ = roots;
    rootsCanvasChanges_ = canvasChanges_;
    rootsStructure_ = structure;
    rootsValid_ = true;
    return roots;
}

void UiSystem::QueueLayoutRebuild(RectTransform& layoutRoot) {
    if (rebuilding_) return;
    for (const auto& queued : layoutQueue_)
        if (queued.get() == &layoutRoot) return;
    layoutQueue_.emplace_back(&layoutRoot);
}

void UiSystem::UpdateLayout() {
    for (Canvas* canvas : RootCanvases()) canvas->UpdateRoot();
    for (int round = 0; round < kMaxLayoutRounds && !layoutQueue_.empty(); ++round) {
        auto queue = std::move(layoutQueue_);
        layoutQueue_.clear();
        // Shallow roots first: a deeper root's rebuild would be redone by its ancestor's.
        std::vector<std::pair<size_t, RectTransform*>> roots;
        for (const auto& ref : queue) {
            RectTransform* rect = ref.get();
            if (!rect || !rect->node().activeInHierarchy()) continue;
            size_t depth = 0;
            for (auto* n = rect->node().parent(); n; n = n->parent()) ++depth;
            roots.emplace_back(depth, rect);
        }
        std::stable_sort(roots.begin(), roots.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::vector<RectTransform*> grown;
        rebuilding_ = true;
        for (auto& [depth, rect] : roots) {
            const LayoutSizes before(*rect);
            LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
            if (!(LayoutSizes(*rect) == before)) grown.push_back(rect);
        }
        rebuilding_ = false;
        // The group above placed these by sizes that no longer hold.
        for (RectTransform* rect : grown)
            if (RectTransform* parent = rect->parentRect(); parent && LayoutRebuilder::HasActiveLayoutGroup(*parent))
                QueueLayoutRebuild(*parent);
    }
    if (!layoutQueue_.empty()) {
        Log::Warning("[Ui] Layout did not settle after {} rounds; {} rebuilds wait for the next frame", kMaxLayoutRounds,
                     layoutQueue_.size());
    }
}

bool UiSystem::Stands(const KeptRoot& kept, const Affine2D* toList) const {
    if (kept.structure != InterfaceStructureVersion() || kept.draws != InterfaceDrawVersion() ||
        kept.movesBelow != CanvasNode::Of(kept.canvas->node()).movesBelow)
        return false;
    if (kept.screen != screenSize() || kept.fonts != fonts_ || kept.styles != styles_ || kept.sprites != sprites_)
        return false;
    if (!SameMatrix(kept.world, kept.canvas->node().worldMatrix())) return false;
    if (toList && !SameMatrix(kept.toList, *toList)) return false;
    if (kept.alpha != CanvasGroup::EffectiveAlpha(kept.canvas->node())) return false;
    const DrawWalker::Seen& seen = kept.seen;
    for (const GraphicSeen& graphic : seen.graphics)
        if (!graphic.Stands()) return false;
    for (const auto& [group, alpha] : seen.groups)
        if (group->alpha != alpha) return false;
    for (const auto& [mask, clip] : seen.masks)
        if (mask->WorldClipRect() != clip) return false;
    for (const auto& [scroll, content] : seen.scrolls)
        if (scroll->content() != content) return false;
    return true;
}

void UiSystem::Replay(const KeptRoot& kept, render::DrawList& list) {
    const render::DrawList::Offsets offsets = list.AppendFrames(kept.items);
    size_t from = 0;
    for (const DrawWalker::Live& live : kept.seen.live) {
        list.AppendItems(kept.items, from, live.at, offsets);
        from = live.at;
        // Under the clip and in the scrolled list the walk found it in, as if walked there.
        if (live.clip) list.ResumeClip(static_cast<uint16_t>(live.clip + offsets.clip));
        if (live.scroll) list.ResumeScroll(static_cast<uint16_t>(live.scroll + offsets.scroll));
        GraphicDrawContext context{list, live.transform, live.alpha, live.sortingLayer, live.sortingOrder,
                                   static_cast<uint8_t>(live.graphic->node().layer())};
        live.graphic->Populate(context);
        if (live.scroll) list.PopScroll();
        if (live.clip) list.PopClip();
    }
    list.AppendItems(kept.items, from, kept.items.Size(), offsets);
}

void UiSystem::SubmitRoot(render::DrawList& list, Canvas& canvas, const Affine2D* toList, int32_t& depth) const {
    const auto walk = [&](render::DrawList& into, DrawWalker::Seen* seen) {
        DrawWalker walker = toList ? DrawWalker(into, *toList) : DrawWalker(into);
        if (seen) walker.Record(*seen);
        walker.Walk(canvas, depth);
    };
    if (!keepsStill_ || !list.AtTopLevel()) {
        walk(list, nullptr);
        return;
    }
    const bool lifted = toList != nullptr;
    auto found = std::find_if(kept_.begin(), kept_.end(), [&](const std::unique_ptr<KeptRoot>& k) {
        return k->canvas == &canvas && k->lifted == lifted;
    });
    if (found == kept_.end()) {
        kept_.push_back(std::make_unique<KeptRoot>());
        found = kept_.end() - 1;
        (*found)->canvas = &canvas;
        (*found)->lifted = lifted;
    }
    KeptRoot& kept = **found;
    if (Stands(kept, toList)) {
        Replay(kept, list);
        depth += kept.depths;
        ++keptSubmits_;
        return;
    }
    // Taken before the walk: a change made while walking walks it again next frame.
    kept.structure = InterfaceStructureVersion();
    kept.draws = InterfaceDrawVersion();
    kept.movesBelow = CanvasNode::Of(canvas.node()).movesBelow;
    kept.world = canvas.node().worldMatrix();
    if (toList) kept.toList = *toList;
    kept.alpha = CanvasGroup::EffectiveAlpha(canvas.node());
    kept.screen = screenSize();
    kept.fonts = fonts_;
    kept.styles = styles_;
    kept.sprites = sprites_;
    kept.items.Clear();
    kept.seen.Clear();
    const int32_t first = depth;
    walk(kept.items, &kept.seen);
    kept.depths = depth - first;
    kept.valid = true;
    Replay(kept, list);
    ++walkedSubmits_;
}

void UiSystem::Submit(render::DrawList& list) const {
    int32_t depth = 0;
    for (Canvas* canvas : RootCanvases()) {
        if (IsLifted(*canvas)) {
            const Affine2D toList = canvas->eventCamera()->WorldToScreenMatrix();
            SubmitRoot(list, *canvas, &toList, depth);
            continue;
        }
        if (!IsOverlay(*canvas)) continue;
        SubmitRoot(list, *canvas, nullptr, depth);
    }
}

void UiSystem::Submit(render::DrawList& list, const render::OrthographicCamera& camera) const {
    int32_t depth = 0;
    for (Canvas* canvas : RootCanvases()) {
        if (canvas->eventCamera() != &camera || IsLifted(*canvas)) continue;
        SubmitRoot(list, *canvas, nullptr, depth);
    }
}

void UiSystem::SetKeepsStillCanvases(bool keep) { keepsStill_ = keep; }

bool UiSystem::RendersThrough(const render::OrthographicCamera& camera) const {
    for (const Canvas* canvas : canvases_)
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas() && canvas->eventCamera() == &camera && !IsLifted(*canvas))
            return true;
    return false;
}

void UiSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
    std::vector<RaycastResult> raw;
    std::vector<RootWalk> walks;
    WalkRoots(screenPoint, RootCanvases(), raw, walks);
    OrderHits(raw, walks, results);
}

namespace {
uint64_t MovesBelow(const Canvas& canvas) { return CanvasNode::Of(canvas.node()).movesBelow; }
} // namespace

void UiSystem::WalkRoots(Vector2 screenPoint, const std::vector<Canvas*>& roots, std::vector<RaycastResult>& raw,
                         std::vector<RootWalk>& walks) const {
    raw.clear();
    walks.clear();
    int32_t depth = 0;
    for (Canvas* canvas : roots) {
        RootWalk part{canvas, false, false, 0, raw.size(), raw.size(), depth, depth, MovesBelow(*canvas)};
        const render::OrthographicCamera* camera = canvas->eventCamera();
        if ((camera || IsOverlay(*canvas)) && (!camera || camera->PixelRect().Contains(screenPoint))) {
            RaycastWalker walker(screenPoint, camera, raw);
            walker.Walk(*canvas, depth);
            part.walked = true;
            part.overlay = camera == nullptr || IsLifted(*canvas);
            part.cameraDepth = part.overlay ? 0 : camera->depth;
            part.end = raw.size();
            part.depthEnd = depth;
        }
        walks.push_back(part);
    }
}

bool UiSystem::WalkRootAgain(Vector2 screenPoint, const RootWalk& before, std::vector<RaycastResult>& raw,
                             RootWalk& after) {
    after = before;
    after.begin = raw.size();
    int32_t depth = before.depthBegin;
    RaycastWalker walker(screenPoint, before.canvas->eventCamera(), raw);
    walker.Walk(*const_cast<Canvas*>(before.canvas), depth);
    after.end = raw.size();
    after.depthEnd = depth;
    after.movesBelow = MovesBelow(*before.canvas);
    return depth == before.depthEnd;
}

void UiSystem::OrderHits(const std::vector<RaycastResult>& raw, const std::vector<RootWalk>& walks,
                         std::vector<RaycastResult>& results) {
    // Tag each hit with its canvas tier, then order front to back: overlays
    // over camera canvases, later cameras over earlier ones, then the draw keys.
    std::vector<std::pair<const RootWalk*, RaycastResult>> tagged;
    tagged.reserve(raw.size());
    for (const RootWalk& part : walks)
        for (size_t i = part.begin; i < part.end; ++i) tagged.emplace_back(&part, raw[i]);
    std::stable_sort(tagged.begin(), tagged.end(), [](const auto& x, const auto& y) {
        const RootWalk& a = *x.first;
        const RootWalk& b = *y.first;
        if (a.overlay != b.overlay) return a.overlay;
        if (a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
        const RaycastResult& p = x.second;
        const RaycastResult& q = y.second;
        if (p.sortingLayer != q.sortingLayer) return p.sortingLayer > q.sortingLayer;
        if (p.sortingOrder != q.sortingOrder) return p.sortingOrder > q.sortingOrder;
        return p.depth > q.depth;
    });
    results.clear();
    for (const auto& [part, hit] : tagged) results.push_back(hit);
}

// Every ask after a node moved anywhere compares each root's place: as one
// run of bytes from the world matrix to the depth. The same bytes are the
// same place (a value not a number included); other bytes of an equal value
// (zero's two signs) only make the next ask walk again, to the same hits.
bool UiSystem::RootPlace::operator==(const RootPlace& o) const {
    static_assert(offsetof(RootPlace, camera) == offsetof(RootPlace, world) + sizeof(float[6]) &&
                      offsetof(RootPlace, pixels) == offsetof(RootPlace, camera) + sizeof(float[6]) &&
                      offsetof(RootPlace, depth) == offsetof(RootPlace, pixels) + sizeof(Rect),
                  "a root's place is compared as one run of bytes");
    constexpr size_t kBytes = offsetof(RootPlace, depth) + sizeof(int) - offsetof(RootPlace, world);
    return canvas == o.canvas && std::memcmp(world, o.world, kBytes) == 0;
}

namespace {

// The last camera's view, so that the many root canvases seen through one
// camera compute its matrix once per pass over them, not once each.
struct CameraView {
    const render::OrthographicCamera* camera = nullptr;
    float values[6] = {1, 0, 0, 1, 0, 0};
    Rect pixels;
    int depth = 0;
};

// Where a root canvas is and through which camera it is seen, now. A root's
// event camera is its own (Canvas::eventCamera without the climb to the root,
// which is most of the cost of checking many roots every frame).
template <class Place>
Place PlaceOf(const Canvas* canvas, CameraView& last) {
    const Affine2D& m = canvas->node().worldMatrix();
    Place place{canvas, {m.a, m.b, m.c, m.d, m.tx, m.ty}, {1, 0, 0, 1, 0, 0}, {}, 0};
    const render::OrthographicCamera* camera =
        canvas->renderMode() == RenderMode::ScreenSpaceOverlay ? nullptr : canvas->worldCamera();
    if (camera) {
        if (camera != last.camera) {
            const Affine2D view = camera->WorldToScreenMatrix();
            const float values[6] = {view.a, view.b, view.c, view.d, view.tx, view.ty};
            std::copy(values, values + 6, last.values);
            last.pixels = camera->PixelRect();
            last.depth = camera->depth;
            last.camera = camera;
        }
        std::copy(last.values, last.values + 6, place.camera);
        place.pixels = last.pixels;
        place.depth = last.depth;
    }
    return place;
}

} // namespace

void UiSystem::RootPlaces(const std::vector<Canvas*>& roots, std::vector<RootPlace>& places) const {
    places.clear();
    CameraView last;
    for (Canvas* canvas : roots) places.push_back(PlaceOf<RootPlace>(canvas, last));
}

bool UiSystem::RewalkMovedRoots(Vector2 screenPoint) const {
    // The roots' places first: a root moved from outside the interface is
    // counted by nothing below it.
    const uint64_t moves = scene::TransformChanges();
    if (shared_.moves != moves || !CamerasStand(shared_.cameras)) {
        CameraView last;
        if (!std::all_of(shared_.roots.begin(), shared_.roots.end(),
                         [&last](const RootPlace& place) { return PlaceOf<RootPlace>(place.canvas, last) == place; }))
            return false;
    }
    std::vector<RaycastResult>& next = shared_.rawSpare;
    next.clear();
    for (RootWalk& part : shared_.parts) {
        if (!part.walked) continue;
        if (MovesBelow(*part.canvas) == part.movesBelow) {
            const size_t begin = next.size();
            next.insert(next.end(), shared_.raw.begin() + static_cast<std::ptrdiff_t>(part.begin),
                        shared_.raw.begin() + static_cast<std::ptrdiff_t>(part.end));
            part.begin = begin;
            part.end = next.size();
            continue;
        }
        RootWalk again{};
        ++shared_.rootWalks;
        if (!WalkRootAgain(screenPoint, part, next, again)) return false;
        part = again;
    }
    std::swap(shared_.raw, shared_.rawSpare);
    OrderHits(shared_.raw, shared_.parts, shared_.hits);
    return true;
}

const std::vector<RaycastResult>& UiSystem::RaycastShared(Vector2 screenPoint) const {
    const uint64_t version = InterfaceVersion();
    // While the version stands, the same canvases are the roots (one enabled,
    // disabled or reparented moves it): only where they are is compared.
    if (shared_.valid && shared_.point == screenPoint && shared_.version == version) {
        // No node anywhere moved: every root's world matrix is the one taken,
        // so only the cameras (moved by their own fields) are left to compare.
        const uint64_t moves = scene::TransformChanges();
        if (shared_.moves == moves && CamerasStand(shared_.cameras)) return shared_.hits;
        CameraView last;
        if (std::all_of(shared_.roots.begin(), shared_.roots.end(),
                        [&last](const RootPlace& place) { return PlaceOf<RootPlace>(place.canvas, last) == place; })) {
            shared_.moves = moves;
            CameraPlaces(shared_.roots, shared_.cameras);
            return shared_.hits;
        }
    }
    // Only nodes under canvases moved since: the same roots, and only those
    // whose trees moved are walked again.
    const bool onlyMoves = shared_.valid && shared_.point == screenPoint && shared_.version != version &&
                           shared_.structure == InterfaceStructureVersion();
    const uint64_t rootWalks = shared_.rootWalks;
    const bool rewalked = onlyMoves && RewalkMovedRoots(screenPoint);
    if (!rewalked) {
        const std::vector<Canvas*> roots = RootCanvases();
        WalkRoots(screenPoint, roots, shared_.raw, shared_.parts);
        OrderHits(shared_.raw, shared_.parts, shared_.hits);
        shared_.rootWalks += roots.size();
        RootPlaces(roots, shared_.roots);
    }
    // Moves outside every root's tree (the world around the interface) walk no root.
    if (!rewalked || shared_.rootWalks != rootWalks) ++shared_.walks;
    shared_.valid = true;
    shared_.point = screenPoint;
    // Walking reads cached world matrices and may make a node's extension, neither of which changes a hit.
    shared_.version = InterfaceVersion();
    shared_.structure = InterfaceStructureVersion();
    shared_.moves = scene::TransformChanges();
    if (rewalked) {
        CameraView last;
        for (RootPlace& place : shared_.roots) place = PlaceOf<RootPlace>(place.canvas, last);
    }
    CameraPlaces(shared_.roots, shared_.cameras);
    return shared_.hits;
}

bool UiSystem::CameraPlace::operator==(const CameraPlace& o) const {
    return camera == o.camera && size == o.size && position == o.position && viewport == o.viewport &&
           screen == o.screen && depth == o.depth;
}

UiSystem::CameraPlace UiSystem::CameraPlaceOf(const render::OrthographicCamera* camera) {
    return {camera, camera->orthographicSize, camera->position, camera->viewport, camera->ScreenSize(), camera->depth};
}

void UiSystem::CameraPlaces(const std::vector<RootPlace>& places, std::vector<CameraPlace>& cameras) const {
    cameras.clear();
    for (const RootPlace& place : places) {
        const Canvas* canvas = place.canvas;
        const render::OrthographicCamera* camera =
            canvas->renderMode() == RenderMode::ScreenSpaceOverlay ? nullptr : canvas->worldCamera();
        if (!camera || std::any_of(cameras.begin(), cameras.end(), [camera](const CameraPlace& c) { return c.camera == camera; }))
            continue;
        cameras.push_back(CameraPlaceOf(camera));
    }
}

// Asked at every ask of a frame: each camera's fields are read and compared
// where they are, without a place made of them first.
bool UiSystem::CamerasStand(const std::vector<CameraPlace>& cameras) {
    for (const CameraPlace& place : cameras) {
        const render::OrthographicCamera& c = *place.camera;
        if (c.orthographicSize != place.size || c.position != place.position || c.viewport != place.viewport ||
            c.depth != place.depth || c.ScreenSize() != place.screen)
            return false;
    }
    return true;
}

} // namespace platform::ui
