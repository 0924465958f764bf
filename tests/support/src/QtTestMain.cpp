// GoogleTest main for tests of Qt classes: a QGuiApplication exists for the whole run
// (offscreen unless QT_QPA_PLATFORM says otherwise).
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
