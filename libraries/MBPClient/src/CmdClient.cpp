/*
 * Sends numbered commands over one connection and turns each reply into a return value and a
 * stored error code. A command holds m_commandMutex, points an m_answer member at its own storage
 * and calls RequestCommand with a request code and the reply code one above it; the reader
 * installed for that reply code fills the storage. The pointer is cleared before the mutex is
 * released, so it does not outlive the call. One thread sends greetings and ends a connection that
 * has gone silent, another waits for pre-buffering after a play or seek. They share m_running,
 * m_playState and the mute and pre-buffer flags with the commands.
 */
#include "CmdClient.h"

#include "ErrorCodes.h"

#include <lol/lol.h>

#include <chrono>
#include <cstdio>

// Before C++17 a static constexpr array needs this definition outside the class as soon as its
// address is used, which aliveThread does when it writes the greeting.
constexpr char CmdClient::kAliveGreeting[];

namespace {

// The two zero bytes belong to the prefix. It is always handled as eight bytes, never by string
// length, and the same bytes start m_ackHeader.
const char kCommandPrefix[8] = {'m', 'b', 'p', 'c', 'm', 'd', 0, 0};
// Eight letters fill the array and leave no terminating zero, so it must not be treated as a C
// string.
const char kCustomPrefix[8] = {'m', 'b', 'p', 'a', 'l', 'i', 'v', 'e'};


// Returns exactly size bytes: longer text is cut, shorter text is padded with zeros. "abc" in a
// field of 5 becomes a, b, c, 0, 0. Text that fills the field has no terminating zero after it.
std::string fixedField(const std::string& text, size_t size)
{
    std::string out = text.substr(0, size);
    out.resize(size, '\0');
    return out;
}

} // namespace

// Milliseconds from a clock that does not jump with the system time, cut to 32 bits, so the value
// wraps after about 49.7 days. Compare two ticks only by unsigned subtraction, which survives the
// wrap: 5 - 0xFFFFFFFB gives 10.
uint32_t mbpTickCount()
{
    return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
}

// Prefixes and answer readers are set up here, before a caller can open a connection on the
// object.
CmdClient::CmdClient()
{
    SetCmdPrefix(kCommandPrefix, 8);
    SetCustCmdPrefix(kCustomPrefix);
    std::memcpy(m_ackHeader, kCommandPrefix, 8);
    installReaders();
    installNotifications();
}

// The pre-buffer thread uses members of this object, and destroying a std::thread that is still
// joinable ends the process, so it is joined before the members go.
CmdClient::~CmdClient()
{
    shutdown();
    joinPreBufThread();
}

// Stops and joins the pre-buffer thread, if there is one. The caller may hold m_commandMutex,
// which that thread may be waiting for to restore the mute; the cancel flag makes it give up, and
// without it the join could block forever.
void CmdClient::joinPreBufThread()
{
    if (!m_preBufThread.joinable())
        return;
    m_preBufCancel = true;
    // This wakes the thread early. Should it miss the notice, its timed wait ends after one slice
    // and the loop then sees the flag.
    m_preBufCondition.notify_all();
    m_preBufThread.join();
    // Lowered only after the join, so that the old thread cannot miss it and the next one does not
    // start out cancelled.
    m_preBufCancel = false;
}

// Takes the command mutex in short attempts so that a closing connection is noticed. On true the
// caller's lock owns the mutex, on false it owns nothing and the caller must back out. m_running
// is looked at only after a failed attempt, so a free mutex is granted even when the connection is
// down.
bool CmdClient::lockCommandWhileRunning(std::unique_lock<std::recursive_timed_mutex>& lock)
{
    lock = std::unique_lock<std::recursive_timed_mutex>(m_commandMutex, std::defer_lock);
    while (!lock.try_lock_for(std::chrono::milliseconds(kWaitSliceMs)))
        if (!m_running)
            return false;
    return true;
}

// ---- answer readers ----

void CmdClient::installReaders()
{
    // Makes a reader for an answer of fixed size. A reader returns the number of bytes it took;
    // zero or a negative number is the failed read, passed on. The size may not exceed the 128
    // bytes of the local buffer.
    auto into = [this](int size, const char* logName) {
        // The reader outlives this function, so size and logName are captured by value. Only the
        // pointer of logName is copied, hence it must be a string literal.
        return [this, size, logName](std::string&) -> int {
            uint8_t local[128] = {};
            // An answer for which nobody has set a target is still read, into the local buffer, so
            // that the next message starts at the right byte.
            uint8_t* target = m_answerBytes ? m_answerBytes : local;
            const int got = readExact(reinterpret_cast<char*>(target), size);
            if (got <= 0)
                return got;
            // Answers of 1, 2 and 4 bytes log their contents and other sizes log the name, which
            // is why the short answers are registered with an empty name.
            if (size == 1)
                MBP_LOG(700, "Recv1ByteParam 0x%02X", target[0]);
            else if (size == 2)
                MBP_LOG(700, "Recv2ByteParam 0x%02X 0x%02X", target[0], target[1]);
            else if (size == 4)
                MBP_LOG(700, "Recv4ByteParam 0x%02X 0x%02X 0x%02X 0x%02X", target[0], target[1], target[2],
                        target[3]);
            else
                MBP_LOG(700, "%s", logName);
            return got;
        };
    };
    // These codes answer commands sent through requestByte, which offers room for one byte. A
    // reader writes its full size without knowing the target's, so the size given here and the
    // buffer of the command must be changed together.
    for (uint8_t code : {0x85, 0x87, 0x89, 0x8B, 0x8D, 0x8F, 0x93, 0x95, 0x97, 0x9D, 0xA1, 0xA3, 0xA5, 0xA9, 0xAB, 0xAF,
                         0xB1, 0xB7, 0xBF})
        setReader(code, into(1, ""));
    // Answers to GetDeviceStatus and TestPort, both of which pass an array of two bytes.
    for (uint8_t code : {0x83, 0x9F})
        setReader(code, into(2, ""));
    // Answers to GetVideoPos, GetKey and GetSenderCount, each with a target of four bytes.
    for (uint8_t code : {0xAD, 0xB3, 0xBD})
        setReader(code, into(4, ""));
    // ConnectToDeviceThruIP points the target at announce.bytes, which therefore has to hold the
    // full 128 bytes.
    setReader(0x91, into(128, "RecvConnectToDeviceThruIPParam"));
    setReader(0xBB, into(21, "RecvSetFrameBufferParam"));
    // The bytes go through a local buffer, so the caller's string is assigned only after the read
    // has succeeded. The string gets all 32 bytes, zeros included.
    setReader(0x99, [this](std::string&) -> int {
        char buffer[32];
        const int got = readExact(buffer, 32);
        if (got <= 0)
            return got;
        if (m_answerString)
            m_answerString->assign(buffer, 32);
        MBP_LOG(700, "RecvGetValueParam");
        return got;
    });
    // The answer takes 20 bytes off the stream, but GetVideoDuration has room for four only. The
    // general reader would write past that array, so this one copies just the first four bytes.
    setReader(0xB9, [this](std::string&) -> int {
        uint8_t buffer[20];
        const int got = readExact(reinterpret_cast<char*>(buffer), 20);
        if (got <= 0)
            return got;
        if (m_answerBytes)
            std::memcpy(m_answerBytes, buffer, 4);
        MBP_LOG(700, "RecvVideoDurationParam");
        return got;
    });
    // Reads an answer of variable length: 42 bytes whose last one is the size of the first list,
    // that list, two bytes, a second list of 20-byte items and a block of 256. With head[41] = 6
    // and two[1] = 2 that is 42 + 6 + 2 + 40 + 256 = 346 bytes, the value returned. The fields are
    // filled as the parts arrive, so a failure midway leaves caps partly written.
    setReader(0x81, [this](std::string&) -> int {
        MBPDeviceCaps local;
        MBPDeviceCaps& caps = m_answerCaps ? *m_answerCaps : local;
        uint8_t head[42];
        int got = readExact(reinterpret_cast<char*>(head), 42);
        if (got <= 0)
            return got;
        // Only 41 bytes are kept: the last byte of the head is the length of the list that follows
        // and is used below.
        std::memcpy(caps.fixed, head, 41);
        caps.w = mbpGet16(head);
        caps.h = mbpGet16(head + 2);
        caps.bpp = head[4];
        caps.iw = mbpGet16(head + 8);
        caps.ih = mbpGet16(head + 10);
        caps.iabpp = head[12];
        caps.fbf = head[13];
        caps.abpp = head[14];
        caps.fbf2 = head[16];
        caps.fps = head[17];
        caps.fbf3 = head[18];
        caps.max_vol = head[37];
        caps.cur_vol = head[38];
        int total = got;
        std::string list1;
        got = readAnnounced(list1, head[41]);
        // A list announced with length 0 legitimately reads 0 bytes. Zero counts as a failed read
        // only when bytes were announced.
        if (got < 0 || (head[41] > 0 && got == 0))
            return got;
        total += got;
        caps.list1.assign(list1.begin(), list1.end());
        uint8_t two[2];
        got = readExact(reinterpret_cast<char*>(two), 2);
        if (got <= 0)
            return got;
        total += got;
        caps.extra = two[0];
        std::string list2;
        // The second byte counts items of 20 bytes, so 255 items, the largest count, make 5100
        // bytes.
        got = readAnnounced(list2, uint32_t(two[1]) * 20);
        if (got < 0 || (two[1] > 0 && got == 0))
            return got;
        total += got;
        caps.list2.assign(list2.begin(), list2.end());
        got = readExact(reinterpret_cast<char*>(caps.block), 256);
        if (got <= 0)
            return got;
        return total + got;
    });
    // A header of 16 bytes, of which the first four give the length of the body, then the body
    // itself. The string is assigned only once the whole body is there; with length 0 it becomes
    // empty and the result is 16.
    setReader(0xC1, [this](std::string&) -> int {
        uint8_t header[16];
        const int got = readExact(reinterpret_cast<char*>(header), 16);
        if (got <= 0)
            return got;
        const uint32_t length = mbpGet32(header);
        std::string body;
        const int bodyGot = readAnnounced(body, length);
        // As with the lists above, reading nothing is an error only when the header announced a
        // body.
        if (bodyGot < 0 || (length > 0 && bodyGot == 0))
            return bodyGot;
        if (m_answerString)
            *m_answerString = body;
        MBP_LOG(700, "RecvForwardMessageReplyParam size:%d", int(length));
        return 16 + int(length);
    });
}

