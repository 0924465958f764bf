/*
 * Runs a mirroring session over two connections: a command client that negotiates with the
 * receiver and a data client that streams the picture. mpLogin connects the command side and reads
 * the capabilities and sender key; mpStart then asks for a layout, picks codec and frame buffer,
 * opens the data side if needed and starts encoding. Session functions share the recursive
 * m_functionLock, so they can call one another, while the play callbacks and the alive tick merely
 * try it. Outcomes are gathered in this object's own error state through fail() and copyFrom().
 */
#include "ReflexiaClient.h"

#include "ReflexiaJson.h"

#include <ErrorCodes.h>

#include <eds/DesktopInterface.h>

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <sys/utsname.h>

#include <cstdio>
#include <ctime>

// ---- adapters ----

CmdClientAdapter::~CmdClientAdapter() { shutdown(); }

void CmdClientAdapter::OnDisconnected() { m_client->onCommandDisconnected(); }

int CmdClientAdapter::OnStartPlayImage(uint8_t status) { return m_client->onStartPlayImage(status); }

int CmdClientAdapter::OnStopPlayImage(uint8_t status) { return m_client->onStopPlayImage(status); }

// The command client's own handling comes first and gets the reply to fill; its result is dropped,
// and -1 is returned whatever the session makes of the text.
int CmdClientAdapter::OnForwardMessage(uint32_t id, uint32_t size, const char* data, std::string& reply)
{
    CmdClient::OnForwardMessage(id, size, data, reply);
    m_client->onForwardMessage(data, size);
    return -1;
}

void CmdClientAdapter::OnAliveTick() { m_client->onAliveTick(); }

DataClientAdapter::~DataClientAdapter() { finish(); }

void DataClientAdapter::OnDisconnected() { m_client->onDataDisconnected(); }

// ---- session ----

ReflexiaClient::ReflexiaClient(std::unique_ptr<CaptureEngine> engine, DataClient::EncoderFactory encoders,
                               QObject* parent)
    : QObject(parent), m_cmd(this), m_data(this, std::move(engine), std::move(encoders))
{
    m_caps.bpp = 16;
    m_desktop = edscommon::desktopinterface::getDesktopConfiguration();
}

ReflexiaClient::~ReflexiaClient()
{
    // The adapters' threads call into this object: they end before any part of it goes.
    m_cmd.finish();
    m_data.finish();
}

// True while either connection is busy. The session functions that check it then leave without
// touching the connections.
bool ReflexiaClient::functionPending() { return m_cmd.IsPreBufBusy() || m_data.IsPreBufBusy(); }

// Records the code as the session's error and returns it. Code 0 is used the same way to record
// success.
int ReflexiaClient::fail(int code, int line)
{
    setError(code, L"", L"", line, __FILE__);
    return code;
}

// Takes over the other object's error, so the result is 0 when that client holds none.
int ReflexiaClient::copyFrom(TLErrorHandler& other)
{
    CopyError(other);
    return GetErrorCode();
}

// The command connection decides first: without it the state is 200, whatever the data client
// says. A data client that is encoding (1) or paused (2) comes next. Its other states, even
// NoConnection, give way to the command client's play state, so a missing data connection alone
// does not read as a disconnected session.
int ReflexiaClient::getState()
{
    if (!m_cmd.IsConnected())
        return 200;
    const int data = m_data.getState();
    if (data == DataClient::Encoding || data == DataClient::Paused)
        return data;
    return m_cmd.GetPlayState();
}

int ReflexiaClient::getDeviceAnnouncement(uint8_t out[128]) const
{
    std::memcpy(out, m_announce.bytes, 128);
    return 0;
}

// Only stores the text; onAliveTick sends it later, at most one message per tick.
void ReflexiaClient::queueForwardMessage(const QString& text)
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.append(text);
}

int ReflexiaClient::queuedMessages()
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    return m_queue.size();
}

// Takes effect at the next mpStart, which hands the provider to the data client.
void ReflexiaClient::mpSetTimestampProvider(EDSTimestampProvider* provider)
{
    LOL_DEBUG << ">>> RFX <<< Setting timestamp provider ...";
    m_timestampProvider = provider;
}

