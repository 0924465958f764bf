/*
 * Checks the life cycle of reference-counted frame items, the pixel buffers of grabbed images and
 * the copying of cursors. An item counts its references and lists the named owners beside them;
 * wrappers take and release such named references, and the release that brings the count to zero
 * deletes the item. Deletions show in a shared counter that is not reset, so tests compare it with
 * a value read beforehand. Tests that check log lines first empty the captured log.
 */
#include "eds/EDSCursor.h"
#include "eds/EDSScreenGrabberDataWrapper.h"
#include "eds/EDSScreenGrabberImage.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>
#include <thread>

namespace {

// Atomic because items are also deleted on worker threads.
std::atomic<int> g_deleted{0};

// Makes deletion observable without touching the item after it is gone.
struct CountedItem : EDSScreenGrabberDataBase {
    CountedItem() : EDSScreenGrabberDataBase(7) {}
    ~CountedItem() override { ++g_deleted; }
};

// Lets owner lists be compared without relying on the order in which the item keeps them.
QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

} // namespace

TEST(FrameItems, WrapperCopiesTakeNumberedReferences)
{
    testlog::take();
    auto* item = new CountedItem;
    item->mpRef(QString()); // the pool's unnamed reference
    {
        EDSScreenGrabberDataWrapper a(QStringLiteral("sgVideoDataAvailable"), item);
        EDSScreenGrabberDataWrapper b(a);
        EDSScreenGrabberDataWrapper c(b);
        // Three wrappers plus the unnamed reference make four, yet only three owners are listed:
        // an empty name counts without being recorded.
        EXPECT_EQ(item->referenceCount(), 4u);
        EXPECT_EQ(sorted(item->owners()), (QStringList{"sgVideoDataAvailable_00", "sgVideoDataAvailable_01",
                                                       "sgVideoDataAvailable_02"}));
        EXPECT_TRUE(item->isShared());

        // Copy assignment takes source index + 1, then gives back what it held.
        EDSScreenGrabberDataWrapper d;
        EXPECT_EQ(d.referenceName(), "EDSScreenGrabberDataWrapper_00");
        // The source is number 02, so the target becomes 03 whatever it was called before, and the
        // count rises from 4 to 5.
        d = c;
        EXPECT_EQ(d.referenceName(), "sgVideoDataAvailable_03");
        EXPECT_EQ(item->referenceCount(), 5u);
        auto* second = new CountedItem;
        EDSScreenGrabberDataWrapper e(QStringLiteral("sgOther"), second);
        // Read before the assignment, because e holds the only reference to the second item.
        const int deletedBefore = g_deleted;
        e = d; // the second item loses its last reference and goes
        EXPECT_EQ(g_deleted, deletedBefore + 1);
        EXPECT_EQ(e.referenceName(), "sgVideoDataAvailable_04");
        EXPECT_EQ(item->referenceCount(), 6u);

        // Moves take or release nothing; move assignment exchanges owner names.
        EDSScreenGrabberDataWrapper m(std::move(c));
        // The moved-from wrapper is empty and its number 02 passes on unchanged, where a copy
        // would have become 03.
        EXPECT_EQ(c.data(), nullptr);
        EXPECT_TRUE(c.ownerName().isEmpty());
        EXPECT_EQ(m.referenceName(), "sgVideoDataAvailable_02");
        EDSScreenGrabberDataWrapper other(QStringLiteral("other"), nullptr);
        other = std::move(m);
        EXPECT_EQ(other.referenceName(), "sgVideoDataAvailable_02");
        EXPECT_EQ(m.ownerName(), "other");
        EXPECT_EQ(m.data(), nullptr);
        EXPECT_EQ(item->referenceCount(), 6u);
    }
    // Leaving the block releases a, b, d, e and other, five of the six references. The moved-from
    // c and m hold no item and release nothing.
    EXPECT_EQ(item->referenceCount(), 1u);
    EXPECT_TRUE(item->owners().isEmpty());
    EXPECT_TRUE(testlog::take().empty()); // no invalid-usage line
    const int before = g_deleted;
    item->mpUnRef(QString());
    EXPECT_EQ(g_deleted, before + 1);
}

// Numbers are padded to at least two digits, not cut to two: the tenth wrapper ends in _09, the
// last in _100.
TEST(FrameItems, HundredthGenerationHasThreeDigits)
{
    auto* item = new CountedItem;
    item->mpRef(QString());
    {
        std::vector<EDSScreenGrabberDataWrapper> chain;
        // Room for the first wrapper and 100 copies keeps the vector from reallocating. Relocating
        // elements by copying would raise their numbers.
        chain.reserve(101);
        chain.emplace_back(QStringLiteral("sgVideoDataAvailable"), item);
        for (int i = 0; i < 100; ++i)
            chain.push_back(EDSScreenGrabberDataWrapper(chain.back()));
        EXPECT_EQ(chain[100].referenceName(), "sgVideoDataAvailable_100");
        EXPECT_EQ(chain[9].referenceName(), "sgVideoDataAvailable_09");
    }
    EXPECT_EQ(item->referenceCount(), 1u);
    item->mpUnRef(QString());
}

