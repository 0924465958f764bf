#include "eds/EDSImageHelpers.h"

#include <QVector>

#include <gtest/gtest.h>

#include <random>
#include <vector>

TEST(ChangedBlocks, RegionsOfSingleChanges)
{
    struct Case {
        int w, h, x, y;
        QRect expect; // empty: nothing changed
    };
    const Case cases[] = {
        {1920, 1080, -1, -1, QRect()},
        {1920, 1080, 100, 40, QRect(96, 32, 32, 32)},
        {1000, 700, 999, 699, QRect(992, 672, 8, 28)},
        {1600, 900, -1, -1, QRect()},
        {1632, 900, -1, -1, QRect()},
        {1632, 900, 1631, 0, QRect(1600, 0, 32, 32)},
        {1920, 1080, 0, 0, QRect(0, 0, 32, 32)},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> a(static_cast<size_t>(c.w) * c.h * 4, 0x40), b = a;
        if (c.x >= 0)
            b[(static_cast<size_t>(c.y) * c.w + c.x) * 4 + 2] ^= 0xFF;
        const QRegion r = findChangedBlocks(32, a.data(), b.data(), c.w, c.h, 4);
        if (c.expect.isEmpty()) {
            EXPECT_TRUE(r.isEmpty()) << c.w << "x" << c.h;
        } else {
            EXPECT_EQ(r, QRegion(c.expect)) << c.w << "x" << c.h << " at " << c.x << "," << c.y;
        }
    }
}

TEST(ChangedBlocks, ChangesAcrossCellsAndTrimming)
{
    const int w = 640, h = 480;
    std::vector<uint8_t> a(static_cast<size_t>(w) * h * 4, 0), b = a;
    auto touch = [&](int x, int y) { b[(static_cast<size_t>(y) * w + x) * 4] = 1; };
    touch(200, 10);  // block (6, 0), cell (1, 0)
    touch(330, 150); // block (10, 4), cell (2, 0)
    const QRegion r = findChangedBlocks(32, a.data(), b.data(), w, h, 4);
    // Cells (1,0) and (2,0) form one rectangle, trimmed to blocks 6..10 across and 0..4 down.
    EXPECT_EQ(r, QRegion(QRect(192, 0, 160, 160)));

    // Fewer iterations sample fewer rows: one iteration sees only one row per band.
    std::vector<uint8_t> c = a;
    c[(static_cast<size_t>(5) * w + 5) * 4] = 9;
    int hits = 0;
    for (int i = 0; i < 32; ++i)
        hits += findChangedBlocks(1, a.data(), c.data(), w, h, 4).isEmpty() ? 0 : 1;
    EXPECT_EQ(hits, 1); // 32 single-row calls walk every row of the band exactly once

    // 3 bytes per pixel: rows padded to 4 bytes.
    const int w3 = 33, h3 = 40, stride = (w3 * 3 + 3) & ~3;
    std::vector<uint8_t> p(static_cast<size_t>(stride) * h3, 0), q = p;
    q[static_cast<size_t>(39) * stride + 32 * 3] = 5;
    EXPECT_EQ(findChangedBlocks(32, p.data(), q.data(), w3, h3, 3), QRegion(QRect(32, 32, 1, 8)));
    EXPECT_TRUE(findChangedBlocks(32, nullptr, q.data(), w3, h3, 3).isEmpty());
    EXPECT_TRUE(findChangedBlocks(32, p.data(), q.data(), 0, h3, 3).isEmpty());
}

TEST(ChangedBlocks, CoverMarksEveryCellExactlyOnce)
{
    std::mt19937 random(1234);
    for (int round = 0; round < 300; ++round) {
        const int rows = 1 + random() % 9, cols = 1 + random() % 9;
        std::vector<uint8_t> grid(static_cast<size_t>(rows) * cols);
        for (auto& g : grid)
            g = random() % 3 != 0;
        const std::vector<uint8_t> original = grid;
        QVector<QRect> rects;
        coverMarkedCells(grid.data(), rows, cols, rects);
        std::vector<int> covered(grid.size(), 0);
        for (const QRect& rc : rects)
            for (int y = rc.y(); y < rc.y() + rc.height(); ++y)
                for (int x = rc.x(); x < rc.x() + rc.width(); ++x)
                    ++covered[static_cast<size_t>(y) * cols + x];
        for (size_t i = 0; i < grid.size(); ++i)
            ASSERT_EQ(covered[i], original[i] ? 1 : 0) << "round " << round << " cell " << i;
    }
    // A full grid is one rectangle.
    std::vector<uint8_t> full(12, 1);
    QVector<QRect> rects;
    coverMarkedCells(full.data(), 3, 4, rects);
    EXPECT_EQ(rects, (QVector<QRect>{QRect(0, 0, 4, 3)}));
}
