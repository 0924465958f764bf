#pragma once

#include "button/EDSUSBConnection.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <mutex>
#include <functional>
#include <memory>

namespace cryptutils {
class SecureDongleCommunication;
}

typedef uint8_t gu8;
typedef uint32_t gu32;
typedef uint8_t gChannelID;

// One entry of the Button's configuration list.
struct ConfigCommand {
    QString name;
    QString value;
};
Q_DECLARE_METATYPE(ConfigCommand)

// What the Button's key does: first the pressed callback, then the released one, each with the
// duration in milliseconds the Button reported.
struct ButtonEventCallbacks {
    std::function<void(int64_t)> pressed;
    std::function<void(int64_t)> released;
};

// The control connection to a Gen2 or Gen3 Button, on channel 1 of its link. Messages both ways are
// the command byte, the payload length as 32-bit big-endian and the payload, back to back.
// Received bytes collect in the control buffer and are turned into signals by mpParseDongleMessages;
// every request goes out through mpWrite.
// Two modes, fixed at construction: plain (the default; Gen2/Gen3 firmware speaks it) and
// authenticated (the marker file named by the setting "AuthMarkerFile" of
// "Software\Velto\Lumaportal Client\Button", default "/.usbauth", begins with "TRUE"): every byte
// is then a message of the secure Button channel. In authenticated mode writes made before the
// Button's response is verified wait, in order, and go sealed once the channel is secure; only the
// authentication request, the shut-down and error messages ever go plain.
// Threads: the parser and the secure loop run on the owner's thread only (sgReadyRead is queued
// there); senders may call from any thread.
class EDSUSBDongleConnection : public EDSUSBConnection {
    Q_OBJECT
public:
    enum Command : uint8_t { OpenAudioConnection = 19, CloseAudioConnection = 20 };
    // A length above this in a message header marks a corrupt stream: the control buffer is emptied.
    static constexpr uint32_t kMaxControlMessage = 1024 * 1024;
    // Above this many received secure bytes without a whole message, the secure input is flushed.
    static constexpr int kMaxSecureInput = 8192;
    static constexpr uint32_t kSecureBufferSize = 4096;

    EDSUSBDongleConnection(EDSUSBConnectionClient* owner, std::shared_ptr<CBlockCircularBuffer> in,
                           std::shared_ptr<CBlockCircularBuffer> out, const QString& connectionName,
                           bool authenticationRequired, const QString& rootCertificate,
                           const QString& privateCertificate, ButtonEventCallbacks callbacks);
    // A control connection with no link under it (its writes go nowhere): for parsing alone.
    explicit EDSUSBDongleConnection(ButtonEventCallbacks callbacks = ButtonEventCallbacks());
    ~EDSUSBDongleConnection() override;

    qint64 mpWriteData(const char* data, qint64 length) override;
    qint64 mpWrite(const QByteArray& data) override;
    void mpConnect() override;
    void mpDisconnect() override;
    bool mpStartAuthentication();
    bool mpIsReady();
    bool mpIsAuthenticationEnabled() const { return mvAuthenticationEnabled; }
    void mpSetAuthenticationEnabled(bool enabled) { mvAuthenticationEnabled = enabled; }
    bool mpSupportsGen3Features();

    // True when the file at `path` begins with "TRUE".
    static bool readAuthMarkerFile(const QString& path);
    // The marker file's path from the settings ("/.usbauth" unless set).
    static QString authMarkerPath();

    // Bytes received from the Button, as the slot reads them: through the secure loop in
    // authenticated mode, straight to the parser otherwise.
    void mpReceiveBytes(const QByteArray& bytes);
    // The secure message loop over `size` bytes; the bytes handled (0xFFFF: flush them all).
    uint16_t mfProcessRequestsAuthenticated(const uint8_t* data, uint32_t size);
    QByteArray secureInputBuffer() const { return mvSecureInputBuffer; }

    // Asks the Button to open its audio connection under `text` (command 19).
    void mpOpenAudioConnection(const QString& text);
    // Asks the Button to close it (command 20, no payload).
    void mpCloseAudioConnection();
    // Starts one time-synchronisation round with the Button (command 32), unless one is running.
    void mpSendTimeSync();
    // Builds one control message and writes it; an empty payload gives the bare request `command`.
    void mpSendControlCommand(uint8_t command, const QByteArray& payload = QByteArray());

    // Requests of the client (answers arrive as the signals below).
    void mpSendGetConfigListCmd(const QStringList& names);
    void setConfigListCmd(const QList<ConfigCommand>& entries);
    void mpSendGetParameterMessage(const QString& name);
    void mpSendSetParameterMessage(const QString& name, const QString& value);
    void mpNotifyBaseUnitInfo(const QString& first, const QString& second);
    void mpSendGetCertificateCmd() { mpSendControlCommand(47); }
    void mpSendGetPinnedCertificateCmd() { mpSendControlCommand(59); }
    void mpSendGetSessionVerificationKeyCmd(const QByteArray& challenge) { mpSendControlCommand(53, challenge); }
    void mpSendSignSequenceCmd(const QByteArray& data) { mpSendControlCommand(46, data); }
    void mpSendSignHMACSequenceCmd(const QByteArray& data) { mpSendControlCommand(51, data); }
    void mpSendSetLedCmd(uint8_t a, uint8_t b, uint8_t c);
    void mpSendClientExitedCmd() { mpSendControlCommand(36); }
    void mpSendAudioGrabbingRequest(uint8_t a, uint8_t b);
    void mpSendRFBWTestCommand(const QByteArray& parameters);
    void mpSendGetMfctInfoCmd(const QString& name);
    void mpSendGetMfctValueCmd(const QString& name);
    void mpSendSetMfctInfoCmd(const QString& name, const QString& value);
    void mpSendExecCmd(const QString& commandLine);
    void mpSendPairingLockCmd(uint8_t subtype, const QByteArray& data);
    void mpSendSetFix802dot11RateCmd(const QString& rate);
    void mpSendCommand22(uint8_t value) { mpSendControlCommand(22, QByteArray(1, char(value))); }
    void mpSendCommand23(const QString& first, const QString& second);

