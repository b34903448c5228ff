"""Pieces the quests' art scripts share: interface template nodes, the window's
grow-in and shrink-away clips, and writing a sheet with its atlas and templates."""
import json
import os


def rect(anchor_min, anchor_max, size, position=(0, 0), pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
         "sizeDelta": list(size), "anchoredPosition": list(position)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def centred(size, position=(0, 0)):
    return rect((0.5, 0.5), (0.5, 0.5), size, position)


def fill():
    return rect((0, 0), (1, 1), (0, 0))


def text(value, size, color="#5B3F2A", bold=True, key=None, align="MiddleCenter", fit=None):
    comps = [{"type": "Text", "text": value, "fontSize": size, "alignment": align, "wrap": True,
              "color": color, "raycastTarget": False, "font": "DejaVuSans-Bold" if bold else "DejaVuSans"}]
    if fit:
        # Longer translations shrink down to `fit` instead of running out of their box.
        comps[0].update({"autoSize": True, "fontSizeMin": fit, "fontSizeMax": size})
    if key:
        comps.append({"type": "LocalizeText", "key": key})
    return comps


def image(sprite, sliced=False, raycast=False, keep_empty_sprite=True, **extra):
    if keep_empty_sprite:
        c = {"type": "Image", "sprite": sprite, "raycastTarget": raycast}
    else:
        c = {"type": "Image", "raycastTarget": raycast}
        if sprite:
            c["sprite"] = sprite
    if sliced:
        c["imageType"] = "Sliced"
    c.update(extra)
    return c


def with_window_clips(template):
    """The window grows in and shrinks away with its "Content" group, as every window does."""
    window = next(c for c in template["components"] if c.get("interactableContent") == "Content")
    content = next(k for k in template["children"] if k["name"] == "Content")
    content["components"] += [{"type": "WindowAppearAnimation"}, {"type": "WindowDisappearAnimation"}]
    window["appearAnimations"] = ["Content"]
    window["disappearAnimations"] = ["Content"]
    return template


def write_json(folder, name, data):
    with open(os.path.join(folder, name), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def write_sheet(folder, svg_name, svg, atlas_name, size, frames, borders):
    """The sheet's SVG and its atlas, each frame with its border where it has one."""
    with open(os.path.join(folder, svg_name), "w") as f:
        f.write(svg)
    atlas = {}
    for name, r in frames.items():
        atlas[name] = {"rect": r}
        if name in borders:
            atlas[name]["border"] = borders[name]
    write_json(folder, atlas_name + ".json", {"name": atlas_name, "image": svg_name, "size": size,
                                              "pixelsPerUnit": 100, "frames": atlas})
