/*
 * Checks how an autostart entry turns a program path and its arguments into the Exec line of a
 * desktop file. The first test covers the quoting of a single argument as a pure string function.
 * The second writes entries below a temporary XDG_CONFIG_HOME, reads the file back and removes it,
 * with a single AutostartEntry throughout, so each write replaces the file of the one before.
 */
#include "registry/AutostartEntry.h"

#include <testsupport/Process.h>
#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

using registry::AutostartEntry;

TEST(AutostartEntry, QuotesExecArguments)
{
    struct Case {
        const char* argument;
        const char* exec;
    };
    // Two layers of escaping meet here: a dollar or quote gets a backslash inside the quotes, and
    // the desktop file's string format doubles that backslash.
    const Case cases[] = {
        {"/usr/bin/lumaportal", "/usr/bin/lumaportal"},
        {"-minimized", "-minimized"},
        {"/home/a b/Lumaportal/lumaportal", "\"/home/a b/Lumaportal/lumaportal\""},
        {"/opt/$x/\"q\"", "\"/opt/\\\\$x/\\\\\"q\\\\\"\""},
        {"/opt/100%/p", "/opt/100%%/p"},
        {"", "\"\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutostartEntry::quoteExecArgument(QString::fromUtf8(c.argument)).toStdString(), c.exec) << c.argument;
}

TEST(AutostartEntry, WritesValidEntryAndRemovesIt)
{
    testsupport::TempDir dir;
    testsupport::ScopedEnv env;
    env.set("XDG_CONFIG_HOME", dir.file("config"));
    const std::string validator = testsupport::findProgram("desktop-file-validate");
    AutostartEntry entry("lumaportal", "Lumaportal");
    for (const QString& program : {QStringLiteral("/opt/Lumaportal/lumaportal"),
                                  QStringLiteral("/home/user name/.local/share/Lumaportal/lumaportal"),
                                  QStringLiteral("/tmp/odd \"$dir\\\"/lumaportal")}) {
        SCOPED_TRACE(program.toStdString());
        ASSERT_TRUE(entry.write(program, {QStringLiteral("-minimized")}));
        EXPECT_EQ(entry.filePath().toStdString(), dir.file("config") + "/autostart/lumaportal.desktop");
        EXPECT_TRUE(entry.exists());
        // Without the validator on the machine this check is skipped, and the file is judged by
        // the text comparisons below alone.
        if (!validator.empty()) {
            const auto result = testsupport::runProcess(validator, {entry.filePath().toStdString()});
            EXPECT_EQ(result.exitCode, 0) << result.output << result.error;
            EXPECT_EQ(result.output, "");
        }
    }
    const std::string content = testsupport::readFile(entry.filePath().toStdString());
    EXPECT_NE(content.find("Exec=\"/tmp/odd \\\\\"\\\\$dir\\\\\\\\\\\\\"/lumaportal\" -minimized\n"), std::string::npos) << content;
    ASSERT_TRUE(entry.write("/opt/Lumaportal/lumaportal", {"-minimized"}));
    EXPECT_NE(testsupport::readFile(entry.filePath().toStdString()).find("\nExec=\"/opt/Lumaportal/lumaportal\" -minimized\n"),
              std::string::npos);
    EXPECT_TRUE(entry.remove());
    EXPECT_FALSE(entry.exists());
    // Removing an entry that is already gone must still report success.
    EXPECT_TRUE(entry.remove());
}
