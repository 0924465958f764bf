// Pointer notifications per second from setPointerCoordinates (client) to the receiver's
// pointerCoordinatesEvent over loopback TLS between two engines, each on its own thread; how fast the
// client drains touch notifications (paced at 900/s: the backlog must not grow; then a burst); and,
// in the same run, openssl s_client piping the identical framed pointer byte stream to s_server, with
// our byte rate over theirs. The mouse poll needs about 33 notifications per second.
#include <benchsupport/EngineListeners.h>
#include <benchsupport/OpensslReference.h>
#include <benchsupport/TlsChannel.h>
#include <unifiedprotocol/AuthenticationModule.h>
#include <unifiedprotocol/Channel.h>
#include <unifiedprotocol/DefaultPacketChannel.h>
#include <unifiedprotocol/JsonRpcMessage.h>
#include <unifiedprotocol/ModuleType.h>
#include <unifiedprotocol/PointerModuleClient.h>
#include <unifiedprotocol/PointerModuleServer.h>
#include <unifiedprotocol/Protocol.h>
#include <unifiedprotocol/RemoteControlModuleClient.h>
#include <unifiedprotocol/RemoteControlModuleServer.h>
#include <unifiedprotocol/States.h>
#include <unifiedprotocol_testsupport/EventLoopPlatform.h>

#include <QCoreApplication>
#include <QTemporaryDir>


#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>

using namespace unifiedprotocol;
using unifiedprotocol_testsupport::EventLoopPlatform;

