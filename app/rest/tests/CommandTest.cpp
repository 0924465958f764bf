// The command texts REST requests hand to the command handler, read back with jsoncpp, and the
// reading helpers of the routes.
#include "rest/RestApiV1_0.h"

#include "startup/IClientApplication.h"

#include <json/json.h>
#include <lol/lol.h>

#include <gtest/gtest.h>

#include <sstream>

using namespace client;
using RestApiV1_0::Parameters;

namespace {

Json::Value parse(const std::string& text)
{
    Json::Value root;
    std::string errors;
    std::istringstream in(text);
    Json::CharReaderBuilder builder;
    builder["strictRoot"] = true;
    EXPECT_TRUE(Json::parseFromStream(builder, in, &root, &errors)) << text << errors;
    return root;
}

class RecordingApplication : public IClientApplication {
public:
    bool mpHandleCommand(const QByteArray& text, bool trusted) override
    {
        commands.push_back(text.toStdString());
        allTrusted = allTrusted && trusted;
        return true;
    }
    QByteArray queryUIProperty(const QByteArray&, const QByteArray&) override { return {}; }
    std::vector<std::string> commands;
    bool allTrusted = true;
};

} // namespace

TEST(Commands, ConnectByMethod)
{
    struct Case {
        const char* method;
        const char* expected; // jsoncpp's compact text of the parsed command, "" for none
    };
    const Case cases[] = {
        {"", R"({"-L":{"-NAME":"Room 1"}})"},
        {"Auto", R"({"-L":{"-NAME":"Room 1"}})"},
        {"LAN", R"({"-L":{"-C":6542,"-IP":"Room 1"}})"},
        {"WiFi", R"({"-L":{"-WiFi":"Room 1"}})"},
        {"lan", ""},
        {"auto", ""},
    };
    Json::StreamWriterBuilder compact;
    compact["indentation"] = "";
    for (const Case& c : cases) {
        const auto command = RestApiV1_0::connectCommand(QStringLiteral("Room 1"), QString::fromLatin1(c.method));
        if (*c.expected == 0) {
            EXPECT_FALSE(command) << c.method;
            continue;
        }
        ASSERT_TRUE(command) << c.method;
        EXPECT_EQ(Json::writeString(compact, parse(*command)), c.expected) << c.method;
    }
}

TEST(Commands, PauseKeywordsAreWholeQuotedUpperCaseTexts)
{
    EXPECT_EQ(RestApiV1_0::pauseCommand("\"PAUSE\"").value_or(""), R"({"-pausesharing":"Pause"})");
    EXPECT_EQ(RestApiV1_0::pauseCommand("\"RESUME\"").value_or(""), R"({"-pausesharing":"Resume"})");
    EXPECT_EQ(RestApiV1_0::pauseCommand("\"PAUSERESUME\"").value_or(""), R"({"-pausesharing":"Auto"})");
    for (const char* other : {"\"TOGGLE\"", "PAUSE", "\"pause\"", "\"PAUSE\" "})
        EXPECT_FALSE(RestApiV1_0::pauseCommand(other)) << other;
}

TEST(Commands, ParameterCommandsKeepNameOrderAndNeedTheirNames)
{
    const Parameters action = {{"objectName", "main"}, {"actionName", "open"}, {"x", "1"}};
    const std::string text = RestApiV1_0::actionCommand(action).value_or("");
    EXPECT_EQ(text, R"({"-action":{"-actionName":"open","-objectName":"main","-x":"1"}})");
    EXPECT_EQ(parse(text)["-action"].getMemberNames(), (std::vector<std::string>{"-actionName", "-objectName", "-x"}));
    EXPECT_FALSE(RestApiV1_0::actionCommand({{"objectName", "main"}}));
    EXPECT_FALSE(RestApiV1_0::actionCommand({{"actionName", "open"}}));
    EXPECT_EQ(RestApiV1_0::shareAppCommand({}), R"({"-shareapp":{}})");
    EXPECT_EQ(RestApiV1_0::startHostFlowCommand({}), R"({"-starthostflow":{}})");
    EXPECT_EQ(RestApiV1_0::stopHostFlowCommand(), R"({"-stophostflow":""})");
}

TEST(Commands, HostileTextsStayOneStringValue)
{
    const std::string hostile = "x\",\"-X\":\"\\\n}}{\"-O\":\"";
    const Parameters parameters = {{"objectName", hostile}, {"actionName", "a\\"}, {"n\"ame", "v\r\t\x01"}};
    for (const std::string& text : {RestApiV1_0::actionCommand(parameters).value_or(""),
                                    RestApiV1_0::shareAppCommand(parameters),
                                    RestApiV1_0::startHostFlowCommand(parameters)}) {
        const Json::Value root = parse(text);
        ASSERT_EQ(root.size(), 1u) << text;
        const Json::Value inner = root[root.getMemberNames().front()];
        EXPECT_EQ(inner.size(), 3u) << text;
        EXPECT_EQ(inner["-objectName"].asString(), hostile);
        EXPECT_EQ(inner["-actionName"].asString(), "a\\");
        EXPECT_EQ(inner["-n\"ame"].asString(), "v\r\t\x01");
    }
    const Json::Value connect = parse(*RestApiV1_0::connectCommand(QString::fromStdString(hostile), "LAN"));
    EXPECT_EQ(connect["-L"].getMemberNames(), (std::vector<std::string>{"-C", "-IP"}));
    EXPECT_EQ(connect["-L"]["-IP"].asString(), hostile);
    // Ordinary UTF-8 text is written as it is.
    EXPECT_EQ(*RestApiV1_0::connectCommand(QStringLiteral("Zoë"), "WiFi"), "{\"-L\":{\"-WiFi\":\"Zo\xc3\xab\"}}");
}

