#include "button/EDSUSBDongleConnection.h"

#include "button/EDSUSBConnectionClient.h"
#include "button/link/ButtonControlCommands.h"
#include "button/link/ByteOrder.h"
#include "button/link/TimestampSync.h"

#include <cryptutils/SecureDongleCommunication.h>
#include <registry/RegistryKey.h>

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

const char* const kParse = "EDSUSBDongleConnection::mpParseDongleMessages - ";

uint8_t byteAt(const QByteArray& payload, int index)
{
    return index < payload.size() ? uint8_t(payload[index]) : 0;
}

QByteArray afterFirst(const QByteArray& payload) { return payload.size() < 2 ? QByteArray() : payload.mid(1); }

QString cleanText(QByteArray bytes)
{
    bytes.replace('\n', QByteArray());
    bytes.replace('\0', QByteArray());
    return QString::fromLatin1(bytes);
}

QString zeroEnded(const QByteArray& field)
{
    const int end = field.indexOf('\0');
    return QString::fromLatin1(end < 0 ? field : field.left(end));
}

const char* mfctInfoName(uint8_t subtype)
{
    switch (subtype) {
    case 0:
        return "GetSerial";
    case 1:
        return "GetMACAddress";
    case 2:
        return "GetVersionNumber";
    case 4:
        return "CheckDongleISO";
    case 5:
        return "GetISOVersionNumber";
    case 6:
        return "GetButtonUUID";
    case 7:
        return "GetUnknwonMfctInfo";
    default:
        return nullptr;
    }
}


void secureLogForwarder(cryptutils::SecureDongleCommunication::LogLevel level, const std::string& text)
{
    const int n = level == 0 ? 3 : level == 1 ? 4 : level == 2 ? 6 : int(level) - 2;
    const QString line = QStringLiteral("RES: l=%1, %2\n").arg(n).arg(QString::fromStdString(text));
    switch (level) {
    case 0:
        LOL_ERROR << line;
        break;
    case 1:
        LOL_WARNING << line;
        break;
    case 2:
        LOL_INFO << line;
        break;
    default:
        LOL_DEBUG << line;
        break;
    }
}

void registerControlTypes()
{
    qRegisterMetaType<ConfigCommand>("ConfigCommand");
    qRegisterMetaType<QList<ConfigCommand>>("QList<ConfigCommand>");
    qRegisterMetaType<gu8>("gu8");
    qRegisterMetaType<gu32>("gu32");
    qRegisterMetaType<gChannelID>("gChannelID");
}

void announce(const char* text)
{
    LOL_DEBUG << text;
    std::fputs(text, stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
}

} // namespace

QString EDSUSBDongleConnection::authMarkerPath()
{
    const registry::RegistryKey key(registry::Hive::CurrentUser, QStringLiteral("Software\\Velto\\Lumaportal Client\\Button"));
    const QString path = key.value(QStringLiteral("AuthMarkerFile")).toString();
    return path.isEmpty() ? QStringLiteral("/.usbauth") : path;
}

bool EDSUSBDongleConnection::readAuthMarkerFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const int error = errno;
        LOL_DEBUG << QStringLiteral("Failed to open file %1, error %2\n").arg(path, QString::fromLocal8Bit(std::strerror(error)));
        return false;
    }
    const QByteArray bytes = file.read(127);
    if (bytes.isEmpty()) {
        const int error = errno;
        LOL_ERROR << QStringLiteral("Failed to read output %1, error %2\n").arg(path, QString::fromLocal8Bit(std::strerror(error)));
        return false;
    }
    return bytes.startsWith("TRUE");
}

EDSUSBDongleConnection::EDSUSBDongleConnection(EDSUSBConnectionClient* owner, std::shared_ptr<CBlockCircularBuffer> in,
                                               std::shared_ptr<CBlockCircularBuffer> out, const QString& connectionName,
                                               bool authenticationRequired, const QString& rootCertificate,
                                               const QString& privateCertificate, ButtonEventCallbacks callbacks)
    : EDSUSBConnection(owner, std::move(in), std::move(out), QString(), connectionName),
      mvSecure(cryptutils::createSecureDongleCommunication(rootCertificate.toUtf8().toStdString(),
                                                           privateCertificate.toUtf8().toStdString())),
      mvCallbacks(std::move(callbacks))
{
    registerControlTypes();
    mvAuthenticationEnabled = readAuthMarkerFile(authMarkerPath()) || authenticationRequired;
    connect(this, &EDSIODevice::sgReadyRead, this, &EDSUSBDongleConnection::mpOnDongleConnectionReadyRead);
    mvSecure->setLogCallback(&secureLogForwarder);
}

