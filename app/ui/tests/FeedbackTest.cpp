// Feedback by mail: a whole run through the desktop mail hand-off (a recording xdg-email), the
// archive read back by python3's zipfile, and the run's states and refusals with a recording mail.
#include "ui/Feedback.h"

#include "QtPrinters.h"

#include <mail/DesktopMail.h>
#include <mail/RecordingMail.h>
#include <testsupport/EventLoop.h>
#include <testsupport/LogCapture.h>
#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

using testsupport::LogCapture;
using testsupport::spinUntil;
using testsupport::TempDir;
using testsupport::writeFile;

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

// Each test declares its Rig before the Feedback, so the temporary folder and the log list outlive
// the object whose environment points back at them.
struct Rig {
    TempDir dir;
    QStringList logs;

    Rig()
    {
        // 70000 bytes plus "end\n" makes 70004, more than one 64 KiB block (65536). An archive
        // that kept only a first block of that size would lose the tail and fail the byte
        // comparison.
        writeFile(dir.file("lumaportal.log"), std::string(70000, 'x') + "end\n");
        writeFile(dir.file("calendar_1.log"), "calendar");
        logs = QStringList{q(dir.file("lumaportal.log")), q(dir.file("calendar_1.log"))};
    }
    client::Feedback::Environment environment(std::unique_ptr<mail::IMail> mail)
    {
        client::Feedback::Environment env;
        env.mail = std::move(mail);
        // Captures this and reads logs at call time, so clearing rig.logs later changes what an
        // already built Feedback sees. The Rig must therefore neither move nor die before it.
        env.logFiles = [this]() -> std::optional<QStringList> { return logs; };
        // The folder is only named here, not created. A test that needs it to exist beforehand, in
        // whatever condition, makes it itself.
        env.archiveFolder = q(dir.file("private"));
        env.supportAddress = QStringLiteral("support@velto.com");
        env.supportPage = QStringLiteral("https://www.velto.com/support");
        return env;
    }
};

// The outcome of one run: the states seen and the launchComplete argument.
struct Outcome {
    QList<int> states;
    QList<bool> completions;
};

// Runs one launch to its end. The spies are attached before the launch because SENDING is emitted
// during the call itself. A timeout after 30 s is not reported here: completions then stays empty,
// and the caller's comparison with a one-element list fails.
Outcome launchAndWait(client::Feedback& feedback)
{
    QSignalSpy states(&feedback, &client::Feedback::stateChanged);
    QSignalSpy completions(&feedback, &client::Feedback::launchComplete);
    feedback.launchMailAsync();
    spinUntil([&] { return completions.count() > 0; }, 30000);
    Outcome run;
    for (const auto& args : states)
        run.states << args.at(0).toInt();
    for (const auto& args : completions)
        run.completions << args.at(0).toBool();
    return run;
}

