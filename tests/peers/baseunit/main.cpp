// The test Base Unit as a program: prints "PORT <n>" once it listens, then serves until killed.
// Options: --address A (loopback only), --port N, --plain, --passcode-file F (the passcode is read
// from a file so that it never shows in a process list or a log), --product NAME, --hardware V,
// --room NAME, --highest-minor N, --multistream, --silent, --refuse-resume, --refuse-share CODE,
// --drop-at-negotiation N (the first N connections), --data-plane FILE (the data-plane port,
// --data-plane-port N, default 6545, writes the received H.264 to FILE; prints "DATAPORT <n>"),
// --audio-file FILE (with --data-plane: the received audio samples), --audio (announce that the
// Base Unit takes audio).
#include "BaseUnitPeer.h"
#include "PeerDataPlane.h"

#include "connection/EDSAbstractConnectionTLSChannel.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    baseunitpeer::PeerOptions options;
    QString dataPlaneFile;
    QString audioFile;
    quint16 dataPlanePort = 6545;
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
        else if (a == "--refuse-resume") options.refuseResume = true;
        else if (a == "--refuse-share") options.refuseShareCode = next().toInt();
        else if (a == "--drop-at-negotiation") options.dropAtNegotiation = next().toInt();
        else if (a == "--data-plane") dataPlaneFile = next();
        else if (a == "--data-plane-port") dataPlanePort = quint16(next().toUInt());
        else if (a == "--audio-file") audioFile = next();
        else if (a == "--audio") options.audioAvailable = true;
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
    std::unique_ptr<baseunitpeer::PeerDataPlane> dataPlane;
    if (!dataPlaneFile.isEmpty()) {
        dataPlane = std::make_unique<baseunitpeer::PeerDataPlane>(options.encryptionKey, options.authenticationKey,
                                                                  dataPlaneFile);
        if (!dataPlane->listen(QHostAddress(options.address), dataPlanePort)) {
            std::fprintf(stderr, "cannot listen for the data plane\n");
            return 1;
        }
        if (!audioFile.isEmpty())
            dataPlane->setAudioOutputFile(audioFile);
        std::printf("DATAPORT %u\n", unsigned(dataPlane->port()));
    }
    std::printf("PORT %u\n", unsigned(peer.port()));
    std::fflush(stdout);
    return app.exec();
}