EDSUSBDongleConnection::EDSUSBDongleConnection(ButtonEventCallbacks callbacks)
    : EDSUSBDongleConnection(nullptr, nullptr, nullptr, QString(), false, QString(), QString(), std::move(callbacks))
{
}

EDSUSBDongleConnection::~EDSUSBDongleConnection()
{
    if (mpIsConnected())
        mpDisconnect();
}

void EDSUSBDongleConnection::mpConnect()
{
    if (mpIsConnected())
        return;
    EDSUSBConnection::mpConnect();
    EDSUSBConnection::mpHandleNetworkOn();
}

void EDSUSBDongleConnection::mpDisconnect()
{
    if (mpIsReady() && mvAuthenticationEnabled)
        mpAuthShutdown();
}

bool EDSUSBDongleConnection::mpStartAuthentication()
{
    mpAuthStart();
    return true;
}

bool EDSUSBDongleConnection::mpIsReady()
{
    if (!mpIsConnected())
        return false;
    if (!mvAuthenticationEnabled)
        return true;
    std::lock_guard<std::recursive_mutex> lock(mvSecureLock);
    return mvSecure->isSecure();
}

bool EDSUSBDongleConnection::mpSupportsGen3Features()
{
    EDSUSBConnectionClient* owner = client();
    if (owner && owner->isGen2())
        mvGen3Features = false;
    return mvGen3Features;
}

void EDSUSBDongleConnection::mpAuthStart()
{
    announce("############ mpAuthStart starting ############");
    std::vector<uint8_t> buffer(kSecureBufferSize);
    uint32_t length = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(mvSecureLock);
        if (!mvSecure->createAuthenticationRequest(buffer.data(), kSecureBufferSize, &length))
            return;
    }
    mfWritePlain(reinterpret_cast<const char*>(buffer.data()), length);
    announce("############ mpAuthStart sent ############");
}

void EDSUSBDongleConnection::mpAuthShutdown()
{
    announce("############ mpAuthShutdown starting ############");
    std::vector<uint8_t> buffer(128);
    uint32_t length = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(mvSecureLock);
        if (!mvSecure->isSecure() || !mvSecure->createShutdownMessage(buffer.data(), 128, &length))
            return;
    }
    mfWritePlain(reinterpret_cast<const char*>(buffer.data()), length);
    announce("############ mpAuthShutdown sent ############");
}

qint64 EDSUSBDongleConnection::mfWritePlain(const char* data, qint64 length)
{
    return EDSUSBConnection::mpWriteData(data, length);
}

qint64 EDSUSBDongleConnection::mpWrite(const QByteArray& data) { return mpWriteData(data.constData(), data.size()); }

qint64 EDSUSBDongleConnection::mpWriteData(const char* data, qint64 length)
{
    {
        std::lock_guard<std::recursive_mutex> lock(mvSecureLock);
        if (mvAuthenticationEnabled && !mvSecure->isSecure()) {
            // Nothing of the control traffic crosses the link in the clear: it waits for the channel.
            if (length <= 0)
                return 0;
            mvWaitingWrites.emplace_back(data, int(length));
            return length;
        }
        if (mvSecure->isSecure())
            return mfWriteSealed(data, length);
    }
    return mfWritePlain(data, length);
}

qint64 EDSUSBDongleConnection::mfWriteSealed(const char* data, qint64 length)
{
    std::lock_guard<std::recursive_mutex> lock(mvSecureLock);
    const uint32_t room = mvSecure->getMaxPayloadSize(kSecureBufferSize);
    if (length <= 0)
        return 0;
    std::vector<uint8_t> buffer(kSecureBufferSize);
    for (qint64 offset = 0; offset < length;) {
        const uint32_t chunk = uint32_t(std::min<qint64>(length - offset, room));
        uint32_t size = 0;
        if (!mvSecure->encryptPayload(buffer.data(), kSecureBufferSize, &size,
                                      reinterpret_cast<const uint8_t*>(data + offset), chunk))
            return 0;
        for (uint32_t sent = 0; sent < size;) {
            const qint64 n = mfWritePlain(reinterpret_cast<const char*>(buffer.data()) + sent, size - sent);
            if (n <= 0)
                return 0;
            sent += uint32_t(n);
        }
        offset += chunk;
    }
    return length;
}

