#include "eds/EDSImageHelpers.h"
#include "eds/EDSScopeTimer.h"
#include "eds/EDSSystemInfo.h"
#include "eds/EDSThread.h"

#include "LogCapture.h"
#include "testsupport/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>

TEST(ImageHelpers, FitRectKeepingAspectRatio)
{
    EXPECT_EQ(fitRectKeepingAspectRatio(1920, 1080, 0, 0, 1000, 1000), QRectF(0, 218, 1000, 562));
    EXPECT_EQ(fitRectKeepingAspectRatio(1080, 1920, 0, 0, 1000, 1000), QRectF(218.75, 0, 562.5, 1000));
}

TEST(ImageHelpers, VersionsAndRounding)
{
    const std::pair<const char*, bool> cases[] = {{"1.1.0", true},  {"1.1.7", true}, {"1.2.0", true},
                                                  {"2.0.0", true},  {"1.0.9", false}, {"1.1", false},
                                                  {"1.x.0", false}, {"1.1.0.1", false}};
    for (const auto& c : cases)
        EXPECT_EQ(edscommon::isVersionAtLeast(QString::fromLatin1(c.first), QStringLiteral("1.1.0")), c.second) << c.first;
    EXPECT_EQ(roundUpToMultiple(10, 4), 12u);
    EXPECT_EQ(roundUpToMultiple(12, 4), 12u);
    EXPECT_EQ(roundUpToMultiple(0, 16), 0u);
}

TEST(ImageHelpers, AlphaAndMask)
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(qRgba(10, 20, 30, 0));
    EXPECT_FALSE(hasAlphaContent(image));
    image.setPixel(2, 1, qRgba(10, 20, 30, 1));
    EXPECT_TRUE(hasAlphaContent(image));
    setAlphaChannel(image, 255);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 255);
    EXPECT_FALSE(hasAlphaContent(QImage(3, 2, QImage::Format_RGB888)));

    QImage mask(3, 2, QImage::Format_RGB888);
    mask.fill(Qt::black);
    mask.setPixel(1, 0, qRgb(255, 255, 255));
    applyMaskToAlpha(image, mask);
    EXPECT_EQ(qAlpha(image.pixel(1, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 255);
    QImage other(4, 4, QImage::Format_RGB888);
    const QImage before = image;
    applyMaskToAlpha(image, other); // sizes differ: nothing happens
    EXPECT_EQ(image, before);
}

TEST(ImageHelpers, CopyImageRegionCopiesInsideOnly)
{
    QImage source(4, 4, QImage::Format_RGB32);
    source.fill(qRgb(200, 100, 50));
    QImage target(10, 10, QImage::Format_RGB32);
    target.fill(Qt::black);
    copyImageRegion(source, target, QPoint(2, 3), QRegion(QRect(3, 3, 10, 1)));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inside = y == 3 && x >= 3 && x < 6;
            EXPECT_EQ(target.pixel(x, y), inside ? qRgb(200, 100, 50) : qRgb(0, 0, 0)) << x << "," << y;
        }
    QImage whole(10, 10, QImage::Format_RGB32);
    whole.fill(Qt::black);
    copyImageRegion(source, whole, QPoint(6, 6), QRegion());
    EXPECT_EQ(whole.pixel(9, 9), qRgb(200, 100, 50));
    QImage untouched = whole;
    copyImagePixels(source, whole, QPoint(0, 0), QPoint(8, 8), QSize(4, 4)); // leaves the target
    EXPECT_EQ(whole, untouched);
    copyImagePixels(source, whole, QPoint(-1, 0), QPoint(0, 0), QSize(1, 1));
    EXPECT_EQ(whole, untouched);
}

TEST(ImageHelpers, RemoveDirectoryRecursively)
{
    testsupport::TempDir tmp;
    const QString root = QString::fromStdString(tmp.file("tree"));
    QDir().mkpath(root + "/a/b");
    QFile(root + "/a/b/.hidden").open(QIODevice::WriteOnly);
    QFile(root + "/file").open(QIODevice::WriteOnly);
    EXPECT_TRUE(removeDirectoryRecursively(root, false));
    EXPECT_TRUE(QDir(root).exists());
    EXPECT_TRUE(QDir(root).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_TRUE(removeDirectoryRecursively(root, true));
    EXPECT_FALSE(QDir(root).exists());
    EXPECT_TRUE(removeDirectoryRecursively(root, true)); // missing: nothing to do
}

TEST(ImageHelpers, ScopeTimerAndThreadLines)
{
    testlog::take();
    { EDSScopeTimer timer(QStringLiteral("work")); }
    {
        EDSThread thread(QStringLiteral("Loop"));
        EXPECT_EQ(thread.objectName(), "Loop");
        thread.start();
        thread.quit();
        thread.wait();
    }
    const auto lines = testlog::take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Entering work.");
    EXPECT_EQ(lines[1].rfind("Leaving work. Function took ", 0), 0u);
}

TEST(SystemInfo, UserNameFallsBackInOrder)
{
    // The account always has a name here; the GECOS field may be empty.
    EXPECT_FALSE(edscommon::getUserName().isEmpty());
    EXPECT_FALSE(edscommon::getOperatingSystemVersion().isEmpty());
    EXPECT_EQ(edscommon::getSystemErrorMessage(2), "No such file or directory");
    EXPECT_TRUE(edscommon::getSystemErrorMessage(99999).isEmpty());
}
