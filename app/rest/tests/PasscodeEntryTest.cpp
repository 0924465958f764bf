// The placeholder window's passcode entry: the core's question on the network path shows it (and
// the UI snapshot says so), the automation's submitPasscode call hands the code to the core and
// hides it, and other paths or lengths show nothing.
#include "core/ClientCore.h"
#include "ui/UIController.h"

#include "sslogger/SSUnit.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickWindow>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The "visible" value of the snapshot's passcodeView unit.
bool passcodeViewVisible(UIController& ui)
{
    SSLogger::SSUnit root("root");
    ui.mfSnapshot(&root);
    const QString text = QString::fromUtf8(QJsonDocument(root.toJsonObject()).toJson(QJsonDocument::Compact));
    return text.contains(QRegularExpression(QStringLiteral("\"passcodeView\"[^}]*\"visible\":true")));
}

} // namespace

TEST(PasscodeEntry, ShownOnTheNetworkPathAndAnsweredThroughTheCore)
{
    // The main window shows at once; the offscreen platform draws it only in software.
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    ClientCore core(false, true, nullptr, false, 10, true);
    UIController ui(&core, true);
    int shown = 0;
    QObject::connect(&ui, &UIController::sgShowNumPasscodeUI, [&shown](int) { ++shown; });

    core.mpSetConnectionMethod(IClientCore::BUTTON);
    emit core.sgAuthenticationAskForPasscode(0, 4);
    EXPECT_EQ(shown, 0);
    core.mpSetConnectionMethod(IClientCore::NETWORK);
    emit core.sgAuthenticationAskForPasscode(0, 6); // alphanumeric lengths are refused
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(passcodeViewVisible(ui));

    emit core.sgAuthenticationAskForPasscode(0, 4);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(passcodeViewVisible(ui));

    const int before = int(core.calls().size());
    ASSERT_TRUE(ui.invokeQMLFunction(QStringLiteral("passcodeView"), QStringLiteral("submitPasscode"),
                                     Q_ARG(QString, QStringLiteral("4321"))));
    QCoreApplication::processEvents();
    EXPECT_TRUE(core.calls().mid(before).contains(QStringLiteral("mpSetPasscodeForConnection")));
    EXPECT_FALSE(passcodeViewVisible(ui));
}
