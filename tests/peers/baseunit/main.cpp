// The test Base Unit as a program: prints "PORT <n>" once it listens, then serves until killed.
// Options: --address A (loopback only), --port N, --plain, --passcode-file F (the passcode is read
// from a file so that it never shows in a process list or a log), --product NAME, --hardware V,
// --room NAME, --highest-minor N, --multistream (a Base Unit that takes two video streams: "TK-9",
// hardware "2.0" unless --product or --hardware say otherwise, multiple streams announced; the second
// stream's H.264 goes to FILE.second with --data-plane), --silent, --refuse-resume, --refuse-share CODE,
// --refuse-share-file FILE (the code in FILE, read again and again, refuses every later share of
// every session; 0 accepts them; printed as "REFUSING <code>" once applied to a session),
// --drop-at-negotiation N (the first N connections), --data-plane FILE (the data-plane port,
// --data-plane-port N, default 6545, writes the received H.264 to FILE; prints "DATAPORT <n>"),
// --audio-file FILE (with --data-plane: the received audio samples), --audio (announce that the
// Base Unit takes audio), --no-remote-control (the remote-control module is not offered: a room
// that never controls the laptop). Every source a client shares is printed as "SHARED <shared source
// id>", every one it takes back as "UNSHARED <id>". --moderation-scene DIR (when a client starts moderation: five sources
// "src-1".."src-5" named "Laptop 1".."Laptop 5", one 1920x1080 display "display-1" holding src-1,
// the wallpaper DIR/wallpaper.png and the thumbnails DIR/thumb-<n>.jpg; every moderation request is
// printed as "MODERATION <request>"), --offer-file FILE (offers FILE as the whiteboard file "wb-1"
// once a client can take files; prints "OFFERED wb-1" and "DELIVERED <resource>"). Every host-role
// claim a client sends is printed as "CLAIM allowedTakeOver=<true|false>", every module a client
// closes as "CLOSED <module>". --hostile CASE[,CASE]
// plays a hostile Base Unit (PeerHostile.h): "huge-notification" (a 0.9 MB room name, a 100 kB
// version, a bad address), "displays" (10,000 displays), "junk-after-ready" (a 1,000-module set-up,
// a 1 MB message and junk once the client is ready), "files" (whiteboard offers with a 120 kB id, a
// 0.6 MB title, then 50 files never sent; prints "OFFERED hostile-files"). --data-plane-accept
// real|withhold|short|tiny|unencrypted|garbled|bad-lengths|random-acks answers each new data
// connection so.
// --room-dock-sign: the room dock signs the client's requests with the test CA of tests/pki and
// reports camera, speaker and microphone connected.
// --room-dock-script FILE:
// lines appended to FILE are played to every session once it can take them and echoed as "PLAYED
// <line>": "peripherals <model name>" (camera, speaker and microphone of that name), "status
// [camera] [speaker] [microphone] [speaker-muted] [microphone-muted]" (the room dock in use with
// those devices), "claimed" (another laptop claimed the host role, takeover allowed).
// --command-file FILE: what the Base Unit does on its own, one command a line appended to FILE (read
// again and again), played to every session live when it is read once it can take it, echoed
// "PLAYED <line>" after it ran: "unshare [reason words...]" sends "sourcesUnsharedNotification" for
// each source the session shows (one each, with the reason as given, none when empty), printed
// "TAKEN OFF <shared id>[ <reason>]" and forgotten; "drop" closes the session's control connection
// (printed "PLAYED drop" first); "drop-stop": the same, and once the session noticed the loss the
// whole Base Unit stops itself (SIGSTOP, printed "STOPPED" first) until the caller sends SIGCONT;
// "hold": every later share answer of the session waits, printed "SHARE
// HELD" as its request comes; "answer": the oldest held answer goes; "release": every held answer
// goes, in order, and later ones at once (held take-back answers too); "hold-takeback": every later
// take-back (unshareSource) answer of the session waits, the source off the display at once (printed
// "UNSHARED <id>", then "TAKEBACK HELD <id>"); "answer-takeback": the oldest held take-back answer
// goes ("TAKEBACK ANSWERED <id>"). Another verb prints "UNKNOWN COMMAND <line>".
// --share-reply-delay-ms N: every shareSource answer (accept or refusal) goes N ms after its request.
// --resume-window-ms N: a lost session stays resumable N ms instead of the engine's 15,000 (a shorter
// window only).
// Each session's life: "SESSION STARTED <n>" (connect accepted; n counts sessions from 1),
// "SESSION INTERRUPTED <n>" (control connection lost, a resume may come), "SESSION RESUMED <n>",
// "SESSION ENDED <n> <why>" with why "client disconnected", "resume window over", "resume refused" or
// "connection lost" (closed and not resumable), each source still shown printed first as "ENDED WITH
// SESSION <shared id>"; SHARED = UNSHARED + TAKEN OFF + ENDED WITH SESSION once every session ended.
// With --passcode-file, "PASSCODE ASKED" each time a connection is asked for the passcode (resumes too).
#include "BaseUnitPeer.h"
#include "PeerCommandFile.h"
#include "PeerDataPlane.h"
#include "PeerFiles.h"
#include "PeerHostFeatures.h"
#include "PeerHostFlowModule.h"
#include "PeerCompositor.h"
#include "PeerHostile.h"
#include "PeerRoomDockReceiver.h"
#include "PeerModeration.h"
#include "PeerSharingFeatures.h"

