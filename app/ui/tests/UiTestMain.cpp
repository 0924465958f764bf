// The user-interface tests run under a widget application (the tray menu is a widget), on the
// platform ctest gives them (offscreen, or xcb on a private Xvfb for the view tests).
#include "QmlWarningGuard.h"

#include <QApplication>
#include <QQuickWindow>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    qmlwarnings::install();
    QApplication application(argc, argv);
    // The offscreen platform has no OpenGL: the windows the controller shows draw in software.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    QCoreApplication::setOrganizationName(QStringLiteral("Velto"));
    QCoreApplication::setApplicationName(QStringLiteral("Lumaportal App"));
    QCoreApplication::setApplicationVersion(QStringLiteral("04.32.00.0013"));
    const int status = RUN_ALL_TESTS();
    return status != 0 ? status : qmlwarnings::verdict();
}
