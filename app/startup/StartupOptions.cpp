#include "startup/StartupOptions.h"

#include "settings/ApplicationSettings.h"
#include "startup/HidLibraryGuard.h"
#include "settings/LogLevelNames.h"
#include "startup/NativeLibraryGuard.h"

#include <QCryptographicHash>

#include <cstdio>
#include <cstdlib>
#include <cstring>

StartupOptions::StartupOptions() = default;

StartupOptions::~StartupOptions()
{
    m_hidGuard.reset();
    m_nativeGuard.reset();
}

void StartupOptions::initNativeLibraries()
{
    auto guard = std::make_unique<NativeLibraryGuard>(*this);
    m_nativeGuard.swap(guard); // a guard already present is released after the new one exists
}

void StartupOptions::initHidLibrary()
{
    auto guard = std::make_unique<HidLibraryGuard>();
    m_hidGuard.swap(guard);
}

void StartupOptions::releaseNativeLibraries() { m_nativeGuard.reset(); }

void StartupOptions::releaseHidLibrary() { m_hidGuard.reset(); }

QByteArray restAccessCandidate(const QByteArray& code, const QByteArray& salt)
{
    return QCryptographicHash::hash(code, QCryptographicHash::Sha3_512).toHex() +
           QCryptographicHash::hash(salt, QCryptographicHash::Sha3_512).toHex();
}

namespace {

[[noreturn]] void fail(const char* text)
{
    std::fprintf(stderr, "%s\n", text);
    std::fflush(stderr);
    std::exit(kCommandLineErrorExitCode);
}

bool isAcceptedAccessCode(const QByteArray& code, ApplicationSettings* settings)
{
    if (!settings)
        return false;
    const QByteArray salt = settings->readInstallerValue(QStringLiteral("RestAccessSalt")).toUtf8();
    if (salt.isEmpty())
        return false;
    const QByteArray candidate = restAccessCandidate(code, salt);
    for (const char* key : {"RestAccessCode1", "RestAccessCode2"}) {
        const QByteArray accepted = settings->readInstallerValue(QString::fromLatin1(key)).toLatin1();
        if (accepted.size() == 256 && accepted == candidate)
            return true;
    }
    return false;
}

QByteArray passed(const char* name)
{
    return QByteArray("The '") + name + "' command line parameter was passed.";
}

} // namespace

