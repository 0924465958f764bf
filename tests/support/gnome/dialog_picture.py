"""Finds GNOME's "Screen Share" dialog (xdg-desktop-portal-gnome 43, GTK 4's default look) in a
picture of the screen and the places a person clicks in it, from the picture alone:

  +--------------------------------------------------------------+
  | [Cancel]   [Single Window|Entire Screen]             [Share] |  header bar: three button runs
  +--------------------------------------------------------------+
  |  Select monitor to share ...   [x] Remember this selection   |  body (grey 250); the box blue
  |                                                              |  while ticked
  |  +--------------------------------------------------------+  |
  |  | MetaVendor                                           v |  |  source rows (white, or grey
  |  +--------------------------------------------------------+  |  when chosen)
  |  +--------------------------------------------------------+  |
  |  | Allow remote interaction                         (o  ) |  |  the control row, a switch at
  |  +--------------------------------------------------------+  |  its end (remote desktop only)
  +--------------------------------------------------------------+

Which header button is which follows from their order; the two pages of the switcher part where
its shade changes (the open page is darker). Nothing here depends on where the dialog stands."""
import cv2
import numpy as np

BODY = 250  # the dialog's body: neutral grey 250


def neutral(image, low, high):
    """Mask of the pixels whose three channels all lie in [low, high] and differ by at most 3."""
    lo = image.min(axis=2).astype(int)
    hi = image.max(axis=2).astype(int)
    return (lo >= low) & (hi <= high) & (hi - lo <= 3)


def blue(pixels):
    """Saturated accent blue (an enabled Share button, a switch that is on), per pixel."""
    pixels = pixels.astype(int)
    return (pixels[..., 2] - pixels[..., 0] > 130) & (pixels[..., 2] > 180)