// ---- connection and keep-alive ----

int CmdClient::OpenConnect(bool noDispatcher)
{
    MBP_LOG(700, "OpenConnect ...");
    std::lock_guard<std::recursive_timed_mutex> lock(m_commandMutex);
    // Drops any earlier connection first. CloseConnect locks the same mutex again, which works
    // because it is recursive.
    CloseConnect();
    if (ProtocolBase::OpenConnect(noDispatcher) == 0) {
        // Refreshed before the thread starts. With a tick left from an earlier connection the
        // first check in aliveThread could take the time in between for silence.
        m_lastMessageTick = mbpTickCount();
        addToThreadGroup(std::thread([this] { aliveThread(); }));
        m_playState = 0;
    }
    return GetErrorCode();
}

void CmdClient::CloseConnect()
{
    MBP_LOG(700, "CloseConnect %d", m_playState.load());
    // The running flag falls first, so that a handler waiting for the command mutex gives up.
    m_running = false;
    std::lock_guard<std::recursive_timed_mutex> lock(m_commandMutex);
    ProtocolBase::CloseConnect();
    // With state 0 the stop and pause commands for media, and an unforced StopPlayImage, return at
    // once without sending anything.
    m_playState = 0;
}

void CmdClient::OnDisconnected()
{
    CloseConnect();
    MBP_LOG(300, "Command socket disconnected!");
}

// Restarts the silence measured by aliveThread.
void CmdClient::OnAliveReceived() { m_lastMessageTick = mbpTickCount(); }

// An empty default; aliveThread calls it on each round, just before it checks for silence.
void CmdClient::OnAliveTick() {}

// Takes the four-byte word of a custom message. It peeks first, so that an incomplete word stays
// in the channel until the rest arrives, for up to 50 tries one slice apart. Only ROLL restarts
// the silence measurement; any other full word is consumed, logged and also returns 4. Without a
// channel the result is -1.
int CmdClient::OnCustCommand()
{
    int got = 0;
    for (int attempt = 0; attempt < 50; ++attempt) {
        char word[4];
        got = channel() ? channel()->peek(word, 4) : -1;
        if (got <= 0)
            return got;
        if (got == 4) {
            const int read = readExact(word, 4);
            if (read != 4) {
                MBP_LOG(400, "OnCustCommand recv len mismatch peek len %d", read);
                return read;
            }
            if (std::memcmp(word, "ROLL", 4) == 0) {
                MBP_LOG(700, "<== Got ROLL");
                LOL_DEBUG << "CmdClient: Received keep-alive from baseunit ...";
                m_lastMessageTick = mbpTickCount();
                return 4;
            }
            MBP_LOG(500, "OnCustCommand not ROLL %s", mbpHex(reinterpret_cast<const uint8_t*>(word), 4).c_str());
            return 4;
        }
        MBP_LOG(500, "OnCustCommand recv few bytes %d", got);
        std::this_thread::sleep_for(std::chrono::milliseconds(kWaitSliceMs));
    }
    MBP_LOG(500, "OnCustCommand not enough ROLL 4 bytes %d", got);
    // After the last try this is the number of bytes last seen, 1 to 3, which are still unread.
    return got;
}