namespace {

const std::string kPki = LUMA_SOURCE_DIR "/tests/pki/";
// Used for our TLS contexts as well as for the openssl reference, so that the byte rate ratio
// compares the same cipher on both sides.
const char* const kCipher = "ECDHE-ECDSA-AES256-GCM-SHA384";
// Sizes both our run and the reference stream, which must carry the same number of notifications
// for the ratio to mean anything.
constexpr int kPointerCount = 20000;
// With kPacedSeconds it caps the paced phase at 900 * 3 = 2700 notifications; a tenth of it is
// also the backlog growth main still accepts.
constexpr int kPacedRate = 900;     // touch notifications per second
constexpr double kPacedSeconds = 3;
constexpr int kBurst = 3000;

using Clock = std::chrono::steady_clock;
double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

using benchsupport::AuthListener;
using benchsupport::ProtocolListener;
using benchsupport::TlsChannel;

// Its events arrive on the base unit's thread while the client thread polls coordinates to learn
// when everything has arrived, hence the atomic.
struct PointerReceiver : PointerModuleServer::PointerModuleServerEventListener {
    std::atomic<int> coordinates{0};
    void pointerCoordinatesEvent(const PointerCoordinatesParams&) override { ++coordinates; }
    void pointerDescriptionEvent(const PointerNotificationParams&) override {}
    // The "1" is the same pointer ID that the client puts into its cursor and coordinates
    // afterwards.
    void startPointerRequestEvent(std::shared_ptr<PointerModuleServer::IncomingStartPointer> r) override { r->sendReply("1"); }
    void stopPointerRequestEvent(std::shared_ptr<PointerModuleServer::IncomingStopPointer> r) override { r->sendReply(); }
    void moduleDeletedEvent() override {}
};

// started needs no atomic: the client's own loop both delivers the reply and tests the flag.
struct PointerSender : PointerModuleClient::PointerModuleClientEventListener {
    bool started = false;
    void pointerRemovedNotificationEvent(const PointerRemovedParams&) override {}
    void startPointerReplyEvent(const ReplyError&, UserData) override { started = true; }
    void stopPointerReplyEvent(const ReplyError&, UserData) override {}
    void moduleDeletedEvent() override {}
};

struct TouchSource : RemoteControlModuleServer::RemoteControlModuleServerEventListener {
    void moduleDeletedEvent() override {}
};

// Counts notifications, not the touches inside them; the server counts its sends the same way, so
// the two numbers can be subtracted.
struct TouchSink : RemoteControlModuleClient::RemoteControlModuleClientEventListener {
    std::atomic<int> received{0};
    void moduleDeletedEvent() override {}
    void presentationNotificationEvent(const PresentationAction&) override {}
    void touchNotificationEvent(const std::vector<TouchNotificationParams>&) override { ++received; }
};

// A field left at -1 was not measured because its phase failed or was not reached; main then
// prints a rate of 0 and the run fails.
struct Results {
    double pointerSeconds = -1;
    double pacedBacklogAt1s = -1;
    double pacedBacklogAtEnd = -1;
    double burstSeconds = -1;
};

// Phases driven by the client thread; the server thread follows them through atomics.
enum Phase { PH_SETUP, PH_POINTER, PH_PACED, PH_BURST, PH_DONE };

// The server engine runs in a thread of its own and the client engine in the calling thread. The
// client moves phase forward and takes the times; the server reacts to phase and reports back
// through touchesSent, serverReady and pointerReceiver. After a failed setup or pointer phase the
// later phases are skipped, but the shutdown at the end still runs.
Results runOurs()
{
    Results results;
    const benchsupport::TlsContexts contexts(kPki, kCipher);
    if (!contexts.ok)
        return results;
    const benchsupport::LoopbackSockets sockets = benchsupport::connectedLoopbackSockets();

    EventLoopPlatform clientLoop;
    EventLoopPlatform serverLoop;
    ProtocolConfig config;
    config.versions.insert(Version(1, 12));
    // Written only by the client thread; touchesSent and serverReady below go the other way,
    // written only by the server thread.
    std::atomic<int> phase{PH_SETUP};
    std::atomic<int> touchesSent{0};
    std::atomic<bool> serverReady{false};
    PointerReceiver pointerReceiver;
    // The lambda holds references to the locals above, so the thread has to be joined before this
    // function returns. The server's engine objects are created inside it and so live entirely on
    // this thread.
    std::thread baseUnit([&] {
        DefaultPacketChannel packets(&serverLoop, new TlsChannel(&serverLoop, contexts.server, sockets.server, true));
        Protocol server(&serverLoop, false);
        server.configure(config);
        ProtocolListener protocolListener;
        AuthListener auth;
        TouchSource touchSource;
        // Stays null until onBase runs. The sends below can rely on it because the client leaves
        // PH_SETUP only after it has seen serverReady, which is set after this pointer.
        RemoteControlModuleServer* touches = nullptr;
        protocolListener.onOpened = [&] { server.getAuthenticationModule()->setEventListener(&auth); };
        protocolListener.onBase = [&](BaseModule*) {
            server.createOptionalModule(MT_POINTER, MR_SERVER);
            server.createOptionalModule(MT_REMOTECONTROL, MR_SERVER);
            dynamic_cast<PointerModuleServer*>(server.getOptionalModule(MT_POINTER, MR_SERVER))
                ->setEventListener(&pointerReceiver);
            touches = dynamic_cast<RemoteControlModuleServer*>(server.getOptionalModule(MT_REMOTECONTROL, MR_SERVER));
            touches->setEventListener(&touchSource);
            // Must come last: the client sends startPointer as soon as it sees this, and by then
            // both modules need their listeners.
            serverReady = true;
        };
        server.setProtocolEventListener(&protocolListener);
        server.setPacketChannel(&packets);
        const std::vector<TouchNotificationParams> touch = {{1, 100, 200, TT_MOVE}};
        Clock::time_point pacedStart;
        bool pacing = false;
        bool burstSent = false;
        serverLoop.runUntil(
            [&] {
                // The loop's end condition doubles as the sender: it is evaluated again and again
                // between reads and writes, so the touches go out on the engine's own thread.
                if (phase == PH_PACED) {
                    if (!pacing) {
                        pacing = true;
                        pacedStart = Clock::now();
                    }
                    // The number that should have gone out by now, so a late pass catches up: 0.5
                    // s into the phase 450 are due, and if 440 were sent, this pass sends ten.
                    const int due = static_cast<int>(since(pacedStart) * kPacedRate);
                    while (touchesSent < due && touchesSent < kPacedRate * kPacedSeconds) {
                        touches->sendTouchNotification(touch);
                        ++touchesSent;
                    }
                } else if (phase == PH_BURST && !burstSent) {
                    burstSent = true;
                    // The whole burst is queued within one pass, without letting the loop write in
                    // between; burstSent keeps the next pass from repeating it.
                    for (int i = 0; i < kBurst; ++i)
                        touches->sendTouchNotification(touch);
                    touchesSent += kBurst;
                }
                return phase == PH_DONE;
            },
            120000);
        // touchSource is declared after server and so destroyed before it; the modules are taken
        // out while their listeners still exist.
        server.removeOptionalModule(MT_POINTER, MR_SERVER);
        server.removeOptionalModule(MT_REMOTECONTROL, MR_SERVER);
    });
    {
        DefaultPacketChannel packets(&clientLoop, new TlsChannel(&clientLoop, contexts.client, sockets.client, false));
        Protocol client(&clientLoop, true);
        client.configure(config);
        ProtocolListener protocolListener;
        AuthListener auth;
        PointerSender pointerSender;
        TouchSink touchSink;
        PointerModuleClient* pointer = nullptr;
        // The client opens the authentication; the server side only installs its listener. The
        // module and protocol are handed to auth before negotiating, so that they are in place
        // when the first reply comes in.
        protocolListener.onOpened = [&] {
            auth.module = client.getAuthenticationModule();
            auth.protocol = &client;
            client.getAuthenticationModule()->setEventListener(&auth);
            client.getAuthenticationModule()->authenticationNegotiate({AT_NULL}, 0);
        };
        protocolListener.onBase = [&](BaseModule*) {
            client.createOptionalModule(MT_POINTER, MR_CLIENT);
            client.createOptionalModule(MT_REMOTECONTROL, MR_CLIENT);
            pointer = dynamic_cast<PointerModuleClient*>(client.getOptionalModule(MT_POINTER, MR_CLIENT));
            pointer->setEventListener(&pointerSender);
            dynamic_cast<RemoteControlModuleClient*>(client.getOptionalModule(MT_REMOTECONTROL, MR_CLIENT))
                ->setEventListener(&touchSink);
        };
        client.setProtocolEventListener(&protocolListener);
        client.setPacketChannel(&packets);
        // Both ends must be ready: pointer shows that the client has its modules, serverReady that
        // the server has its own.
        bool ok = clientLoop.runUntil([&] { return pointer && serverReady.load(); }, 20000);
        if (ok) {
            pointer->startPointer(StartPointerParams{PT_FULL, ""});
            ok = clientLoop.runUntil([&] { return pointerSender.started; }, 10000);
        }
        if (ok) {
            PointerNotificationParams cursor;
            cursor.pointerID = "1";
            cursor.handle = 1;
            cursor.containsCursorDescription = true;
            // Three components of 256 bytes each make up the 768 bytes of cursorImage; change the
            // sizes and the image together.
            cursor.sizeColorComponent = cursor.sizeANDComponent = cursor.sizeXORComponent = 256;
            cursor.cursorImage.assign(768, 'c');
            pointer->setPointer(cursor);
            phase = PH_POINTER;
            const Clock::time_point start = Clock::now();
            int sent = 0;
            // Sent in slices so that the loop also reads and writes between them.
            ok = clientLoop.runUntil(
                [&] {
                    // At most 200 per pass, so the 20000 take 100 passes. The position changes
                    // from one notification to the next: number 0 is at (1, 1), number 1900 at (1,
                    // 901).
                    for (int i = 0; i < 200 && sent < kPointerCount; ++i, ++sent)
                        pointer->setPointerCoordinates(PointerCoordinatesParams{"1", 1 + sent % 1900, 1 + sent % 1000, true});
                    // Waits for the receiver's count, not for sent, so the time covers delivery
                    // and not just queueing.
                    return pointerReceiver.coordinates.load() >= kPointerCount;
                },
                60000);
            if (ok)
                results.pointerSeconds = since(start);
        }
        if (ok) {
            phase = PH_PACED;
            const Clock::time_point start = Clock::now();
            // Waiting inside the loop rather than sleeping keeps the client reading touches;
            // otherwise the backlog would grow by itself.
            clientLoop.runUntil([&] { return since(start) >= 1.0; }, 5000);
            // Sent minus received: a client lagging 0.1 s behind at 900/s would show about 90.
            results.pacedBacklogAt1s = touchesSent.load() - touchSink.received.load();
            clientLoop.runUntil([&] { return since(start) >= kPacedSeconds; }, 10000);
            results.pacedBacklogAtEnd = touchesSent.load() - touchSink.received.load();
            // Lets in paced touches that are still under way, since those arriving after before is
            // read would count towards the burst.
            clientLoop.runUntil([&] { return touchSink.received.load() >= touchesSent.load(); }, 10000);
            const int before = touchSink.received.load();
            phase = PH_BURST;
            // The clock starts at the phase change, so the burst time includes the server noticing
            // it and queueing the touches.
            const Clock::time_point burst = Clock::now();
            if (clientLoop.runUntil([&] { return touchSink.received.load() >= before + kBurst; }, 60000))
                results.burstSeconds = since(burst);
        }
        // Set on failure too, because the server's loop waits for it and the join would otherwise
        // block until that loop times out.
        phase = PH_DONE;
        baseUnit.join();
        client.removeOptionalModule(MT_POINTER, MR_CLIENT);
        client.removeOptionalModule(MT_REMOTECONTROL, MR_CLIENT);
    }
    return results;
}

// One framed coordinates notification as our engine writes it.
QByteArray framedPointerNotification()
{
    JsonRpcMessage message;
    message.setType(RPC_NOTIFICATION);
    message.setMethod("pointer.pointerNotification");
    Json::Value params(Json::objectValue);
    params["pointerID"] = "1";
    params["x"] = 1234;
    params["y"] = 567;
    message.setParams(params);
    const std::string json = message.toString();
    // A header of 16 bytes: byte 1 is set to 1, bytes 2 to 5 take the length, and the rest stay
    // zero.
    QByteArray frame(16, '\0');
    frame[1] = 1;
    const uint32_t size = static_cast<uint32_t>(json.size());
    // Most significant byte first: a length of 300 (0x12c) is written as 00 00 01 2c. It counts
    // the JSON text only, without the header.
    for (int i = 0; i < 4; ++i)
        frame[2 + i] = static_cast<char>((size >> (24 - 8 * i)) & 0xff);
    return frame + QByteArray(json.data(), int(json.size()));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // Our run is finished before the reference starts, so the two do not compete for the
    // processor.
    const Results ours = runOurs();
    const QByteArray frame = framedPointerNotification();
    const QByteArray stream = frame.repeated(kPointerCount);
    const double reference = benchsupport::sClientSeconds(dir.path() + "/sink", stream, QString::fromStdString(kPki),
                                                          QString::fromLatin1(kCipher));
    std::printf("pointer notifications: %d in %.3f s = %.0f/s (the mouse poll needs ~33/s)\n", kPointerCount,
                ours.pointerSeconds, ours.pointerSeconds > 0 ? kPointerCount / ours.pointerSeconds : 0.0);
    // Our bytes are not counted on the socket: the size of the reference stream is divided by our
    // time, which makes the ratio a pure comparison of durations.
    const double ourBytes = ours.pointerSeconds > 0 ? stream.size() / ours.pointerSeconds : 0.0;
    const double theirBytes = reference > 0 ? stream.size() / reference : 0.0;
    std::printf("framed stream of %d bytes/notification: ours %.2f MB/s, s_client->s_server %.2f MB/s, ratio %.3f\n",
                int(frame.size()), ourBytes / 1e6, theirBytes / 1e6, theirBytes > 0 ? ourBytes / theirBytes : 0.0);
    std::printf("touch notifications paced at %d/s: backlog %.0f after 1 s, %.0f after %.0f s (must not grow)\n",
                kPacedRate, ours.pacedBacklogAt1s, ours.pacedBacklogAtEnd, kPacedSeconds);
    std::printf("touch burst of %d drained in %.3f s = %.0f/s\n", kBurst, ours.burstSeconds,
                ours.burstSeconds > 0 ? kBurst / ours.burstSeconds : 0.0);
    // The backlog may grow by 900 / 10 = 90 touches, 0.1 s worth, before it counts as growing:
    // with 5 after one second, up to 95 at the end still pass. The openssl ratio is printed but
    // does not decide the result.
    const bool pass = ours.pointerSeconds > 0 && kPointerCount / ours.pointerSeconds >= 33 && ours.burstSeconds > 0 &&
                      ours.pacedBacklogAtEnd <= ours.pacedBacklogAt1s + kPacedRate / 10.0;
    std::printf("%s\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