TEST(Commands, SendersHandTrustedCommandsOrDropThemWithoutApplication)
{
    RecordingApplication application;
    RestApiV1_0::sendConnectCommand(&application, "10.0.0.5", "LAN");
    RestApiV1_0::sendConnectCommand(&application, "10.0.0.5", "lan");
    RestApiV1_0::sendPauseCommand(&application, "\"RESUME\"");
    RestApiV1_0::sendPauseCommand(&application, "\"TOGGLE\"");
    RestApiV1_0::sendActionCommand(&application, {{"objectName", "o"}});
    RestApiV1_0::sendShareAppCommand(&application, {});
    EXPECT_EQ(application.commands,
              (std::vector<std::string>{R"({"-L":{"-IP":"10.0.0.5","-C":6542}})", R"({"-pausesharing":"Resume"})",
                                        R"({"-shareapp":{}})"}));
    EXPECT_TRUE(application.allTrusted);
    // No application object: dropped, nothing crashes.
    RestApiV1_0::sendConnectCommand(nullptr, "10.0.0.5", "LAN");
    RestApiV1_0::sendShareAppCommand(nullptr, {});
    RestApiV1_0::handCommand(nullptr, "{}");
}

TEST(Readers, Numbers)
{
    struct Case {
        const char* text;
        std::optional<int> strict;
        std::optional<int> lenient;
    };
    const Case cases[] = {
        {"7", 7, 7},
        {"12x", std::nullopt, 12},
        {" 7a", std::nullopt, 7},
        {"-3", std::nullopt, -3},
        {"+4", std::nullopt, 4},
        {"", std::nullopt, std::nullopt},
        {"x1", std::nullopt, std::nullopt},
        {"2147483647", 2147483647, 2147483647},
        {"2147483648", std::nullopt, std::nullopt},
        {"99999999999999999999", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RestApiV1_0::strictNumber(c.text), c.strict) << c.text;
        EXPECT_EQ(RestApiV1_0::lenientNumber(c.text), c.lenient) << c.text;
    }
}

TEST(Readers, LogLineIsOneEscapedLineOrNothing)
{
    struct Case {
        std::string body;
        bool accepted;
        int level;
        std::string line;
    };
    const Case cases[] = {
        {R"({"level":"warning","classification":3,"message":"m"})", true, 4, "3\tm"},
        {R"({"level":"Error","message":"m"})", true, 3, "0\tm"},
        {R"({"level":"fatal"})", true, 2, "0\t"},
        {R"({"level":"info"})", true, 6, "0\t"},
        {R"({"level":"diag"})", true, 7, "0\t"},
        {R"({"level":"loud","message":"m"})", true, 7, "0\tm"},
        {"", true, 7, "0\t"},
        {"null", true, 7, "0\t"},
        {R"({"message":"a\r\nINFO forged\tline\u0007\\"})", true, 7, "0\ta\\r\\nINFO forged\\tline\\x07\\\\"},
        {"[1,2]", false, 0, ""},
        {"\"text\"", false, 0, ""},
        {"{not json", false, 0, ""},
        {R"({"classification":"three"})", false, 0, ""},
        {R"({"classification":{}})", false, 0, ""},
        {R"({"message":[1]})", false, 0, ""},
        {R"({"classification":1e20})", false, 0, ""},
    };
    for (const Case& c : cases) {
        const auto line = RestApiV1_0::logLine(c.body);
        ASSERT_EQ(line.has_value(), c.accepted) << c.body;
        if (line) {
            EXPECT_EQ(line->first, c.level) << c.body;
            EXPECT_EQ(line->second, c.line) << c.body;
        }
    }
}

TEST(Readers, JsonToStringForms)
{
    EXPECT_EQ(RestApiV1_0::jsonToString(Json::Value()), "null");
    EXPECT_EQ(RestApiV1_0::jsonToString(Json::Value(true)), "true");
    EXPECT_EQ(RestApiV1_0::jsonToString(Json::Value(false)), "false");
    EXPECT_EQ(RestApiV1_0::jsonToString(Json::Value(-12)), "-12");
    EXPECT_EQ(RestApiV1_0::jsonToString(Json::Value("plain text")), "\"plain text\"");
    EXPECT_EQ(RestApiV1_0::jsonToString(Json::Value(Json::arrayValue)), "[]");
    EXPECT_EQ(RestApiV1_0::documentToString(QJsonDocument()), "");
}