class Dialog:
    """The dialog's parts as rectangles (x, y, width, height) in the picture's coordinates."""

    def __init__(self, frame, body, header, buttons):
        self.frame = frame
        self.body = body
        self.header = header
        self.cancel, self.switcher, self.share = buttons[0], buttons[1], buttons[-1]
        self.pages = self._pages()
        self.rows = self._rows()
        self.control = next((row for row in self.rows if self._switch(row) is not None), None)
        self.sources = [row for row in self.rows if row is not self.control]

    def remember_box(self):
        """The "Remember this selection" box while it is ticked (a square of the accent blue above the
        source rows), else None."""
        bx, by, bw, bh = self.body
        top = self.rows[0][1] if self.rows else by + bh
        if top <= by:
            return None
        count, _, stats, _ = cv2.connectedComponentsWithStats(blue(self.frame[by:top, bx:bx + bw]).astype(np.uint8),
                                                              connectivity=4)
        for i in range(1, count):
            x, y, w, h, area = stats[i]
            if 12 <= w <= 28 and 12 <= h <= 28 and abs(w - h) <= 3 and area >= 0.6 * w * h:
                return (bx + x, by + y, w, h)
        return None

    def share_enabled(self):
        x, y, w, h = self.share
        fill = self.frame[y + 3, x + 4:x + w - 4]
        return blue(fill).mean() > 0.5

    def control_on(self):
        return self._switch(self.control) if self.control else None

    def switch_point(self):
        return self._switch_box(self.control)

    def open_page(self):
        """0: "Single Window", 1: "Entire Screen" (the darker one)."""
        return 0 if self.pages[0][1] < self.pages[1][1] else 1

    def _pages(self):
        x, y, w, h = self.switcher
        # A line just inside the top of the buttons (above their labels): two shades, the open
        # page's darker; they part where the line crosses the middle shade.
        line = self.frame[y + 3, x + 4:x + w - 4].astype(int).mean(axis=1)
        middle = (line.max() + line.min()) / 2
        side = line < middle
        cut = 4 + int(np.argmax(side != side[0])) if (side != side[0]).any() else w // 2
        return [((x, y, cut, h), float(np.median(line[:cut - 4]))),
                ((x + cut, y, w - cut, h), float(np.median(line[cut - 4:])))]

    def page(self, index):
        return self.pages[index][0]

    def _rows(self):
        bx, by, bw, bh = self.body
        region = self.frame[by:by + bh, bx:bx + bw]
        rows = []
        # A row's fill: white, or the grey of the chosen row (about 229 to 240); rows of one list
        # are parted by a line of another grey.
        for mask in (neutral(region, 253, 255), neutral(region, 224, 242)):
            count, _, stats, _ = cv2.connectedComponentsWithStats(mask.astype(np.uint8), connectivity=4)
            for i in range(1, count):
                x, y, w, h, area = stats[i]
                if w >= 0.6 * bw and 28 <= h <= 90 and area >= 0.5 * w * h:
                    rows.append((bx + x, by + y, w, h))
        return sorted(rows, key=lambda r: r[1])

    def _switch_box(self, row):
        x, y, w, h = row
        return (x + w - 80, y + 4, 76, h - 8)

    def _switch(self, row):
        """True/False for a switch (on/off) at the row's end, None when the row has none."""
        sx, sy, sw, sh = self._switch_box(row)
        area = self.frame[sy:sy + sh, sx:sx + sw]
        fill = np.median(self.frame[row[1] + row[3] // 2, row[0] + 4:row[0] + 40].astype(int))
        on = blue(area).sum()
        off = (neutral(area, 0, 255) & (area.max(axis=2).astype(int) < fill - 25) &
               (area.min(axis=2).astype(int) > 150)).sum()
        if on > 250:
            return True
        if off > 250:
            return False
        return None


def find(frame):
    """The dialog in an RGB picture (height x width x 3), or None."""
    body_mask = neutral(frame, BODY - 1, BODY + 1).astype(np.uint8)
    count, _, stats, _ = cv2.connectedComponentsWithStats(body_mask, connectivity=4)
    height, width = frame.shape[:2]
    for i in np.argsort(-stats[:, cv2.CC_STAT_AREA]):
        x, y, w, h, area = stats[i]
        if w < 300 or h < 120:
            break
        if w > 0.95 * width and h > 0.95 * height:
            continue
        dialog = _with_header(frame, (x, y, w, h))
        if dialog:
            return dialog
    return None


def _runs(line, length):
    """[start, end) of the runs of True at least that long."""
    runs, start = [], None
    for i, value in enumerate(list(line) + [False]):
        if value and start is None:
            start = i
        elif not value and start is not None:
            if i - start >= length:
                runs.append((start, i))
            start = None
    return runs


def _button_runs(frame, x, w, row):
    """The button runs of one row of the header: parts of the row that differ from the header's own
    colour (taken at its left end), or None unless there are three, from end to end."""
    colour = frame[row, x + 2].astype(int)
    line = np.abs(frame[row, x:x + w].astype(int) - colour).max(axis=1) > 6
    # A label's strokes may match the header's colour (white on the pale blue of a Share button
    # that is not focused): gaps narrower than a button's padding are the button's own.
    for a, b in _runs(~line, 1):
        if 0 < a and b < w and b - a < 10:
            line[a:b] = True
    runs = _runs(line, 24)
    if len(runs) == 3 and runs[0][0] <= 20 and runs[-1][1] >= w - 20:
        return runs
    return None


def _with_header(frame, body):
    """The dialog whose body is this component of the body's grey: its header bar lies above it
    (or, when the dialog is not focused, inside it, in the same grey)."""
    x, y, w, h = body
    rows = [r for r in range(max(0, y - 80), min(frame.shape[0], y + 80)) if _button_runs(frame, x, w, r)]
    if not rows:
        return None
    # The first band of such rows from the top: the buttons' height.
    top = bottom = rows[0]
    while bottom + 1 in rows:
        bottom += 1
    if bottom - top < 16:
        return None
    runs = _button_runs(frame, x, w, (top + bottom) // 2)
    buttons = [(x + a, top, b - a, bottom - top + 1) for a, b in runs]
    below = bottom + 8
    return Dialog(frame, (x, below, w, y + h - below), (x, top, w, bottom - top + 1), buttons)


def row_titled(dialog, title):
    """The source row whose label matches the title, drawn here in the font the desktop's default
    ("Cantarell 11") stands for: large, then shrunk to the sizes about 11 points may take."""
    import subprocess
    from PIL import Image, ImageDraw, ImageFont
    path = subprocess.run(["fc-match", "-f", "%{file}", "Cantarell"], capture_output=True, text=True).stdout
    font = ImageFont.truetype(path, 60)
    left, top, right, bottom = font.getbbox(title)
    large = Image.new("L", (right - left + 16, bottom - top + 16), 255)
    ImageDraw.Draw(large).text((8 - left, 8 - top), title, font=font, fill=0)
    large = np.array(large)
    # Drawn here and by the desktop, the same font still differs in hinting and smoothing: with
    # Cantarell the right row scores above 0.9, with a fallback face (DejaVu, where Cantarell is not
    # installed) about 0.7 to 0.8, other rows 0.6 at most. So the best row counts when it scores
    # well and clearly above every other row.
    scores = []
    for row in dialog.sources:
        x, y, w, h = row
        grey = cv2.cvtColor(np.ascontiguousarray(dialog.frame[y + 2:y + h - 2, x + 2:x + w - 2]), cv2.COLOR_RGB2GRAY)
        best = 0.0
        for pixels in np.arange(11.0, 17.01, 0.25):
            scale = pixels / 60
            template = cv2.resize(large, (round(large.shape[1] * scale), round(large.shape[0] * scale)),
                                  interpolation=cv2.INTER_AREA)
            if template.shape[0] > grey.shape[0] or template.shape[1] > grey.shape[1]:
                continue
            best = max(best, float(cv2.matchTemplate(grey, template, cv2.TM_CCOEFF_NORMED).max()))
        scores.append((best, row))
    scores.sort(key=lambda s: -s[0])
    if not scores or scores[0][0] < 0.65:
        return None
    if len(scores) > 1 and scores[0][0] - scores[1][0] < 0.15:
        return None
    return scores[0][1]


def centre(rect):
    x, y, w, h = rect
    return x + w // 2, y + h // 2