int ReflexiaClient::mpLogin(IOChannel* commandChannel, const QString& userName, const QString& loginCode)
{
    LOL_DEBUG << QStringLiteral(">>> RFX <<< mpLogin, status is %1").arg(getState());
    std::lock_guard<std::recursive_timed_mutex> lock(m_functionLock);
    if (functionPending()) {
        // A pending function is an error only while there is no connection; with one standing, the
        // login counts as done.
        if (getState() == 200)
            return fail(FunctionPending, __LINE__);
        return fail(0, __LINE__);
    }
    // Already connected: success, and the channel passed in is not used.
    if (getState() != 200)
        return fail(0, __LINE__);
    m_commandChannel = commandChannel;
    m_cmd.SetChannel(commandChannel);
    if (m_cmd.OpenConnect(false) != 0)
        return copyFrom(m_cmd);
    if (m_cmd.ConnectToDeviceThruIP(m_announce) < 0) {
        m_cmd.CloseConnect();
        return copyFrom(m_cmd);
    }
    // A device that announces a built-in login gets the stored code in place of the one the caller
    // passed.
    const QString code = m_announce.builtInLogin() ? m_builtInLoginCode : loginCode;
    const std::string name = userName.toUtf8().toStdString();
    if (m_cmd.SupportsLoginEx())
        m_cmd.LoginEx(name, code.toStdString(), 0, 0, 0, 0);
    else
        m_cmd.Login(name, code.toStdString());
    if (m_cmd.GetDeviceCap(m_caps) < 0)
        return copyFrom(m_cmd);
    // Kept for the whole session, because each newly opened or reopened data connection may have
    // to identify itself with it.
    m_cmd.GetKey(m_senderKey);
    LOL_DEBUG << QStringLiteral(">>> RFX <<< Current base unit capabilities are %1 x %2, %3 bpp")
                     .arg(m_caps.w)
                     .arg(m_caps.h)
                     .arg(m_caps.bpp);
    LOL_DEBUG << QStringLiteral(">>> RFX <<< Initial base unit capabilities are %1 x %2, %3 bpp")
                     .arg(m_caps.iw)
                     .arg(m_caps.ih)
                     .arg(m_caps.bpp);
    return fail(0, __LINE__);
}

// Opens the data connection ahead of mpStart, which opens one itself only if the data client still
// reports NoConnection. On failure the receiver is told to stop playing over the command
// connection.
int ReflexiaClient::mpExtendedLogin(IOChannel* dataChannel)
{
    m_dataChannel = dataChannel;
    m_data.SetChannel(dataChannel);
    if (m_data.OpenConnect(true) != 0) {
        m_cmd.StopPlayImage(128, false);
        return copyFrom(m_data);
    }
    LOL_DEBUG << ">>> RFX <<< Using extended login, sending the sender identification ...";
    m_data.mpSendSenderId(m_senderKey);
    m_data.mpStopEncoding();
    return fail(0, __LINE__);
}

void ReflexiaClient::mpLogout()
{
    LOL_DEBUG << QStringLiteral(">>> RFX <<< mpLogout, status is %1").arg(getState());
    std::lock_guard<std::recursive_timed_mutex> lock(m_functionLock);
    if (functionPending())
        return;
    m_cmd.CloseConnect();
    m_data.CloseConnect();
}

// The session's own pointers are cleared along with the clients', since onStartPlayImage and
// onAliveTick restart the stream with m_dataChannel.
void ReflexiaClient::releaseChannels()
{
    std::lock_guard<std::recursive_timed_mutex> lock(m_functionLock);
    m_cmd.SetChannel(nullptr);
    m_data.SetChannel(nullptr);
    m_commandChannel = nullptr;
    m_dataChannel = nullptr;
}

// H.264 (7) needs both a place in the receiver's list and a layout of 128 or more; otherwise JPEG
// (4) is taken if listed. With both listed, layout 128 gives 7 and layout 1 gives 4. If neither
// case applies, m_codec keeps its earlier value.
void ReflexiaClient::chooseCodec(int layout)
{
    bool jpeg = false, h264 = false;
    for (uint8_t c : m_caps.list1) {
        jpeg = jpeg || c == 4;
        h264 = h264 || c == 7;
    }
    if (h264 && layout >= 128)
        m_codec = 7;
    else if (jpeg)
        m_codec = 4;
}

