// The session against an independent fake Base Unit in python3 (stdlib ssl on sect283k1, hashlib
// and hmac): it authenticates us with "null" and with a passcode without our boxes, and checks the
// fields of our connect request.
#include "SessionFixture.h"

#include "testsupport/TempDir.h"

#include <QProcess>

namespace {

using namespace sessiontest;

struct PythonCase {
    const char* name;
    const char* passcode; // nullptr: "null" authentication
    // Picks the product name in the expected request and is passed to the session's constructor,
    // so the two have to agree.
    bool button;
    const char* userName; // nullptr: none set
};

class PythonBaseUnit : public ::testing::TestWithParam<PythonCase> {};

TEST_P(PythonBaseUnit, AuthenticatesUsAndAcceptsTheConnectRequest)
{
    const PythonCase& c = GetParam();
    // Installed before the session exists, so that the search for the passcode at the end covers
    // the log of the whole exchange.
    LogText::install();
    if (testsupport::findProgram("python3").empty())
        GTEST_SKIP() << "python3 missing";
    testsupport::TempDir dir;
    // The request text as the script gets it, with a fixed key order. An unset user name gives a
    // bare null, a set one a quoted string such as "Ana Lima". Names are not escaped, so a row
    // must not use quotes or backslashes.
    std::string expected = std::string("{\"productRange\":\"Lumaportal\",\"productName\":\"") +
                           (c.button ? "Lumaportal Button" : "Lumaportal App") +
                           "\",\"os\":\"Windows\",\"supportedProtocols\":[\"1.0\",\"1.1\",\"1.2\",\"1.3\",\"1.4\","
                           "\"1.5\",\"1.6\",\"1.7\",\"1.8\",\"1.9\",\"1.10\",\"1.11\",\"1.12\"],\"userName\":" +
                           (c.userName ? "\"" + std::string(c.userName) + "\"" : std::string("null")) + "}";
    QStringList arguments{QString::fromStdString(testsupport::sourceDir() + "/tests/peers/baseunit/fake_base_unit.py"),
                          QString::fromStdString(testsupport::sourceDir() + "/tests/pki"),
                          QString::fromStdString(expected)};
    // The passcode travels in a file whose path is an optional last argument; without a passcode
    // the script gets just the key directory and the expected text.
    if (c.passcode) {
        testsupport::writeFile(dir.file("passcode"), c.passcode);
        arguments << QString::fromStdString(dir.file("passcode"));
    }
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), arguments);
    ASSERT_TRUE(python.waitForStarted(5000));
    // Waits for a whole line, so a partly written port number is not read.
    ASSERT_TRUE(spinUntil([&] { return python.canReadLine(); }, 10000)) << python.readAllStandardError().toStdString();
    const QByteArray portLine = python.readLine().trimmed();
    ASSERT_TRUE(portLine.startsWith("PORT ")) << portLine.toStdString();

    // "PORT " is five characters long, so mid(5) leaves the number.
    auto server = std::make_unique<UPServer>(QStringLiteral("127.0.0.1:") + QString::fromLatin1(portLine.mid(5)),
                                             QStringLiteral("4.0.0"), c.button,
                                             std::make_shared<EDSNetworkConnectionClient>(), testCa());
    server->setPasscodeAuthenticationEnabled(true);
    if (c.userName)
        server->setUserName(QString::fromLatin1(c.userName));
    int connected = 0, disconnected = 0;
    QObject::connect(server.get(), &UPServer::sgAuthenticationAskForPasscode, [&](int, int length) {
        // A request with length 0 gets no reply; a passcode is sent only when a positive length is
        // asked for.
        if (length > 0)
            server->replyForPasscode(QString::fromLatin1(c.passcode));
    });
    QObject::connect(server.get(), &UPServer::sgConnected, [&] { ++connected; });
    QObject::connect(server.get(), &UPServer::sgDisconnected, [&](unifiedprotocol::ErrorCodes) { ++disconnected; });
    server->connectToBaseUnit();
    // A disconnection also ends the wait, so a failed login does not use up the 20 seconds. The
    // result is asserted later, after the script has been given the chance to end.
    const bool done = spinUntil([&] { return connected > 0 || disconnected > 0; }, 20000);
    server.reset(); // closes the connection: the fake ends
    ASSERT_TRUE(python.waitForFinished(10000));
    const std::string output = python.readAllStandardOutput().toStdString();
    ASSERT_TRUE(done);
    // Needed besides `done`, which is also true after a mere disconnection.
    EXPECT_EQ(connected, 1);
    EXPECT_EQ(output, "OK\n") << python.readAllStandardError().toStdString();
    // The passcode must not appear in the captured log.
    if (c.passcode) {
        EXPECT_EQ(LogText::all().find(c.passcode), std::string::npos);
    }
}

// The rows cover both products, both ways of authenticating, and a user name set and unset.
INSTANTIATE_TEST_SUITE_P(
    Rows, PythonBaseUnit,
    ::testing::Values(PythonCase{"NullApp", nullptr, false, nullptr},
                      PythonCase{"PasscodeAppWithUserName", "73914620", false, "Ana Lima"},
                      PythonCase{"NullButtonWithUserName", nullptr, true, "Room Laptop"}),
    [](const ::testing::TestParamInfo<PythonCase>& info) { return std::string(info.param.name); });

} // namespace