void CmdClient::aliveThread()
{
    MBP_LOG(700, "CmdClient: AliveThread beginning ...");
    uint32_t lastRock = 0;
    bool first = true;
    while (m_running) {
        // The pause between rounds is cut into 30 slices, so that a close is noticed within about
        // one slice and not only after the full pause.
        for (int i = 0; i < 30 && m_running; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(kWaitSliceMs));
        if (!m_running)
            break;
        OnAliveTick();
        const uint32_t now = mbpTickCount();
        // The unsigned difference stays correct when the tick count wraps. The timeout is kept in
        // seconds, hence the factor of 1000.
        if (now - m_lastMessageTick.load() > uint32_t(m_aliveTimeout.load()) * 1000u) {
            // Re-checked: a close or a network failure may have ended the connection meanwhile,
            // and then its own path reports it.
            if (!m_running.exchange(false))
                break;
            // Stored before the notifier starts, so that the reason is in place when the
            // disconnection is reported.
            MBP_SET_ERROR(mbperr::AliveTimeout, L"", L"");
            startDisconnectNotifier();
            break;
        }
        // lastRock starts at 0 and means nothing until a greeting has gone out. Without the first
        // flag, a tick count still below the interval would hold the first greeting back.
        if (first || now - lastRock >= uint32_t(kRockIntervalMs)) {
            first = false;
            lastRock = now;
            MBP_LOG(700, "==> Sending Rock!");
            // The channel can be gone by now, so it is fetched and tested on each greeting. The
            // length is given explicitly as 12 bytes.
            if (IOChannel* c = channel())
                c->write(kAliveGreeting, 12);
        }
    }
    MBP_LOG(700, "CmdClient: AliveThread finishing ...");
}

// ---- commands ----

int CmdClient::requestByte(uint8_t request, const wchar_t* name, const std::string& payload, int timeoutSeconds,
                           uint8_t& answer)
{
    // A request that fails before its reply leaves 0 here, the same value the play commands treat
    // as a refusal.
    answer = 0;
    // The reader writes straight into the caller's variable. The caller must hold m_commandMutex,
    // since a second command at the same time would redirect this one pointer.
    m_answerBytes = &answer;
    // The reply code is the request code plus one: 0x84 is answered by 0x85, which must have a
    // one-byte reader.
    const int result = RequestCommand(request, uint8_t(request + 1), name, payload, 1, timeoutSeconds);
    m_answerBytes = nullptr;
    return result;
}

// Passes a negative result on and leaves the stored error as it is. Otherwise the answer becomes
// both the return value and the stored code, so an accepted command that answers 1 also stores 1:
// a non-zero stored code does not by itself mean failure.
int CmdClient::logRet(const char* name, int result, uint8_t answer)
{
    if (result < 0)
        return result;
    MBP_LOG(700, "%s RET 0x%02X", name, answer);
    MBP_SET_ERROR(answer, L"", L"");
    return answer;
}

// Besides filling caps, a successful call stores the three flag bytes that the capability
// questions at the end read. Before it, or after a failed call, those questions work with the
// earlier flags.
int CmdClient::GetDeviceCap(MBPDeviceCaps& caps)
{
    MBP_LOG(600, "GetDeviceCap");
    std::lock_guard<std::recursive_timed_mutex> lock(m_commandMutex);
    m_answerCaps = &caps;
    const int result = RequestCommand(0x80, 0x81, L"GetDeviceCap", std::string(), 1, 10);
    m_answerCaps = nullptr;
    if (result < 0)
        return result;
    m_fbf = caps.fbf;
    m_fbf2 = caps.fbf2;
    m_fbf3 = caps.fbf3;
    MBP_LOG(700,
            "RecvDeviceCapParam w:%d h:%d bpp:%d abpp:%d iw:%d ih:%d iabpp:%d fbf:0x%02X fbf2:0x%02X fbf3:0x%02X "
            "max_vol:%d cur_vol:%d fps:%d",
            caps.w, caps.h, caps.bpp, caps.abpp, caps.iw, caps.ih, caps.iabpp, caps.fbf, caps.fbf2, caps.fbf3,
            caps.max_vol, caps.cur_vol, caps.fps);
    return result;
}

// The two raw bytes go directly into the caller's array, which must have room for both. The return
// value is that of the request, not a status byte.
int CmdClient::GetDeviceStatus(uint8_t status[2])
{
    MBP_LOG(600, "GetDeviceStatus");
    std::lock_guard<std::recursive_timed_mutex> lock(m_commandMutex);
    m_answerBytes = status;
    const int result = RequestCommand(0x82, 0x83, L"GetDeviceStatus", std::string(), 1, 10);
    m_answerBytes = nullptr;
    return result;
}

// Lays out 48 bytes of name, 4 zero bytes and 8 bytes of code, 60 in all. Longer texts are cut to
// their field. Both login commands start with this block.
std::string CmdClient::loginPayload(const std::string& name, const std::string& code) const
{
    std::string payload = fixedField(name, 48);
    payload.append(4, '\0');
    payload += fixedField(code, 8);
    return payload;
}

int CmdClient::Login(const std::string& name, const std::string& code)
{
    // The code is masked in the log, and LoginEx does the same; keep it that way when changing
    // these lines.
    MBP_LOG(600, "Login %s %s", name.c_str(), "xxxx");
    std::lock_guard<std::recursive_timed_mutex> lock(m_commandMutex);
    uint8_t answer = 0;
    const int result = requestByte(0x84, L"Login", loginPayload(name, code), 10, answer);
    if (result < 0)
        return result;
    MBP_SET_ERROR(answer, L"", L"");
    return answer;
}

int CmdClient::LoginEx(const std::string& name, const std::string& code, uint8_t os, uint8_t app, uint8_t poin,
                       uint8_t sb)
{
    MBP_LOG(600, "LoginEx %s %s os:%d app:%d poin:%d sb:%d", name.c_str(), "xxxx", os, app, poin, sb);
    std::lock_guard<std::recursive_timed_mutex> lock(m_commandMutex);
    // The common 60 bytes, four single bytes and one 16-bit word make 66; the rest is filled with
    // zeros up to the fixed 128.
    std::string payload = loginPayload(name, code);
    payload.push_back(char(os));
    payload.push_back(char(app));
    payload.push_back(char(poin));
    payload.push_back(char(sb));
    mbpPut16(payload, 0x0100);
    payload.resize(128, '\0');
    uint8_t answer = 0;
    const int result = requestByte(0x92, L"LoginEx", payload, 10, answer);
    if (result < 0)
        return result;
    MBP_SET_ERROR(answer, L"", L"");
    return answer;
}

// The play state is 1 for a started image, 2 for a paused one, 3 for running video or audio, 4 for
// paused media and 0 for none. It is changed before the request, so other threads see the new
// state while the reply is awaited, and is put back when the request fails or the answer is 0.
int CmdClient::StartPlayImage(uint8_t position)
{
    MBP_LOG(600, "StartPlayImage 0x%02X %d", position, m_playState.load());
    std::lock_guard<std::recursive_timed_mutex> lock(m_commandMutex);
    const int previous = m_playState.exchange(1);
    uint8_t answer = 0;
    const int result = requestByte(0x86, L"StartPlayImage", std::string(1, char(position)), 10, answer);
    if (result < 0 || answer == 0)
        m_playState = previous;
    return logRet("StartPlayImage", result, answer);
}

// Works like StartPlayImage with another request code. It sets the same state 1, so StopPlayImage
// and PausePlayImage need not know which of the two started the image.
int CmdClient::StartPlayAckImage(uint8_t position)
{
    MBP_LOG(600, "StartPlayAckImage 0x%02X %d", position, m_playState.load());
    std::lock_guard<std::recursive_timed_mutex> lock(m_commandMutex);
    const int previous = m_playState.exchange(1);
    uint8_t answer = 0;
    const int result = requestByte(0x8C, L"StartPlayAckImage", std::string(1, char(position)), 10, answer);
    if (result < 0 || answer == 0)
        m_playState = previous;
    return logRet("StartPlayAckImage", result, answer);
}

