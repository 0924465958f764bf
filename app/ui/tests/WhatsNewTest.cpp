// What's New: the address per version, channel and language; the language code; the choice among
// downloaded and built-in files; the pop-up rule; and the download against a python3 http.server
// on loopback (path, User-Agent, the English retry, the language reset).
#include "UiRig.h"

#include <testsupport/EventLoop.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QSignalSpy>
#include <QSysInfo>

#include <gtest/gtest.h>

namespace {

// The two hosts differ in shape on purpose of the table below: A has no path and no trailing
// slash, B has both, and the expected addresses have exactly one slash at the join for either.
const QString kHostA = QStringLiteral("https://a.assets.test");
const QString kHostB = QStringLiteral("https://b.assets.test/base/");

// Creates missing parent folders and replaces an existing file; empty content still leaves a
// zero-length file. A failed open returns from this helper only, because ASSERT_TRUE leaves just
// the function it stands in: the test is marked failed but the caller runs on.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// The language field carries a marker that tells where the page was placed, such as "dl-de" or
// "res-en", so that chosenMarker() can read back which candidate won.
QByteArray page(const char* version, const char* marker, const char* release = "2026-12-01")
{
    return QJsonDocument(QJsonObject{{QStringLiteral("version"), QString::fromLatin1(version)},
                                     {QStringLiteral("release"), QString::fromLatin1(release)},
                                     {QStringLiteral("language"), QString::fromLatin1(marker)}})
        .toJson();
}

QString chosenMarker(UIController& ui)
{
    const QString text = ui.getJSONStringOfWhatsNew();
    return text.isEmpty() ? QStringLiteral("<none>")
                          : QJsonDocument::fromJson(text.toUtf8()).object().value(QStringLiteral("language")).toString();
}

} // namespace

