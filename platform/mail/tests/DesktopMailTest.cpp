// The desktop mail hand-off against a recording xdg-email: the exact argument list (no shell
// between), the exit code as the outcome, the bounded wait, and the signal emitted outside the lock.
#include "mail/DesktopMail.h"

#include <testsupport/LogCapture.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>

#include <sys/stat.h>

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stand in QStringList's own
// namespace; the macros open that one when Qt is built inside a namespace.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '[' << list.join(QStringLiteral(" | ")).toStdString() << ']';
}
QT_END_NAMESPACE

namespace {

using testsupport::TempDir;

// A stand-in xdg-email that writes its arguments, NUL-terminated, to `record` and ends with `code`
// (or sleeps far past any test's wait).
std::string recordingProgram(const TempDir& dir, const std::string& body)
{
    const std::string path = dir.file("xdg-email");
    // The shell's printf repeats its format for each argument, so each ends in its own NUL and
    // line breaks or spaces inside one survive. The redirection truncates the file: after two
    // sends it holds the second list only.
    testsupport::writeFile(path, "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + dir.file("record") + "'\n" + body + "\n");
    ::chmod(path.c_str(), 0700);
    return path;
}

// An empty result means that the program left no record, which the failure cases read as "did not
// run".
QStringList recorded(const TempDir& dir)
{
    QFile file(QString::fromStdString(dir.file("record")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // split keeps empty parts, so an empty argument is not lost: "--subject", NUL, NUL gives
    // "--subject", "" and one more "", which is then dropped.
    QStringList list = QString::fromUtf8(bytes.constData(), bytes.size()).split(QChar(0));
    list.removeLast(); // after the last terminator
    return list;
}

struct Outcome {
    bool emitted = false;
    bool ok = false;
};

// QSignalSpy connects directly, so an emission made inside sendMail is already counted when it
// returns. No emission, or more than one, leaves both fields false.
Outcome send(mail::IMail& mail, const QString& subject, const QString& body)
{
    QSignalSpy spy(&mail, &mail::IMail::sendMailPopupComplete);
    mail.sendMail(subject, body);
    Outcome outcome;
    outcome.emitted = spy.count() == 1;
    outcome.ok = outcome.emitted && spy.at(0).at(0).toBool();
    return outcome;
}

TEST(DesktopMail, HandsTheMessageOverAsOneArgumentEach)
{
    TempDir dir;
    mail::DesktopMail mail(QString::fromStdString(recordingProgram(dir, "exit 0")));
    // A shell would expand the $(touch ...) part and create the file "pwned"; its absence is
    // checked after the send.
    const QString subject = QStringLiteral("Feedback \"for\" $(touch %1) `id`").arg(QString::fromStdString(dir.file("pwned")));
    const QString body = QStringLiteral("line one \n\n     two; rm -rf / & | > x\nÄ ü 日本");
    mail.addAttachment(QStringLiteral("/tmp/a dir/lumaportal.zip"));
    mail.addAttachment(QStringLiteral("/tmp/second.zip"));
    mail.addRecipient({QStringLiteral("support@velto.com"), QString()});
    mail.addRecipient({QStringLiteral("other@velto.com"), QStringLiteral("Other")});

    const Outcome outcome = send(mail, subject, body);
    EXPECT_TRUE(outcome.emitted);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(recorded(dir), (QStringList{"--utf8", "--subject", subject, "--body", body, "--attach",
                                          "/tmp/a dir/lumaportal.zip", "--attach", "/tmp/second.zip",
                                          "support@velto.com", "other@velto.com"}));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.file("pwned"))));

    // The lists are kept: a second send repeats them. An empty body is left out.
    ASSERT_TRUE(send(mail, QString(), QString()).ok);
    EXPECT_EQ(recorded(dir), (QStringList{"--utf8", "--subject", "", "--attach", "/tmp/a dir/lumaportal.zip",
                                          "--attach", "/tmp/second.zip", "support@velto.com", "other@velto.com"}));
    mail.clearAttachments();
    ASSERT_TRUE(send(mail, QStringLiteral("s"), QString()).ok);
    EXPECT_EQ(recorded(dir), (QStringList{"--utf8", "--subject", "s", "support@velto.com", "other@velto.com"}));
}

TEST(DesktopMail, FailuresAreReportedAsFalse)
{
    // `ran` tells whether a record is expected, which is separate from success: a program that
    // exits with 3 has written its arguments before failing.
    struct Case {
        const char* name;
        const char* script; // nullptr: the program does not exist
        bool recipient;
        int timeoutMs;
        bool ran;
        const char* warning;
    };
    // `exec` makes sleep take the shell's place, so the kill reaches the sleeping process itself
    // rather than a parent that leaves it behind. The 400 ms must still be long enough for the
    // script to write its record, since that case expects one.
    const Case cases[] = {
        {"exit code 3", "exit 3", true, 60000, true, nullptr},
        {"killed by a signal", "kill -9 $$", true, 60000, true, nullptr},
        {"no recipient", "exit 0", false, 60000, false, nullptr},
        {"missing program", nullptr, true, 60000, false, "could not be started"},
        {"never ends", "exec sleep 60", true, 400, true, "did not end within 400 ms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string program = c.script ? recordingProgram(dir, c.script) : dir.file("no-such-program");
        mail::DesktopMail mail(QString::fromStdString(program), c.timeoutMs);
        if (c.recipient)
            mail.addRecipient({QStringLiteral("support@velto.com"), QString()});
        // The log capture is one shared instance, so it is emptied to make the count below cover
        // this case alone.
        testsupport::LogCapture::instance().clear();
        const Outcome outcome = send(mail, QStringLiteral("s"), QStringLiteral("b"));
        EXPECT_TRUE(outcome.emitted);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(!recorded(dir).isEmpty(), c.ran);
        // Cases with a null warning make no claim about the log.
        if (c.warning) {
            EXPECT_EQ(testsupport::LogCapture::instance().count(c.warning), 1);
        }
    }
}

TEST(DesktopMail, AReceiverMayCallBackIntoTheObject)
{
    TempDir dir;
    mail::DesktopMail mail(QString::fromStdString(recordingProgram(dir, "exit 0")));
    mail.addRecipient({QStringLiteral("support@velto.com"), QString()});
    int calls = 0;
    // The direct connection runs the lambda inside sendMail, on this thread, so `calls` can be
    // read as soon as sendMail returns.
    QObject::connect(&mail, &mail::IMail::sendMailPopupComplete, &mail, [&](bool) {
        ++calls;
        mail.clearAttachments(); // would deadlock if the signal came under the lock
        mail.clearRecipients();
    }, Qt::DirectConnection);
    mail.sendMail(QStringLiteral("s"), QString());
    EXPECT_EQ(calls, 1);
    // The lambda stays connected and runs again here; the result is false because the first call
    // left no recipient, so the program is not started.
    EXPECT_FALSE(send(mail, QStringLiteral("s"), QString()).ok); // recipients were cleared
}

} // namespace