void EDSUSBDongleConnection::mfFlushWaitingWrites()
{
    std::deque<QByteArray> waiting;
    {
        std::lock_guard<std::recursive_mutex> lock(mvSecureLock);
        waiting.swap(mvWaitingWrites);
        for (const QByteArray& bytes : waiting)
            mfWriteSealed(bytes.constData(), bytes.size());
    }
}

void EDSUSBDongleConnection::mfSendErrorMessage(const char* text, const char* failure)
{
    std::vector<uint8_t> buffer(kSecureBufferSize);
    uint32_t length = 0;
    bool built = false;
    {
        std::lock_guard<std::recursive_mutex> lock(mvSecureLock);
        built = mvSecure->createErrorMessage(buffer.data(), kSecureBufferSize, &length, text);
    }
    if (built)
        mfWritePlain(reinterpret_cast<const char*>(buffer.data()), length);
    else
        LOL_ERROR << failure;
}

void EDSUSBDongleConnection::mpOnDongleConnectionReadyRead() { mpReceiveBytes(mpReadAll()); }

void EDSUSBDongleConnection::mpReceiveBytes(const QByteArray& bytes)
{
    if (!mvAuthenticationEnabled) {
        mpReceiveControlBytes(bytes);
        return;
    }
    mvSecureInputBuffer.append(bytes);
    const uint16_t handled = mfProcessRequestsAuthenticated(
        reinterpret_cast<const uint8_t*>(mvSecureInputBuffer.constData()), uint32_t(mvSecureInputBuffer.size()));
    if (handled == 0xFFFF)
        mvSecureInputBuffer.clear();
    else if (handled > 0)
        mvSecureInputBuffer.remove(0, handled);
}

