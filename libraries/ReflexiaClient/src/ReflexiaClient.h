#pragma once

#include "DataClient.h"

#include <CmdClient.h>
#include <MBPTypes.h>
#include <TLErrorHandler.h>

#include <eds/EDSDesktopConfiguration.h>

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>

class EDSTimestampProvider;
class IOChannel;
class ReflexiaClient;

// The command client of a mirroring session: the receiver's notifications that matter come back
// to the session (dispatcher, alive and disconnect-notifier threads).
class CmdClientAdapter : public CmdClient {
public:
    explicit CmdClientAdapter(ReflexiaClient* client) : m_client(client) {}
    ~CmdClientAdapter() override;
    void OnDisconnected() override;
    int OnStartPlayImage(uint8_t status) override;
    int OnStopPlayImage(uint8_t status) override;
    int OnForwardMessage(uint32_t id, uint32_t size, const char* data, std::string& reply) override;
    void OnAliveTick() override;

    // The base's handling, for the session.
    int baseStartPlayImage(uint8_t status) { return CmdClient::OnStartPlayImage(status); }
    int baseStopPlayImage(uint8_t status) { return CmdClient::OnStopPlayImage(status); }
    void baseOnDisconnected() { CmdClient::OnDisconnected(); }
    std::recursive_timed_mutex& commandMutex() { return m_commandMutex; }
    bool lockCommand(std::unique_lock<std::recursive_timed_mutex>& lock) { return lockCommandWhileRunning(lock); }
    // Closes and joins every thread, while the session still exists.
    void finish() { shutdown(); }

private:
    ReflexiaClient* m_client;
};

// The data client of a mirroring session: a lost data connection is tried once more on the same
// channel before the session stops.
class DataClientAdapter : public DataClient {
public:
    DataClientAdapter(ReflexiaClient* client, std::unique_ptr<CaptureEngine> engine, EncoderFactory encoders)
        : DataClient(std::move(engine), std::move(encoders)), m_client(client)
    {
    }
    ~DataClientAdapter() override;
    void OnDisconnected() override;
    void baseOnDisconnected() { DataClient::OnDisconnected(); }
    void finish()
    {
        mpStopEncoding();
        shutdown();
    }

private:
    friend class ReflexiaClient;
    ReflexiaClient* m_client;
    std::atomic<uint32_t> m_lastReconnectTick{0};
};

// One sharing session with an older receiver: login, start, stop and pause of mirroring, the
// codec and the receiver's frame buffer, and the receiver's notifications as Qt signals.
// It lives in the Base Unit connection's thread; the command client's threads call back into it.
// The function lock serialises login, logout, start, stop, pause, the frame-buffer negotiation and
// the sending of queued messages (start, stop, the notifications and the alive tick only try it);
// the disconnect lock serialises the two adapters' connection-lost handling. Signals are emitted
// on the calling thread.
class ReflexiaClient : public QObject, public TLErrorHandler {
    Q_OBJECT
public:
    enum Errors { FunctionPending = -1, LockHeld = -6527007 };
    static constexpr const char* kDefaultBuiltInLoginCode = "7319";

    // `engine` and `encoders`: as DataClient's (null and empty: the real ones).
    explicit ReflexiaClient(std::unique_ptr<CaptureEngine> engine = nullptr,
                            DataClient::EncoderFactory encoders = {}, QObject* parent = nullptr);
    ~ReflexiaClient() override;

    int mpLogin(IOChannel* commandChannel, const QString& userName, const QString& loginCode);
    int mpExtendedLogin(IOChannel* dataChannel);
    // Forgets the channels given to mpLogin, mpExtendedLogin and mpStart: their owner calls it before
    // it deletes them, so that no later call reaches a deleted channel.
    void releaseChannels();
    void mpLogout();
    int mpStart(IOChannel* dataChannel, uint8_t layout);
    int mpStop();
    int mpPause();
    void mpPauseSharing(bool pause);
    void mpSetCaptureEngine(int mode);
    void mpSetTimestampProvider(EDSTimestampProvider* provider);
    void mpSetPreBufferTime(uint16_t time) { m_preBufTime = time; }
    int getDeviceAnnouncement(uint8_t out[128]) const;
    void queueForwardMessage(const QString& text);
    int getState();
    int SetLog(const char* path, int level, bool append);

    // The code a receiver that asks for the built-in login gets (four decimal digits); the owner
    // fills it from its settings.
    void setBuiltInLoginCode(const QString& code) { m_builtInLoginCode = code; }

    // For the adapter and tests.
    const MBPDeviceAnnounce& deviceAnnouncement() const { return m_announce; }
    const MBPDeviceCaps& deviceCapabilities() const { return m_caps; }
    int codecFormat() const { return m_codec; }
    uint8_t layout() const { return m_layout; }
    uint8_t colourDepth() const { return m_colourDepth; }
    CmdClientAdapter& commandClient() { return m_cmd; }
    DataClientAdapter& dataClient() { return m_data; }
    int queuedMessages();

signals:
    void sgReceiverPlaybackStarted();
    void sgReceiverPlaybackStopped();
    void sgLayoutConfigChanged();
    void sgSoftwareVersionsChanged(QString aBaseUnitVersion, QString aClientVersion, QString aButtonVersion);
    void sgProjectorStatusChanged(QString aStatus);

private:
    friend class CmdClientAdapter;
    friend class DataClientAdapter;

    bool functionPending();
    int fail(int code, int line);
    int copyFrom(TLErrorHandler& other);
    void chooseCodec(int layout);
    int mpSetFrameBuffer(uint8_t layout);
    void chooseFrameBufferSize(uint16_t& width, uint16_t& height);
    int capturedWidth() const;
    int capturedHeight() const;
    int capturedRotation() const;

    // Notifications (command client's threads).
    int onStartPlayImage(uint8_t status);
    int onStopPlayImage(uint8_t status);
    void onForwardMessage(const char* data, uint32_t size);
    void onCommandDisconnected();
    void onAliveTick();
    void onDataDisconnected();

    CmdClientAdapter m_cmd;
    DataClientAdapter m_data;
    MBPDeviceAnnounce m_announce;
    MBPDeviceCaps m_caps;
    std::recursive_timed_mutex m_functionLock;
    std::recursive_mutex m_disconnectLock;
    MBPLogFile m_log;
    IOChannel* m_commandChannel = nullptr;
    IOChannel* m_dataChannel = nullptr;
    uint8_t m_senderKey[4] = {};
    uint16_t m_preBufTime = 0;
    int m_codec = 0;
    std::mutex m_queueMutex;
    QStringList m_queue;
    int m_screen = 0;
    uint8_t m_layout = 0;
    uint8_t m_colourDepth = 0;
    EDSTimestampProvider* m_timestampProvider = nullptr;
    int m_captureMode = 0;
    EDSDesktopConfiguration m_desktop;
    QString m_builtInLoginCode = QString::fromLatin1(kDefaultBuiltInLoginCode);
};