int CmdClient::StopPlayImage(uint8_t position, bool force)
{
    MBP_LOG(600, "StopPlayImage 0x%02X %d", position, m_playState.load());
    std::lock_guard<std::recursive_timed_mutex> lock(m_commandMutex);
    const int state = m_playState;
    // With no image running or paused there is nothing to stop: unless forced, the call reports 1
    // without contacting the receiver.
    if (!force && state != 1 && state != 2) {
        MBP_SET_ERROR(1, L"", L"");
        return 1;
    }
    const int previous = m_playState.exchange(0);
    uint8_t answer = 0;
    const int result = requestByte(0x88, L"StopPlayImage", std::string(1, char(position)), 10, answer);
    // A missing reply leaves the state at 0, because the receiver may have stopped all the same.
    // Any other failure, or the answer 0, restores it: a paused image refused with 0 goes back to
    // 2.
    if ((result < 0 && result != mbperr::NoResponse) || (result >= 0 && answer == 0))
        m_playState = previous;
    return logRet("StopPlayImage", result, answer);
}

// With the ignore flag set the call answers 1 on the spot and sends no request, so it succeeds
// even without a connection.
int CmdClient::CheckNCC()
{
    MBP_LOG(600, "CheckNCC %d %d", m_playState.load(), int(m_ignoreNCC.load()));
    std::lock_guard<std::recursive_timed_mutex> lock(m_commandMutex);
    if (m_ignoreNCC) {
        MBP_SET_ERROR(1, L"", L"");
        return 1;
    }
    uint8_t answer = 0;
    const int result = requestByte(0x8A, L"CheckNCC", std::string(), 10, answer);
    return logRet("CheckNCC", result, answer);
}

void CmdClient::SetIgnoreNCC(bool ignore)
{
    MBP_LOG(600, "SetIgnoreNCC %d", int(ignore));
    m_ignoreNCC = ignore;
}

bool CmdClient::GetIgnoreNCC() { return m_ignoreNCC; }

int CmdClient::ConnectToDeviceThruIP(MBPDeviceAnnounce& announce)
{
    MBP_LOG(600, "ConnectToDeviceThruIP");
    std::lock_guard<std::recursive_timed_mutex> lock(m_commandMutex);
    m_answerBytes = announce.bytes;
    const int result = RequestCommand(0x90, 0x91, L"ConnectToDeviceThruIP", std::string(), 1, 10);
    m_answerBytes = nullptr;
    if (result < 0)
        return result;
    // The fields are read only after normalise has worked on the raw bytes the reader stored; keep
    // this order.
    announce.normalise();
    MBP_LOG(700, "DevAnnounce %s %hu %hu %hu %hu", announce.name().c_str(), announce.value(0), announce.value(1),
            announce.value(2), announce.value(3));
    // The capability questions at the end compare against this value. They are meaningful only
    // after this command has succeeded on the current connection.
    m_version = announce.version();
    return GetErrorCode();
}

// The state before the call is not checked, so the request goes out even when no image is shown. A
// failure or the answer 0 brings the earlier state back.
int CmdClient::PausePlayImage(uint8_t position)
{
    MBP_LOG(600, "PausePlayImage 0x%02X %d", position, m_playState.load());
    std::lock_guard<std::recursive_timed_mutex> lock(m_commandMutex);
    const int previous = m_playState.exchange(2);
    uint8_t answer = 0;
    const int result = requestByte(0x94, L"PausePlayImage", std::string(1, char(position)), 10, answer);
    if (result < 0 || answer == 0)
        m_playState = previous;
    return logRet("PausePlayImage", result, answer);
}

// Both arrays are read for their full 32 bytes whatever they contain, so shorter names or values
// must be padded by the caller. The payload is 64 bytes.
int CmdClient::ChangeValue(const uint8_t name[32], const uint8_t value[32], int timeoutSeconds)
{
    MBP_LOG(600, "ChangeValue %s %s", mbpHex(name, 32).c_str(), mbpHex(value, 32).c_str());
    std::lock_guard<std::recursive_timed_mutex> lock(m_commandMutex);
    std::string payload(reinterpret_cast<const char*>(name), 32);
    payload.append(reinterpret_cast<const char*>(value), 32);
    uint8_t answer = 0;
    const int result = requestByte(0x96, L"ChangeValue", payload, timeoutSeconds, answer);
    return logRet("ChangeValue", result, answer);
}

// The name must be 32 readable bytes, as in ChangeValue. On success value holds 32 bytes including
// any padding zeros, so its size says nothing about the length of the text.
int CmdClient::GetValue(const uint8_t name[32], std::string& value, int timeoutSeconds)
{
    MBP_LOG(600, "GetValue %s", mbpHex(name, 32).c_str());
    std::lock_guard<std::recursive_timed_mutex> lock(m_commandMutex);
    m_answerString = &value;
    const int result =
        RequestCommand(0x98, 0x99, L"GetValue", std::string(reinterpret_cast<const char*>(name), 32), 1, timeoutSeconds);
    m_answerString = nullptr;
    return result;
}

// The payload is a header of 32 bytes, with id, size and the no-reply flag in the first nine and
// zeros after them, followed by the data: five bytes of data make 37.
int CmdClient::ForwardMessage(uint32_t id, uint32_t size, const char* data, std::string& reply, bool dontReply)
{
    MBP_LOG(600, "ForwardMessage: id=%d, size=%d dontrep=%d", int(id), int(size), int(dontReply));
    std::lock_guard<std::recursive_timed_mutex> lock(m_commandMutex);
    std::string payload;
    mbpPut32(payload, id);
    mbpPut32(payload, size);
    payload.push_back(dontReply ? 1 : 0);
    payload.resize(32, '\0');
    if (size > 0 && data)
        payload.append(data, size);
    // Cleared before the request, so that after a failure the caller does not find the text of an
    // earlier reply.
    reply.clear();
    m_answerString = &reply;
    const int result = RequestCommand(0xC0, 0xC1, L"ForwardMessage", payload, 1, dontReply ? 0 : 15);
    m_answerString = nullptr;
    return result;
}

int CmdClient::HideScreen(uint8_t value)
{
    MBP_LOG(600, "HideScreen");
    std::lock_guard<std::recursive_timed_mutex> lock(m_commandMutex);
    uint8_t answer = 0;
    const int result = requestByte(0x9C, L"HideScreen", std::string(1, char(value)), 10, answer);
    return logRet("HideScreen", result, answer);
}

// The caller chooses the timeout, unlike HideScreen, which waits 10 seconds.
int CmdClient::ClearScreen(uint8_t value, int timeoutSeconds)
{
    MBP_LOG(600, "ClearScreen 0x%02X %d", value, timeoutSeconds);
    std::lock_guard<std::recursive_timed_mutex> lock(m_commandMutex);
    uint8_t answer = 0;
    const int result = requestByte(0xB6, L"ClearScreen", std::string(1, char(value)), timeoutSeconds, answer);
    return logRet("ClearScreen", result, answer);
}