int ReflexiaClient::capturedWidth() const { return m_desktop.capturedScreen ? m_desktop.capturedScreen->geometry.width() : 0; }

int ReflexiaClient::capturedHeight() const
{
    return m_desktop.capturedScreen ? m_desktop.capturedScreen->geometry.height() : 0;
}

int ReflexiaClient::capturedRotation() const { return m_desktop.capturedScreen ? m_desktop.capturedScreen->rotation : 0; }

int ReflexiaClient::mpStart(IOChannel* dataChannel, uint8_t requested)
{
    LOL_DEBUG << QStringLiteral(">>> RFX <<< mpStart (%1)").arg(requested);
    // A call that meets another thread inside a session function returns LockHeld instead of
    // waiting. The same thread may already hold the lock, as onStartPlayImage and onAliveTick do
    // when they call this.
    std::unique_lock<std::recursive_timed_mutex> lock(m_functionLock, std::try_to_lock);
    if (!lock.owns_lock()) {
        LOL_DEBUG << ">>> RFX <<< mpStart -> NOK, could not get lock ...";
        return fail(LockHeld, __LINE__);
    }
    if (functionPending()) {
        LOL_DEBUG << ">>> RFX <<< mpStart -> NOK, function pending ...";
        return 0;
    }
    if (m_cmd.GetDeviceCap(m_caps) < 0)
        return copyFrom(m_cmd);
    if (getState() == 200)
        return fail(mbperr::Disconnected, __LINE__);
    bool jpeg = false, h264 = false;
    for (uint8_t c : m_caps.list1) {
        jpeg = jpeg || c == 4;
        h264 = h264 || c == 7;
    }
    LOL_DEBUG << QStringLiteral(">>> RFX <<< Base support JPEG: %1").arg(jpeg ? 1 : 0);
    LOL_DEBUG << QStringLiteral(">>> RFX <<< Base support H264: %1").arg(h264 ? 1 : 0);
    chooseCodec(requested);

    const EDSDesktopConfiguration current = edscommon::desktopinterface::getDesktopConfiguration();
    // A changed desktop makes the data client's parameters stale, so they are reset before
    // mpSetParameters is called again with the new screen and size.
    if (!(current == m_desktop)) {
        LOL_DEBUG << ">>> RFX <<< Desktop (target) changed, resetting data client ...";
        m_desktop = current;
        m_data.mpResetParameters();
        m_screen = m_desktop.capturedId;
    }

    int result;
    if (m_cmd.SupportsAckImage()) {
        result = m_cmd.StartPlayAckImage(requested);
        LOL_DEBUG << QStringLiteral(">>> RFX <<< StartPlayAckImage returned %1").arg(result);
    } else {
        result = m_cmd.StartPlayImage(requested);
        LOL_DEBUG << QStringLiteral(">>> RFX <<< StartPlayImage returned %1").arg(result);
    }
    // A positive result is the layout the receiver assigned, which may differ from the requested
    // one. The signal is limited to changes above 4: a change from 1 to 2 is stored quietly, a
    // change from 1 to 128 is announced.
    if (result > 0 && result != m_layout) {
        LOL_DEBUG << QStringLiteral(">>> RFX <<< Layout config requested: %1 -> assigned: %2").arg(requested).arg(result);
        m_layout = uint8_t(result);
        if (result > 4)
            emit sgLayoutConfigChanged();
    }
    // The command client's error code, not the result above, decides whether the start goes on:
    // negative is a failure, 0 means the device is occupied, and a positive code lets it continue.
    const int commandCode = m_cmd.GetErrorCode();
    if (commandCode < 0) {
        if (commandCode == mbperr::NoResponse) {
            // After an unanswered start a stop is sent as well. Saving the error around it lets
            // copyFrom report the missing response rather than the outcome of the stop.
            m_cmd.SaveError();
            m_cmd.StopPlayImage(m_layout, true);
            m_cmd.RestoreError();
        }
        return copyFrom(m_cmd);
    }
    if (commandCode == 0)
        return fail(mbperr::DeviceOccupied, __LINE__);

    // The first choice used the requested layout; the assigned one counts. If 128 was requested
    // and 1 assigned, a receiver that lists both codecs moves from 7 to 4 here, before the frame
    // buffer and the data client are told the codec.
    chooseCodec(m_layout);
    LOL_DEBUG << QStringLiteral(">>> RFX <<< Re-evaluating codec for layout config: %1 -> %2").arg(m_layout).arg(m_codec);
    if (m_cmd.SupportsPreBufTime())
        m_cmd.SetPreBufTime(m_preBufTime, true, true);
    // The old stream ends before the frame buffer and the encoding parameters change under it.
    m_data.mpStopEncoding();

    // mpSetFrameBuffer has already recorded its error in this object, so that code is returned
    // after the receiver is told to stop.
    if (mpSetFrameBuffer(m_layout) != 0) {
        m_cmd.SaveError();
        m_cmd.StopPlayImage(128, false);
        m_cmd.RestoreError();
        return GetErrorCode();
    }
    // An open data connection is reused from one start to the next. A new one sends the sender id,
    // where supported, before any picture.
    if (m_data.getState() == DataClient::NoConnection) {
        m_dataChannel = dataChannel;
        m_data.SetChannel(dataChannel);
        if (m_data.OpenConnect(true) != 0) {
            m_cmd.StopPlayImage(128, false);
            return copyFrom(m_data);
        }
        if (m_cmd.SupportsSenderId())
            m_data.mpSendSenderId(m_senderKey);
    }
    if (m_timestampProvider)
        m_data.mpSetTimestampProvider(m_timestampProvider);
    m_data.mpSetCaptureMode(m_captureMode);
    LOL_DEBUG << QStringLiteral("Setting parameters on DataClient to %1 x %2, %3 bpp").arg(m_caps.w).arg(m_caps.h).arg(m_caps.bpp);
    // At 90 or 270 degrees the data client is told that the picture is rotated.
    const int rotation = capturedRotation();
    m_data.mpSetParameters(m_screen, capturedWidth(), capturedHeight(), m_caps.w, m_caps.h, m_layout, m_codec, 1.0f, 0,
                           0, rotation == 90 || rotation == 270);
    // The receiver is already playing by now, so a failed encoder start has to be followed by a
    // stop. The data client's error is the result in both cases.
    if (m_data.mpStartEncoding(true) != 0)
        m_cmd.StopPlayImage(128, false);
    return copyFrom(m_data);
}

