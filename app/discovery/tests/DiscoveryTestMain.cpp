// GoogleTest main of the discovery tests: a QCoreApplication for the whole run (the discovery code
// needs no GUI, and the sanitizer builds then check the run for leaks of its own).
#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
