// The test Base Unit as a program: prints "PORT <n>" once it listens, then serves until killed.
// Options: --address A (loopback only), --port N, --plain, --passcode-file F (the passcode is read
// from a file so that it never shows in a process list or a log), --product NAME, --hardware V,
// --room NAME, --highest-minor N, --multistream, --silent.
#include "BaseUnitPeer.h"

#include "connection/EDSAbstractConnectionTLSChannel.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    baseunitpeer::PeerOptions options;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        auto next = [&]() { return i + 1 < args.size() ? args[++i] : QString(); };
        if (a == "--address") options.address = next();
        else if (a == "--port") options.port = quint16(next().toUInt());
        else if (a == "--plain") options.tls = false;
        else if (a == "--passcode-file") {
            QFile file(next());
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read the passcode file\n");
                return 2;
            }
            options.passcode = file.readAll().trimmed().toStdString();
        }
        else if (a == "--product") options.productName = next();
        else if (a == "--hardware") options.hardwareVersion = next();
        else if (a == "--room") options.roomName = next();
        else if (a == "--highest-minor") options.highestMinorVersion = next().toInt();
        else if (a == "--multistream") options.multistream = true;
        else if (a == "--silent") options.silent = true;
        else {
            std::fprintf(stderr, "unknown option %s\n", qPrintable(a));
            return 2;
        }
    }
    baseunitpeer::BaseUnitPeer peer(options);
    if (!peer.listen()) {
        std::fprintf(stderr, "cannot listen on %s\n", qPrintable(options.address));
        return 1;
    }
    std::printf("PORT %u\n", unsigned(peer.port()));
    std::fflush(stdout);
    return app.exec();
}