#include "connection/EDSAbstractConnectionTLSChannel.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTimer>

#include <unifiedprotocol/ModerationTypes.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

std::vector<char> fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return std::vector<char>(bytes.begin(), bytes.end());
}

// The moderation scene of --moderation-scene: the sources, the display holding the first, the
// wallpaper and one thumbnail per source.
void playModerationScene(baseunitpeer::PeerModeration& moderation, const QString& folder)
{
    using namespace unifiedprotocol;
    std::vector<SourcesNotificationParams> sources;
    for (int i = 1; i <= 5; ++i)
        sources.push_back({"src-" + std::to_string(i), "Laptop " + std::to_string(i), SA_SHARE});
    moderation.sendSources(sources);
    DisplayNotificationsParams displays;
    ModerationDisplayParams display;
    display.displayID = "display-1";
    display.name = "Display 1";
    display.width = 1920;
    display.height = 1080;
    ModerationDisplaySourceParams placed;
    placed.moderationSourceID = "src-1";
    placed.width = 1;
    placed.height = 1;
    display.sources.push_back(placed);
    displays.displays.push_back(display);
    moderation.sendDisplayNotification(displays);
    moderation.sendWallpaperImage("display-1", 1920, 1080, fileBytes(folder + "/wallpaper.png"), MIME_PNG);
    for (int i = 1; i <= 5; ++i)
        moderation.sendThumbnailImage("src-" + std::to_string(i), 869, 483,
                                      fileBytes(QStringLiteral("%1/thumb-%2.jpg").arg(folder).arg(i)), MIME_JPG);
}

