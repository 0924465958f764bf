// A bare Qt Quick program that loads the client's placeholder main window and then prints the
// line the client prints before its event loop: the reference of scripts/bench/startup.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlPropertyMap>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    QQmlPropertyMap ctrl;
    ctrl.insert(QStringLiteral("startHidden"), true);
    engine.rootContext()->setContextProperty(QStringLiteral("ctrl"), &ctrl);
    engine.load(QUrl(QStringLiteral("qrc:/UI_V4/qml/main.qml")));
    std::printf("Starting event loop.\n");
    std::fflush(stdout);
    return application.exec();
}