uint16_t EDSUSBDongleConnection::mfProcessRequestsAuthenticated(const uint8_t* data, uint32_t size)
{
    using Secure = cryptutils::SecureDongleCommunication;
    if (size > uint32_t(kMaxSecureInput)) {
        LOL_ERROR << "Encrypted message buffer exceeds limit, FLUSHING!";
        return 0xFFFF;
    }
    uint32_t handled = 0;
    bool skipping = false;
    bool goOn = true;
    while (goOn && size - handled > 0) {
        uint32_t messageSize = 0;
        Secure::MessageType kind;
        {
            std::lock_guard<std::recursive_mutex> lock(mvSecureLock);
            kind = mvSecure->getMessageType(data + handled, size - handled, &messageSize);
        }
        const uint8_t* message = data + handled;
        if (kind != Secure::MT_INVALID && kind != Secure::MT_UNKNOWN)
            skipping = false;
        switch (kind) {
        case Secure::MT_AUTH_RES: {
            LOL_INFO << "MT_AUTH_RES received!";
            bool accepted;
            {
                std::lock_guard<std::recursive_mutex> lock(mvSecureLock);
                accepted = mvSecure->handleAuthenticationResponse(message, messageSize);
            }
            handled += messageSize;
            if (accepted) {
                LOL_INFO << "USB Peer Authenticated!";
                std::fputs("USB Peer Authenticated!\n", stdout);
                std::fflush(stdout);
                mfFlushWaitingWrites();
                emit sgAuthenticated();
            } else {
                mfSendErrorMessage("Authentication Failed!", "Failed to create authentication ERROR response!");
                {
                    // Writes that waited for a secure channel cannot go now: dropped, not sent plain.
                    std::lock_guard<std::recursive_mutex> lock(mvSecureLock);
                    if (!mvWaitingWrites.empty())
                        LOL_WARNING << "[EDSUSBDongleConnection] Authentication failed; " << int(mvWaitingWrites.size())
                                    << " waiting control messages dropped.";
                    mvWaitingWrites.clear();
                }
                emit sgAuthenticationFailed();
            }
            break;
        }
        case Secure::MT_SHUTDOWN: {
            LOL_INFO << "MT_SHUTDOWN received!";
            bool accepted;
            {
                std::lock_guard<std::recursive_mutex> lock(mvSecureLock);
                accepted = mvSecure->handleShutdownMessage(message, messageSize);
            }
            handled += messageSize;
            if (accepted)
                LOL_INFO << "USB Peer Shutdown!";
            else
                mfSendErrorMessage("Shutdown not authorized!", "Failed to create shutdown ERROR response!");
            break;
        }
        case Secure::MT_PAYLOAD: {
            LOL_INFO << "MT_PAYLOAD received!";
            std::vector<uint8_t> plain(kSecureBufferSize);
            uint32_t plainSize = 0;
            bool opened;
            {
                std::lock_guard<std::recursive_mutex> lock(mvSecureLock);
                opened = mvSecure->isSecure() &&
                         mvSecure->decryptPayload(message, messageSize, plain.data(), kSecureBufferSize, &plainSize);
            }
            handled += messageSize;
            if (opened) {
                mpReceiveControlBytes(QByteArray(reinterpret_cast<const char*>(plain.data()), int(plainSize)));
            } else {
                LOL_ERROR << QStringLiteral("[EDSUSBDongleConnection::mfProcessRequestsAuthenticated] - line: %1 - not "
                                            "decrypting message.\n")
                                 .arg(285);
                mfSendErrorMessage("Could not verify or decrypt message!", "Failed to create payload ERROR response!");
            }
            break;
        }
        case Secure::MT_ERROR: {
            LOL_INFO << "MT_ERROR received!";
            std::string text;
            bool parsed;
            {
                std::lock_guard<std::recursive_mutex> lock(mvSecureLock);
                parsed = mvSecure->parseErrorMessage(message, messageSize, text);
            }
            if (parsed)
                LOL_ERROR << QStringLiteral("secure Usb communication, peer reported error: %1").arg(QString::fromStdString(text));
            handled += messageSize;
            break;
        }
        case Secure::MT_INSUFFICIENT_BYTES:
            LOL_DEBUG << QStringLiteral("MT_INSUFFICIENT_BYTES, nMessageSize = %1").arg(messageSize);
            goOn = false;
            break;
        case Secure::MT_AUTH_REQ:
            LOL_DEBUG << QStringLiteral("MT_AUTH_REQ, nMessageSize = %1").arg(messageSize);
            LOL_ERROR << "Unexpected Authentication Request!";
            [[fallthrough]];
        default:
            if (messageSize > 0) {
                LOL_ERROR << QStringLiteral("Could not handle this message!, nMessageSize = %1").arg(messageSize);
                handled += messageSize;
            } else {
                // Bytes that begin no secure message would otherwise stay in front for ever: drop
                // one and look again (one line for a whole run of them).
                if (!skipping)
                    LOL_ERROR << QStringLiteral("Could not handle this message!, nMessageSize = %1").arg(messageSize);
                skipping = true;
                handled += 1;
            }
            break;
        }
    }
    LOL_DEBUG << QStringLiteral("mfProcessRequestsAuthenticated, handled %1 of %2 bytes given for processing")
                     .arg(handled)
                     .arg(size);
    return uint16_t(handled);
}

void EDSUSBDongleConnection::mpOpenAudioConnection(const QString& text)
{
    LOL_DEBUG << QStringLiteral("Opening audio connection on dongle: %1").arg(text);
    mpSendControlCommand(OpenAudioConnection, text.toLatin1());
}

void EDSUSBDongleConnection::mpCloseAudioConnection()
{
    LOL_DEBUG << "Closing audio connection on dongle";
    mpSendControlCommand(CloseAudioConnection, QByteArray());
}

void EDSUSBDongleConnection::mpSendTimeSync()
{
    TimestampSync& sync = TimestampSync::instance();
    if (!sync.tryBeginRound()) {
        LOL_WARNING << "TimestampSync is busy. Did not send time sync message";
        sync.setHold(1);
        return;
    }
    mpSendControlCommand(32, QByteArray(reinterpret_cast<const char*>(sync.nextBlock()), 60));
}

