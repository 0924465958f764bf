// Prints what the OpenGL, screen and region queries answer here (test helper).
#include "platform_utils/SystemQueries.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    // The application object is made before the arguments are looked at, so the geo mode too needs
    // a Qt platform plugin that can start.
    QGuiApplication app(argc, argv);
    // With "geo" the program prints that one line and returns before the OpenGL and screen queries
    // run.
    if (argc > 1 && !std::strcmp(argv[1], "geo")) {
        std::printf("GEO %s\n", platform_utils::getGeoInfo().toUtf8().constData());
        return 0;
    }
    std::printf("VERSION %s\n", platform_utils::getOpenGLVersion().c_str());
    std::printf("GL21 %d\n", platform_utils::isOpenGL21Available() ? 1 : 0);
    const QRect screen = platform_utils::getPrimaryScreenGeometry();
    std::printf("SCREEN %dx%d\n", screen.width(), screen.height());
    return 0;
}
