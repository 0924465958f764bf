#include "startup/CommandParser.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::vector<std::string> jsonItems(std::vector<const char*> argv)
{
    CommandParser parser;
    parser.parse(int(argv.size()), argv.data());
    std::vector<std::string> items;
    for (int i = 0; i < parser.size(); ++i)
        items.push_back(parser.jsonAt(i).toStdString());
    return items;
}
} // namespace

TEST(CommandParser, ItemsAndTheirJsonTexts)
{
    struct Case {
        std::vector<const char*> argv;
        std::vector<std::string> json;
    };
    const std::vector<Case> cases = {
        {{"/usr/bin/lumaportal"}, {}},
        {{"prog", "-show"}, {R"({"-show":""})"}},
        {{"prog", "--show"}, {R"({"-show":""})"}},
        {{"prog", "-L", "-IP", "1.2.3.4"}, {R"({"-L":{"-IP":"1.2.3.4"}})"}},
        {{"prog", "-a", "-b", "--c", "-d"}, {R"({"-a":{"-b":""}})", R"({"-c":{"-d":""}})"}},
        {{"prog", "-minimized", "-loglevel", "7"}, {R"({"-minimized":{"-loglevel":""}})"}},
        {{"prog", "-baseunitaddress", "10.0.0.1", "-baseunitport", "6541"},
         {R"({"-baseunitaddress":{"-baseunitaddress":"10.0.0.1","-baseunitport":"6541"}})"}},
        {{"prog", "-enablelogging", "-loglevel", "debug"}, {R"({"-enablelogging":{"-loglevel":"debug"}})"}},
        {{"prog", "-snapshot", "-log", "C:\\dir \"x\"\\a.json"}, {R"({"-snapshot":{"-log":"C:\\dir \"x\"\\a.json"}})"}},
        {{"prog", "-username", "two", "words"}, {R"({"-username":"two words"})"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(jsonItems(c.argv), c.json) << c.argv.back();
}

TEST(CommandParser, JsonSurvivesAStandardReader)
{
    std::vector<const char*> argv = {"p", "-snapshot", "-log", "tab\there\x01\\\"", "-x"};
    CommandParser parser;
    ASSERT_TRUE(parser.parse(int(argv.size()), argv.data()));
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(parser.jsonAt(0), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    const QJsonObject inner = document.object().value("-snapshot").toObject();
    EXPECT_EQ(inner.value("-log").toString(), QString::fromUtf8("tab\there\x01\\\""));
    EXPECT_TRUE(inner.contains("-x"));
}

TEST(CommandParser, IndexOperations)
{
    std::vector<const char*> argv = {"p", "--a", "--b", "--c"};
    CommandParser parser;
    ASSERT_TRUE(parser.parse(int(argv.size()), argv.data()));
    EXPECT_EQ(parser.size(), 3);
    EXPECT_EQ(parser.nameAt(1), QByteArray("-b"));
    EXPECT_TRUE(parser.jsonAt(3).isNull());
    EXPECT_TRUE(parser.nameAt(-1).isNull());
    EXPECT_EQ(parser.removeAt(7), 3);
    EXPECT_EQ(parser.removeAt(1), 2);
    EXPECT_EQ(parser.nameAt(1), QByteArray("-c"));
}

// A command that a second start forwards starts an item of its own wherever it stands, so that
// the running client receives it as a command and not as another option's argument; every other
// single-dash option keeps nesting under the item before it.
TEST(CommandParser, ForwardedCommandsStandAloneInAnyOrder)
{
    struct Case {
        std::vector<const char*> argv;
        std::vector<std::string> json;
    };
    const std::vector<Case> cases = {
        {{"p", "-consolelogging", "-X"}, {R"({"-consolelogging":""})", R"({"-X":""})"}},
        {{"p", "-minimized", "-X"}, {R"({"-minimized":""})", R"({"-X":""})"}},
        {{"p", "-show", "-consolelogging"}, {R"({"-show":{"-consolelogging":""}})"}},
        {{"p", "-consolelogging", "-show"}, {R"({"-consolelogging":""})", R"({"-show":""})"}},
        {{"p", "-enablelogging", "-loglevel", "debug", "-O"},
         {R"({"-enablelogging":{"-loglevel":"debug"}})", R"({"-O":""})"}},
        {{"p", "-minimized", "-L", "-IP", "1.2.3.4", "-C", "6542"},
         {R"({"-minimized":""})", R"({"-L":{"-IP":"1.2.3.4","-C":"6542"}})"}},
        {{"p", "-filelogging", "-snapshot", "-log", "/tmp/s.json"},
         {R"({"-filelogging":""})", R"({"-snapshot":{"-log":"/tmp/s.json"}})"}},
        {{"p", "-syslogging", "-needrestart"}, {R"({"-syslogging":""})", R"({"-needrestart":""})"}},
        {{"p", "-X", "-show"}, {R"({"-X":""})", R"({"-show":""})"}},
        {{"p", "-consolelogging", "-L", "-NAME", "Room", "5", "-X"},
         {R"({"-consolelogging":""})", R"({"-L":{"-NAME":"Room"}})", R"({"-X":""})"}},
        // Only the exact names: a look-alike nests as before.
        {{"p", "-consolelogging", "-x", "-Show", "-l"}, {R"({"-consolelogging":{"-x":"","-Show":"","-l":""}})"}},
        // Options that belong together stay together.
        {{"p", "-baseunitaddress", "10.0.0.1", "-baseunitport", "6541"},
         {R"({"-baseunitaddress":{"-baseunitaddress":"10.0.0.1","-baseunitport":"6541"}})"}},
        {{"p", "-L", "-IP", "1.2.3.4"}, {R"({"-L":{"-IP":"1.2.3.4"}})"}},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const char* a : c.argv)
            line += std::string(a) + " ";
        EXPECT_EQ(jsonItems(c.argv), c.json) << line;
    }
}