void EDSUSBDongleConnection::mpSendControlCommand(uint8_t command, const QByteArray& payload)
{
    QByteArray bytes(5, '\0');
    bytes[0] = char(command);
    writeU32BE(bytes.data() + 1, uint32_t(payload.size()));
    bytes.append(payload);
    mpWrite(bytes);
}

void EDSUSBDongleConnection::mfSendRecord(CButtonControlCommand& record, const char* name, const char* mismatch)
{
    QByteArray message(int(record.messageLength()), '\0');
    uint32_t capacity = uint32_t(message.size());
    if (!record.serialize(message.data(), capacity)) {
        LOL_ERROR << "EDSUSBDongleConnection::" << name << " - error when generating payload";
        return;
    }
    const qint64 written = mpWrite(message);
    if (written != message.size())
        LOL_WARNING << QString::fromLatin1(mismatch).arg(written).arg(message.size());
}

void EDSUSBDongleConnection::mpSendGetConfigListCmd(const QStringList& names)
{
    CGetConfigList record;
    std::vector<std::string> list;
    for (const QString& n : names)
        list.push_back(n.toStdString());
    record.setNames(list);
    mfSendRecord(record, "mpSendGetConfigListCmd",
                 "Debug - mpSendGetConfigListCmd - sent to Button - nBytesSend %1 - msg.size(): %2");
}

void EDSUSBDongleConnection::setConfigListCmd(const QList<ConfigCommand>& entries)
{
    CSetConfigList record;
    for (const ConfigCommand& e : entries)
        record.addEntry(e.name.toStdString(), e.value.toStdString());
    mfSendRecord(record, "setConfigListCmd", "Debug - setConfigListCmd - sent to Button - nBytesSend %1 - msg.size(): %2");
}

void EDSUSBDongleConnection::mpSendGetParameterMessage(const QString& name)
{
    CSendGetParameterMessage record;
    record.setName(name.toStdString());
    mfSendRecord(record, "mpSendGetParameterMessage",
                 "Debug - mpSendGetParameterMessage - sent to Button - nBytesSend %1 - msg.size(): %2");
}

void EDSUSBDongleConnection::mpSendSetParameterMessage(const QString& name, const QString& value)
{
    CSendSetParameterMessage record;
    record.setName(name.toStdString());
    record.setValue(value.toStdString());
    mfSendRecord(record, "mpSendSetParameterMessage",
                 "Debug - mpSendSetParameterMessage - sent to Button - nBytesSend %1 - msg.size(): %2");
}

void EDSUSBDongleConnection::mpNotifyBaseUnitInfo(const QString& first, const QString& second)
{
    CNotifyBaseUnitInfo record;
    record.setFirstInfo(first.toStdString());
    record.setSecondInfo(second.toStdString());
    mfSendRecord(record, "mpNotifyBaseUnitInfo",
                 "Debug - PairingNotifyBaseInfo - sent to Button - nBytesSend %1 - msg.size(): %2");
}

void EDSUSBDongleConnection::mpSendSetLedCmd(uint8_t a, uint8_t b, uint8_t c)
{
    QByteArray payload;
    payload.append(char(a)).append(char(b)).append(char(c));
    mpSendControlCommand(21, payload);
}

void EDSUSBDongleConnection::mpSendAudioGrabbingRequest(uint8_t a, uint8_t b)
{
    LOL_DEBUG << QStringLiteral("Requesting audio grabbing:  <<%1 -> %2>>").arg(a).arg(b);
    QByteArray payload;
    payload.append(char(a)).append(char(b));
    mpSendControlCommand(54, payload);
}

void EDSUSBDongleConnection::mpSendRFBWTestCommand(const QByteArray& parameters)
{
    QByteArray payload = parameters.left(5);
    if (parameters.size() < 5) {
        const char* text = "EDSUSBDongleConnection::mpSendRFBWTestCommand - not enough parameters provided --> use default ones\n";
        LOL_ERROR << text;
        std::fputs(text, stdout);
        payload = QByteArray("\x1E\x01\x74\x00\x00", 5);
    }
    mpSendControlCommand(40, payload);
}

