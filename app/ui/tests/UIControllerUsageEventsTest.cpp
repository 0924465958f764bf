// Usage events against a loopback HTTP receiver (python3's standard library): only with the user's
// consent, outside test mode and with an endpoint set; the rating prompt reports itself shown.
#include "UiRig.h"

#include <testsupport/EventLoop.h>
#include <testsupport/Process.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Prints every POST body on a line of its own.
const char* const kReceiver = R"(import http.server, sys
class Receiver(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        print("BODY " + body.decode("utf-8"), flush=True)
        self.send_response(200)
        self.send_header("Content-Length", "0")
        self.end_headers()
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Receiver)
print("PORT %d" % server.server_address[1], flush=True)
server.serve_forever()
)";

} // namespace

// Three sends are refused, for one reason each, and then the rating prompt sends one event. The
// receiver must end up with exactly one body, which also proves that the refused ones did not go
// out.
TEST(UIControllerUsageEvents, OnlyWithConsentOutsideTestModeAndToTheSetEndpoint)
{
    UiRig rig;
    testsupport::writeFile(rig.dir.file("receiver.py"), kReceiver);
    QProcess receiver;
    receiver.start(QString::fromStdString(testsupport::findProgram("python3")),
                   {QString::fromStdString(rig.dir.file("receiver.py"))});
    // Gathers the output of the whole test, because each read empties the process's buffer. The
    // script binds to port 0, so the system picks a free port and the PORT line tells which.
    QString output;
    int port = 0;
    ASSERT_TRUE(testsupport::spinUntil(
        [&] {
            output += QString::fromUtf8(receiver.readAllStandardOutput());
            const auto match = QRegularExpression(QStringLiteral("PORT (\\d+)")).match(output);
            port = match.hasMatch() ? match.captured(1).toInt() : 0;
            return port != 0;
        },
        60000)); // python3 may take long to start on a busy machine

    // Consent is in place before build(), so the refusals below cannot come from a missing
    // consent.
    rig.userValue(QStringLiteral("UsageStatistics"), QStringLiteral("true"));
    rig.deployment.insert(QStringLiteral("AmplitudeAPIKey"), QStringLiteral("test-key"));
    UIControllerEnvironment environment;
    environment.geoInfo = [] { return QStringLiteral("EMEA"); };
    UIController& ui = rig.build(std::move(environment));

    EXPECT_FALSE(ui.sendTrackEvent(QStringLiteral("No endpoint"))); // nothing leaves the machine
    // The rig looks deployment values up on each call, so a new endpoint counts without a rebuild.
    // Plain http is refused for this host but accepted for the loopback address set next.
    rig.deployment.insert(QStringLiteral("UsageEventsEndpoint"), QStringLiteral("http://192.0.2.1/events"));
    EXPECT_FALSE(ui.sendTrackEvent(QStringLiteral("Plain http elsewhere")));
    rig.deployment.insert(QStringLiteral("UsageEventsEndpoint"), QStringLiteral("http://127.0.0.1:%1/events").arg(port));
    // The endpoint is usable by now, which leaves test mode as the one reason for the refusal.
    ui.setTestMode(true);
    EXPECT_FALSE(ui.sendTrackEvent(QStringLiteral("In test mode")));
    ui.setTestMode(false);
    // The rating prompt reports itself when the controller asks for it.
    emit ui.showRatingView();
    ASSERT_TRUE(testsupport::spinUntil(
        [&] {
            output += QString::fromUtf8(receiver.readAllStandardOutput());
            return output.contains(QLatin1String("BODY "));
        },
        10000));
    // The receiver is ended before the last read, so that read collects everything it still
    // printed, including a second body.
    receiver.kill();
    receiver.waitForFinished(3000);
    output += QString::fromUtf8(receiver.readAllStandardOutput());

    QStringList bodies;
    for (const QString& line : output.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("BODY ")))
            bodies << line.mid(5);
    // On failure the whole output is printed, which shows the event that should not have been
    // sent.
    ASSERT_EQ(bodies.size(), 1) << output.toStdString();
    const QJsonObject body = QJsonDocument::fromJson(bodies.first().toUtf8()).object();
    EXPECT_EQ(body.value(QStringLiteral("api_key")).toString(), QStringLiteral("test-key"));
    const QJsonObject event = body.value(QStringLiteral("events")).toArray().first().toObject();
    EXPECT_EQ(event.value(QStringLiteral("event_type")).toString(), QStringLiteral("User rating - Shown"));
    EXPECT_EQ(event.value(QStringLiteral("region")).toString(), QStringLiteral("EMEA"));
}

// Follows the rating through the real QML window, from the state changes to the stored value.
TEST(UIControllerUsageEvents, AnElevenMinuteShareEndsInTheRatingWindowAndFourStarsAreKept)
{
    UiRig rig;
    UIController& ui = rig.build();
    ASSERT_TRUE(ui.documentLoaded());
    QObject* window = ui.engine()->rootObjects().first()->findChild<QObject*>(QStringLiteral("ratingWindow"));
    ASSERT_NE(window, nullptr);
    rig.setState(IClientCore::READYTOSHARE);
    rig.setState(IClientCore::SHARING);
    // 660000 ms pass while the state is SHARING, above the limit of 600000 ms.
    rig.nowMs += 11 * 60 * 1000;
    rig.setState(IClientCore::READYTOSHARE);
    EXPECT_FALSE(window->property("visible").toBool()); // asked only when the connection ends
    rig.setState(IClientCore::INACTIVE);
    // Must hold before rate() is called, or the closed window checked afterwards would prove
    // nothing.
    ASSERT_TRUE(window->property("visible").toBool());
    // An untyped parameter of a QML function is a QVariant, so the number is wrapped in one to
    // match.
    EXPECT_TRUE(ui.invokeQMLFunction(QStringLiteral("ratingWindow"), QStringLiteral("rate"), Q_ARG(QVariant, QVariant(4))));
    EXPECT_FALSE(window->property("visible").toBool());
    // The rating is kept in the user store as text.
    EXPECT_EQ(rig.settings->readValue(QStringLiteral("UserRating")), QStringLiteral("4"));
}