// The logged count is the number of list entries found under the given name, not the reference
// count. Anything but one is reported, and the release still lowers the reference count by one.
TEST(FrameItems, UnknownOwnerIsLoggedAndStillCounts)
{
    testlog::take();
    auto* item = new CountedItem;
    item->mpRef(QString());
    item->mpRef(QStringLiteral("holder"));
    item->mpRef(QStringLiteral("holder"));
    item->mpUnRef(QStringLiteral("stranger"));
    // Three references were taken; the stranger matched no entry but still used one up, leaving
    // two.
    EXPECT_EQ(item->referenceCount(), 2u);
    item->mpUnRef(QStringLiteral("holder")); // removes both entries: logged with 2
    const auto lines = testlog::take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "[EDSScreenGrabberDataBase] mpUnRef invalid usage detected. by stranger, count: 0");
    EXPECT_EQ(lines[1], "[EDSScreenGrabberDataBase] mpUnRef invalid usage detected. by holder, count: 2");
    const int before = g_deleted;
    // Both holder entries are gone but only one reference went with them, so the unnamed one is
    // still there to delete the item.
    item->mpUnRef(QString());
    EXPECT_EQ(g_deleted, before + 1);
}

TEST(FrameItems, ConcurrentLastReleasesDeleteOnce)
{
    const int before = g_deleted;
    const int rounds = 300;
    for (int i = 0; i < rounds; ++i) {
        auto* item = new CountedItem;
        item->mpRef(QStringLiteral("a"));
        item->mpRef(QStringLiteral("b"));
        // Both threads spin on this flag so that their releases fall as close together as
        // possible. It is captured by reference, so the joins must come before the end of the
        // round.
        std::atomic<bool> go{false};
        std::thread t1([&] {
            while (!go) {
            }
            item->mpUnRef(QStringLiteral("a"));
        });
        std::thread t2([&] {
            while (!go) {
            }
            item->mpUnRef(QStringLiteral("b"));
        });
        go = true;
        t1.join();
        t2.join();
    }
    // One deletion for each of the 300 rounds: a leaked item would leave the sum short, a second
    // deletion would push it over.
    EXPECT_EQ(g_deleted, before + rounds);
}

TEST(FrameItems, SetPropertiesLayoutsAndBufferReuse)
{
    testlog::take();
    struct Case {
        int w, h;
        QImage::Format f;
        uint32_t bpl, bpp;
    };
    // Lines are padded to a multiple of four bytes: 5 pixels of 3 bytes are 15, stored as 16, and
    // 6 pixels are 18, stored as 20. Four-byte pixels need no padding.
    const Case cases[] = {{5, 2, QImage::Format_RGB888, 16, 3},
                          {6, 2, QImage::Format_RGB888, 20, 3},
                          {10, 3, QImage::Format_RGB32, 40, 4},
                          {10, 3, QImage::Format_ARGB32, 40, 4}};
    for (const Case& c : cases) {
        EDSScreenGrabberImage image;
        EXPECT_EQ(image.byteSize(), 0u);
        EXPECT_EQ(image.data(), nullptr);
        ASSERT_TRUE(image.mpSetProperties(c.w, c.h, c.f));
        EXPECT_EQ(image.bytesPerLine(), c.bpl);
        EXPECT_EQ(image.bytesPerPixel(), c.bpp);
        EXPECT_EQ(image.byteSize(), c.bpl * c.h);
        EXPECT_EQ(image.scanLine(1), image.data() + c.bpl);
    }

    auto* image = new EDSScreenGrabberImage;
    ASSERT_TRUE(image->mpSetProperties(100, 50, QImage::Format_RGB32));
    uint8_t* buffer = image->data();
    // A marker that shows whether later sizing keeps the buffer's content.
    buffer[7] = 0x5A;
    ASSERT_TRUE(image->mpSetProperties(100, 50, QImage::Format_RGB32));
    EXPECT_EQ(image->data(), buffer);
    // A smaller frame keeps the larger buffer and its content.
    ASSERT_TRUE(image->mpSetProperties(20, 10, QImage::Format_RGB32));
    EXPECT_EQ(image->data(), buffer);
    // The capacity stays at 100 * 4 * 50 = 20000 bytes while the frame in use takes only 20 * 4 *
    // 10 = 800.
    EXPECT_EQ(image->capacity(), 20000u);
    EXPECT_EQ(image->byteSize(), 800u);
    EXPECT_EQ(image->data()[7], 0x5A);
    image->mpClear();
    EXPECT_EQ(image->data()[7], 0);
    // Clearing covers the whole capacity, not just the 800 bytes of the current frame.
    EXPECT_EQ(image->data()[19999], 0);

    // An unhandled format is refused (no frame without a buffer reported as success).
    EXPECT_FALSE(image->mpSetProperties(20, 10, QImage::Format_Indexed8));
    // A refused format leaves the earlier format and size in force, so the image remains usable.
    EXPECT_EQ(image->format(), QImage::Format_RGB32);
    EXPECT_EQ(image->byteSize(), 800u);
    const auto lines = testlog::take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Unhandled image format 3 in EDSScreenGrabberImage::mpSetProperties.");

    image->data()[0] = 1;
    image->data()[1] = 2;
    image->data()[2] = 3;
    const QImage q = image->toQImage();
    EXPECT_EQ(q.size(), QSize(20, 10));
    // The bytes 1, 2, 3 are blue, green and red, which reads as 0x030201. The mask drops the alpha
    // byte, which carries no information in RGB32.
    EXPECT_EQ(q.pixel(0, 0) & 0xFFFFFF, 0x030201u);
    image->mpStampCaptureTime();
    EXPECT_EQ(image->captureTime(), 0);
    image->mpRef(QString());
    image->mpUnRef(QString());
}