void EDSUSBDongleConnection::mpSendGetMfctInfoCmd(const QString& name)
{
    static const char* const names[] = {"GetSerial", "GetMACAddress", "GetVersionNumber", nullptr, "CheckDongleISO",
                                        "GetISOVersionNumber", "GetButtonUUID"};
    for (int subtype = 0; subtype < 7; ++subtype)
        if (names[subtype] && name == QLatin1String(names[subtype]))
            return mpSendControlCommand(24, QByteArray(1, char(subtype)));
    LOL_WARNING << "[EDSUSBDongleConnection::mpSendGetMfctInfoCmd] No such item: " << name;
}

void EDSUSBDongleConnection::mpSendGetMfctValueCmd(const QString& name)
{
    if (name == QLatin1String("GetSerial"))
        mpSendControlCommand(26);
    else if (name == QLatin1String("GetMACAddress"))
        mpSendControlCommand(28);
    else if (name == QLatin1String("GetVersionNumber"))
        mpSendControlCommand(29);
    else
        LOL_WARNING << "[EDSUSBDongleConnection::mpSendGetMfctValueCmd] No such item: " << name;
}

void EDSUSBDongleConnection::mpSendSetMfctInfoCmd(const QString& name, const QString& value)
{
    if (name != QLatin1String("SetSerial"))
        return;
    QByteArray text = value.toLatin1();
    const int zero = text.indexOf('\0');
    if (zero >= 0)
        text.replace(zero, text.size() - zero, QByteArray(text.size() - zero, '\0'));
    mpSendControlCommand(27, text);
}

void EDSUSBDongleConnection::mpSendExecCmd(const QString& commandLine)
{
    const QByteArray text = commandLine.toLatin1();
    const uint16_t n = uint16_t(text.size());
    QByteArray payload(2, '\0');
    writeU16BE(payload.data(), n);
    payload.append(text.left(n));
    mpSendControlCommand(16, payload);
}

void EDSUSBDongleConnection::mpSendPairingLockCmd(uint8_t subtype, const QByteArray& data)
{
    mpSendControlCommand(41, QByteArray(1, char(subtype)) + data);
}

void EDSUSBDongleConnection::mpSendSetFix802dot11RateCmd(const QString& rate)
{
    const uint8_t n = uint8_t(rate.size());
    mpSendControlCommand(57, QByteArray(1, char(n)) + rate.toUtf8().left(n));
}

void EDSUSBDongleConnection::mpSendCommand23(const QString& first, const QString& second)
{
    QByteArray payload(256, '\0');
    const QByteArray a = first.toLatin1().left(128);
    const QByteArray b = second.toLatin1().left(128);
    payload.replace(0, a.size(), a);
    payload.replace(128, b.size(), b);
    mpSendControlCommand(23, payload);
}

void EDSUSBDongleConnection::mpReceiveControlBytes(const QByteArray& bytes)
{
    mvControlBuffer.append(bytes);
    mpParseDongleMessages();
}

void EDSUSBDongleConnection::mpParseDongleMessages()
{
    if (mvControlBuffer.size() < 5)
        return;
    int at = 0;
    while (mvControlBuffer.size() - at >= 5) {
        const uint8_t command = uint8_t(mvControlBuffer[at]);
        const uint32_t length = readU32BE(mvControlBuffer.constData() + at + 1);
        if (length > kMaxControlMessage) {
            // A header no Button writes: waiting for its bytes would stall the connection for good.
            LOL_ERROR << "[EDSUSBDongleConnection::mpParseDongleMessages] Control message " << int(command)
                      << " announces " << quint64(length) << " bytes; dropping the control buffer";
            mvControlBuffer.clear();
            return;
        }
        if (uint64_t(mvControlBuffer.size() - at) < uint64_t(length) + 5)
            break;
        LOL_DEBUG << QStringLiteral("EDSUSBDongleConnection::mpParseDongleMessages - received control message: %1")
                         .arg(command);
        const QByteArray payload = mvControlBuffer.mid(at + 5, int(length));
        at += 5 + int(length);
        mfHandleMessage(command, payload);
    }
    mvControlBuffer.remove(0, at);
}

void EDSUSBDongleConnection::mfCallButtonCallback(bool pressed, int64_t ms)
{
    const auto& callback = pressed ? mvCallbacks.pressed : mvCallbacks.released;
    if (!callback) {
        LOL_ERROR << "[EDSUSBDongleConnection::mpParseDongleMessages] No callback for the Button "
                  << (pressed ? "pressed" : "released") << " message";
        return;
    }
    callback(ms);
}

