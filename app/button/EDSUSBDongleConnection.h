#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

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

// The control connection to a Gen2 or Gen3 Button. Messages both ways are the command byte, the
// payload length as 32-bit big-endian and the payload, back to back. Received bytes collect in the
// control buffer and are turned into signals by mpParseDongleMessages; every request goes out
// through mpWrite, which this class records (sentCommands) until it is carried by the link.
class EDSUSBDongleConnection : public QObject {
    Q_OBJECT
public:
    enum Command : uint8_t { OpenAudioConnection = 19, CloseAudioConnection = 20 };
    // A length above this in a message header marks a corrupt stream: the control buffer is emptied.
    static constexpr uint32_t kMaxControlMessage = 1024 * 1024;

    explicit EDSUSBDongleConnection(ButtonEventCallbacks callbacks = ButtonEventCallbacks(), QObject* parent = nullptr);
    ~EDSUSBDongleConnection() override = default;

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

    // Bytes received from the Button: appended to the control buffer, which is then parsed.
    void mpReceiveControlBytes(const QByteArray& bytes);
    // Handles every complete message of the control buffer, keeping an incomplete tail.
    void mpParseDongleMessages();
    QByteArray controlBuffer() const { return mvControlBuffer; }

    std::vector<QByteArray> sentCommands() const;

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

protected:
    // Writes one whole control message towards the Button; the bytes taken.
    virtual qint64 mpWrite(const QByteArray& message);

private:
    // Sends a record-built message; `name` is the sender in the log lines.
    void mfSendRecord(class CButtonControlCommand& record, const char* name, const char* mismatch);
    void mfHandleMessage(uint8_t command, const QByteArray& payload);
    void mfCallButtonCallback(bool pressed, int64_t ms);
    // A chunk of a certificate, diagnostic or pinned-certificate transfer; true when it ends one.
    static bool mfChunk(QByteArray& accumulated, const QByteArray& payload);

    ButtonEventCallbacks mvCallbacks;
    QByteArray mvControlBuffer;
    QByteArray mvCertificate;
    QByteArray mvDiagnostic;
    QByteArray mvPinnedCertificate;
    mutable std::mutex m_mutex;
    std::vector<QByteArray> m_sent;
};