// The captured size is used only if both sides fit the receiver's. With a receiver of 1920 x 1080,
// a 1280 x 800 screen keeps its size, while a 2560 x 1080 screen gets 1920 x 1080 because one side
// is too large.
void ReflexiaClient::chooseFrameBufferSize(uint16_t& width, uint16_t& height)
{
    const int cw = capturedWidth(), ch = capturedHeight();
    LOL_DEBUG << QStringLiteral(">>> RFX <<< Client resolution %1 x %2 ...").arg(cw).arg(ch);
    LOL_DEBUG << QStringLiteral(">>> RFX <<< Base unit resolution %1 x %2 ...").arg(m_caps.iw).arg(m_caps.ih);
    if (cw <= m_caps.iw && ch <= m_caps.ih) {
        width = uint16_t(cw);
        height = uint16_t(ch);
        LOL_DEBUG << QStringLiteral(">>> RFX <<<  -> Frame buffer set to %1 x %2 ...").arg(width).arg(height);
        LOL_DEBUG << ">>> RFX <<<  -> Base unit upscaling ...";
    } else {
        width = m_caps.iw;
        height = m_caps.ih;
        LOL_DEBUG << QStringLiteral(">>> RFX <<<  -> Frame buffer set to %1 x %2 ...").arg(width).arg(height);
        LOL_DEBUG << ">>> RFX <<<  -> Client side downscaling ...";
    }
}

