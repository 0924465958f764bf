// The view tests draw real windows: a private Xvfb (1920x1080) and the xcb platform, with the
// scene graph's OpenGL renderer, or the software one when QT_QUICK_BACKEND=software.
#include <testsupport/Xvfb.h>

#include "QmlWarningGuard.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    qmlwarnings::install();
    auto xvfb = std::make_unique<testsupport::Xvfb>("1920x1080x24");
    if (!xvfb->isRunning()) {
        fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    xvfb->exportDisplay();
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    int status = 0;
    {
        QApplication application(argc, argv);
        QCoreApplication::setOrganizationName(QStringLiteral("Velto"));
        QCoreApplication::setApplicationName(QStringLiteral("Lumaportal App"));
        QCoreApplication::setApplicationVersion(QStringLiteral("04.32.00.0013"));
        status = RUN_ALL_TESTS();
    }
    xvfb.reset();
    return status != 0 ? status : qmlwarnings::verdict();
}