TEST(WhatsNew, AddressPerVersionChannelAndLanguage)
{
    // Only the numbered release without the pre-release flag goes to host B. 04.32.00.0013 is cut
    // to the folder 04.32, while UNSET and versions starting with 99.99 have no version folder and
    // ignore the flag: UNSET with true still gives testing.
    struct Case {
        const char* version;
        bool preRelease;
        const char* language;
        const char* url;
    } cases[] = {
        {"04.32.00.0013", false, "de", "https://b.assets.test/base/lumaportal/release/WhatsNew/04.32/WhatsNew_de.json"},
        {"04.32.00.0013", true, "de", "https://a.assets.test/lumaportal/prerelease/WhatsNew/04.32/WhatsNew_de.json"},
        {"UNSET", false, "en", "https://a.assets.test/lumaportal/testing/WhatsNew/WhatsNew_en.json"},
        {"UNSET", true, "zh_TW", "https://a.assets.test/lumaportal/testing/WhatsNew/WhatsNew_zh_TW.json"},
        {"99.99.99.master-7", false, "fr", "https://a.assets.test/lumaportal/alpha/WhatsNew/WhatsNew_fr.json"},
        {"99.99", true, "en", "https://a.assets.test/lumaportal/alpha/WhatsNew/WhatsNew_en.json"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIController::whatsNewUrl(QString::fromLatin1(c.version), c.preRelease, QString::fromLatin1(c.language),
                                            kHostA, kHostB)
                      .toString(),
                  QString::fromLatin1(c.url))
            << c.version << " " << c.preRelease << " " << c.language;

    // Hosts: https anywhere, plain http only to this machine, nothing else.
    struct Host {
        const char* setting;
        bool allowed;
    } hosts[] = {{"https://assets.test", true},  {"http://127.0.0.1:8000", true}, {"http://localhost:8000", true},
                 {"http://[::1]:8000", true},     {"http://assets.test", false},   {"ftp://127.0.0.1/", false},
                 {"", false},                     {"127.0.0.1:8000", false}};
    for (const Host& h : hosts)
        EXPECT_EQ(UIController::whatsNewUrl("04.32.00.0013", false, "en", QString(), QString::fromLatin1(h.setting)).isEmpty(),
                  !h.allowed)
            << h.setting;
}

TEST(WhatsNew, LanguageCodeFromTheSystem)
{
    // Chinese keeps its region (zh_TW, zh_CN) while pt-BR shrinks to pt. Both nn and no become nb,
    // and a language without a code of its own here (tr), or an empty list with locale C, ends at
    // en.
    struct Case {
        QStringList languages;
        const char* locale;
        const char* code;
    } cases[] = {
        {{"de-DE", "en-US"}, "de_DE", "de"}, {{"nn-NO"}, "nn_NO", "nb"},  {{"no"}, "nb_NO", "nb"},
        {{"tr-TR"}, "tr_TR", "en"},          {{"zh-TW"}, "zh_TW", "zh_TW"}, {{"zh-CN"}, "zh_CN", "zh_CN"},
        {{"pt-BR"}, "pt_BR", "pt"},          {{}, "C", "en"},
    };
    for (const Case& c : cases) {
        // A new rig for each row, with the languages and locale set before build(), so no
        // controller sees the values of an earlier row.
        UiRig rig;
        rig.languages = c.languages;
        rig.localeName = QString::fromLatin1(c.locale);
        EXPECT_EQ(rig.build().getLanguageCode(), QString::fromLatin1(c.code)) << c.locale;
    }
}

TEST(WhatsNew, FileChoiceSkipsMismatchedDamagedEmptyAndMissingCandidates)
{
    // Candidates are tried in the order downloaded German, downloaded English, built-in German,
    // built-in English. In "damaged", the cut-off German download does not parse, the English one
    // says 04.31, so res-de is chosen. In "nothing fits", version 04.33 matches neither the 04.31
    // download nor the 04.32 built-in page.
    struct Case {
        const char* name;
        QByteArray downloadedDe;
        QByteArray downloadedEn;
        QByteArray resourceDe;
        const char* version;
        const char* chosen;
    } cases[] = {
        {"downloaded German wins", page("04.32", "dl-de"), page("04.32", "dl-en"), page("04.32", "res-de"), "04.32.00.0013", "dl-de"},
        {"other release", page("04.31", "dl-de"), page("04.32", "dl-en"), page("04.32", "res-de"), "04.32.00.0013", "dl-en"},
        {"damaged", "{\"version\": \"04.32\",", page("04.31", "dl-en"), page("04.32", "res-de"), "04.32.00.0013", "res-de"},
        {"empty", "", QByteArray(), page("04.32", "res-de"), "04.32.00.0013", "res-de"},
        {"not an object", "[1,2]", QByteArray(), QByteArray(), "04.32.00.0013", "res-en"},
        {"development build takes any", page("01.00", "dl-de"), QByteArray(), QByteArray(), "UNSET", "dl-de"},
        {"nothing fits", page("04.31", "dl-de"), QByteArray(), QByteArray(), "04.33.00.0001", "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiRig rig;
        rig.languages = QStringList{QStringLiteral("de-DE")};
        const QString downloads = QString::fromStdString(rig.dir.file("downloads"));
        const QString resources = QString::fromStdString(rig.dir.file("resources"));
        // Null and empty differ here: QByteArray() means the file is not written at all, while ""
        // is empty but not null and puts a zero-length file in place. Testing with isEmpty() would
        // turn the "empty" row into a missing file.
        if (!c.downloadedDe.isNull())
            writeFile(downloads + "/WhatsNew_de.json", c.downloadedDe);
        if (!c.downloadedEn.isNull())
            writeFile(downloads + "/WhatsNew_en.json", c.downloadedEn);
        if (!c.resourceDe.isNull())
            writeFile(resources + "/WhatsNew_de.json", c.resourceDe);
        writeFile(resources + "/WhatsNew_en.json", page("04.32", "res-en"));
        UIControllerEnvironment environment;
        environment.whatsNewResourceFolder = resources;
        rig.version = QString::fromLatin1(c.version);
        UIController& ui = rig.build(std::move(environment));
        EXPECT_EQ(chosenMarker(ui), QString::fromLatin1(c.chosen));
    }
}

TEST(WhatsNew, PopsUpOncePerRelease)
{
    // The stored value has the form version/release date. An empty or unreadable one counts as not
    // yet seen, but a release that is not a date ("soon") keeps the pop-up closed even though the
    // stored version is older.
    struct Case {
        const char* stored;
        const char* release;
        bool first;
    } cases[] = {{"04.31/2023-05-10", "2026-12-01", true}, {"", "2026-12-01", true}, {"garbage", "2026-12-01", true},
                 {"04.32/2026-12-01", "2026-12-01", false}, {"04.31/2023-05-10", "soon", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        UiRig rig;
        const QString resources = QString::fromStdString(rig.dir.file("resources"));
        writeFile(resources + "/WhatsNew_en.json", page("04.32", "en", c.release));
        // Stored before build(), because the window already makes its check while the rig is being
        // built.
        rig.settings->setWhatsNewVersion(QString::fromLatin1(c.stored));
        UIControllerEnvironment environment;
        environment.whatsNewResourceFolder = resources;
        UIController& ui = rig.build(std::move(environment));
        // The window shown at start asked already: About with What's New is open for a new release.
        const QObject* window = ui.engine()->rootObjects().value(0);
        // The lookup goes by object name, so renaming aboutView in the QML makes the assertion
        // below fail, which also ends the test before the remaining rows.
        const QObject* about = window ? window->findChild<QObject*>(QStringLiteral("aboutView")) : nullptr;
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->property("visible").toBool(), c.first);
        // False in every row: where the pop-up opened, the release has been stored as seen by now,
        // and in the other rows there was nothing to show in the first place.
        EXPECT_FALSE(ui.checkIfPopUpWhatsNew());
        if (c.first) {
            EXPECT_EQ(rig.settings->getWhatsNewVersion(), QStringLiteral("04.32/") + QString::fromLatin1(c.release));
        }
    }
    // Outside the table because this condition comes from the environment, not from the stored
    // version: with isAppFromButton answering true, the check says no.
    UiRig rig;
    UIControllerEnvironment environment;
    environment.isAppFromButton = [] { return true; };
    EXPECT_FALSE(rig.build(std::move(environment)).checkIfPopUpWhatsNew());
}

namespace {

// python3's http.server on 127.0.0.1, port 0, serving `root`; every request is printed as
// "REQUEST <method> <path> UA=<User-Agent>".
class AssetServer {
public:
    // Returns once the server has announced its port or after 20 s. On a time-out port() stays 0,
    // so a caller has to check it before building an address.
    explicit AssetServer(const QString& root)
    {
        // Port 0 lets the system pick a free port, which the script then prints. send_head serves
        // GET and HEAD and runs before the file lookup, so requests that end in 404 are printed
        // too. Each print is flushed, since Python would otherwise hold back output to a pipe.
        const char* script = R"PY(
import http.server, socketserver, sys, functools
class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def send_head(self):
        print("REQUEST %s %s UA=%s" % (self.command, self.path, self.headers.get("User-Agent")), flush=True)
        return super().send_head()
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=sys.argv[1]))
print("PORT %d" % server.server_address[1], flush=True)
server.serve_forever()
)PY";
        // Keeps Python's error output out of the standard output that readLines() parses.
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(script), root});
        testsupport::spinUntil([this] { return readLines().join('\n').contains(QStringLiteral("PORT ")); }, 20000);
        // "PORT 43210" loses its first five characters and gives 43210.
        for (const QString& line : qAsConst(m_lines))
            if (line.startsWith(QStringLiteral("PORT ")))
                m_port = line.mid(5).toInt();
    }
    // serve_forever() does not return by itself, so the process is killed, then waited for so that
    // it is gone before the QProcess member is destroyed.
    ~AssetServer()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    int port() const { return m_port; }
    // Gives all requests since the server started, oldest first; calling it again consumes
    // nothing, so it can be polled inside spinUntil.
    QStringList requests()
    {
        readLines();
        return m_lines.filter(QStringLiteral("REQUEST "));
    }

