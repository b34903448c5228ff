"""Pieces the art scripts under tools/ share: the interface template's nodes and
components, and the head of a sheet's svg and its atlas. A script imports it with
its parent folder on the path:

    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    from art_kit import node, rect, stretch, image, text  # noqa: E402
"""


def rect(size, pos=(0, 0), anchor=(0.5, 0.5), anchor_max=None, pivot=None):
    """A RectTransform `pos` off its anchor (a span to `anchor_max` when given); the pivot only when set."""
    r = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
         "sizeDelta": list(size), "anchoredPosition": list(pos)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def stretch(size=(0, 0), pos=(0, 0)):
    """A RectTransform over the whole parent, `size` more (or less) than it."""
    return rect(size, pos, (0, 0), (1, 1))


def node(name, components, children=(), active=True):
    """A template node: its children and "active" written only when it has any and is not."""
    n = {"name": name, "components": list(components)}
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    return n


def image(sprite=None, color=None, sliced=False, raycast=False, aspect=False):
    """An Image that lets taps through unless `raycast`."""
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if sliced:
        c["imageType"] = "Sliced"
    if aspect:
        c["preserveAspect"] = True
    if not raycast:
        c["raycastTarget"] = False
    return c


def text(value, size, color, bold=False, align="MiddleCenter", wrap=True):
    """A Text that never catches taps."""
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "wrap": wrap, "color": color,
         "raycastTarget": False}
    if bold:
        c["font"] = "DejaVuSans-Bold"
    return c


def svg_open(width, height):
    """The opening tag of a sheet's svg, its view box the sheet's pixels."""
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">'


def sheet_atlas(name, image_file, size, frames):
    """A sheet's atlas: its frames' rects in the sheet's pixels, at 100 pixels a unit."""
    return {"name": name, "image": image_file, "size": list(size), "pixelsPerUnit": 100, "frames": frames}
