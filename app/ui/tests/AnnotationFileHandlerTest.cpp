// Files offered by the Base Unit: the stored name (safe whatever the room is called), the write
// only once complete and only as a new file, the announcement, and the errors.
#include "ui/AnnotationFileHandler.h"

#include "QtPrinters.h"

#include "upserver/BaseUnitFileInfo.h"

#include <testsupport/LogCapture.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

using testsupport::LogCapture;
using testsupport::TempDir;

// An offer whose bytes come from the test. It counts the calls of accept(), so a test can tell
// that starting a download accepted the offer exactly once.
class Offer : public BaseUnitFileInfo {
public:
    explicit Offer(const QString& id) : BaseUnitFileInfo(id, QStringLiteral("Whiteboard"), QString()) {}
    void getInfo(QString& aId, QString& aTitle, QString& aDescription) override
    {
        aId = id;
        aTitle = title;
        aDescription = description;
    }
    void accept() override { ++accepted; }
    void reject() override {}
    QByteArray& data() override { return receivedData; }
    // Sends the bytes as two segments, each naming the full size, so the first alone falls short
    // of the total. 5000 bytes go as 2500 and 2500, "one" as 1 and 2: mid() takes the whole rest,
    // so an odd size loses nothing.
    void deliver(const QByteArray& bytes)
    {
        appendSegment(id, bytes.left(bytes.size() / 2), uint(bytes.size()));
        appendSegment(id, bytes.mid(bytes.size() / 2), uint(bytes.size()));
    }
    int accepted = 0;
};

// A handler with its surroundings replaced: the room's name, the announcement, the folder, the
// clock and the failure report are all supplied here. The clock stands still, which makes the
// stored names predictable and lets them collide on purpose.
struct Rig {
    TempDir dir;
    QString room;
    QList<QUrl> announced;
    QStringList notSaved; // the folders told
    // Declared last because its initialiser reads dir and its callbacks use room, announced and
    // notSaved: members are built in this order and destroyed in reverse, so the handler never
    // outlives what it refers to.
    AnnotationFileHandler handler;

    // The callbacks capture this, so a Rig must stay where it was built; those of a copy would
    // still write into the first one. The room is read when asked for, which lets a test set it
    // after construction.
    explicit Rig(const QString& folder = QString())
        : handler(AnnotationFileHandler::Environment{
              [this] { return room; }, [this](const QUrl& url) { announced << url; },
              folder.isEmpty() ? QString::fromStdString(dir.file("Documents/Lumaportal_downloads")) : folder,
              [] { return QDateTime(QDate(2021, 3, 3), QTime(14, 5, 9)); },
              [this](const QString& where) { notSaved << where; }})
    {
    }
    QString folder() const { return QString::fromStdString(dir.file("Documents/Lumaportal_downloads")); }
    // Returns the offer still waiting for its bytes, so that a test can look at the pending state
    // before it calls deliver(). Set room first, as the tests below do.
    QSharedPointer<Offer> offer(const QString& id)
    {
        auto offer = QSharedPointer<Offer>::create(id);
        handler.startFileDownload(offer);
        return offer;
    }
};

// A PDF header of 9 bytes padded with letters that depend on their position: the first one is 'A'
// + 9, a 'J'. A lost or misplaced half therefore shows in a comparison. A size below 9 still gives
// the whole header.
QByteArray pdfBytes(int size)
{
    QByteArray bytes("%PDF-1.4\n");
    while (bytes.size() < size)
        bytes.append(char('A' + bytes.size() % 26));
    return bytes;
}