// The answer has two bytes, and only the second one is returned and stored as the code. The first
// is read but not looked at.
int CmdClient::TestPort(uint16_t port)
{
    MBP_LOG(600, "TestPort %hu", port);
    std::lock_guard<std::recursive_timed_mutex> lock(m_commandMutex);
    std::string payload(1, char(0xA0));
    mbpPut16(payload, port);
    uint8_t answer[2] = {};
    m_answerBytes = answer;
    const int result = RequestCommand(0x9E, 0x9F, L"TestPort", payload, 1, 10);
    m_answerBytes = nullptr;
    if (result < 0)
        return result;
    MBP_SET_ERROR(answer[1], L"", L"");
    return answer[1];
}

int CmdClient::PlayVideo(uint8_t a, uint8_t b, const std::string& path)
{
    MBP_LOG(600, "PlayVideo 0x%02X 0x%02X %s %d", a, b, path.c_str(), m_playState.load());
    std::lock_guard<std::recursive_timed_mutex> lock(m_commandMutex);
    // The field holds 255 characters and the terminating zero: a longer path is refused rather
    // than cut into another file's name.
    if (path.size() > 255) {
        MBP_SET_ERROR(mbperr::CannotOpenVideo, mbpWide(path), L"");
        return GetErrorCode();
    }
    // The earlier state is handed to endPlayRequest, which restores it when the receiver refuses.
    const int previous = m_playState.exchange(3);
    m_lastWasAudio = false;
    // Cleared before the request goes out. A notice can arrive before the answer has been handled,
    // and clearing the flag afterwards would lose it.
    m_preBufDone = false;
    std::string payload;
    payload.push_back(char(a));
    payload.push_back(char(b));
    mbpPut16Le(payload, uint16_t(path.size()));
    payload += path;
    // Two bytes, the 16-bit length and a path of 255 characters make 259, so at least one zero
    // follows the path in the fixed 260 bytes.
    payload.resize(260, '\0');
    uint8_t answer = 0;
    const int result = requestByte(0xA0, L"PlayVideo", payload, 35, answer);
    return endPlayRequest("PlayVideo", result, answer, previous, path);
}

// The answer to a play request: a request that got no answer is stopped again (keeping its error);
// a refusal puts the play state back.
int CmdClient::endPlayRequest(const char* name, int result, uint8_t answer, int previous, const std::string& path)
{
    if (result < 0) {
        // StopVideo stores codes of its own, so the error of the play request is saved around it
        // and is what the caller gets.
        SaveError();
        if (result == mbperr::NoResponse) {
            const uint8_t extra[4] = {1, 0, 0, 0};
            // The state is still 3 from the play request, which StopVideo requires; in state 0 it
            // would return without sending. It locks the command mutex again, which the recursive
            // mutex permits.
            StopVideo(0, path, extra);
        }
        RestoreError();
        return GetErrorCode();
    }
    MBP_LOG(700, "%s RET 0x%02X", name, answer);
    // Only the answer 1 means that playing begins, and the wait for the pre-buffer is started with
    // it. The mute flag is passed along so that the mute is applied again once the wait is over.
    // Any other answer restores the earlier state.
    if (answer == 1)
        startWaitPreBufDone(200, m_muted);
    else
        m_playState = previous;
    MBP_SET_ERROR(answer, L"", L"");
    return answer;
}

int CmdClient::PlayAudio(const std::string& path, uint32_t value, uint8_t byte)
{
    MBP_LOG(600, "PlayAudio %s %d %d", path.c_str(), int(value), m_playState.load());
    std::lock_guard<std::recursive_timed_mutex> lock(m_commandMutex);
    const int previous = m_playState.exchange(3);
    // This flag and the byte are kept for RepeatMedia, which gets nothing but a path.
    m_lastWasAudio = true;
    m_audioByte = byte;
    m_preBufDone = false;
    std::string payload;
    mbpPut32(payload, value);
    payload += fixedField(path, 256);
    payload.push_back(char(byte));
    // 4 + 256 + 1 = 261 bytes carry data; zeros fill the rest up to 292.
    payload.resize(292, '\0');
    uint8_t answer = 0;
    // Five seconds less than the alive timeout, for example 35 for 40, so that this wait runs out
    // before a silence beginning with the request ends the connection.
    const int result = requestByte(0xAE, L"PlayAudio", payload, m_aliveTimeout - 5, answer);
    return endPlayRequest("PlayAudio", result, answer, previous, path);
}

// Repeats in the manner of the latest play request, audio or video. For audio the stored byte is
// used again while the 32-bit value is 0, not the one given the first time.
int CmdClient::RepeatMedia(const std::string& path)
{
    MBP_LOG(600, "RepeatMedia %s %d %d", path.c_str(), int(m_lastWasAudio), m_audioByte);
    if (m_lastWasAudio)
        return PlayAudio(path, 0, m_audioByte);
    return PlayVideo(0, 3, path);
}

int CmdClient::StopVideo(uint8_t value, const std::string& path, const uint8_t extra[4])
{
    MBP_LOG(600, "StopVideo 0x%02X %s 0x%02X 0x%02X 0x%02X 0x%02X %d", value, path.c_str(), extra[0], extra[1],
            extra[2], extra[3], m_playState.load());
    std::lock_guard<std::recursive_timed_mutex> lock(m_commandMutex);
    const int state = m_playState;
    // Only running or paused media can be stopped. In any other state the call reports 1 and sends
    // nothing.
    if (state != 3 && state != 4) {
        MBP_SET_ERROR(1, L"", L"");
        return 1;
    }
    // The length is sent in 16 bits. Cutting the path to 65535 bytes keeps that field equal to the
    // number of bytes that follow.
    const std::string bounded = path.substr(0, 65535);
    std::string payload(1, char(value));
    mbpPut16Le(payload, uint16_t(bounded.size()));
    payload += bounded;
    payload.append(reinterpret_cast<const char*>(extra), 4);
    const int previous = m_playState.exchange(0);
    uint8_t answer = 0;
    const int result = requestByte(0xA2, L"StopVideo", payload, 15, answer);
    // The same rule as in StopPlayImage: without a reply the media counts as stopped, while
    // another failure or the answer 0 restores the state.
    if ((result < 0 && result != mbperr::NoResponse) || (result >= 0 && answer == 0))
        m_playState = previous;
    return logRet("StopVideo", result, answer);
}

// One request serves for both pausing and resuming: from state 3 it leads to 4, from 4 back to 3.
// With no media active it reports 1 without sending.
int CmdClient::PauseVideo(uint8_t value, const std::string& path)
{
    MBP_LOG(600, "PauseVideo 0x%02X %s %d", value, path.c_str(), m_playState.load());
    std::lock_guard<std::recursive_timed_mutex> lock(m_commandMutex);
    const int state = m_playState;
    if (state != 3 && state != 4) {
        MBP_SET_ERROR(1, L"", L"");
        return 1;
    }
    const std::string bounded = path.substr(0, 65535);
    std::string payload(1, char(value));
    mbpPut16Le(payload, uint16_t(bounded.size()));
    payload += bounded;
    m_playState = state == 3 ? 4 : 3;
    uint8_t answer = 0;
    const int result = requestByte(0xA4, L"PauseVideo", payload, 10, answer);
    // Here a missing reply restores the state too, unlike in StopVideo, where it leaves the media
    // counted as stopped.
    if (result < 0 || answer == 0)
        m_playState = state;
    return logRet("PauseVideo", result, answer);
}

