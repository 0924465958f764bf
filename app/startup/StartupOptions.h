#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class ApplicationSettings;
class NativeLibraryGuard;
class HidLibraryGuard;

// What the command line and start-up decide for this run. Made, filled and read on the GUI thread
// during start-up and tear-down. Owns the two guards that bracket the native libraries' use; on
// destruction the HID guard goes before the native-library guard.
class StartupOptions {
public:
    StartupOptions();
    ~StartupOptions();
    StartupOptions(const StartupOptions&) = delete;
    StartupOptions& operator=(const StartupOptions&) = delete;

    void initNativeLibraries();
    void initHidLibrary();
    void releaseNativeLibraries();
    void releaseHidLibrary();

    bool enableLogging = false;
    QString logLevel = QStringLiteral("debug");
    bool autoShow = false;
    bool bandwidthTest = false;
    bool connectionTest = false;
    bool avSyncTest = false;
    bool extendedDesktopTest = false;
    QString bandwidthTestFileName;
    bool usbAudio = true;
    QString gstreamerSource;
    bool hybridConnectionMode = false;
    QString logFilePath;
    bool batteryMonitor = false;
    int batteryThreshold = 10;
    bool debugHandler = false;
    bool codecStatistics = false;
    bool restServerEnabled = false;
    bool fakeRestServer = false;
    int capturingEngineType = 0;
    quint16 restPort = 4003;
    bool testMode = false;
    QString userName;
    // The recognised options as they were given, for the client's restart of itself.
    QStringList restartArguments;

private:
    std::unique_ptr<HidLibraryGuard> m_hidGuard;
    std::unique_ptr<NativeLibraryGuard> m_nativeGuard;
};

// Exit code of a malformed command line (an error text was written to standard error).
constexpr int kCommandLineErrorExitCode = 2;

// The client's own start-up options. Returns the messages to log once logging is set up. On a
// malformed command line it writes the error to standard error and ends the process with
// kCommandLineErrorExitCode. Unknown arguments are reported as invalid switches and passed over.
// The "-p" access code is checked against the installer store's "RestAccessSalt",
// "RestAccessCode1" and "RestAccessCode2"; the code itself never reaches a log.
QList<QByteArray> parseCommandLine(StartupOptions& options, int argc, const char* const* argv,
                                   ApplicationSettings* settings);

// The access-code candidate: hex SHA3-512 of the code followed by hex SHA3-512 of the salt.
QByteArray restAccessCandidate(const QByteArray& code, const QByteArray& salt);
