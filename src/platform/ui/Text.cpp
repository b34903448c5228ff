/*
 * Turns a marked-up string into a mesh and submits it for drawing, and reports the label's
 * preferred size to the layout system. The work is lazy and has two stages: parsed_ guards the
 * parsed markup and dirty_ guards the laid-out mesh. Setters only clear or set these flags, so
 * several changes before the next use cost one pass. Layouter brings the parse up to date, and
 * both EnsureLayout, for the drawn mesh, and Measure, for sizes, go through it.
 */
#include "platform/ui/Text.h"

#include "platform/core/Log.h"
#include "platform/render/DrawList.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/text/RichText.h"
#include "platform/text/RichTextParser.h"
#include "platform/text/TextDrawer.h"
#include "platform/ui/DrawChanges.h"
#include "platform/ui/EnumSetting.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>

namespace platform::ui {
namespace {

// Room for measuring a label's natural size.
constexpr float kUnbounded = 1e6f;

// The order matters: rows of three from top to bottom, each from left to right, so that the
// settings constructor can split a value by division.
enum class Alignment { TopLeft, TopCenter, TopRight, MiddleLeft, MiddleCenter, MiddleRight, BottomLeft, BottomCenter, BottomRight };

} // namespace

Text::Text()
    : rich_(std::make_unique<text::RichText>()), mesh_(std::make_unique<text::TextMesh>()),
      drawer_(std::make_unique<text::TextDrawer>()) {}

Text::Text(scene::ComponentSettings& settings) : Graphic(settings) {
    rich_ = std::make_unique<text::RichText>();
    mesh_ = std::make_unique<text::TextMesh>();
    drawer_ = std::make_unique<text::TextDrawer>();
    text_ = settings.GetString("text", "");
    lookName_ = settings.GetString("look", "");
    settings_.family = settings.GetString("font", settings_.family);
    settings_.fontSize = settings.GetFloat("fontSize", settings_.fontSize);
    settings_.autoSize = settings.GetBool("autoSize", false);
    settings_.minFontSize = settings.GetFloat("fontSizeMin", settings_.minFontSize);
    settings_.maxFontSize = settings.GetFloat("fontSizeMax", settings_.maxFontSize);
    settings_.wrap = settings.GetBool("wrap", true);
    settings_.lineSpacing = settings.GetFloat("lineSpacing", 0);
    static const char* const kAlignments[] = {"TopLeft",    "TopCenter",    "TopRight",   "MiddleLeft", "MiddleCenter",
                                              "MiddleRight", "BottomLeft", "BottomCenter", "BottomRight"};
    const auto alignment = static_cast<int>(ReadEnumSetting(settings, "alignment", kAlignments, Alignment::TopLeft));
    // The remainder picks the column and the quotient the row: MiddleRight is 5, giving column 2
    // and row 1.
    settings_.horizontal = static_cast<text::HorizontalAlignment>(alignment % 3);
    settings_.vertical = static_cast<text::VerticalAlignment>(alignment / 3);
    static const char* const kOverflow[] = {"Overflow", "Truncate"};
    overflow = ReadEnumSetting(settings, "overflow", kOverflow, Overflow::Overflow);
    if (settings_.fontSize <= 0) settings.AddProblem("fontSize", "must be positive");
    // Checked even when autoSize is off.
    if (settings_.minFontSize <= 0 || settings_.maxFontSize < settings_.minFontSize)
        settings.AddProblem("fontSizeMin", "auto-size needs 0 < fontSizeMin <= fontSizeMax");
}

// Defined here, where the types that the label owns through pointers are complete.
Text::~Text() = default;

// Shared end of the setters that can alter the label's size: the mesh is laid out again on next
// use, and the layout around the label is asked to run again.
void Text::Changed() {
    dirty_ = true;
    NoteInterfaceDrawChange();
    if (auto* rect = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    // The parsed form comes from the text, so it must be redone along with the layout.
    parsed_ = false;
    Changed();
}

void Text::setFontSize(float size) {
    if (size <= 0 || size == settings_.fontSize) return;
    settings_.fontSize = size;
    // The parser is given the font size, so a new size makes the parsed markup stale as well.
    parsed_ = false;
    Changed();
}

// The size limits are used in layout and not by the parser, so the parsed text is kept.
void Text::setAutoSize(bool on, float minSize, float maxSize) {
    settings_.autoSize = on;
    settings_.minFontSize = minSize;
    settings_.maxFontSize = maxSize;
    Changed();
}

void Text::setAlignment(text::HorizontalAlignment horizontal, text::VerticalAlignment vertical) {
    settings_.horizontal = horizontal;
    settings_.vertical = vertical;
    // Moves the glyphs inside the rect, so the mesh is redone, but no rebuild of the surrounding
    // layout is asked for.
    dirty_ = true;
    NoteInterfaceDrawChange();
}

void Text::setWrap(bool wrap) {
    settings_.wrap = wrap;
    Changed();
}

void Text::setFamily(std::string family) {
    settings_.family = std::move(family);
    Changed();
}

text::LabelLook Text::look() const {
    text::LabelLook look;
    look.family = settings_.family;
    look.color = color();
    look.outlineColor = outlineColor_;
    look.outlineWidth = outlineWidth_;
    return look;
}

// Only a different family costs a new layout. The outline is read at drawing time, so noting a
// draw change is enough for it. A negative outline width becomes 0.
void Text::setLook(const text::LabelLook& look) {
    if (look.family != settings_.family) setFamily(look.family);
    setColor(look.color);
    outlineColor_ = look.outlineColor;
    outlineWidth_ = std::max(look.outlineWidth, 0.0f);
    NoteInterfaceDrawChange();
}

// When there is no style sheet or no look of that name, the label stays as it was and false is
// returned.
bool Text::setLook(std::string_view name) {
    const UiSystem* ui = UiSystem::Of(node());
    const text::LabelLook* found = ui && ui->styleSheet() ? ui->styleSheet()->FindLook(name) : nullptr;
    if (!found) {
        Log::Warning("[Ui] Text {} finds no look \"{}\"", node().path(), name);
        return false;
    }
    setLook(*found);
    return true;
}

void Text::Awake() {
    // Looks are found through the node's UiSystem, so the name read by the constructor is only
    // resolved here. The look replaces the family and colour set before.
    if (!lookName_.empty()) setLook(lookName_);
}

void Text::setLineSpacing(float pixels) {
    settings_.lineSpacing = pixels;
    Changed();
}

// Gives a layouter that matches the current fonts, with rich_ parsed, or null when there is no
// font library.
text::TextLayout* Text::Layouter() {
    UiSystem* ui = UiSystem::Of(node());
    text::FontLibrary* fonts = ui ? ui->fonts() : nullptr;
    if (!fonts) return nullptr;
    // The layouter is built on one font library, so a label that now finds another needs a new
    // one, and its text is parsed again.
    if (!layout_ || layoutFonts_ != fonts) {
        layout_ = std::make_unique<text::TextLayout>(*fonts, ui->sprites());
        layoutFonts_ = fonts;
        parsed_ = false;
    }
    if (!parsed_) {
        text::RichTextParser parser(ui->styleSheet());
        parser.Parse(text_, settings_.fontSize, *rich_);
        parsed_ = true;
        // New markup makes the mesh and both measured sizes stale. The cached sizes compare only
        // settings and width, so they would not notice a change of text by themselves.
        dirty_ = true;
        unwrapped_.valid = false;
        wrapped_.valid = false;
    }
    return layout_.get();
}

bool Text::EnsureLayout() {
    // Must come before the test of dirty_, because parsing here can set it.
    text::TextLayout* layout = Layouter();
    if (!layout) return false;
    if (!dirty_) return true;
    const auto* rt = rectTransform();
    layout->Layout(*rich_, settings_, rt ? rt->rect() : Rect{}, *mesh_);
    ++layoutPasses_;
    dirty_ = false;
    return true;
}

const text::TextMesh* Text::mesh() { return EnsureLayout() ? mesh_.get() : nullptr; }

// With auto-size the size in use is known only after layout, so it is read from the mesh; without
// fonts the configured size is returned.
float Text::shownFontSize() { return EnsureLayout() ? mesh_->fontSize : settings_.fontSize; }

Vector2 Text::Measure(bool wrapToWidth) {
    text::TextLayout* layout = Layouter();
    if (!layout) return {};
    text::TextSettings measure = settings_;
    // Auto-size fits text to the rect, while this measures what the rect should be, so the text is
    // measured at the largest size allowed.
    measure.autoSize = false;
    if (settings_.autoSize) measure.fontSize = settings_.maxFontSize;
    measure.wrap = wrapToWidth && settings_.wrap;
    const auto* rt = rectTransform();
    const float width = wrapToWidth && rt ? rt->rect().width : kUnbounded;
    // Each kind of measurement has its own slot, so the horizontal and vertical passes do not push
    // out each other's result.
    Measured& cached = wrapToWidth ? wrapped_ : unwrapped_;
    if (cached.valid && cached.width == width && cached.settings == measure) return cached.size;
    // A separate mesh: the label's drawn layout stays as it is.
    static thread_local text::TextMesh scratch;
    // The box hangs down from y = 0 and is practically endless in height, so only the width can
    // limit the text. For a label 200 wide it spans x from 0 to 200 and y from -1000000 to 0.
    layout->Layout(*rich_, measure, Rect{0, -kUnbounded, width, kUnbounded}, scratch);
    ++layoutPasses_;
    cached = {true, std::move(measure), width, scratch.size};
    return cached.size;
}

// The width the text would take without any wrapping.
void Text::CalculateLayoutInputHorizontal() { preferred_.x = Measure(false).x; }

// Wraps at the rect's current width, so the width must be settled before this is called for the
// height to be right.
void Text::CalculateLayoutInputVertical() { preferred_.y = Measure(true).y; }

void Text::Populate(GraphicDrawContext& context) {
    if (text_.empty() || !EnsureLayout()) return;
    Color tint = Graphic::tint();
    tint.a *= context.alpha;
    // Nothing is submitted for an invisible label. The tint carries the inherited alpha, so a tint
    // alpha of 0.5 under a context alpha of 0.5 draws at 0.25, still to be combined with the
    // label's own colour.
    if (tint.a <= 0 || color().a <= 0) return;
    text::TextDrawOptions options;
    options.color = color();
    options.sortingLayer = context.sortingLayer;
    options.order = context.sortingOrder;
    options.layer = context.layer;
    options.tint = tint;
    options.outlineColor = outlineColor_;
    options.outlineWidth = outlineWidth_;
    const bool clip = overflow == Overflow::Truncate && rectTransform() != nullptr;
    if (clip) {
        const auto* rt = rectTransform();
        const Vector2 a = context.transform.TransformPoint(rt->rect().min());
        const Vector2 b = context.transform.TransformPoint(rt->rect().max());
        // The transform may flip an axis, so the corners are sorted again: a.x = 100 and b.x = 0
        // still give a clip from 0 to 100.
        context.list.PushClip(Rect::MinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}));
    }
    drawer_->Submit(*mesh_, context.transform, context.list, options);
    // Tests the same flag as the push, so the clip stack is left as it was found.
    if (clip) context.list.PopClip();
}

// The surroundings may have changed while the label was off, so both its mesh and the layout are
// refreshed.
void Text::OnEnable() { Changed(); }

void Text::OnDisable() {
    // Lets the layout around the label run again without it; the mesh is left alone, as OnEnable
    // marks it stale.
    if (auto* rect = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

} // namespace platform::ui