int CmdClient::SetVideoVol(uint8_t volume)
{
    MBP_LOG(600, "SetVideoVol 0x%02X", volume);
    std::lock_guard<std::recursive_timed_mutex> lock(m_commandMutex);
    // The value 255 toggles the mute and is not a volume. Any other value sent while muted first
    // turns the mute off; if that fails with a negative result, the volume is not sent.
    if (volume != 255 && m_muted) {
        const int unmuted = MuteUnmuteVolume();
        if (unmuted < 0)
            return unmuted;
    }
    uint8_t answer = 0;
    const int result = requestByte(0xA8, L"SetVideoVol", std::string(1, char(volume)), 10, answer);
    return logRet("SetVideoVol", result, answer);
}

// Turns the mute on or off and returns the new state: 0 for muted, 1 for sound. The receiver is
// told only while media is running or paused; otherwise just the flag changes, and the next play
// request passes it on to the pre-buffer wait, which applies it.
int CmdClient::MuteUnmuteVolume()
{
    MBP_LOG(600, "MuteUnmuteVolume %d", int(m_muted.load()));
    std::lock_guard<std::recursive_timed_mutex> lock(m_commandMutex);
    const int state = m_playState;
    if (IsConnected() && (state == 3 || state == 4)) {
        uint8_t answer = 0;
        const int result = requestByte(0xA8, L"SetVideoVol", std::string(1, char(255)), 10, answer);
        if (result < 0)
            return result;
        if (answer == 0) {
            MBP_SET_ERROR(mbperr::SetVolumeFailed, L"", L"");
            return GetErrorCode();
        }
    }
    // Changed only after the receiver has accepted the request, or when none was needed, so a
    // failed toggle leaves the flag as it was.
    m_muted = !m_muted;
    const int on = m_muted ? 0 : 1;
    MBP_SET_ERROR(on, L"", L"");
    return on;
}

// Answers from the local flag without asking the receiver. As in MuteUnmuteVolume, 1 means sound,
// and the value is stored as the code as well.
int CmdClient::GetMuteState()
{
    const int on = m_muted ? 0 : 1;
    MBP_LOG(600, "GetMuteState %d", on);
    MBP_SET_ERROR(on, L"", L"");
    return on;
}

int CmdClient::SeekVideo(uint8_t value, uint32_t offset, const std::string& path)
{
    MBP_LOG(600, "SeekVideo 0x%02X %d %s", value, int(offset), path.c_str());
    std::lock_guard<std::recursive_timed_mutex> lock(m_commandMutex);
    // Cleared before the request, so that a notice from the earlier position does not count for
    // the new one.
    m_preBufDone = false;
    const std::string bounded = path.substr(0, 65535);
    std::string payload(1, char(value));
    // The offset goes out lowest byte first: 0x01020304 is sent as 04 03 02 01. Four zero bytes
    // and the path with its length follow.
    payload.push_back(char(offset & 0xFF));
    payload.push_back(char((offset >> 8) & 0xFF));
    payload.push_back(char((offset >> 16) & 0xFF));
    payload.push_back(char(offset >> 24));
    payload.append(4, '\0');
    mbpPut16Le(payload, uint16_t(bounded.size()));
    payload += bounded;
    uint8_t answer = 0;
    const int result = requestByte(0xAA, L"SeekVideo", payload, 10, answer);
    // An accepted seek waits for the pre-buffer again, for 66 slices, and does not touch the mute.
    // The play state stays as it is.
    if (result >= 0 && answer == 1)
        startWaitPreBufDone(66, false);
    return logRet("SeekVideo", result, answer);
}

int CmdClient::GetVideoPos()
{
    MBP_LOG(600, "GetVideoPos");
    std::lock_guard<std::recursive_timed_mutex> lock(m_commandMutex);
    uint8_t answer[4] = {};
    m_answerBytes = answer;
    const int result = RequestCommand(0xAC, 0xAD, L"GetVideoPos", std::string(), 1, 10);
    m_answerBytes = nullptr;
    if (result < 0)
        return result;
    const int position = int(mbpGet32(answer));
    MBP_LOG(700, "GetVideoPos VPOS_RET %d", position);
    // The four bytes are taken as a signed number, so 0xFFFFFFFF becomes -1 and is replaced by the
    // error code. A valid position is stored in place of an error and returned from there.
    MBP_SET_ERROR(position < 0 ? mbperr::VideoPosition : position, L"", L"");
    return GetErrorCode();
}

// Works like GetVideoPos, with a request of 16 zero bytes. Of the 20 bytes that come back the
// reader passes on only the first four, which is all this array can hold.
int CmdClient::GetVideoDuration()
{
    MBP_LOG(600, "GetVideoDuration");
    std::lock_guard<std::recursive_timed_mutex> lock(m_commandMutex);
    uint8_t answer[4] = {};
    m_answerBytes = answer;
    const int result = RequestCommand(0xB8, 0xB9, L"GetVideoDuration", std::string(16, '\0'), 1, 10);
    m_answerBytes = nullptr;
    if (result < 0)
        return result;
    const int duration = int(mbpGet32(answer));
    MBP_LOG(600, "GetVideoDuration VDUR_RET %d", duration);
    MBP_SET_ERROR(duration < 0 ? mbperr::VideoDuration : duration, L"", L"");
    return GetErrorCode();
}

int CmdClient::GetSenderCount()
{
    MBP_LOG(600, "GetSenderCount");
    std::lock_guard<std::recursive_timed_mutex> lock(m_commandMutex);
    uint8_t answer[4] = {};
    m_answerBytes = answer;
    const int result = RequestCommand(0xBC, 0xBD, L"GetSenderCount", std::string(), 1, 10);
    m_answerBytes = nullptr;
    if (result < 0)
        return result;
    const int count = int(mbpGet32(answer));
    MBP_LOG(600, "GetSenderCount SCNT_RET %d", count);
    // The count itself is stored as the code, so after a successful call the stored code is the
    // number and not an error.
    MBP_SET_ERROR(count, L"", L"");
    return count;
}

// Proposes a frame buffer and takes over what the receiver answers. Width, height, abpp and cs are
// both input and output; they change only on success, so the caller must read them again
// afterwards.
int CmdClient::SetFrameBuffer(uint16_t& width, uint16_t& height, uint8_t& abpp, uint8_t& cs, uint8_t scl, uint8_t cd,
                              uint16_t aw, uint16_t ah, uint8_t rot)
{
    MBP_LOG(600, "SetFrameBuffer w:%hu h:%hu abpp:%d cs:%d scl:%d cd:%d aw:%hu ah:%hu rot:%d", width, height, abpp, cs,
            scl, cd, aw, ah, rot);
    std::lock_guard<std::recursive_timed_mutex> lock(m_commandMutex);
    MBPFrameBufferParams params;
    params.width = width;
    params.height = height;
    params.abpp = abpp;
    params.cs = cs;
    params.scl = scl;
    params.cd = cd;
    params.aw = aw;
    params.ah = ah;
    params.rot = rot;
    uint8_t answer[21] = {};
    m_answerBytes = answer;
    const int result = RequestCommand(0xBA, 0xBB, L"SetFrameBuffer", params.encode(), 1, 10);
    m_answerBytes = nullptr;
    if (result < 0)
        return result;
    const MBPFrameBufferParams back = MBPFrameBufferParams::decode(answer);
    // In the reply the scl field carries a result: 0 is success, anything else is returned as the
    // code, and the caller's four values keep what they had.
    if (back.scl != 0) {
        MBP_SET_ERROR(back.scl, L"", L"");
        return back.scl;
    }
    width = back.width;
    height = back.height;
    abpp = back.abpp;
    cs = back.cs;
    MBP_LOG(700, "SetFrameBuffer recv %hu %hu %d %d", width, height, abpp, cs);
    MBP_SET_ERROR(0, L"", L"");
    return 0;
}