int ReflexiaClient::mpSetFrameBuffer(uint8_t layout)
{
    std::lock_guard<std::recursive_timed_mutex> lock(m_functionLock);
    if (functionPending())
        return 0;
    m_colourDepth = 0;
    // A receiver without this capability gets no frame buffer request. The 0 counts as success, so
    // mpStart carries on with the capabilities it has.
    if (!m_cmd.HasFbfBit3())
        return 0;
    const std::string format(reinterpret_cast<const char*>(m_caps.fixed + 5), 3);
    // At 16 bits per pixel the format text decides: "565" gives depth 16, anything else 15. At 32
    // bits the depth is 24, and other values pass through unchanged.
    if (m_caps.bpp == 16)
        m_colourDepth = format == "565" ? 16 : 15;
    else if (m_caps.bpp == 32)
        m_colourDepth = 24;
    else
        m_colourDepth = m_caps.bpp;
    uint8_t cs = (m_codec == 4 || m_codec == 7) ? 2 : 1;
    // The receiver's iw x ih is the default; layout 128 may replace it with the captured size.
    uint16_t width = m_caps.iw, height = m_caps.ih;
    if (layout == 128)
        chooseFrameBufferSize(width, height);
    uint8_t depth = m_colourDepth;
    const int result = m_cmd.SetFrameBuffer(width, height, depth, cs, 0, uint8_t(m_codec), uint16_t(capturedWidth()),
                                            uint16_t(capturedHeight()), 0);
    if (result < 0)
        return copyFrom(m_cmd);
    m_colourDepth = depth;
    if (m_cmd.GetErrorCode() != 0)
        return fail(mbperr::DeviceOccupied, __LINE__);
    // The capabilities are read again after the frame buffer request, because mpStart passes
    // m_caps.w and m_caps.h on to the data client as the device size.
    if (m_cmd.GetDeviceCap(m_caps) < 0)
        return copyFrom(m_cmd);
    if (m_cmd.HasVersion119())
        m_colourDepth = m_caps.abpp;
    return fail(0, __LINE__);
}

int ReflexiaClient::mpStop()
{
    LOL_DEBUG << ">>> RFX <<< mpStop";
    std::unique_lock<std::recursive_timed_mutex> lock(m_functionLock, std::try_to_lock);
    if (!lock.owns_lock()) {
        LOL_DEBUG << ">>> RFX <<< mpStop -> NOK, could not get lock ...";
        return fail(LockHeld, __LINE__);
    }
    if (functionPending()) {
        LOL_DEBUG << ">>> RFX <<< mpStop -> NOK, function pending ...";
        return 0;
    }
    m_data.mpStopEncoding();
    // Read after encoding has stopped: unless the data client still reports 1 or 2, this is the
    // command client's play state. In any other state there is nothing for the receiver to stop.
    const int state = getState();
    if (state != 1 && state != 2)
        return 0;
    const int answer = m_cmd.StopPlayImage(128, false);
    // A negative answer hands over the command client's error and 0 becomes StopPlayImageFailed. A
    // positive answer is itself recorded and returned, so a successful stop does not return 0.
    if (answer < 0)
        return copyFrom(m_cmd);
    if (answer == 0)
        return fail(mbperr::StopPlayImageFailed, __LINE__);
    return fail(answer, __LINE__);
}

int ReflexiaClient::mpPause()
{
    LOL_DEBUG << ">>> RFX <<< mpPause";
    std::lock_guard<std::recursive_timed_mutex> lock(m_functionLock);
    if (functionPending())
        return 0;
    const int state = getState();
    if (state == 200)
        return fail(mbperr::Disconnected, __LINE__);
    // Only a running stream can be paused; a stopped or already paused one is left alone and gives
    // 0.
    if (state != 1)
        return 0;
    m_data.mpSetPaused(true);
    return copyFrom(m_data);
}

// Unlike mpPause, this looks neither at the state nor at pending functions, so the person's choice
// is passed on even when no stream is running.
void ReflexiaClient::mpPauseSharing(bool pause)
{
    LOL_DEBUG << ">>> RFX <<< mpPauseSharing";
    std::lock_guard<std::recursive_timed_mutex> lock(m_functionLock);
    m_data.mpSetSharingPaused(pause);
}

void ReflexiaClient::mpSetCaptureEngine(int mode)
{
    if (mode == m_captureMode)
        return;
    LOL_INFO << QStringLiteral(">>> RFX <<< Setting capture engine to %1").arg(mode);
    // Stored even without a stream, since mpStart passes m_captureMode to the data client each
    // time.
    m_captureMode = mode;
    if (getState() == 1) {
        LOL_DEBUG << ">>> RFX <<< Stopping and restarting capturing and encoding ...";
        m_data.mpStopEncoding();
        m_data.mpSetCaptureMode(mode);
        // The receiver keeps playing through this restart, so the serial numbers are not reset,
        // whereas mpStart passes true for a new stream.
        m_data.mpStartEncoding(false);
    } else {
        m_data.mpSetCaptureMode(mode);
    }
}

