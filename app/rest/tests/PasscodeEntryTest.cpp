// The placeholder window's passcode entry: the core's question on the network path shows it (and
// the UI snapshot says so), the automation's submitPasscode call hands the code to the core and
// hides it, and other paths or lengths show nothing.
#include "core/ClientCore.h"
#include "ui/UIController.h"

#include "sslogger/SSUnit.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace {

// The "visible" value of the snapshot's passcodeView unit.
// The "visible" of the first object named so, anywhere in the snapshot.
bool visibleIn(const QJsonObject& object, const QString& name, bool* found)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isObject())
            continue;
        const QJsonObject child = it.value().toObject();
        if (it.key() == name) {
            *found = true;
            return child.value(QStringLiteral("visible")).toBool();
        }
        const bool visible = visibleIn(child, name, found);
        if (*found)
            return visible;
    }
    return false;
}

bool passcodeViewVisible(UIController& ui)
{
    SSLogger::SSUnit root("root");
    ui.mfSnapshot(&root);
    bool found = false;
    return visibleIn(root.toJsonObject(), QStringLiteral("passcodeView"), &found);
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