private:
    // Takes over complete lines only; a half-received one stays in the process buffer until its
    // end arrives. Lines accumulate in m_lines, as the port line and the requests share one
    // stream.
    QStringList readLines()
    {
        while (m_process.canReadLine())
            m_lines << QString::fromUtf8(m_process.readLine()).trimmed();
        return m_lines;
    }
    QProcess m_process;
    QStringList m_lines;
    int m_port = 0;
};

} // namespace

TEST(WhatsNew, DownloadRetriesInEnglishThenReturnsToTheSystemLanguage)
{
    const QString ua = QStringLiteral("UA=Lumaportal/04.32.00.0013 (%1 %2)").arg(QSysInfo::productType(), QSysInfo::productVersion());
    // The server never has a German page, so each row asks for German, then English. With a 04.32
    // English page the download is shown. With a 04.31 page the download is kept but not shown,
    // and the built-in English page appears. With neither, the code goes back to de and the
    // built-in German page appears.
    struct Case {
        const char* name;
        QByteArray servedEn; // null: not on the server either
        QStringList paths;
        const char* codeAfter;
        const char* shown;
    } cases[] = {
        {"English exists", page("04.32", "served-en"),
         {"/lumaportal/release/WhatsNew/04.32/WhatsNew_de.json", "/lumaportal/release/WhatsNew/04.32/WhatsNew_en.json"},
         "en", "served-en"},
        {"English of another release", page("04.31", "served-en"),
         {"/lumaportal/release/WhatsNew/04.32/WhatsNew_de.json", "/lumaportal/release/WhatsNew/04.32/WhatsNew_en.json"},
         "en", "en"},
        {"nothing there", QByteArray(),
         {"/lumaportal/release/WhatsNew/04.32/WhatsNew_de.json", "/lumaportal/release/WhatsNew/04.32/WhatsNew_en.json"},
         "de", "de"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiRig rig;
        rig.languages = QStringList{QStringLiteral("de-DE")};
        const QString served = QString::fromStdString(rig.dir.file("served"));
        QDir().mkpath(served);
        if (!c.servedEn.isNull())
            writeFile(served + "/lumaportal/release/WhatsNew/04.32/WhatsNew_en.json", c.servedEn);
        // Started before the controller is built, because its port becomes part of the host
        // setting.
        AssetServer server(served);
        ASSERT_GT(server.port(), 0);
        // Host B serves the release channel, and plain http is accepted because the address is
        // loopback.
        rig.deployment[QStringLiteral("WhatsNewHostB")] = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
        UIController& ui = rig.build();
        // Connected before the check starts, so that an early signal is counted.
        QSignalSpy existed(&ui, &UIController::checkUrlExisted);
        ui.checkForWhatsNewUpdate();
        // Both conditions are needed: in the last row the code is de from the start, so only the
        // second request shows that the retry took place, and the request is printed before the
        // client has dealt with its reply.
        ASSERT_TRUE(testsupport::spinUntil([&] { return server.requests().size() >= 2 && ui.getLanguageCode() == QString::fromLatin1(c.codeAfter); }, 20000))
            << server.requests().join('\n').toStdString();
        // The second request may be logged before its download is finished, so the signal is
        // awaited before files are examined. Without a served page no signal is expected and the
        // wait ends at once.
        testsupport::spinUntil([&] { return existed.count() > 0 || c.servedEn.isNull(); }, 10000);
        QStringList expected;
        for (const QString& path : c.paths)
            expected << QStringLiteral("REQUEST GET %1 %2").arg(path, ua);
        // Compares the whole list, so order, path, User-Agent and the absence of a further request
        // are all checked.
        EXPECT_EQ(server.requests(), expected);
        EXPECT_EQ(existed.count(), c.servedEn.isNull() ? 0 : 1);
        // The file's presence depends on the download alone: the 04.31 page is saved as well, and
        // its version counts only when a page is chosen.
        EXPECT_EQ(QFile::exists(QString::fromStdString(rig.dir.file("downloads/WhatsNew_en.json"))), !c.servedEn.isNull());
        // The download wins only with this release's version; the German built-in file otherwise.
        const QString shown = QJsonDocument::fromJson(ui.getJSONStringOfWhatsNew().toUtf8()).object().value("language").toString();
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        // The failed German request must leave no file behind, not even one holding the server's
        // error page.
        EXPECT_FALSE(QFile::exists(QString::fromStdString(rig.dir.file("downloads/WhatsNew_de.json"))));
    }
}