QList<QByteArray> parseCommandLine(StartupOptions& options, int argc, const char* const* argv,
                                   ApplicationSettings* settings)
{
    QList<QByteArray> messages;
    auto is = [](const char* argument, const char* name) { return std::strcmp(argument, name) == 0; };
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        const int first = i;
        bool known = true;
        // The value of an option that takes one; ends the process when there is none.
        auto value = [&](const char* missing) -> QString {
            if (i + 1 >= argc)
                fail(missing);
            return QString::fromUtf8(argv[++i]);
        };
        if (is(argument, "-hybridconnectionmode")) {
            options.hybridConnectionMode = true;
            messages << passed("hybridconnectionmode");
        } else if (is(argument, "-allowmorethanone")) {
        } else if (is(argument, "-autoshow")) {
            options.autoShow = true;
            messages << passed("autoshow");
        } else if (is(argument, "-enablelogging")) {
            options.enableLogging = true;
            messages << passed("enablelogging");
        } else if (is(argument, "-disableUSBAudio")) {
            options.usbAudio = false;
            messages << passed("disableUSBAudio");
        } else if (is(argument, "-test") || is(argument, "-bandwidthtest")) {
            options.bandwidthTest = options.testMode = true;
            messages << passed("bandwidthtest");
        } else if (is(argument, "-bandwidthtestfilename")) {
            options.bandwidthTestFileName =
                value("ERROR: Too few arguments while specifying bandwidth test filename.");
            options.testMode = true;
            messages << passed("bandwidthtestfilename");
        } else if (is(argument, "-connectiontest")) {
            options.connectionTest = options.testMode = true;
            messages << passed("connectiontest");
        } else if (is(argument, "-extendedDesktopTest")) {
            options.extendedDesktopTest = options.testMode = true;
            messages << passed("extendedDesktopTest");
        } else if (is(argument, "-avsynctest")) {
            options.avSyncTest = true;
            messages << passed("avsynctest");
        } else if (is(argument, "-hidden")) {
            if (settings)
                settings->setHidden(true);
            messages << passed("hidden");
        } else if (is(argument, "-batterymonitor")) {
            options.batteryMonitor = true;
            messages << passed("batterymonitor");
        } else if (is(argument, "-batterythreshold")) {
            options.batteryThreshold =
                value("ERROR: Too few arguments while specifying the battery threshold.").toInt();
            messages << passed("batterythreshold");
        } else if (is(argument, "-codecstatistics")) {
            options.codecStatistics = true;
            messages << passed("codecstatistics");
        } else if (is(argument, "-gstreamersource")) {
            options.gstreamerSource = value("ERROR: Too few arguments while defining gstreamer source.");
            messages << QByteArray("gstreamer source ") + options.gstreamerSource.toUtf8() + " was passed.";
        } else if (is(argument, "-capturingenginetype")) {
            const QString engine = value("ERROR: Too few arguments while specifying the capturing engine.");
            if (engine == QLatin1String("eds"))
                options.capturingEngineType = 1;
            else if (engine == QLatin1String("tolvi_basic"))
                options.capturingEngineType = 2;
            else if (engine == QLatin1String("tolvi_advanced"))
                options.capturingEngineType = 3;
            else
                fail("ERROR: Unknown capturing engine specified.");
            messages << passed("capturingenginetype");
        } else if (is(argument, "-loglevel")) {
            options.logLevel = value("ERROR: Too few arguments while defining log level.");
            int level = 0;
            if (!edscommon::logLevelFromName(options.logLevel, level)) {
                const QByteArray text = "ERROR: \"" + options.logLevel.toUtf8() + "\" is not a known log level.";
                fail(text.constData());
            }
        } else if (is(argument, "-debuglogging")) {
            options.logLevel = QStringLiteral("debug");
            messages << passed("debuglogging");
        } else if (is(argument, "-logmaxsize")) {
            const uint size = value("ERROR: Too few arguments while defining log max size.").toUInt();
            if (settings)
                settings->setLogMaxSizeKB(int(size));
        } else if (is(argument, "-debughandler")) {
            options.debugHandler = true;
        } else if (is(argument, "-restport")) {
            options.restPort = value("ERROR: Too few arguments while defining REST port.").toUShort();
            messages << QByteArray("REST port ") + QByteArray::number(options.restPort) + " was passed.";
        } else if (is(argument, "-p")) {
            const QByteArray code =
                value("ERROR: Too few arguments while specifying the command to enable restserver.").toUtf8();
            if (isAcceptedAccessCode(code, settings)) {
                options.restServerEnabled = true;
            } else {
                std::fprintf(stderr, "ERROR: Passed argument is incorrect.\n");
                std::fflush(stderr);
            }
            options.testMode = true;
        } else if (is(argument, "-m")) {
            options.fakeRestServer = options.testMode = true;
            ++i; // the argument after "-m" is skipped unread
        } else if (is(argument, "-behaveAsButtonApp")) {
            messages << "The client will behave as if lauched from the button because the '-behaveAsButtonApp' "
                        "command line parameter was passed.";
        } else if (is(argument, "-username")) {
            const QString name = value("ERROR: Too few arguments while defining the username.");
            if (name.startsWith(QLatin1String("base64:"))) {
                QString encoded = name;
                encoded.remove(QStringLiteral("base64:"));
                options.userName = QString::fromUtf8(QByteArray::fromBase64(encoded.toLatin1()));
            } else {
                options.userName = name;
            }
        } else if (is(argument, "-consolelogging") || is(argument, "-filelogging") || is(argument, "-syslogging") ||
                   is(argument, "-minimized") || is(argument, "-show")) {
            // Read by the log settings or by the application's command parser: valid, not ours
            // (a restart gets the log settings' own and "-show").
            known = false;
        } else if (is(argument, "-logfile")) {
            known = false;
            if (i + 1 < argc)
                ++i; // the log file path, read by the log settings
        } else {
            known = false;
            std::fprintf(stderr, "ERROR: Invalid switch \"%s\"\n", argument);
            std::fflush(stderr);
        }
        // The client's own options (with their values) hold for a copy it starts again of itself;
        // not "-hidden": the user who asked for the restart sees its window.
        if (is(argument, "-hidden"))
            known = false;
        for (int k = first; known && k <= i; ++k)
            options.restartArguments << QString::fromUtf8(argv[k]);
    }
    return messages;
}
