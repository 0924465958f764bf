#!/usr/bin/python3
"""Draws the launcher's icon in the hicolor theme's sizes from the window's own picture (run by hand;
the files are kept in the tree): com.velto.lumaportal-<size>.png at 48, 128 and 256 pixels (at 64 the
package ships the window's tray_icon.png itself) and com.velto.lumaportal.svg, the same shapes as a
vector."""
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "app", "ui", "images"))
from make_images import tray_icon  # noqa: E402

NAME = "com.velto.lumaportal"


def svg():
    # The shapes of tray_icon() on a 64 unit square; PIL's arcs are drawn inside their box, so the
    # line runs half its width inside the arc's radius.
    s = 64
    blue = "#0b5cd5"
    width = s * 0.035
    arcs = []
    for r in (0.09, 0.17, 0.25):
        radius = s * r - width / 2
        cx, cy = s * 0.5, s * 0.62
        d = 0.70710678 * radius
        arcs.append(f'  <path d="M {cx - d:.3f} {cy - d:.3f} A {radius:.3f} {radius:.3f} 0 0 1 {cx + d:.3f} {cy - d:.3f}" '
                    f'fill="none" stroke="{blue}" stroke-width="{width:.3f}"/>')

    def rect(x0, y0, x1, y1, radius, fill):
        return (f'  <rect x="{s * x0:.3f}" y="{s * y0:.3f}" width="{s * (x1 - x0):.3f}" height="{s * (y1 - y0):.3f}" '
                f'rx="{s * radius:.3f}" fill="{fill}"/>')

    lines = ['<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">',
             rect(0.08, 0.18, 0.92, 0.72, 0.07, blue), rect(0.15, 0.25, 0.85, 0.65, 0.04, "#ffffff"),
             rect(0.44, 0.72, 0.56, 0.82, 0, blue), rect(0.28, 0.80, 0.72, 0.88, 0.03, blue)]
    lines += arcs
    lines.append(f'  <circle cx="{s * 0.5:.3f}" cy="{s * 0.62:.3f}" r="{s * 0.03:.3f}" fill="{blue}"/>')
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    for size in (48, 128, 256):
        tray_icon(size).save(os.path.join(here, f"{NAME}-{size}.png"), optimize=True)
    with open(os.path.join(here, f"{NAME}.svg"), "w") as out:
        out.write(svg())