    // Plain control-message bytes: appended to the control buffer, which is then parsed.
    void mpReceiveControlBytes(const QByteArray& bytes);
    // Handles every complete message of the control buffer, keeping an incomplete tail.
    void mpParseDongleMessages();
    QByteArray controlBuffer() const { return mvControlBuffer; }

signals:
    void sgNetworkOn(gChannelID aChannelID);
    void sgNetworkOff(gChannelID aChannelID);
    void sgAuthenticated();
    void sgAuthenticationFailed();
    void sgCtrlCmdSetPairingACKReceived();
    void sgParameterValueRetreived(QString aParam, QString aValue);
    void sgCtrlCmdReturnExecCmdReceived(QString aLineReturn, bool endFlag);
    void sgCtrlCmdReturnDoButtonUpdateCmdReceived(bool ackFlag);
    void sgCtrlCmdReturnRemoveOldISOCmd(bool ackFlag);
    void sgCtrlCmdReturnSetConfigListReceived(bool ackFlag);
    void sgCtrlCmdReturnGetConfigListReceived(QList<ConfigCommand> aConfigReturn, bool ackFlag);
    void sgCtrlCmdReturnSetLEDReceived(bool ackFlag);
    void sgCtrlCmdReceived(int cmdID, QByteArray cmdPld);
    void sgPairingLockReceived(int subType, QString aValue);
    void sgSetMfctInfoReceived(QString aParam);
    void sgGetMfctInfoReceived(QString aParam, QString aValue);
    void sgGetBaseIPReceived(QString aBaseIP);
    void sgGetFileTsftACK(bool aTsftSuccess);
    void sgGetRFTestCmdResponse(gu8 subType, QByteArray returnData);
    void sgCtrlRFBWTestCmdResponse(QString aLineReturn, bool endFlag);
    void sgSetFix802dot11RateCmdResponse(bool successFlag);
    void sgGetKeyInstallResponse(bool ackFlag);
    void sgGetFileResponse(gu8 subType, QByteArray returnData);
    void sgGetSignSequenceResponse(gu8 errorFlag, QByteArray returnData);
    void sgGetSignHMACSequenceResponse(gu8 errorFlag, QByteArray returnData);
    void sgGetSessionVerificationKey(gu8 errorFlag, QByteArray returnData);
    void sgGetButtonUpdateFeedback(gu8 eventCode);
    void sgGetRunTestScriptsResponse(QString aLineReturn, bool endFlag);
    void sgGetCertificate(QByteArray certificateData);
    void sgGetButtonDiagnostic(QByteArray certificateData);
    void sgGetButtonUpdateAllowed(bool updateAllowed);
    void sgGetUnSupportedCmd(int cmdID);
    void sgGetCaptureAudioSettingsResponse(gu8 numberChannel, gu32 samplingRate, gu8 bitsPerSample);
    void sgGetAudioGrabbingResponse(gu8 successFlag);
    void sgGetButtonErrorStatusUpdate(gu8 statusFlag);
    void sgGetPinnedCertificate(QByteArray certificateData);

public slots:
    void mpOnDongleConnectionReadyRead();

private:
    void mpAuthStart();
    void mpAuthShutdown();
    // Writes bytes to the link unchanged (the base connection's write).
    qint64 mfWritePlain(const char* data, qint64 length);
    // Seals `length` bytes into payload messages of at most 4076 plain bytes each.
    qint64 mfWriteSealed(const char* data, qint64 length);
    void mfSendErrorMessage(const char* text, const char* failure);
    void mfFlushWaitingWrites();
    // Sends a record-built message; `name` is the sender in the log lines.
    void mfSendRecord(class CButtonControlCommand& record, const char* name, const char* mismatch);
    void mfHandleMessage(uint8_t command, const QByteArray& payload);
    void mfCallButtonCallback(bool pressed, int64_t ms);
    // A chunk of a certificate, diagnostic or pinned-certificate transfer; true when it ends one.
    static bool mfChunk(QByteArray& accumulated, const QByteArray& payload);

    QByteArray mvControlBuffer;
    std::unique_ptr<cryptutils::SecureDongleCommunication> mvSecure;
    bool mvAuthenticationEnabled = false;
    QByteArray mvSecureInputBuffer;
    bool mvGen3Features = true;
    ButtonEventCallbacks mvCallbacks;
    QByteArray mvCertificate;
    QByteArray mvDiagnostic;
    QByteArray mvPinnedCertificate;
    // Writes made in authenticated mode before the channel is secure, oldest first; and the lock
    // that orders sealed writes (the secure channel is used by one thread at a time).
    std::recursive_mutex mvSecureLock;
    std::deque<QByteArray> mvWaitingWrites;
};
