#include "ProtocolBase.h"

#include "ErrorCodes.h"

#include <cerrno>
#include <chrono>


ProtocolBase::ProtocolBase() : m_sendBuffer(1, '\0') {}

ProtocolBase::~ProtocolBase() { shutdown(); }

void ProtocolBase::shutdown()
{
    ProtocolBase::CloseConnect();
    joinDispatcher();
    reapNotifiers(true);
}

void ProtocolBase::SetCmdPrefix(const char* bytes, int length)
{
    MBP_LOG(700, "SetCmdPrefix %d", length);
    std::lock_guard<std::recursive_mutex> prefixLock(m_prefixMutex);
    std::lock_guard<std::recursive_mutex> sendLock(m_sendMutex);
    m_commandPrefix.assign(bytes ? bytes : "", bytes ? size_t(length) : 0);
    m_sendBuffer = m_commandPrefix;
    m_sendBuffer.push_back('\0');
}

void ProtocolBase::SetCustCmdPrefix(const char* bytes)
{
    MBP_LOG(700, "SetCustCmdPrefix");
    std::lock_guard<std::recursive_mutex> prefixLock(m_prefixMutex);
    m_customPrefix.assign(bytes ? bytes : "", bytes ? m_commandPrefix.size() : 0);
}

void ProtocolBase::SetSndRcvTimeout(int seconds)
{
    MBP_LOG(700, "SetSndRcvTimeout %d", seconds);
    m_timeoutSeconds = seconds;
}

void ProtocolBase::SetChannel(IOChannel* channel) { m_channel = channel; }

bool ProtocolBase::IsConnected() { return m_channel && m_channel->isOpen(); }

bool ProtocolBase::IsPreBufBusy() { return m_preBufBusy; }

void ProtocolBase::HandleRetVal(int, int) {}

int ProtocolBase::OnCustCommand() { return 1; }

void ProtocolBase::OnAliveReceived() {}

int ProtocolBase::ReservedQuery(int) { return 0; }

bool ProtocolBase::IsPeerAlive() { return true; }

void ProtocolBase::joinDispatcher()
{
    if (m_dispatcher.joinable() && m_dispatcher.get_id() != std::this_thread::get_id())
        m_dispatcher.join();
}

