// findChangedBlocks and the cell cover behind it.
#include "eds/EDSImageHelpers.h"

#include <QVector>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kBlock = 32;
constexpr int kCell = 5;

// Row phase shared by all calls; atomic so that concurrent callers never tear it.
std::atomic<unsigned> g_phase{0};

int rowOffset(unsigned phase)
{
    const int k = static_cast<int>(phase % 32);
    return 4 * (k % 8) + k / 8;
}

bool isRectFullyMarked(const uint8_t* grid, int columns, int r, int c, int h, int w)
{
    for (int y = r; y < r + h; ++y)
        for (int x = c; x < c + w; ++x)
            if (!grid[y * columns + x])
                return false;
    return true;
}

void fillGridRect(uint8_t* grid, int columns, const QRect& rc, uint8_t value)
{
    for (int y = rc.y(); y < rc.y() + rc.height(); ++y)
        std::memset(grid + y * columns + rc.x(), value, static_cast<size_t>(rc.width()));
}

QRect largestMarkedRectAt(const uint8_t* grid, int rows, int columns, int r, int c)
{
    QRect best;
    int bestArea = 0;
    for (int h = 1; h <= rows - r; ++h) {
        int w = 0;
        while (c + w < columns && isRectFullyMarked(grid, columns, r, c, h, w + 1))
            ++w;
        if (w * h > bestArea) {
            bestArea = w * h;
            best = QRect(c, r, w, h);
        }
    }
    return best;
}

struct Bounds {
    int minCol, maxCol, minRow, maxRow;
};

} // namespace

void coverMarkedCells(uint8_t* grid, int rows, int columns, QVector<QRect>& result)
{
    for (;;) {
        std::vector<QRect> candidates;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                if (grid[r * columns + c])
                    candidates.push_back(largestMarkedRectAt(grid, rows, columns, r, c));
        if (candidates.empty())
            return;
        std::stable_sort(candidates.begin(), candidates.end(), [](const QRect& a, const QRect& b) {
            return a.width() * a.height() > b.width() * b.height();
        });
        bool skipped = false;
        for (const QRect& rc : candidates) {
            if (isRectFullyMarked(grid, columns, rc.y(), rc.x(), rc.height(), rc.width())) {
                result.append(rc);
                fillGridRect(grid, columns, rc, 0);
            } else {
                skipped = true;
            }
        }
        if (!skipped)
            return;
    }
}

QRegion findChangedBlocks(int iterations, const uint8_t* previous, const uint8_t* current, int width, int height,
                          int bytesPerPixel)
{
    if (!previous || !current || width <= 0 || height <= 0 || bytesPerPixel <= 0)
        return QRegion();
    const int blocksX = static_cast<int>(std::ceil(static_cast<float>(width) / kBlock));
    const int blocksY = static_cast<int>(std::ceil(static_cast<float>(height) / kBlock));
    if (blocksX * blocksY == 0)
        return QRegion();
    size_t stride = static_cast<size_t>(width) * bytesPerPixel;
    if (bytesPerPixel != 4)
        stride = (stride + 3) & ~static_cast<size_t>(3);
    const size_t rowBytes = static_cast<size_t>(width) * bytesPerPixel;
    const size_t blockBytes = static_cast<size_t>(kBlock) * bytesPerPixel;

    std::vector<uint8_t> blocks(static_cast<size_t>(blocksX) * blocksY, 0);
    for (int it = 0; it < iterations; ++it) {
        const int offset = rowOffset(g_phase.fetch_add(1, std::memory_order_relaxed));
        for (int by = 0; by < blocksY; ++by) {
            const int top = by * kBlock;
            const int bandHeight = std::min(kBlock, height - top);
            const size_t row = static_cast<size_t>(top + offset % bandHeight);
            const uint8_t* p = previous + row * stride;
            const uint8_t* q = current + row * stride;
            for (int bx = 0; bx < blocksX; ++bx) {
                uint8_t& mark = blocks[static_cast<size_t>(by) * blocksX + bx];
                if (mark)
                    continue;
                const size_t start = bx * blockBytes;
                const size_t len = std::min(blockBytes, rowBytes - start);
                size_t i = 0;
                for (; i + 4 <= len; i += 4) {
                    uint32_t a, b;
                    std::memcpy(&a, p + start + i, 4);
                    std::memcpy(&b, q + start + i, 4);
                    if (a != b)
                        break;
                }
                bool changed = i + 4 <= len;
                for (; !changed && i < len; ++i)
                    changed = p[start + i] != q[start + i];
                if (changed)
                    mark = 1;
            }
        }
    }

    const int cellsX = (blocksX + kCell - 1) / kCell, cellsY = (blocksY + kCell - 1) / kCell;
    std::vector<uint8_t> cells(static_cast<size_t>(cellsX) * cellsY, 0);
    std::vector<Bounds> bounds(cells.size());
    for (int cy = 0; cy < cellsY; ++cy)
        for (int cx = 0; cx < cellsX; ++cx) {
            const int cw = std::min(kCell, blocksX - cx * kCell), ch = std::min(kCell, blocksY - cy * kCell);
            Bounds b{cw - 1, 0, ch - 1, 0};
            bool any = false;
            for (int y = 0; y < ch; ++y)
                for (int x = 0; x < cw; ++x)
                    if (blocks[static_cast<size_t>(cy * kCell + y) * blocksX + cx * kCell + x]) {
                        any = true;
                        b.minCol = std::min(b.minCol, x);
                        b.maxCol = std::max(b.maxCol, x);
                        b.minRow = std::min(b.minRow, y);
                        b.maxRow = std::max(b.maxRow, y);
                    }
            cells[static_cast<size_t>(cy) * cellsX + cx] = any ? 1 : 0;
            bounds[static_cast<size_t>(cy) * cellsX + cx] = b;
        }

    QVector<QRect> rects;
    coverMarkedCells(cells.data(), cellsY, cellsX, rects);
    QRegion region;
    for (const QRect& rc : rects) {
        int leftTrim = kCell, rightExtent = 0, topTrim = kCell, bottomExtent = 0;
        for (int y = rc.y(); y < rc.y() + rc.height(); ++y) {
            leftTrim = std::min(leftTrim, bounds[static_cast<size_t>(y) * cellsX + rc.x()].minCol);
            rightExtent = std::max(rightExtent, bounds[static_cast<size_t>(y) * cellsX + rc.x() + rc.width() - 1].maxCol);
        }
        for (int x = rc.x(); x < rc.x() + rc.width(); ++x) {
            topTrim = std::min(topTrim, bounds[static_cast<size_t>(rc.y()) * cellsX + x].minRow);
            bottomExtent =
                std::max(bottomExtent, bounds[static_cast<size_t>(rc.y() + rc.height() - 1) * cellsX + x].maxRow);
        }
        const int left = (kCell * rc.x() + leftTrim) * kBlock;
        const int top = (kCell * rc.y() + topTrim) * kBlock;
        const int w = std::min((kCell * rc.width() + rightExtent - leftTrim - 4) * kBlock, width - left);
        const int h = std::min((kCell * rc.height() + bottomExtent - topTrim - 4) * kBlock, height - top);
        if (w > 0 && h > 0)
            region += QRect(left, top, w, h);
    }
    return region;
}