TEST(AnnotationFileHandler, StoresTheFileUnderASafeNameInsideTheFolder)
{
    struct Case {
        QString room;
        QString expected;
    };
    // In "../x/y:z" the leading dots go and both slashes and the colon become underscores, giving
    // "_x_y_z". A name with nothing left, as "..", falls back to the default one. Runs of white
    // space shrink to one space, the control character and the outer spaces vanish, and 100
    // letters are cut to 64.
    const Case cases[] = {
        {"", "Lumaportal_2021-03-03_14-05-09.pdf"},
        {"Board", "Board_2021-03-03_14-05-09.pdf"},
        {"../x/y:z", "_x_y_z_2021-03-03_14-05-09.pdf"},
        {"..", "Lumaportal_2021-03-03_14-05-09.pdf"},
        {"\\\\server\\share", "__server_share_2021-03-03_14-05-09.pdf"},
        {QStringLiteral(" Raum\t\n Ä\u0007 "), QStringLiteral("Raum Ä_2021-03-03_14-05-09.pdf")},
        {QString(100, QLatin1Char('r')), QString(64, QLatin1Char('r')) + "_2021-03-03_14-05-09.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room.toStdString());
        Rig rig; // the folder does not exist yet: it is made on completion
        rig.room = c.room;
        auto offer = rig.offer(QStringLiteral("f1"));
        EXPECT_EQ(offer->accepted, 1);
        // The name is already settled here, before any byte has arrived.
        EXPECT_EQ(rig.handler.pendingFileName(QStringLiteral("f1")), c.expected);
        const QByteArray bytes = pdfBytes(5000);
        offer->deliver(bytes);
        const QString path = rig.folder() + "/" + c.expected;
        ASSERT_EQ(rig.announced, QList<QUrl>{QUrl::fromLocalFile(path)});
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), bytes);
        // Hidden entries are listed too, so a temporary file left beside the finished one would
        // fail this.
        EXPECT_EQ(QDir(rig.folder()).entryList(QDir::Files | QDir::Hidden), QStringList{c.expected});
        EXPECT_EQ(rig.handler.pendingCount(), 0);
        EXPECT_TRUE(rig.notSaved.isEmpty());
    }
}

TEST(AnnotationFileHandler, OffersOfOneSecondGetTheirOwnFiles)
{
    Rig rig;
    rig.room = QStringLiteral("Board");
    auto first = rig.offer(QStringLiteral("a"));
    auto second = rig.offer(QStringLiteral("b"));
    auto third = rig.offer(QStringLiteral("c"));
    // The same identifier twice: only the later offer is pending.
    auto replaced = rig.offer(QStringLiteral("c"));
    // Four offers were made, but under three identifiers.
    EXPECT_EQ(rig.handler.pendingCount(), 3);
    first->deliver("one");
    second->deliver("two");
    replaced->deliver("three");
    QStringList names;
    for (const QUrl& url : rig.announced)
        names << QFileInfo(url.toLocalFile()).fileName();
    // With the clock standing still only the suffix tells the files apart. The second "c" gets _3
    // although it was the fourth offer.
    EXPECT_EQ(names, (QStringList{"Board_2021-03-03_14-05-09.pdf", "Board_2021-03-03_14-05-09_2.pdf",
                                  "Board_2021-03-03_14-05-09_3.pdf"}));
    QFile file(rig.announced.at(0).toLocalFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "one"); // not truncated by the later files

    // A completion for an identifier no longer pending (the earlier "c") is logged, nothing more.
    LogCapture::instance().clear();
    // The replaced offer is kept alive by this test and still reports its completion, which must
    // not add a fourth file.
    third->deliver("old");
    EXPECT_EQ(LogCapture::instance().count("[AnnotationFileHandler::onFileCompleted] Could not find file with ID c"), 1);
    EXPECT_EQ(rig.announced.size(), 3);
}