int ReflexiaClient::SetLog(const char* path, int level, bool append)
{
    // A log that is already open stays in use, and the new path and level are ignored.
    if (m_log.IsOpen())
        return 0;
    if (m_log.Open(path, level, append) != 0) {
        setError(mbperr::LogFile, mbpWide(path ? path : ""), L"", __LINE__, __FILE__);
        return GetErrorCode();
    }
    SetLogger(&m_log);
    // Both clients write to the session's own log object, so the three share one file.
    m_cmd.SetLogger(&m_log);
    m_data.SetLogger(&m_log);
    MBPLogFile::LogRaw(&m_log, 600, "======== Begin Reflexia Log ========");
    MBPLogFile::LogRaw(&m_log, 600, "Reflexia Client SDK Version: 130220");
    MBPLogFile::LogRaw(&m_log, 600, "This program is compiled on %s %s", __DATE__, __TIME__);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the additions.
    MBPLogFile::LogRaw(&m_log, 600, "This log file is created on %4hd/%02hd/%02hd", short(local.tm_year + 1900),
                       short(local.tm_mon + 1), short(local.tm_mday));
    utsname system{};
    if (uname(&system) == 0) {
        int major = 0, minor = 0, build = 0;
        // Reading stops at the first part that does not match, and parts not read stay 0:
        // "5.15.0-91-generic" gives 5, 15 and 0, and "6.1" gives 6, 1 and 0.
        std::sscanf(system.release, "%d.%d.%d", &major, &minor, &build);
        MBPLogFile::LogRaw(&m_log, 600, "Windows version: %d.%d.%d %d %s", major, minor, build, 2, system.version);
    } else {
        MBPLogFile::LogRaw(&m_log, 500, "SetLog GetVersionEx failed");
    }
    return fail(0, __LINE__);
}

// ---- notifications ----

int ReflexiaClient::onStartPlayImage(uint8_t status)
{
    LOL_DEBUG << ">>> RFX <<< Callback OnStartPlayImage ... ";
    // If another thread is inside a session function the callback answers -1 at once, so the
    // thread delivering it does not wait for that function.
    std::unique_lock<std::recursive_timed_mutex> lock(m_functionLock, std::try_to_lock);
    if (!lock.owns_lock())
        return -1;
    // The command client does its own handling first; the status then serves as the requested
    // layout for mpStart.
    m_cmd.baseStartPlayImage(status);
    mpStart(m_dataChannel, status);
    emit sgReceiverPlaybackStarted();
    return status;
}

int ReflexiaClient::onStopPlayImage(uint8_t status)
{
    LOL_DEBUG << ">>> RFX <<< Callback OnStopPlayImage ... ";
    std::unique_lock<std::recursive_timed_mutex> lock(m_functionLock, std::try_to_lock);
    if (!lock.owns_lock())
        return -1;
    m_cmd.baseStopPlayImage(status);
    // The lock is recursive, so the try-lock inside mpStop succeeds on this thread.
    mpStop();
    emit sgReceiverPlaybackStopped();
    return 1;
}

void ReflexiaClient::onForwardMessage(const char* data, uint32_t size)
{
    // The length is passed explicitly, so the data needs no terminator. The local 8-bit text is
    // turned into UTF-8 for the JSON parser.
    const QString text = QString::fromLocal8Bit(data, int(size));
    const QVariantMap message = reflexiaJsonObject(text.toUtf8());
    // A message without this key gives an empty command and ends in the log branch below.
    const QString command = message.value(QStringLiteral("command")).toString();
    if (command == QLatin1String("getVersionNumbers")) {
        emit sgSoftwareVersionsChanged(message.value(QStringLiteral("baseunit")).toString(),
                                       message.value(QStringLiteral("client")).toString(),
                                       message.value(QStringLiteral("button")).toString());
    } else if (command == QLatin1String("projectorStatus")) {
        emit sgProjectorStatusChanged(message.value(QStringLiteral("status")).toString());
    } else {
        LOL_DEBUG << QStringLiteral("OnForwardMessage - Received unknown command from client: %1").arg(command);
    }
}