TEST(Feedback, OpensTheMailProgramWithTheZippedLogs)
{
    Rig rig;
    const std::string record = rig.dir.file("xdg-email.args");
    const std::string program = rig.dir.file("xdg-email");
    writeFile(program, "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + record + "'\nexit ${MAIL_EXIT:-0}\n");
    ::chmod(program.c_str(), 0700);
    client::Feedback feedback(rig.environment(std::make_unique<mail::DesktopMail>(q(program))));
    EXPECT_FALSE(feedback.isSupported());

    const Outcome run = launchAndWait(feedback);
    EXPECT_EQ(run.states, (QList<int>{client::Feedback::SENDING, client::Feedback::IDLE}));
    EXPECT_EQ(run.completions, QList<bool>{true});
    EXPECT_EQ(feedback.state(), client::Feedback::IDLE);

    const QString archive = q(rig.dir.file("private/lumaportal.zip"));
    const std::string bytes = testsupport::readFile(record);
    QStringList args = QString::fromUtf8(bytes.data(), int(bytes.size())).split(QChar(0));
    // Every argument ends in NUL, so the split leaves one empty string at the end: "a\0b\0" gives
    // "a", "b" and "". That last one is no argument.
    args.removeLast();
    EXPECT_EQ(args, (QStringList{"--utf8", "--subject", "Feedback for lumaportal app", "--body",
                                 client::Feedback::body(), "--attach", archive, "support@velto.com"}));
    // The comparison above takes its expected text from body() as well and would pass with any
    // wording. The fixed length is what notices a changed text.
    EXPECT_EQ(client::Feedback::body().size(), 278);

    struct stat info;
    ASSERT_EQ(::stat(rig.dir.file("private").c_str(), &info), 0);
    // The mask drops the file type bits from st_mode and leaves the permissions alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(archive.toStdString().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // A second zip implementation reads the archive. A missing entry makes z.read raise, so the
    // output stays empty and the Python error is shown. Printing namelist() also catches surplus
    // entries and a changed order, which the pairwise comparison would not.
    const auto check = testsupport::runProcess(
        "python3", {"-c",
                    "import sys, zipfile\n"
                    "z = zipfile.ZipFile(sys.argv[1])\n"
                    "ok = [z.read(n) == open(p, 'rb').read() for n, p in zip(['lumaportal.log', 'calendar_1.log'], sys.argv[2:])]\n"
                    "print(z.namelist(), all(ok))\n",
                    archive.toStdString(), rig.dir.file("lumaportal.log"), rig.dir.file("calendar_1.log")});
    EXPECT_EQ(check.output, "['lumaportal.log', 'calendar_1.log'] True\n") << check.error;
}

TEST(Feedback, AFailedLaunchEndsIdleAndANewRunIsAccepted)
{
    Rig rig;
    std::atomic<bool> succeed{false};
    // The raw pointer is kept only to look at the recorded messages. The environment takes
    // ownership, so it must not be used once feedback is gone.
    auto* mail = new mail::RecordingMail([&](const mail::RecordingMail::Message&) { return succeed.load(); });
    client::Feedback feedback(rig.environment(std::unique_ptr<mail::IMail>(mail)));
    LogCapture::instance().clear();
    Outcome run = launchAndWait(feedback);
    // A failed run passes through the same states as a successful one; only the launchComplete
    // argument tells them apart.
    EXPECT_EQ(run.states, (QList<int>{client::Feedback::SENDING, client::Feedback::IDLE}));
    EXPECT_EQ(run.completions, QList<bool>{false});
    EXPECT_EQ(LogCapture::instance().count("[Feedback::launchMailAsync] Failed to launch mail client"), 1);

    succeed = true;
    run = launchAndWait(feedback);
    EXPECT_EQ(run.completions, QList<bool>{true});
    // Each run starts from empty lists: one attachment and one recipient, not two.
    const auto messages = mail->messages();
    // The message of the failed run is recorded too, so index 1 is the second run.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[1].attachments, QStringList{q(rig.dir.file("private/lumaportal.zip"))});
    EXPECT_EQ(messages[1].recipients.size(), 1);
    EXPECT_EQ(messages[1].recipients[0], mail::Recipient("support@velto.com", QString()));
    EXPECT_EQ(messages[1].subject, "Feedback for lumaportal app");
}

TEST(Feedback, RefusesWithoutLogsOrWhileARunIsOpen)
{
    Rig rig;
    std::atomic<bool> release{false};
    // Holding the mail call back keeps the run open for as long as the test needs. The flag is
    // atomic because the callback spins on another thread while the test goes on.
    auto* mail = new mail::RecordingMail([&](const mail::RecordingMail::Message&) {
        while (!release.load())
            std::this_thread::yield();
        return true;
    });
    client::Feedback feedback(rig.environment(std::unique_ptr<mail::IMail>(mail)));
    QSignalSpy states(&feedback, &client::Feedback::stateChanged);
    QSignalSpy completions(&feedback, &client::Feedback::launchComplete);

    // Twice in quick succession: one task, one mail; the second only warns and repeats SENDING.
    LogCapture::instance().clear();
    feedback.launchMailAsync();
    feedback.launchMailAsync();
    EXPECT_EQ(LogCapture::instance().count("[Feedback::launchMailAsync] Feedback is prepairing the mail, please wait and try again."), 1);
    // No events have been processed since the launches, so both signals were emitted directly
    // within the two calls.
    EXPECT_EQ(states.count(), 2);
    EXPECT_EQ(feedback.state(), client::Feedback::SENDING);
    release = true;
    ASSERT_TRUE(spinUntil([&] { return completions.count() == 1; }, 30000));
    EXPECT_EQ(mail->messages().size(), 1);
    // Drops the signals of the finished run, so that the zero expected at the end covers only the
    // refused launches.
    states.clear();

    // No log file: a warning, no state change, no mail. No application: not even the warning.
    rig.logs.clear();
    feedback.launchMailAsync();
    EXPECT_EQ(LogCapture::instance().count("[Feedback::launchMailAsync] The log is not existed"), 1);
    client::Feedback::Environment none = rig.environment(std::make_unique<mail::RecordingMail>());
    // An empty optional means there is no application, unlike an empty list, which means there are
    // no log files. The warning count below stays at 1 from the launch before.
    none.logFiles = [] { return std::optional<QStringList>(); };
    client::Feedback withoutApplication(std::move(none));
    withoutApplication.launchMailAsync();
    EXPECT_EQ(LogCapture::instance().count("[Feedback::launchMailAsync] The log is not existed"), 1);
    EXPECT_EQ(withoutApplication.state(), client::Feedback::IDLE);
    // Delivers anything still queued, so a late state change would be counted too.
    QCoreApplication::processEvents();
    EXPECT_EQ(states.count(), 0);
    EXPECT_EQ(mail->messages().size(), 1);
}

TEST(Feedback, AnArchiveFolderThatIsNotPrivateGetsNoArchive)
{
    struct Case {
        const char* name;
        // Puts something at the archive folder's path before the run; elsewhere is an existing
        // folder that a link can point to.
        std::function<void(const std::string& folder, const std::string& elsewhere)> prepare;
    };
    const Case cases[] = {
        {"a link to a folder", [](const std::string& f, const std::string& e) { ::symlink(e.c_str(), f.c_str()); }},
        {"another user's folder",
         [](const std::string& f, const std::string&) {
             ::mkdir(f.c_str(), 0700);
             // This case runs as root, who can write into the folder whatever its mode, so a mere
             // test for write access would not refuse it.
             ASSERT_EQ(::chown(f.c_str(), 65534, 65534), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case is recognised by its name, so renaming it in the table means changing this line
        // too.
        if (::getuid() != 0 && std::string(c.name) == "another user's folder")
            continue; // only root can give a folder away
        Rig rig;
        ::mkdir(rig.dir.file("elsewhere").c_str(), 0755);
        c.prepare(rig.dir.file("private"), rig.dir.file("elsewhere"));
        auto* mail = new mail::RecordingMail;
        client::Feedback feedback(rig.environment(std::unique_ptr<mail::IMail>(mail)));
        // The argument reports whether the mail was opened, not whether the logs were attached.
        EXPECT_EQ(launchAndWait(feedback).completions, QList<bool>{true});
        // The mail still opens, without attachment; nothing is written into the foreign folder.
        ASSERT_EQ(mail->messages().size(), 1);
        EXPECT_TRUE(mail->messages()[0].attachments.isEmpty());
        // This matters for the link: an archive written through it would land here.
        EXPECT_FALSE(QFile::exists(q(rig.dir.file("elsewhere/lumaportal.zip"))));
    }
    // An open folder of the user's own is closed to others first.
    Rig rig;
    ::mkdir(rig.dir.file("private").c_str(), 0755);
    EXPECT_TRUE(client::ensurePrivateFolder(q(rig.dir.file("private"))));
    struct stat info;
    ASSERT_EQ(::stat(rig.dir.file("private").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(Feedback, DestructionWaitsForTheRunningWorker)
{
    Rig rig;
    std::atomic<bool> destroying{false};
    std::atomic<bool> answered{false};
    // The callback cannot return before the test is about to destroy the object, so the worker is
    // still unfinished at that moment.
    auto* mail = new mail::RecordingMail([&](const mail::RecordingMail::Message&) {
        while (!destroying.load())
            std::this_thread::yield();
        answered = true;
        return true;
    });
    auto feedback = std::make_unique<client::Feedback>(rig.environment(std::unique_ptr<mail::IMail>(mail)));
    bool completed = false;
    QObject::connect(feedback.get(), &client::Feedback::launchComplete, [&] { completed = true; });
    feedback->launchMailAsync();
    // Must come before reset(): the destructor waits for the worker and the worker waits for this
    // flag, so the other order would hang.
    destroying = true;
    feedback.reset(); // returns only once the worker has answered; its report goes nowhere
    EXPECT_TRUE(answered.load());
    // Gives a report left in the event queue its chance to arrive before the check that none does.
    QCoreApplication::processEvents();
    EXPECT_FALSE(completed);
}

} // namespace
