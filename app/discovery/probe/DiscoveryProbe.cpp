// discovery-probe: runs the discovery engine with a listener that prints every report as one JSON
// line on standard output. It sends multicast and broadcast, so it runs only inside a network
// namespace of its own (for example under "unshare -rn").
//
//   discovery-probe [--all | --types 3,4] [--seconds N] [--no-interfaces] [--verbose]
//
// Without --all it asks for Base Units (type 3) only. --no-interfaces gives every back end an empty
// interface list. It ends after N seconds, or on SIGINT or SIGTERM.
#include "OwnNetworkNamespace.h"

#include "discovery/DeviceDiscovery.h"
#include "discovery/MDNSDiscovery.h"
#include "discovery/ReflexiaV1Discovery.h"
#include "discovery/SSDPDiscovery.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkInterface>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace {

// Set while the arguments are read, before the engine exists; messageToStderr reads it for each
// debug message.
bool g_verbose = false;

// Reports may arrive on a back end's thread while main prints its own events, so the mutex keeps
// lines whole. The flush hands each line to a reading program at once, even when standard output
// is a pipe.
void printLine(const QJsonObject& object)
{
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    std::fprintf(stdout, "%s\n", QJsonDocument(object).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
}

QString text(const std::string& bytes)
{
    // The length is passed explicitly, so a zero byte inside a received field does not cut the
    // text short.
    return QString::fromUtf8(bytes.data(), int(bytes.size()));
}

class PrintingListener : public paapi::IDiscovery::EventListener {
public:
    void onNewDevice(const BaseUnitProperties& d) override
    {
        printLine(QJsonObject{{"event", "device"},
                              {"name", text(d.name)},
                              {"ip", text(d.ip)},
                              {"commandPort", d.commandPort},
                              {"protocolType", d.protocolType},
                              {"vendorId", d.vendorId},
                              {"productId", d.productId},
                              {"ssid", text(d.ssid)},
                              {"extraData", text(d.extraData)}});
    }
    void onErrorOccurred(const std::string& message) override
    {
        printLine(QJsonObject{{"event", "error"}, {"message", text(message)}});
    }
};

// Everything logged goes to standard error, which leaves standard output with nothing but JSON
// lines.
void messageToStderr(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg && !g_verbose)
        return;
    const char* level = type == QtDebugMsg ? "debug" : type == QtWarningMsg ? "warning" : "critical";
    std::fprintf(stderr, "%s: %s\n", level, qPrintable(message));
}

// Returns the exit code, so that main can end with "return usage()": 2 for bad arguments, against
// 3 for a refused namespace and 0 for a normal run.
int usage()
{
    std::fprintf(stderr, "usage: discovery-probe [--all | --types 3,4] [--seconds N] [--no-interfaces] [--verbose]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(messageToStderr);
    bool all = false;
    bool noInterfaces = false;
    // Negative means no time limit. The parser rejects negative input, so -1 can only mean that
    // --seconds was not given.
    double seconds = -1;
    std::vector<int32_t> types{paapi::BaseUnit};
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == "--all") {
            all = true;
        } else if (a == "--no-interfaces") {
            noInterfaces = true;
        } else if (a == "--verbose") {
            g_verbose = true;
        } else if (a == "--seconds" && i + 1 < args.size()) {
            // An option that needs a value but comes last fails the "i + 1" test above and ends in
            // usage(), so args[++i] stays in range.
            bool ok = false;
            seconds = args[++i].toDouble(&ok);
            if (!ok || seconds < 0)
                return usage();
        } else if (a == "--types" && i + 1 < args.size()) {
            // The list replaces the default of Base Units, and a later --types replaces an earlier
            // one. Empty parts are skipped: "3,,4" gives 3 and 4, while "3,x" ends in usage().
            types.clear();
            for (const QString& t : args[++i].split(',', Qt::SkipEmptyParts)) {
                bool ok = false;
                types.push_back(t.toInt(&ok));
                if (!ok)
                    return usage();
            }
        } else {
            return usage();
        }
    }

    // Checked before any back end is built, so that a refused run sends nothing.
    std::string why;
    if (!discoveryprobe::inOwnNetworkNamespace(&why)) {
        std::fprintf(stderr, "discovery-probe: refusing to send: %s. Run it inside a network namespace of its own, "
                             "for example under \"unshare -rn\".\n",
                     why.c_str());
        return 3;
    }

    // SIGINT and SIGTERM are waited for, not handled: block them before any thread starts.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Threads inherit this mask. The signals therefore stay pending until main waits for them
    // below, whereas an unblocked thread would let the default action end the process before
    // stopDiscovery().
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::unique_ptr<devicediscovery::DeviceDiscovery> engine;
    if (noInterfaces) {
        // An interface source is called to get the interfaces, so a function that returns an empty
        // list is enough to take the network away from a back end.
        const devicediscovery::InterfaceSource none = [] { return QList<QNetworkInterface>(); };
        std::vector<std::unique_ptr<paapi::IDiscovery>> backEnds;
        backEnds.push_back(std::make_unique<devicediscovery::ReflexiaV1Discovery>(none));
        backEnds.push_back(std::make_unique<devicediscovery::MDNSDiscovery>(none));
        backEnds.push_back(std::make_unique<devicediscovery::SSDPDiscovery>(none));
        engine = std::make_unique<devicediscovery::DeviceDiscovery>(std::move(backEnds));
    } else {
        engine = std::make_unique<devicediscovery::DeviceDiscovery>();
    }
    auto listener = std::make_shared<PrintingListener>();
    engine->setEventListener(listener);
    // With --all the untyped start is used and whatever --types gave is ignored.
    const bool started = all ? engine->startDiscovery() : engine->startDiscovery(types);
    printLine(QJsonObject{{"event", "started"}, {"result", started}});

    if (seconds >= 0) {
        timespec wait{};
        // The cast drops the fraction, which then becomes nanoseconds: 2.5 gives 2 seconds and
        // 500000000 ns.
        wait.tv_sec = time_t(seconds);
        wait.tv_nsec = long((seconds - double(wait.tv_sec)) * 1e9);
        // A stop signal returns its positive number and a timeout fails with EAGAIN; both end the
        // loop. Only an interruption by some other handled signal waits again.
        while (sigtimedwait(&stopSignals, nullptr, &wait) < 0 && errno == EINTR) {
        }
    } else {
        int signal = 0;
        sigwait(&stopSignals, &signal);
    }
    // The engine is stopped and destroyed before the last line is printed, so "stopped" tells the
    // reader that it is gone.
    engine->stopDiscovery();
    engine.reset();
    printLine(QJsonObject{{"event", "stopped"}});
    return 0;
}