TEST(AnnotationFileHandler, AFileThatCannotBeWrittenIsNotAnnouncedButToldWithItsFolder)
{
    // A file where the folder should be, and a folder that may not be written into.
    TempDir blocker;
    testsupport::writeFile(blocker.file("not-a-folder"), "x");
    QDir().mkpath(QString::fromStdString(blocker.file("closed")));
    // Without the owner's write permission the folder can be entered and listed, but no file can
    // be created in it.
    QFile::setPermissions(QString::fromStdString(blocker.file("closed")), QFile::ReadOwner | QFile::ExeOwner);
    const bool rootWritesAnyway = QFileInfo(QString::fromStdString(blocker.file("closed"))).isWritable();
    for (const std::string& where : {blocker.file("not-a-folder"), blocker.file("closed")}) {
        SCOPED_TRACE(where);
        if (where == blocker.file("closed") && rootWritesAnyway)
            continue; // permissions do not hold for this user
        // The slash is added on purpose: the report checked below names the folder without it.
        Rig rig(QString::fromStdString(where) + "/");
        auto offer = rig.offer(QStringLiteral("f"));
        LogCapture::instance().clear();
        offer->deliver(pdfBytes(100));
        EXPECT_TRUE(rig.announced.isEmpty());
        EXPECT_EQ(LogCapture::instance().count("[AnnotationFileHandler::onFileCompleted] Could not create file"), 1);
        // A failed write ends the pending entry as well; the offer does not linger for another
        // try.
        EXPECT_EQ(rig.handler.pendingCount(), 0);
        EXPECT_EQ(rig.notSaved, QStringList{QString::fromStdString(where)});
    }
    // Write permission comes back before blocker is destroyed, because entries inside a folder can
    // be removed only while that folder is writable.
    QFile::setPermissions(QString::fromStdString(blocker.file("closed")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // A link standing at the name is never written through.
    Rig linked;
    // The folder is made ahead of the download here, since the link has to stand in it first.
    QDir().mkpath(linked.folder());
    testsupport::writeFile(linked.dir.file("victim"), "keep");
    // The link bears exactly the name that an empty room and the fixed clock produce, so the
    // handler meets it at its first choice. Writing through it would replace "keep" with "new";
    // instead the name counts as taken and the file gets _2.
    QFile::link(QString::fromStdString(linked.dir.file("victim")),
                linked.folder() + "/Lumaportal_2021-03-03_14-05-09.pdf");
    auto next = linked.offer(QStringLiteral("g"));
    next->deliver("new");
    EXPECT_EQ(testsupport::readFile(linked.dir.file("victim")), "keep");
    ASSERT_EQ(linked.announced.size(), 1);
    EXPECT_EQ(QFileInfo(linked.announced[0].toLocalFile()).fileName(), "Lumaportal_2021-03-03_14-05-09_2.pdf");

    LogCapture::instance().clear();
    linked.handler.removeFileInfo(QStringLiteral("unknown"));
    EXPECT_EQ(LogCapture::instance().count("[AnnotationFileHandler::removeFileInfo] Could not find file with ID unknown"), 1);
}

// The last check before a file is created: only a name that stays inside the folder passes. Every
// name the handler makes of a room's name passes it, whatever the Base Unit calls the room.
TEST(AnnotationFileHandler, OnlyPlainFileNamesAreWritten)
{
    // The rule is about staying inside the folder, so a hidden file and non-Latin letters pass,
    // while separators, a drive's colon and control characters do not. The last two rows pin the
    // length limit: 255 passes, 256 fails. QStringLiteral keeps the embedded null, at which a
    // plain literal would end.
    const struct {
        QString name;
        bool plain;
    } rows[] = {
        {"Board_2021-03-03_14-05-09.pdf", true},
        {QStringLiteral("Salle Étoile 会議室.pdf"), true},
        {".hidden.pdf", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../x.pdf", false},
        {"a/b.pdf", false},
        {"/etc/passwd", false},
        {"a\\b.pdf", false},
        {"C:x.pdf", false},
        {QStringLiteral("a\u0000b.pdf"), false},
        {QStringLiteral("a\nb.pdf"), false},
        {QString(256, QLatin1Char('n')), false},
        {QString(255, QLatin1Char('n')), true},
    };
    for (const auto& row : rows)
        EXPECT_EQ(AnnotationFileHandler::isPlainFileName(row.name), row.plain) << row.name.toStdString();

    // Besides paths that climb out, the list holds a character that reverses the reading direction
    // and names that are long in bytes: 300 times U+4F1A makes 900 bytes in UTF-8, far above the
    // 255 that common file systems allow for a name.
    for (const QString& room : {QStringLiteral("../../../../etc/cron.d/x"), QStringLiteral("..\\..\\Windows"),
                                QStringLiteral("C:\\x"), QStringLiteral("\u202Efdp.exe"), QStringLiteral("...."),
                                QStringLiteral("/"), QString(300, QChar(0x4F1A)),
                                QStringLiteral("🙂").repeated(40)}) {
        SCOPED_TRACE(room.toStdString());
        Rig rig;
        rig.room = room;
        // The temporary pointer lives to the end of this statement, which is enough because the
        // file is written and announced within deliver().
        rig.offer(QStringLiteral("f"))->deliver(pdfBytes(100));
        ASSERT_EQ(rig.announced.size(), 1);
        const QFileInfo written(rig.announced[0].toLocalFile());
        EXPECT_TRUE(AnnotationFileHandler::isPlainFileName(written.fileName()));
        // The parent must be the folder itself, so a name leading into a subfolder fails just as
        // one leading out does.
        EXPECT_EQ(written.absolutePath(), QFileInfo(rig.folder()).absoluteFilePath());
    }
}

// Forty characters become 36: the first 10, four dots and the last 22, with "a" to "h" dropped. A
// name of 35 comes back whole.
TEST(AnnotationFileHandler, ShortensLongNamesForTheNotice)
{
    const QString forty = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCD");
    EXPECT_EQ(AnnotationFileHandler::shortenFileName(forty), "0123456789....ijklmnopqrstuvwxyzABCD");
    EXPECT_EQ(AnnotationFileHandler::shortenFileName(forty.left(35)), forty.left(35));
}

} // namespace