int CmdClient::SupervisorLogin(const std::string& name)
{
    MBP_LOG(600, "SupervisorLogin %s", name.c_str());
    std::lock_guard<std::recursive_timed_mutex> lock(m_commandMutex);
    uint8_t answer = 0;
    // The name fills a field of exactly 20 bytes; a longer one is cut.
    const int result = requestByte(0xB0, L"SupervisorLogin", fixedField(name, 20), 10, answer);
    if (result < 0)
        return result;
    MBP_SET_ERROR(answer, L"", L"");
    return answer;
}

// An unforced call never waits: an unchanged time returns 0 at once, and a mutex held by another
// thread gives the Reentry error. A forced call waits for its turn and sends the time even when it
// has not changed.
int CmdClient::SetPreBufTime(uint16_t time, bool force, bool flag)
{
    std::unique_lock<std::recursive_timed_mutex> lock(m_commandMutex, std::defer_lock);
    if (force) {
        lock.lock();
    } else {
        if (time == m_preBufTime) {
            MBP_SET_ERROR(0, L"", L"");
            return 0;
        }
        if (!lock.try_lock()) {
            MBP_SET_ERROR(mbperr::Reentry, L"CmdClient::SetPreBufTime", L"");
            return GetErrorCode();
        }
    }
    MBP_LOG(600, "SetPreBufTime %d %d", time, int(force));
    m_preBufTime = time;
    std::string payload;
    mbpPut16(payload, time);
    payload.push_back(flag ? 1 : 0);
    payload.push_back(force ? 1 : 0);
    // The 16-bit time and the two flag bytes take four bytes; zeros fill the payload up to 19.
    payload.resize(19, '\0');
    uint8_t answer = 0;
    const int result = requestByte(0x8E, L"SetPreBufTime", payload, 10, answer);
    if (result < 0)
        return result;
    MBP_SET_ERROR(answer, L"", L"");
    return answer;
}

int CmdClient::SetPenAttribute(uint8_t r, uint8_t g, uint8_t b, uint8_t width)
{
    MBP_LOG(600, "SetPenAttribute cl:%02X%02X%02X w:%d", r, g, b, width);
    // Checked before anything is locked or sent, so a receiver that is too old does not see the
    // request.
    if (!SupportsRemoteInput()) {
        MBP_SET_ERROR(mbperr::ReceiverTooOld, L"SetPenAttribute", L"");
        return GetErrorCode();
    }
    std::lock_guard<std::recursive_timed_mutex> lock(m_commandMutex);
    std::string payload{char(r), char(g), char(b), char(width)};
    payload.resize(32, '\0');
    uint8_t answer = 0;
    const int result = requestByte(0xBE, L"SetPenAttribute", payload, 10, answer);
    if (result < 0)
        return result;
    MBP_SET_ERROR(answer, L"", L"");
    return answer;
}

// Delivers the four bytes as they came. The array must have room for all of them, and the return
// value is the result of the request.
int CmdClient::GetKey(uint8_t key[4])
{
    MBP_LOG(600, "GetKey");
    std::lock_guard<std::recursive_timed_mutex> lock(m_commandMutex);
    m_answerBytes = key;
    const int result = RequestCommand(0xB2, 0xB3, L"GetKey", std::string(), 1, 10);
    m_answerBytes = nullptr;
    return result;
}

// Input events are sent one way through SendData: they take no command mutex here and await no
// answer, so they need not queue behind a slow command. This one has eight bytes: the code, id, x,
// y, state and a zero.
int CmdClient::SendTouchEvent(uint8_t id, uint16_t x, uint16_t y, uint8_t state)
{
    MBP_LOG(600, "SendTouchEvent id:%d x:%d y:%d st:0x%02X", id, x, y, state);
    if (!SupportsRemoteInput()) {
        MBP_SET_ERROR(mbperr::ReceiverTooOld, L"SendTouchEvent", L"");
        return GetErrorCode();
    }
    std::string bytes{char(0xF3), char(id)};
    mbpPut16(bytes, x);
    mbpPut16(bytes, y);
    bytes.push_back(char(state));
    bytes.push_back(0);
    return SendData(bytes.data(), int(bytes.size()));
}

int CmdClient::SendMouseEvent(bool left, bool right, bool middle, int8_t dx, int8_t dy, int8_t wheel)
{
    MBP_LOG(600, "SendMouseEvent l:%d r:%d m:%d dx:%d dy:%d wh:%d", int(left), int(right), int(middle), dx, dy,
            wheel);
    if (!SupportsRemoteInput()) {
        MBP_SET_ERROR(mbperr::ReceiverTooOld, L"SendMouseEvent", L"");
        return GetErrorCode();
    }
    // One bit for each button: left and middle together give 1 + 4 = 5.
    const char buttons = char((left ? 1 : 0) | (right ? 2 : 0) | (middle ? 4 : 0));
    const std::string bytes{char(0xF2), buttons, char(dx), char(dy), char(wheel)};
    return SendData(bytes.data(), int(bytes.size()));
}

int CmdClient::SendInputEvent(uint16_t type, uint16_t code, uint32_t value)
{
    MBP_LOG(600, "SendInputEvent type:%d code:%d value:%d", type, code, int(value));
    if (!SupportsRemoteInput()) {
        MBP_SET_ERROR(mbperr::ReceiverTooOld, L"SendInputEvent", L"");
        return GetErrorCode();
    }
    // The code, two 16-bit words and one 32-bit word make nine bytes.
    std::string bytes(1, char(0xF6));
    mbpPut16(bytes, type);
    mbpPut16(bytes, code);
    mbpPut32(bytes, value);
    return SendData(bytes.data(), int(bytes.size()));
}

// Returns 0 for a receiver without this feature, even if a time has been stored.
uint16_t CmdClient::GetPreBufTime() { return SupportsPreBufTime() ? m_preBufTime : 0; }

int CmdClient::GetPlayState() { return m_playState; }

// Changes only the local state and sends nothing. The stop, pause and mute commands decide by this
// value, and the pre-buffer wait ends once it is no longer 3.
void CmdClient::SetPlayState(int state) { m_playState = state; }

// In seconds. A running aliveThread uses the new value from its next round. PlayAudio subtracts
// five from it, so its wait is positive only for values above 5.
void CmdClient::SetAliveTimeout(int seconds) { m_aliveTimeout = seconds; }

// ---- pre-buffer wait ----