// The reference count belongs to one object and is not copied, so copies on the stack start at 0
// and end with their scope. Equal cache keys show that the mask's pixels are shared, not
// duplicated.
TEST(FrameItems, CursorCopiesShareImagesNotCounts)
{
    auto* cursor = new EDSCursor;
    cursor->mvVisible = true;
    cursor->mvHandle = 42;
    cursor->mvAndMask = QImage(4, 4, QImage::Format_RGB888);
    cursor->mvHotSpotX = 3;
    cursor->acquire();
    cursor->acquire();
    EDSCursor copy(*cursor);
    EXPECT_EQ(copy.refCount(), 0);
    EXPECT_EQ(copy.mvHandle, 42);
    EXPECT_EQ(copy.mvAndMask.cacheKey(), cursor->mvAndMask.cacheKey());
    EDSCursor assigned;
    assigned = *cursor;
    EXPECT_EQ(assigned.mvHotSpotX, 3);
    EXPECT_EQ(assigned.refCount(), 0);
    cursor->release();
    EXPECT_EQ(cursor->refCount(), 1);
    cursor->release(); // deletes; ASan would catch a double free or a leak
}

// A borrowed picture shows the lender's pixels without a copy and keeps them alive; sizing the
// image for writing, clearing it or releasing it returns to the image's own buffer and lets go.
TEST(FrameItems, BorrowedPixelsAreShownKeptAndGivenBack)
{
    auto lent = std::make_shared<std::vector<uint8_t>>(size_t(8) * 4 * 4, uint8_t(0x5A));
    // Expires when the last owner of the lent buffer lets go, which tells whether the image still
    // holds it.
    const std::weak_ptr<std::vector<uint8_t>> watch = lent;
    auto* image = new EDSScreenGrabberImage(1);
    image->mpSetProperties(8, 4, QImage::Format_RGB32);
    // Remembered to show later that borrowing neither freed nor replaced the image's own
    // allocation.
    uint8_t* own = image->data();

    image->borrow(lent->data(), 8, 4, 32, QImage::Format_RGB32, lent);
    lent.reset();
    EXPECT_FALSE(watch.expired()) << "the image keeps the lender's buffer";
    EXPECT_TRUE(image->isBorrowed());
    EXPECT_EQ(image->data(), watch.lock()->data());
    EXPECT_EQ(image->scanLine(3)[31], 0x5A);
    EXPECT_EQ(image->toQImage().pixel(7, 3) & 0xFFFFFFu, 0x5A5A5Au);

    // Sized for writing: its own buffer again (the same allocation), the lender let go.
    image->mpSetProperties(8, 4, QImage::Format_RGB32);
    EXPECT_FALSE(image->isBorrowed());
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(image->data(), own);

    // The two other ways of giving back: clearing keeps a picture of the same size in the own
    // buffer, while releasing leaves the image without a size.
    for (int way = 0; way < 2; ++way) {
        auto again = std::make_shared<std::vector<uint8_t>>(size_t(8) * 4 * 4, uint8_t(0x11));
        const std::weak_ptr<std::vector<uint8_t>> w = again;
        image->borrow(again->data(), 8, 4, 32, QImage::Format_RGB32, again);
        again.reset();
        if (way == 0) {
            image->mpClear(); // a cleared picture is the image's own, all zero
            EXPECT_EQ(image->data(), own);
            EXPECT_EQ(image->scanLine(3)[31], 0);
        } else {
            image->releaseBorrowed();
            EXPECT_EQ(image->width(), 0);
        }
        EXPECT_TRUE(w.expired()) << "way " << way;
    }
    image->mpRef(QString());
    image->mpUnRef(QString());
}