void ReflexiaClient::onCommandDisconnected()
{
    std::lock_guard<std::recursive_mutex> lock(m_disconnectLock);
    // Read before the base handling, which closes the connection; afterwards the state would no
    // longer tell whether the session was still up.
    const bool gone = getState() == 200;
    // The command client's own handling (close, log) runs in any case, so its threads end.
    m_cmd.baseOnDisconnected();
    if (gone)
        return;
    // Closing both connections in mpLogout may overwrite the error, so the cause of the disconnect
    // is saved and put back before it is copied to the session.
    m_cmd.SaveError();
    mpLogout();
    m_cmd.RestoreError();
    CopyError(m_cmd);
}

// Does two jobs on the alive thread: it sends one queued message, then restarts a running stream
// if a pre-buffer time is set. Locks are tried rather than awaited, so a tick that finds the
// session busy leaves the work for a later one.
void ReflexiaClient::onAliveTick()
{
    if (m_cmd.IsPreBufBusy())
        return;
    bool queued;
    {
        // The queue mutex is held just for the look and not while sending, so queueForwardMessage
        // need not wait for the network.
        std::lock_guard<std::mutex> lock(m_queueMutex);
        queued = !m_queue.isEmpty();
    }
    if (queued) {
        std::unique_lock<std::recursive_timed_mutex> lock(m_functionLock, std::try_to_lock);
        // The command mutex is taken only while the connection stands: a close on another
        // thread holds it while it joins this (the alive) thread.
        std::unique_lock<std::recursive_timed_mutex> command;
        if (lock.owns_lock() && m_cmd.lockCommand(command)) {
            if (m_cmd.IsConnected()) {
                QString first;
                {
                    std::lock_guard<std::mutex> queueLock(m_queueMutex);
                    // The message is copied but stays in the queue until ForwardMessage returns 0,
                    // so one that fails is tried again on a later tick and the order is kept.
                    first = m_queue.isEmpty() ? QString() : m_queue.first();
                }
                const QByteArray bytes = first.toUtf8();
                std::string reply;
                if (!first.isNull() &&
                    m_cmd.ForwardMessage(0, uint32_t(bytes.size()), bytes.constData(), reply, true) == 0) {
                    std::lock_guard<std::mutex> queueLock(m_queueMutex);
                    if (!m_queue.isEmpty())
                        m_queue.removeFirst();
                }
            } else {
                std::lock_guard<std::mutex> queueLock(m_queueMutex);
                // With the connection gone, waiting messages are dropped rather than carried into
                // a later session.
                m_queue.clear();
            }
        }
    }
    if (m_preBufTime != 0 && getState() == 1 && !functionPending() && (m_layout == 128 || m_cmd.HasVersion125())) {
        std::unique_lock<std::recursive_timed_mutex> lock(m_functionLock, std::try_to_lock);
        // Both locks are needed for the whole restart, so that no other session function or
        // command comes between the pause or stop and the new start.
        std::unique_lock<std::recursive_timed_mutex> command(m_cmd.commandMutex(), std::try_to_lock);
        if (lock.owns_lock() && command.owns_lock()) {
            // With HasVersion124 the stream is just paused before mpStart; otherwise it is stopped
            // first. mpStart then sends the pre-buffer time again where that is supported.
            if (m_cmd.HasVersion124())
                mpPause();
            else
                mpStop();
            mpStart(m_dataChannel, m_layout);
        }
    }
}

void ReflexiaClient::onDataDisconnected()
{
    if (!m_data.IsConnected())
        return;
    // The cause is saved before ReConnect can replace it. If reconnecting works, the sender id is
    // sent again where supported, and neither the stream nor the session is stopped.
    m_data.SaveError();
    if (m_data.ReConnect() == 0) {
        m_data.m_lastReconnectTick = mbpTickCount();
        if (m_cmd.SupportsSenderId())
            m_data.mpSendSenderId(m_senderKey);
        return;
    }
    m_data.baseOnDisconnected();
    std::lock_guard<std::recursive_mutex> lock(m_disconnectLock);
    // Without the command connection the session is already down, and the data client's error is
    // not copied over the session's.
    if (getState() == 200)
        return;
    mpStop();
    // Restored after mpStop, whose own calls may set errors, so the session reports why the data
    // connection was lost.
    m_data.RestoreError();
    CopyError(m_data);
}