void CmdClient::startWaitPreBufDone(int slices, bool restoreMute)
{
    // The notice came before the answer was handled, so there is nothing left to wait for.
    if (m_preBufDone)
        return;
    // Only one such thread exists at a time. Assigning to a std::thread that is still joinable
    // would end the process, so the earlier one is cancelled and joined first.
    joinPreBufThread();
    m_preBufStarted = false;
    m_preBufThread = std::thread([this, slices, restoreMute] { waitPreBufDone(slices, restoreMute); });
    // Waits until the new thread runs, for at most 400 x 15 ms = 6 seconds. The thread sets its
    // busy flag before this one, so after a normal start the caller can rely on m_preBufBusy
    // having been set.
    for (int i = 0; i < 400 && !m_preBufStarted; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
}

// Waits until the pre-buffer is reported done, the state leaves 3, the wait is cancelled or the
// slices are used up, then restores the mute if asked to. A pause also ends the wait, since it
// sets state 4.
void CmdClient::waitPreBufDone(int slices, bool restoreMute)
{
    m_preBufBusy = true;
    m_preBufStarted = true;
    MBP_LOG(700, "WaitPreBufDone");
    // For a receiver that sends the notice, the number of slices is only an upper limit and is
    // raised to 1000. For others no notice is expected, and the given number decides how long the
    // wait lasts.
    if (SupportsPreBufNotice())
        slices = 1000;
    for (int i = 0; i < slices; ++i) {
        if (m_playState != 3 || m_preBufDone || m_preBufCancel)
            break;
        std::unique_lock<std::mutex> lock(m_preBufMutex);
        // True means that one of the conditions holds and the wait is over; false means that only
        // the slice has run out, and the loop goes round again.
        if (m_preBufCondition.wait_for(lock, std::chrono::milliseconds(kWaitSliceMs),
                                       [this] { return m_preBufDone.load() || m_playState != 3 || m_preBufCancel.load(); }))
            break;
    }
    // Lowered before the mute is restored, so the possible wait for the command mutex below does
    // not count as pre-buffering.
    m_preBufBusy = false;
    if (restoreMute) {
        // A thread that joins this one may hold the command mutex: give up the mute restore then.
        std::unique_lock<std::recursive_timed_mutex> lock(m_commandMutex, std::defer_lock);
        bool locked = false;
        while (!(locked = lock.try_lock_for(std::chrono::milliseconds(kWaitSliceMs))))
            if (m_preBufCancel)
                break;
        if (locked) {
            // MuteUnmuteVolume toggles, so the flag has to start at false for the call to end in
            // the muted state. Left at true, the call would turn the sound on.
            m_muted = false;
            MuteUnmuteVolume();
        }
    }
    MBP_LOG(700, "PreBufDone");
}

// ---- capabilities ----

bool CmdClient::SupportsAckImage() { return version(0x111); }
bool CmdClient::HasVersion112() { return version(0x112); }
bool CmdClient::HasVersion113() { return version(0x113); }
// Versions 0x115 and 0x116 count as having the feature whatever the flags say. Otherwise
// version(0x117) must hold and bit 0 of m_fbf must be set. The flag comes from GetDeviceCap and
// the version from ConnectToDeviceThruIP, so both must have run first.
bool CmdClient::SupportsPreBufNotice()
{
    return m_version == 0x115 || m_version == 0x116 || (version(0x117) && (m_fbf & 0x01));
}
bool CmdClient::HasFbfBit1() { return m_version == 0x115 || m_version == 0x116 || (version(0x117) && (m_fbf & 0x02)); }
// Here only 0x116 is accepted without a flag; 0x115 is not, unlike in the two questions above.
bool CmdClient::HasFbfBit2() { return m_version == 0x116 || (version(0x117) && (m_fbf & 0x04)); }
bool CmdClient::HasFbfBit3() { return version(0x117) && (m_fbf & 0x08); }
bool CmdClient::HasFbfBit4() { return version(0x117) && (m_fbf & 0x10); }
bool CmdClient::HasFbfBit5() { return version(0x117) && (m_fbf & 0x20); }
bool CmdClient::HasFbfBit6() { return version(0x117) && (m_fbf & 0x40); }
bool CmdClient::HasFbfBit7() { return version(0x117) && (m_fbf & 0x80); }
bool CmdClient::HasFbf2Bit2() { return version(0x117) && (m_fbf2 & 0x04); }
bool CmdClient::HasFbf2Bit3() { return version(0x117) && (m_fbf2 & 0x08); }
bool CmdClient::HasVersion119() { return version(0x119); }
// Where version(0x119) holds, bit 1 of m_fbf2 switches the feature off: m_fbf 0x08 with m_fbf2
// 0x02 gives false there. Where it does not hold, that bit is ignored and the same flags follow
// HasFbfBit3 alone.
bool CmdClient::HasFbfBit3Enabled() { return version(0x119) ? HasFbfBit3() && !(m_fbf2 & 0x02) : HasFbfBit3(); }
bool CmdClient::HasVersion11A() { return version(0x11A); }
bool CmdClient::SupportsPreBufTime() { return version(0x11B); }
bool CmdClient::SupportsSenderId() { return version(0x11C); }
bool CmdClient::HasVersion11D() { return version(0x11D); }
bool CmdClient::HasVersion11E() { return version(0x11E); }
bool CmdClient::HasVersion11F() { return version(0x11F); }
bool CmdClient::HasVersion120() { return version(0x120); }
bool CmdClient::HasVersion121() { return version(0x121); }
bool CmdClient::HasVersion122() { return version(0x122); }
// Divides by a step that depends on the version: a stored time of 700 gives 10 where HasVersion121
// holds and 70 elsewhere. The division drops the remainder, so 50 divided by 70 gives 0, the same
// result as for no time at all.
uint16_t CmdClient::GetPreBufTimeScaled()
{
    const uint16_t time = GetPreBufTime();
    if (time == 0)
        return 0;
    return uint16_t(time / (HasVersion121() ? 70 : 10));
}
bool CmdClient::SupportsLoginEx() { return version(0x123); }
bool CmdClient::HasFbf2Bit4() { return version(0x117) && (m_fbf2 & 0x10); }
bool CmdClient::HasVersion124() { return version(0x124); }
bool CmdClient::HasVersion125() { return version(0x125); }
bool CmdClient::HasFbf2Bit5() { return version(0x117) && (m_fbf2 & 0x20); }
bool CmdClient::HasFbf2Bit6() { return version(0x117) && (m_fbf2 & 0x40); }
bool CmdClient::HasFbf2Bit7() { return version(0x117) && (m_fbf2 & 0x80); }
bool CmdClient::HasVersion126() { return version(0x126); }
bool CmdClient::HasVersion127() { return version(0x127); }
// SetPenAttribute and the touch, mouse and input events ask this first and return ReceiverTooOld
// when it is false.
bool CmdClient::SupportsRemoteInput() { return version(0x12A); }
bool CmdClient::HasVersion128() { return version(0x128); }
// Tied to the version test of SupportsRemoteInput, not to version(0x117) as the questions on m_fbf
// and m_fbf2 are.
bool CmdClient::HasFbf3Bit0() { return SupportsRemoteInput() && (m_fbf3 & 0x01); }