void ProtocolBase::reapNotifiers(bool all)
{
    std::vector<Notifier> finished;
    {
        std::lock_guard<std::mutex> lock(m_notifierMutex);
        for (auto it = m_notifiers.begin(); it != m_notifiers.end();) {
            const bool self = it->thread.get_id() == std::this_thread::get_id();
            if (!self && (all || *it->done)) {
                finished.push_back(std::move(*it));
                it = m_notifiers.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (Notifier& notifier : finished)
        if (notifier.thread.joinable())
            notifier.thread.join();
}

void ProtocolBase::startDisconnectNotifier()
{
    reapNotifiers(false);
    std::lock_guard<std::mutex> lock(m_notifierMutex);
    if (m_notifierStarted)
        return;
    m_notifierStarted = true;
    auto done = std::make_shared<std::atomic<bool>>(false);
    m_notifiers.push_back(Notifier{std::thread([this, done] {
                                       OnDisconnected();
                                       *done = true;
                                   }),
                                   done});
}

void ProtocolBase::addToThreadGroup(std::thread thread)
{
    std::lock_guard<std::mutex> lock(m_groupMutex);
    m_threadGroup.push_back(std::move(thread));
}

int ProtocolBase::OpenConnect(bool noDispatcher)
{
    MBP_LOG(700, "ProtocolBase::OpenConnect ...");
    std::lock_guard<std::recursive_mutex> lock(m_connectionMutex);
    if (m_preBufBusy) {
        MBP_SET_ERROR(mbperr::Reentry, L"ProtocolBase2::OpenConnect", L"");
        return GetErrorCode();
    }
    m_lastNoDispatcher = noDispatcher;
    if (!m_channel || m_channel->open() < 0) {
        MBP_SET_ERROR(mbperr::NoResponse, L"?", L"...");
        return GetErrorCode();
    }
    joinDispatcher();
    reapNotifiers(false);
    {
        std::lock_guard<std::mutex> notifierLock(m_notifierMutex);
        m_notifierStarted = false;
    }
    m_readerError = 0;
    m_awaited = 0;
    m_closed = 0;
    m_running = true;
    MBP_SET_ERROR(0, L"", L"");
    if (!noDispatcher) {
        {
            std::lock_guard<std::recursive_mutex> queueLock(m_queueMutex);
            m_queue.clear();
        }
        try {
            m_dispatcher = std::thread([this] { dispatcherThread(); });
        } catch (const std::system_error&) {
            CloseConnect();
            MBP_SET_ERROR(mbperr::CreateObject, L"m_pDispatcherThread", L"");
            return GetErrorCode();
        }
    }
    try {
        addToThreadGroup(std::thread([this] { NetworkThread(); }));
    } catch (const std::system_error&) {
        CloseConnect();
        MBP_SET_ERROR(mbperr::CreateObject, L"m_pNetworkThread", L"");
        return GetErrorCode();
    }
    MBP_SET_ERROR(0, L"", L"");
    return 0;
}

void ProtocolBase::CloseConnect()
{
    MBP_LOG(700, "CloseConnect %d %d ", int(m_running.load()), m_closed.load());
    m_closed = 1;
    m_running = false;
    std::lock_guard<std::recursive_mutex> lock(m_connectionMutex);
    m_closed = 1;
    m_running = false;
    MBP_LOG(700, ">>> ProtocolBase: Cleaning up threadgroup ...");
    std::vector<std::thread> group;
    {
        std::lock_guard<std::mutex> groupLock(m_groupMutex);
        group.swap(m_threadGroup);
    }
    for (std::thread& thread : group)
        if (thread.joinable() && thread.get_id() != std::this_thread::get_id())
            thread.join();
    if (m_channel)
        m_channel->close();
}

int ProtocolBase::ReConnect()
{
    MBP_LOG(700, "ReConnect ");
    if (m_channel && m_channel->isOpen())
        return OpenConnect(m_lastNoDispatcher);
    MBP_SET_ERROR(mbperr::InitObject, L"Invalid m_Socket", L"");
    return GetErrorCode();
}

int ProtocolBase::RequestCommand(uint8_t request, uint8_t answer, const std::wstring& name,
                                 const std::string& payload, int peek, int timeoutSeconds)
{
    MBP_LOG(600, "==> RequestCommand Req:0x%02X Ans:0x%02X %s size:%d peek:%d timeout:%d pend:%d", request, answer,
            mbpNarrow(name).c_str(), int(payload.size()), peek, timeoutSeconds, int(m_preBufBusy.load()));
    {
        std::unique_lock<std::recursive_mutex> lock(m_sendMutex);
        if (m_preBufBusy) {
            lock.unlock();
            MBP_SET_ERROR(mbperr::Reentry, L"ProtocolBase::RequestCommand", L"");
            return GetErrorCode();
        }
        m_sendBuffer.resize(m_commandPrefix.size());
        m_sendBuffer.push_back(char(request));
        m_sendBuffer += payload;
        m_awaited = 0x100 | answer;
        errno = 0;
        const int written = m_channel ? m_channel->write(m_sendBuffer.data(), int(m_sendBuffer.size())) : -1;
        if (written < 0) {
            const int error = errno;
            m_awaited = 0;
            lock.unlock();
            MBP_SET_ERROR(error > 0 ? -error : mbperr::GracefullyClosed, L"", L"");
            return GetErrorCode();
        }
    }
    const auto start = std::chrono::steady_clock::now();
    const auto limit = std::chrono::milliseconds(int64_t(timeoutSeconds) * 1000);
    while (std::chrono::steady_clock::now() - start < limit) {
        if (!m_running) {
            if (GetErrorCode() < 0)
                return GetErrorCode();
            m_awaited = 0;
            MBP_SET_ERROR(mbperr::NoResponse, L"Cancel", L"?");
            return GetErrorCode();
        }
        if (m_awaited == 0)
            break;
        std::unique_lock<std::mutex> wait(m_answerWaitMutex);
        m_answerCondition.wait_for(wait, std::chrono::milliseconds(kWaitSliceMs), [this] { return m_awaited == 0; });
    }
    std::unique_lock<std::recursive_mutex> lock(m_sendMutex);
    if (m_awaited != 0) {
        m_awaited = 0;
        lock.unlock();
        if (timeoutSeconds > 0) {
            MBP_SET_ERROR(mbperr::NoResponse, name, std::to_wstring(timeoutSeconds));
            return GetErrorCode();
        }
        MBP_LOG(500, "%s command will not wait for response due to timeout is set to 0 second.",
                mbpNarrow(name).c_str());
        MBP_SET_ERROR(0, L"", L"");
        return 0;
    }
    lock.unlock();
    MBP_SET_ERROR(0, L"", L"");
    return 0;
}

int ProtocolBase::AckCommand(uint8_t code, const std::wstring& name, const std::string& payload)
{
    std::lock_guard<std::recursive_mutex> lock(m_sendMutex);
    MBP_LOG(600, "==> AckCommand Ack:0x%02X %s size:%d", code, mbpNarrow(name).c_str(), int(payload.size()));
    std::string message = m_commandPrefix;
    message.push_back(char(code));
    message += payload;
    return m_channel ? m_channel->write(message.data(), int(message.size())) : -1;
}

int ProtocolBase::SendData(const char* bytes, int length)
{
    std::lock_guard<std::recursive_mutex> lock(m_sendMutex);
    std::string message = m_commandPrefix;
    message.append(bytes, size_t(length));
    return m_channel ? m_channel->write(message.data(), int(message.size())) : -1;
}

int ProtocolBase::readExact(char* buffer, int length)
{
    int total = 0;
    while (total < length) {
        if (!m_channel)
            return -1;
        const int got = m_channel->read(buffer + total, length - total);
        if (got <= 0)
            return got;
        total += got;
    }
    return total;
}

int ProtocolBase::readAnnounced(std::string& out, uint32_t length)
{
    if (length > kMaxPeerLength) {
        m_readerError = mbperr::OutOfMemory;
        MBP_SET_ERROR(mbperr::OutOfMemory, std::to_wstring(length), L"");
        return -1;
    }
    if (length == 0)
        return 0;
    const size_t at = out.size();
    out.resize(at + length);
    const int got = readExact(&out[at], int(length));
    if (got != int(length)) {
        out.resize(at);
        return got <= 0 ? got : -1;
    }
    return got;
}

int ProtocolBase::recordReadFailure(int result)
{
    const int error = errno;
    if (m_readerError != 0)
        return m_readerError;
    const int code = (result < 0 && error > 0) ? -error : mbperr::GracefullyClosed;
    MBP_SET_ERROR(code, L"", L"");
    return code;
}

void ProtocolBase::NetworkThread()
{
    MBP_LOG(700, ">>> ProtocolBase: NetworkThread beginning ...");
    std::string look;
    std::string scratch;
    bool stop = false;
    while (m_running && !stop) {
        if (!IsPeerAlive()) {
            MBP_LOG(500, "Peer is treated as dead. Kick it out... ");
            break;
        }
        if (!m_channel || m_channel->waitForData() == 0)
            continue;
        std::unique_lock<std::recursive_mutex> prefixLock(m_prefixMutex);
        const size_t prefixLength = m_commandPrefix.size();
        bool isCommand = true;
        if (prefixLength > 0) {
            look.assign(prefixLength, '\0');
            bool found = false;
            bool retry = false;
            while (m_running) {
                errno = 0;
                const int got = m_channel->peek(&look[0], int(prefixLength));
                if (got <= 0) {
                    recordReadFailure(got);
                    stop = true;
                    break;
                }
                if (size_t(got) < prefixLength) {
                    MBP_LOG(700, "NetworkThread no enough data to match prefix %d", got);
                    prefixLock.unlock();
                    std::this_thread::sleep_for(std::chrono::milliseconds(kWaitSliceMs));
                    retry = true;
                    break;
                }
                if (look == m_commandPrefix || (!m_customPrefix.empty() && look == m_customPrefix)) {
                    found = true;
                    break;
                }
                MBP_LOG(500, "NetworkThread unknown prefix data 0x%02X", static_cast<unsigned char>(look[0]));
                char dropped;
                errno = 0;
                const int one = m_channel->read(&dropped, 1);
                if (one <= 0) {
                    recordReadFailure(one);
                    stop = true;
                    break;
                }
            }
            if (stop)
                break;
            if (retry || !found)
                continue;
            isCommand = look == m_commandPrefix;
            errno = 0;
            const int consumed = readExact(&look[0], int(prefixLength));
            if (consumed <= 0) {
                recordReadFailure(consumed);
                break;
            }
        }
        OnAliveReceived();
        if (isCommand) {
            unsigned char code = 0;
            errno = 0;
            const int got = readExact(reinterpret_cast<char*>(&code), 1);
            if (got <= 0) {
                recordReadFailure(got);
                break;
            }
            std::unique_lock<std::recursive_mutex> sendLock(m_sendMutex);
            if (m_awaited == (0x100 | code)) {
                scratch.clear();
                errno = 0;
                const int read = m_readers[code] ? m_readers[code](scratch) : (scratch.clear(), 1);
                if (read <= 0) {
                    recordReadFailure(read);
                    break;
                }
                m_awaited = 0;
                sendLock.unlock();
                std::lock_guard<std::mutex> wait(m_answerWaitMutex);
                m_answerCondition.notify_all();
            } else if (!m_handlers[code]) {
                sendLock.unlock();
            } else {
                sendLock.unlock();
                scratch.clear();
                errno = 0;
                const int read = m_readers[code] ? m_readers[code](scratch) : (scratch.clear(), 1);
                if (read <= 0) {
                    recordReadFailure(read);
                    break;
                }
                // Without a dispatcher nothing would ever take the entry: the reader's work is all.
                if (!m_lastNoDispatcher) {
                    {
                        std::lock_guard<std::recursive_mutex> queueLock(m_queueMutex);
                        m_queue.emplace_back(code, scratch);
                    }
                    std::lock_guard<std::mutex> wait(m_queueWaitMutex);
                    m_queueCondition.notify_all();
                }
            }
        } else {
            errno = 0;
            const int result = OnCustCommand();
            if (result <= 0) {
                recordReadFailure(result);
                break;
            }
        }
    }
    const bool open = m_channel && m_channel->isOpen();
    if (open && m_running)
        startDisconnectNotifier();
    if (open)
        m_running = false;
    MBP_LOG(700, ">>> ProtocolBase: NetworkThread finishing ...");
}

void ProtocolBase::dispatcherThread()
{
    MBP_LOG(700, ">>> ProtocolBase: DispatcherThread beginning ...");
    std::unique_lock<std::recursive_mutex> lock(m_queueMutex);
    while (m_running) {
        if (m_queue.empty()) {
            lock.unlock();
            {
                std::unique_lock<std::mutex> wait(m_queueWaitMutex);
                m_queueCondition.wait_for(wait, std::chrono::milliseconds(kWaitSliceMs));
            }
            lock.lock();
            continue;
        }
        std::pair<uint8_t, std::string> entry = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        if (!m_running) {
            lock.lock();
            break;
        }
        const Handler& handler = m_handlers[entry.first];
        const int result = handler ? handler(entry.second) : -1;
        HandleRetVal(entry.first, result);
        lock.lock();
    }
    m_queue.clear();
    MBP_LOG(700, ">>> ProtocolBase: DispatcherThread finishing ...");
}