bool EDSUSBDongleConnection::mfChunk(QByteArray& accumulated, const QByteArray& payload)
{
    switch (byteAt(payload, 0)) {
    case 0:
        accumulated.clear();
        accumulated.append(afterFirst(payload));
        return false;
    case 1:
        accumulated.append(afterFirst(payload));
        return false;
    case 3:
        return true;
    default:
        return false;
    }
}

void EDSUSBDongleConnection::mfHandleMessage(uint8_t command, const QByteArray& payload)
{
    const uint32_t length = uint32_t(payload.size());
    const uint8_t p0 = byteAt(payload, 0);
    switch (command) {
    case 1:
    case 2: {
        int64_t ms = 0;
        if (length >= 4) {
            ms = readU32BE(payload.constData());
            LOL_DEBUG << QString::fromLatin1(command == 1 ? "!!!!!!!!!!!!!!! emit(sgButtonReleased(%1))"
                                                     : "!!!!!!!!!!!!!!! emit(sgButtonPressed(%1))")
                             .arg(ms);
        }
        mfCallButtonCallback(command == 2, ms);
        break;
    }
    case 9:
        if (length == 2) {
            const bool on = byteAt(payload, 1) != 0;
            LOL_DEBUG << QStringLiteral("Received network connection change from dongle:  <<%1 -> %2>>")
                             .arg(p0)
                             .arg(on ? 1 : 0);
            if (on)
                emit sgNetworkOn(p0);
            else
                emit sgNetworkOff(p0);
        } else {
            LOL_DEBUG << QStringLiteral("breaking1 - cmdSize: %1\n").arg(length);
        }
        break;
    case 10:
        emit sgCtrlCmdReturnDoButtonUpdateCmdReceived(p0 != 0);
        break;
    case 11:
        emit sgCtrlCmdReturnSetConfigListReceived(CSetConfigList::parseReply(payload.constData(), length));
        break;
    case 12: {
        CGetConfigList list;
        const bool ack = list.parseReply(payload.constData(), length);
        const auto names = list.names();
        const auto values = list.values();
        QList<ConfigCommand> entries;
        for (size_t i = 0; i < names.size() && i < values.size(); ++i)
            entries.append(ConfigCommand{QString::fromStdString(names[i]), QString::fromStdString(values[i])});
        emit sgCtrlCmdReturnGetConfigListReceived(entries, ack);
        break;
    }
    case 13:
        LOL_DEBUG << QStringLiteral("%1command %2 is not supported by current Button").arg(kParse).arg(p0);
        if (p0 == 42)
            emit sgGetBaseIPReceived(QStringLiteral("0.0.0.0"));
        else if (p0 == 59)
            emit sgGetPinnedCertificate(QByteArray());
        // The connection client falls back from the richer network commands on this.
        emit sgGetUnSupportedCmd(p0);
        break;
    case 14:
        if (length == 192)
            emit sgParameterValueRetreived(zeroEnded(payload.left(64)), zeroEnded(payload.mid(64, 128)));
        else
            LOL_DEBUG << QStringLiteral("breaking2 - cmdSize:%1\n").arg(length);
        break;
    case 17:
    case 40:
    case 49: {
        const QString line = length == 0 ? QString() : QString::fromLatin1(payload);
        const bool end = length == 0;
        if (command == 17)
            emit sgCtrlCmdReturnExecCmdReceived(line, end);
        else if (command == 40)
            emit sgCtrlRFBWTestCmdResponse(line, end);
        else
            emit sgGetRunTestScriptsResponse(line, end);
        break;
    }
    case 18:
        emit sgGetFileTsftACK(p0 != 0);
        break;
    case 21:
        emit sgCtrlCmdReturnSetLEDReceived(p0 != 0);
        break;
    case 24: {
        const char* name = mfctInfoName(p0);
        if (name)
            emit sgGetMfctInfoReceived(QString::fromLatin1(name), p0 == 7 ? QString() : cleanText(afterFirst(payload)));
        break;
    }
    case 25:
        emit sgCtrlCmdSetPairingACKReceived();
        break;
    case 26:
    case 28:
    case 29:
        emit sgGetMfctInfoReceived(QString::fromLatin1(command == 26   ? "GetSerial"
                                                       : command == 28 ? "GetMACAddress"
                                                                       : "GetVersionNumber"),
                                   cleanText(payload));
        break;
    case 27:
        emit sgSetMfctInfoReceived(QStringLiteral("SetSerial"));
        break;
    case 32: {
        TimestampSync& sync = TimestampSync::instance();
        sync.receiveBlock(reinterpret_cast<const uint8_t*>(payload.constData()), int(length));
        sync.setSynced(true);
        LOL_DEBUG << "############ TIMESTAMP RESYNCED ############";
        break;
    }
    case 33:
        LOL_DEBUG << "############ AUDIO STOPPED ############";
        break;
    case 34:
        LOL_DEBUG << "############ AUDIO STARTED ############";
        mpSendTimeSync();
        break;
    case 37:
        emit sgGetRFTestCmdResponse(p0, afterFirst(payload));
        break;
    case 38:
        emit sgCtrlCmdReturnRemoveOldISOCmd(p0 != 0);
        break;
    case 41:
        if (p0 == 0 || p0 == 1)
            emit sgPairingLockReceived(p0, cleanText(afterFirst(payload)));
        break;
    case 42:
        emit sgGetBaseIPReceived(QString::fromLatin1(payload));
        break;
    case 43:
        LOL_INFO << QStringLiteral("%1received error_type %2").arg(kParse).arg(p0);
        LOL_INFO << QStringLiteral("%1error message %2").arg(kParse, QString::fromLatin1(afterFirst(payload)));
        emit sgGetButtonErrorStatusUpdate(p0);
        break;
    case 45:
        emit sgGetKeyInstallResponse(p0 == 4 && byteAt(payload, 1) != 0);
        break;
    case 46:
        if (p0 != 0)
            LOL_ERROR << QStringLiteral("[EDSUSBDongleConnection::mpParseDongleMessages] trompctrl_SignSequence error %1")
                             .arg(p0);
        emit sgGetSignSequenceResponse(p0, afterFirst(payload));
        break;
    case 47:
        LOL_DEBUG << QStringLiteral("%1data size: %2").arg(kParse).arg(afterFirst(payload).size());
        if (mfChunk(mvCertificate, payload))
            emit sgGetCertificate(mvCertificate);
        break;
    case 48:
        emit sgGetButtonUpdateFeedback(p0);
        break;
    case 50:
        emit sgGetCaptureAudioSettingsResponse(p0, gu32(byteAt(payload, 1)) << 24 | gu32(byteAt(payload, 2)) << 16 |
                                                       gu32(byteAt(payload, 3)) << 8 | gu32(byteAt(payload, 4)),
                                               byteAt(payload, 5));
        break;
    case 51:
        LOL_DEBUG << QStringLiteral("%1errorFlag: %2 - data size: %3").arg(kParse).arg(p0).arg(afterFirst(payload).size());
        emit sgGetSignHMACSequenceResponse(p0, afterFirst(payload));
        break;
    case 52:
        if (mfChunk(mvDiagnostic, payload))
            emit sgGetButtonDiagnostic(mvDiagnostic);
        break;
    case 53:
        emit sgGetSessionVerificationKey(p0, afterFirst(payload));
        break;
    case 54:
        emit sgGetAudioGrabbingResponse(p0);
        break;
    case 57:
        emit sgSetFix802dot11RateCmdResponse(p0 != 0);
        break;
    case 58: {
        bool allowed = false;
        if (CNotifyBaseUnitInfo::parseReply(payload.constData(), length, allowed)) {
            LOL_DEBUG << kParse << "trompctrl_NotifyBaseUnitInfo processing response";
            emit sgGetButtonUpdateAllowed(allowed);
        } else {
            LOL_DEBUG << kParse << "not enough bytes received for trompctrl_NotifyBaseUnitInfo";
        }
        break;
    }
    case 59:
        if (mfChunk(mvPinnedCertificate, payload))
            emit sgGetPinnedCertificate(mvPinnedCertificate);
        break;
    default:
        LOL_DEBUG << QStringLiteral("%1command %2 seen \n").arg(kParse).arg(command);
        emit sgCtrlCmdReceived(command, payload);
        break;
    }
}
