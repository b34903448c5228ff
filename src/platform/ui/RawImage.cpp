/*
 * Draws one quad over the node's rect. The settings constructor fills in the material and uv
 * window, and Populate combines them with the current rect, colour and texture into a single draw
 * item, so a changed field shows the next time the graphic is populated.
 */
#include "platform/ui/RawImage.h"

#include "platform/render/DrawList.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform::ui {

RawImage::RawImage(scene::ComponentSettings& settings) : Graphic(settings) {
    setMaterial(ReadMaterial(settings));
    const nlohmann::json* uv = settings.GetRaw("uvRect");
    if (!uv) return;
    if (!uv->is_array() || uv->size() != 4 || !std::all_of(uv->begin(), uv->end(), [](auto& v) { return v.is_number(); })) {
        // A malformed value is reported and the default window, the whole texture, stays in place.
        settings.AddProblem("uvRect", "expected [x, y, w, h]");
        return;
    }
    uvRect = {(*uv)[0].get<float>(), (*uv)[1].get<float>(), (*uv)[2].get<float>(), (*uv)[3].get<float>()};
}

void RawImage::Populate(GraphicDrawContext& context) {
    const auto* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    const Color c = DrawColor(context);
    if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
    render::DrawItem& item = context.list.AddRect(context.transform, r, c);
    item.texture = texture.get();
    item.uv = uvRect;
    Stamp(item, context);
}

} // namespace platform::ui
