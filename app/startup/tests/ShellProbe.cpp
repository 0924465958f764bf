// Runs parseCommandLine on its own arguments and prints the options record, one "name=value"
// per line, then the returned messages as "message: ...". Used by the shell's tests.
#include "settings/ApplicationSettings.h"
#include "startup/StartupOptions.h"

#include <QCoreApplication>

#include <cstdio>

// The exit code is 0 whatever the parser reports, so a rejected argument can show only in the
// printed lines.
int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    // A default-constructed QSettings derives its location from the organization name, so the name
    // is set before the settings object exists.
    QCoreApplication::setOrganizationName(QStringLiteral("Velto"));
    ApplicationSettings settings;
    settings.init();
    // Set before parsing, so the logMaxSizeKB line below shows whether an argument changed it.
    settings.setLogMaxSizeKB(5000);
    StartupOptions options;
    const QList<QByteArray> messages = parseCommandLine(options, argc, argv, &settings);
    // The temporary from toUtf8() lives until printf returns, which keeps the constData() pointer
    // valid.
    auto line = [](const char* name, const QString& value) {
        std::printf("%s=%s\n", name, value.toUtf8().constData());
    };
    line("enableLogging", QString::number(options.enableLogging));
    line("logLevel", options.logLevel);
    line("autoShow", QString::number(options.autoShow));
    line("bandwidthTest", QString::number(options.bandwidthTest));
    line("bandwidthTestFileName", options.bandwidthTestFileName);
    line("usbAudio", QString::number(options.usbAudio));
    line("batteryThreshold", QString::number(options.batteryThreshold));
    line("capturingEngineType", QString::number(options.capturingEngineType));
    line("restPort", QString::number(options.restPort));
    line("restServerEnabled", QString::number(options.restServerEnabled));
    line("fakeRestServer", QString::number(options.fakeRestServer));
    line("testMode", QString::number(options.testMode));
    line("userName", options.userName);
    // These two values are read from the settings object, which the parser received by pointer.
    line("hidden", QString::number(settings.isHidden()));
    line("logMaxSizeKB", QString::number(settings.getLogMaxSizeKB()));
    QStringList restart = options.restartArguments; // the access code stays off the output
    // Stopping one short of the end keeps i + 1 in range when "-p" comes last; {"-p", "abc", "-X"}
    // prints as "-p *** -X".
    for (int i = 0; i + 1 < restart.size(); ++i)
        if (restart.at(i) == QLatin1String("-p"))
            restart[i + 1] = QStringLiteral("***");
    line("restartArguments", restart.join(QLatin1Char(' ')));
    for (const QByteArray& message : messages)
        std::printf("message: %s\n", message.constData());
    return 0;
}