// One line of --room-dock-script.
void playRoomDockLine(baseunitpeer::PeerRoomDockReceiver& dock, baseunitpeer::PeerHostFlowModule& hostFlow,
                      const QString& line)
{
    using namespace unifiedprotocol::roomdock;
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return;
    if (words[0] == "peripherals") {
        const std::string name = line.section(QLatin1Char(' '), 1).toStdString();
        PeripheralInfo info;
        info.cameraName = info.speakerName = info.microphoneName = name;
        info.cameraConnected = info.speakerConnected = info.microphoneConnected = true;
        dock.sendPeripherals(info);
    } else if (words[0] == "status") {
        RoomDockStatus status;
        status.roomDockInUse = true;
        status.hasDetailedInformation = true;
        status.roomDockCameraInUse = words.contains("camera");
        status.roomDockSpeakerInUse = words.contains("speaker");
        status.roomDockMicrophoneInUse = words.contains("microphone");
        status.roomDockSpeakerMuted = words.contains("speaker-muted");
        status.roomDockMicrophoneMuted = words.contains("microphone-muted");
        dock.sendStatus(status);
    } else if (words[0] == "claimed") {
        hostFlow.notifyHostRoleHasBeenClaimed(true);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    baseunitpeer::PeerOptions options;
    options.report = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    QString dataPlaneFile;
    QString audioFile;
    QString sceneFolder;
    QString offerFile;
    QString roomDockScript;
    QString commandFile;
    QString refusalFile;
    quint16 dataPlanePort = 6545;
    QStringList hostileCases;
    bool hostileFiles = false;
    QString dataPlaneAccept = QStringLiteral("real");
    bool twoStreams = false, productGiven = false, hardwareGiven = false;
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
        else if (a == "--product") {
            options.productName = next();
            productGiven = true;
        } else if (a == "--hardware") {
            options.hardwareVersion = next();
            hardwareGiven = true;
        }
        else if (a == "--room") options.roomName = next();
        else if (a == "--highest-minor") options.highestMinorVersion = next().toInt();
        else if (a == "--multistream") twoStreams = true;
        else if (a == "--silent") options.silent = true;
        else if (a == "--refuse-resume") options.refuseResume = true;
        else if (a == "--refuse-share") options.refuseShareCode = next().toInt();
        else if (a == "--refuse-share-file") refusalFile = next();
        else if (a == "--share-reply-delay-ms") options.shareReplyDelayMs = next().toInt();
        else if (a == "--resume-window-ms") options.resumeWindowMs = next().toInt();
        else if (a == "--command-file") commandFile = next();
        else if (a == "--drop-at-negotiation") options.dropAtNegotiation = next().toInt();
        else if (a == "--data-plane") dataPlaneFile = next();
        else if (a == "--data-plane-port") dataPlanePort = quint16(next().toUInt());
        else if (a == "--audio-file") audioFile = next();
        else if (a == "--audio") options.audioAvailable = true;
        else if (a == "--no-remote-control") options.remoteControl = false;
        else if (a == "--moderation-scene") sceneFolder = next();
        else if (a == "--offer-file") offerFile = next();
        else if (a == "--room-dock-script") roomDockScript = next();
        else if (a == "--room-dock-sign") {
            options.roomDockCaCertificate = LUMA_PKI_DIR "/ca.pem";
            options.roomDockCaKey = LUMA_PKI_DIR "/ca.key";
        }
        else if (a == "--hostile") hostileCases = next().split(QLatin1Char(','));
        else if (a == "--data-plane-accept") dataPlaneAccept = next();
        else {
            std::fprintf(stderr, "unknown option %s\n", qPrintable(a));
            return 2;
        }
    }
    if (twoStreams)
        options.takeTwoStreams(productGiven, hardwareGiven);
    std::vector<std::function<std::string(const std::string&)>> rewrites;
    for (const QString& name : hostileCases) {
        namespace hostile = baseunitpeer::hostile;
        if (name == QLatin1String("huge-notification"))
            rewrites.push_back(hostile::hugeNotification());
        else if (name == QLatin1String("displays"))
            rewrites.push_back(hostile::tenThousandDisplays());
        else if (name == QLatin1String("junk-after-ready"))
            options.afterNotification = hostile::junkAfterReady();
        else if (name == QLatin1String("files"))
            hostileFiles = true;
        else {
            std::fprintf(stderr, "unknown hostile case %s\n", qPrintable(name));
            return 2;
        }
    }
    if (!rewrites.empty())
        options.rewriteOutgoing = [rewrites](const std::string& text) {
            std::string out = text;
            for (const auto& change : rewrites)
                out = change(out);
            return out;
        };
    const std::map<QString, baseunitpeer::PeerDataPlane::Accept> accepts = {
        {"real", baseunitpeer::PeerDataPlane::Accept::Real},
        {"random-acks", baseunitpeer::PeerDataPlane::Accept::Real},
        {"withhold", baseunitpeer::PeerDataPlane::Accept::Withhold},
        {"short", baseunitpeer::PeerDataPlane::Accept::Short},
        {"tiny", baseunitpeer::PeerDataPlane::Accept::Tiny},
        {"unencrypted", baseunitpeer::PeerDataPlane::Accept::Unencrypted},
        {"garbled", baseunitpeer::PeerDataPlane::Accept::Garbled},
        {"bad-lengths", baseunitpeer::PeerDataPlane::Accept::BadLengths}};
    if (!accepts.count(dataPlaneAccept)) {
        std::fprintf(stderr, "unknown data-plane answer %s\n", qPrintable(dataPlaneAccept));
        return 2;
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
        if (twoStreams)
            dataPlane->setSecondVideoOutputFile(dataPlaneFile + QStringLiteral(".second"));
        dataPlane->setAccept(accepts.at(dataPlaneAccept));
        dataPlane->setRandomAcknowledgements(dataPlaneAccept == QLatin1String("random-acks"));
        std::printf("DATAPORT %u\n", unsigned(dataPlane->port()));
    }
    // Follows each session's moderation requests and file offers (peer thread, polled).
    std::map<baseunitpeer::PeerSession*, size_t> printed;
    std::map<baseunitpeer::PeerSession*, size_t> delivered;
    std::map<baseunitpeer::PeerSession*, bool> offered;
    std::map<baseunitpeer::PeerSession*, size_t> claimed;
    std::map<baseunitpeer::PeerSession*, int> played;
    std::map<baseunitpeer::PeerSession*, size_t> closed;
    std::map<baseunitpeer::PeerSession*, int> refusing;
    QStringList scriptLines;
    std::unique_ptr<baseunitpeer::PeerCommandFile> commands;
    if (!commandFile.isEmpty())
        commands = std::make_unique<baseunitpeer::PeerCommandFile>(commandFile, options.report);
    QTimer follow;
    QObject::connect(&follow, &QTimer::timeout, [&] {
        if (commands)
            commands->follow(peer);
        if (!roomDockScript.isEmpty()) {
            QFile script(roomDockScript);
            if (script.open(QIODevice::ReadOnly)) {
                const QString text = QString::fromUtf8(script.readAll());
                const int complete = text.lastIndexOf(QLatin1Char('\n'));
                scriptLines = complete < 0 ? QStringList() : text.left(complete).split(QLatin1Char('\n'));
            }
        }
        // The share refusal of --refuse-share-file: one code, 0 accepts; a file being written (no
        // whole number yet) changes nothing.
        bool refusalRead = false;
        int refusalCode = 0;
        if (!refusalFile.isEmpty()) {
            QFile file(refusalFile);
            if (file.open(QIODevice::ReadOnly))
                refusalCode = QString::fromUtf8(file.readAll()).trimmed().toInt(&refusalRead);
        }
        for (int i = 0; i < peer.sessionCount(); ++i) {
            baseunitpeer::PeerSession* session = peer.session(i);
            if (baseunitpeer::PeerCompositor* compositor = session->compositor())
                if (refusalRead && (!refusing.count(session) || refusing[session] != refusalCode)) {
                    refusing[session] = refusalCode;
                    compositor->setRefuseShareCode(refusalCode);
                    std::printf("REFUSING %d\n", refusalCode);
                }
            for (size_t& n = closed[session]; n < session->closedModules().size(); ++n)
                std::printf("CLOSED %s\n", session->closedModules()[n].c_str());
            if (baseunitpeer::PeerHostFeatures* host = session->hostFeatures())
                if (baseunitpeer::PeerHostFlowModule* hostFlow = host->hostFlow()) {
                    const auto& claims = hostFlow->claims();
                    for (size_t n = claimed[session]; n < claims.size(); ++n)
                        std::printf("CLAIM allowedTakeOver=%s\n", claims[n] ? "true" : "false");
                    claimed[session] = claims.size();
                    if (baseunitpeer::PeerRoomDockReceiver* dock = host->roomDock())
                        for (int& n = played[session]; n < scriptLines.size(); ++n) {
                            playRoomDockLine(*dock, *hostFlow, scriptLines[n]);
                            std::printf("PLAYED %s\n", qPrintable(scriptLines[n]));
                        }
                }
            baseunitpeer::PeerSharingFeatures* features = session->sharingFeatures();
            if (!features)
                continue;
            if (baseunitpeer::PeerModeration* moderation = features->moderation()) {
                const auto& requests = moderation->requests();
                for (size_t n = printed[session]; n < requests.size(); ++n) {
                    std::printf("MODERATION %s\n", requests[n].c_str());
                    if (requests[n] == "start" && !sceneFolder.isEmpty())
                        playModerationScene(*moderation, sceneFolder);
                }
                printed[session] = requests.size();
            }
            if (baseunitpeer::PeerFiles* files = features->files()) {
                if (hostileFiles && files->ready() && !offered[session]) {
                    offered[session] = true;
                    for (const auto& offer : baseunitpeer::hostile::hostileFileOffers()) {
                        if (offer.sent)
                            files->offerFile(offer.id, offer.title, offer.description, std::vector<char>(2000, '%'));
                        else
                            files->announceOnly(offer.id, offer.title, offer.description);
                    }
                    std::printf("OFFERED hostile-files\n");
                }
                if (!offerFile.isEmpty() && files->ready() && !offered[session]) {
                    offered[session] = true;
                    files->offerFile("wb-1", "Whiteboard", "The room's whiteboard", fileBytes(offerFile));
                    std::printf("OFFERED wb-1\n");
                }
                for (size_t n = delivered[session]; n < files->deliveredResources().size(); ++n)
                    std::printf("DELIVERED %s\n", files->deliveredResources()[n].c_str());
                delivered[session] = files->deliveredResources().size();
            }
        }
        std::fflush(stdout);
    });
    follow.start(100);
    std::printf("PORT %u\n", unsigned(peer.port()));
    std::fflush(stdout);
    return app.exec();
}
