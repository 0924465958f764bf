// The receiver's notifications on the command channel: payload readers (network thread), handlers
// and their acknowledgements (dispatcher thread).
#include "CmdClient.h"

#include <cerrno>

namespace {


const uint8_t* bytesOf(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

} // namespace

void CmdClient::installNotifications()
{
    auto fixed = [this](int size, const char* logName) {
        return [this, size, logName](std::string& scratch) -> int {
            scratch.assign(size_t(size), '\0');
            const int got = readExact(&scratch[0], size);
            if (got <= 0)
                return got;
            if (size == 1)
                MBP_LOG(700, "Recv1ByteData 0x%02X", bytesOf(scratch)[0]);
            else
                MBP_LOG(700, "%s", logName);
            return got;
        };
    };
    setReader(0x70, fixed(15, "Recv15ByteData"));
    setHandler(0x70, [this](const std::string&) { return OnRefreshScreen(); });
    for (uint8_t code : {0x86, 0x88, 0x94, 0x9A, 0xC3})
        setReader(code, fixed(1, ""));
    setHandler(0x86, [this](const std::string& p) { return OnStartPlayImage(bytesOf(p)[0]); });
    setHandler(0x88, [this](const std::string& p) { return OnStopPlayImage(bytesOf(p)[0]); });
    setHandler(0x94, [this](const std::string& p) { return OnPausePlayImage(bytesOf(p)[0]); });
    setHandler(0x9A, [this](const std::string& p) { return OnDeviceNotice(bytesOf(p)[0]); });
    setHandler(0xC3, [this](const std::string& p) {
        OnSidebar(bytesOf(p)[0]);
        return -1;
    });
    setReader(0x96, fixed(64, "RecvChangeValueData"));
    setHandler(0x96, [this](const std::string& p) {
        MBP_LOG(600, "OnChangeValueImpl");
        OnChangeValue(bytesOf(p), bytesOf(p) + 32);
        return 1;
    });
    setReader(0xA2, [this](std::string& scratch) -> int {
        scratch.assign(263, '\0');
        int got = readExact(&scratch[0], 3);
        if (got <= 0)
            return got;
        const int more = readExact(&scratch[3], 260);
        if (more <= 0)
            return more;
        MBP_LOG(700, "RecvStopVideoData");
        return got + more;
    });
    setHandler(0xA2, [this](const std::string& p) {
        MBP_LOG(600, "OnStopVideoImpl");
        const uint8_t* b = bytesOf(p);
        const size_t length = std::min<size_t>(size_t(b[1] | (b[2] << 8)), 256);
        OnStopVideo(b[0], std::string(p.data() + 3, length), b + 259);
        return 1;
    });
    setReader(0xC0, [this](std::string& scratch) -> int {
        scratch.assign(32, '\0');
        const int got = readExact(&scratch[0], 32);
        if (got <= 0)
            return got;
        const uint32_t size = mbpGet32(bytesOf(scratch) + 4);
        const int body = readAnnounced(scratch, size);
        if (body < 0 || (size > 0 && body == 0))
            return body;
        return 32 + int(size);
    });
    setHandler(0xC0, [this](const std::string& p) {
        const uint32_t id = mbpGet32(bytesOf(p));
        const uint32_t size = mbpGet32(bytesOf(p) + 4);
        const uint8_t dontReply = bytesOf(p)[8];
        MBP_LOG(700, "OnForwardMessageImpl id:%d size:%d dontrep:0x%02X", int(id), int(size), dontReply);
        std::string reply;
        OnForwardMessage(id, size, p.data() + 32, reply);
        if (!dontReply) {
            std::string answer;
            mbpPut32(answer, uint32_t(reply.size()));
            answer.append(12, '\0');
            answer += reply;
            AckCommand(0xC1, L"OnForwardMessage", answer);
        }
        return -1;
    });
    setReader(0xF0, fixed(7, "Recv7ByteData"));
    setHandler(0xF0, [this](const std::string& p) { return OnRelayCommand(p), -1; });
    setReader(0xF1, fixed(19, "Recv19ByteData"));
    setHandler(0xF1, [this](const std::string& p) { return OnKeyboardCommand(p), -1; });
    setReader(0xF2, fixed(7, "Recv7ByteData"));
    setHandler(0xF2, [this](const std::string& p) { return OnMouseCommand(p), -1; });
    setReader(0xF3, fixed(7, "Recv7ByteData"));
    setHandler(0xF3, [this](const std::string& p) {
        const uint8_t* b = bytesOf(p);
        OnTouchEvent(b[0], mbpGet16(b + 1), mbpGet16(b + 3), b[5]);
        return -1;
    });
    setReader(0xF5, [this](std::string& scratch) -> int {
        scratch.assign(16, '\0');
        const int got = readExact(&scratch[0], 16);
        if (got <= 0)
            return got;
        const uint16_t first = mbpGet16(bytesOf(scratch));
        const uint16_t length = mbpGet16(bytesOf(scratch) + 2);
        std::memcpy(&scratch[0], &first, 2);
        std::memcpy(&scratch[2], &length, 2);
        const int body = readAnnounced(scratch, length);
        if (body < 0 || (length > 0 && body == 0))
            return body;
        return 16 + length;
    });
    setHandler(0xF5, [this](const std::string& p) { return OnStringInput(p), -1; });
}

void CmdClient::HandleRetVal(int code, int result)
{
    std::string extra;
    {
        std::lock_guard<std::recursive_timed_mutex> lock(m_commandMutex);
        MBP_LOG(700, "HandleRetVal 0x%02X %d %d", code, result, int(m_pendingAckExtra.size()));
        extra.swap(m_pendingAckExtra);
    }
    if (result < 0 || result > 255)
        return;
    m_ackHeader[8] = char(code + 1);
    m_ackHeader[9] = char(result);
    MBP_LOG(600, "==> HandleRetVal ack event 0x%02X %d %d", (code + 1) & 0xFF, result, int(extra.size()));
    std::string message(m_ackHeader, 10);
    message += extra;
    errno = 0;
    if (!channel() || channel()->write(message.data(), int(message.size())) < 0)
        OnAckError((code + 1) & 0xFF, result, errno);
}

int CmdClient::OnStartPlayImage(uint8_t status)
{
    MBP_LOG(600, "OnStartPlayImage 0x%02X %d", status, m_playState.load());
    std::unique_lock<std::recursive_timed_mutex> lock;
    if (lockCommandWhileRunning(lock))
        m_playState = 1;
    return status;
}

int CmdClient::OnStopPlayImage(uint8_t status)
{
    MBP_LOG(600, "OnStopPlayImage 0x%02X %d", status, m_playState.load());
    std::unique_lock<std::recursive_timed_mutex> lock;
    if (lockCommandWhileRunning(lock)) {
        int state = m_playState;
        if (state == 1 || state == 2)
            m_playState = 0;
    }
    return 1;
}

int CmdClient::OnPausePlayImage(uint8_t status)
{
    MBP_LOG(600, "OnPausePlayImage 0x%02X %d", status, m_playState.load());
    std::unique_lock<std::recursive_timed_mutex> lock;
    if (lockCommandWhileRunning(lock)) {
        int expected = 1;
        m_playState.compare_exchange_strong(expected, 2);
    }
    return status;
}

int CmdClient::OnChangeValue(const uint8_t name[32], const uint8_t value[32])
{
    MBP_LOG(600, "OnChangeValue %s %s", mbpHex(name, 32).c_str(), mbpHex(value, 32).c_str());
    std::unique_lock<std::recursive_timed_mutex> lock;
    lockCommandWhileRunning(lock);
    return 1;
}

int CmdClient::OnDeviceNotice(uint8_t notice)
{
    MBP_LOG(600, "OnDeviceNotice 0x%02X", notice);
    if (notice == 0xB6) {
        {
            std::lock_guard<std::mutex> lock(m_preBufMutex);
            m_preBufDone = true;
        }
        m_preBufCondition.notify_all();
    }
    return 1;
}

int CmdClient::OnStopVideo(uint8_t status, const std::string& name, const uint8_t extra[4])
{
    MBP_LOG(600, "OnStopVideo 0x%02X %s 0x%02X 0x%02X 0x%02X 0x%02X", status, name.c_str(), extra[0], extra[1],
            extra[2], extra[3]);
    std::unique_lock<std::recursive_timed_mutex> lock;
    if (lockCommandWhileRunning(lock)) {
        const int state = m_playState;
        if (state == 3 || state == 4)
            m_playState = 0;
        m_preBufCondition.notify_all();
        joinPreBufThread();
    }
    return 1;
}

int CmdClient::OnRefreshScreen()
{
    MBP_LOG(600, "OnRefreshScreen");
    std::unique_lock<std::recursive_timed_mutex> lock;
    if (lockCommandWhileRunning(lock))
        m_pendingAckExtra.assign(14, '\0');
    return 1;
}

int CmdClient::OnRelayCommand(const std::string&)
{
    MBP_LOG(600, "OnRelayCommand");
    return -1;
}

int CmdClient::OnKeyboardCommand(const std::string&)
{
    MBP_LOG(600, "OnKeyboardCommand");
    return -1;
}

int CmdClient::OnMouseCommand(const std::string&)
{
    MBP_LOG(600, "OnMouseCommand");
    return -1;
}

int CmdClient::OnTouchEvent(uint8_t id, uint16_t x, uint16_t y, uint8_t state)
{
    MBP_LOG(600, "OnTouchEvent id:%d x:%d y:%d state:0x%02X", id, x, y, state);
    return -1;
}

int CmdClient::OnStringInput(const std::string&)
{
    MBP_LOG(600, "OnStringInput");
    return -1;
}

int CmdClient::OnForwardMessage(uint32_t id, uint32_t size, const char*, std::string& reply)
{
    MBP_LOG(600, "OnForwardMessage id:%d size:%d reply:%d", int(id), int(size), int(reply.size()));
    return -1;
}

int CmdClient::OnSidebar(uint8_t value)
{
    MBP_LOG(600, "OnSidebar 0x%02X", value);
    return -1;
}

void CmdClient::OnAckError(int code, int value, int error) { MBP_LOG(500, "OnAckError 0x%02X %d %d", code, value, error); }
