#include <bunita/src/connection/activity_handler.h>

#include <bunita/src/generic/log.h>

#include <arpa/inet.h>

#include <stdexcept>

namespace bunita::connection {

uint32_t connectionIdFromAddress(const std::string& address)
{
    in_addr parsed{};
    if (inet_pton(AF_INET, address.c_str(), &parsed) != 1)
        return 0;
    return ntohl(parsed.s_addr);
}

std::string addressFromConnectionId(uint32_t id)
{
    in_addr addr{};
    addr.s_addr = htonl(id);
    char text[INET_ADDRSTRLEN] = {};
    if (!inet_ntop(AF_INET, &addr, text, sizeof(text)))
        return std::string();
    return text;
}

ActivityHandler::ActivityHandler(MsClock clock) : m_clock(std::move(clock))
{
    for (ActivityRecord& record : m_records)
        take(record, 0);
}

const char* ActivityHandler::stateName(int32_t state)
{
    switch (state) {
    case Probing: return "Probing";
    case Active: return "Active";
    case ActiveProbing: return "ActiveProbing";
    default: return "Invalid";
    }
}

void ActivityHandler::take(ActivityRecord& record, uint32_t id)
{
    record.id = id;
    record.creationMs = int64_t(m_clock());
    record.refCount = 1;
    record.lastAudioMs = -1;
    record.microphoneInUse = false;
    record.outputReport = 0;
    record.microphoneMute = false;
}

ActivityRecord* ActivityHandler::find(uint32_t id)
{
    for (ActivityRecord& record : m_records)
        if (record.id == id)
            return &record;
    return nullptr;
}

ActivityRecord& ActivityHandler::existing(uint32_t id)
{
    ActivityRecord* record = id != 0 ? find(id) : nullptr;
    if (!record)
        throw std::invalid_argument("Connection doesn't exist : " + addressFromConnectionId(id));
    return *record;
}

bool ActivityHandler::announce(uint32_t id)
{
    ScopedThreadRegistrar registrar;
    logFormatted("ActivityHandler : Announce %s", addressFromConnectionId(id).c_str());
    if (id == 0) {
        logMessage("ActivityHandler : Invalid id");
        return false;
    }
    if (ActivityRecord* record = find(id)) {
        ++record->refCount;
        logMessage("ActivityHandler : Already announced, increasing reference count");
        return true;
    }
    if (ActivityRecord* freeRecord = find(0)) {
        take(*freeRecord, id);
        return true;
    }
    logMessage("ActivityHandler : Skipped: Max number connections reached!");
    return false;
}

void ActivityHandler::release(uint32_t id)
{
    ScopedThreadRegistrar registrar;
    logFormatted("ActivityHandler : Release %s", addressFromConnectionId(id).c_str());
    if (id == 0) {
        logMessage("ActivityHandler : Invalid id");
        return;
    }
    ActivityRecord& record = existing(id);
    if (record.refCount-- == 1) {
        logMessage("ActivityHandler : Removing connection");
        take(record, 0);
    } else {
        logMessage("ActivityHandler : Decreased reference count");
    }
}

bool ActivityHandler::isActive(const ActivityRecord& record, int64_t now) const
{
    if (record.microphoneInUse)
        return true;
    if (record.lastAudioMs == -1)
        return false;
    const int64_t age = now - record.lastAudioMs;
    return age >= 0 && age <= 1000;
}

uint32_t ActivityHandler::candidate(int64_t now)
{
    const ActivityRecord* best = &m_records[0];
    for (size_t i = 1; i < m_records.size(); ++i) {
        const ActivityRecord& r = m_records[i];
        bool replace;
        if (r.microphoneInUse != best->microphoneInUse)
            replace = r.microphoneInUse;
        else if (r.lastAudioMs == best->lastAudioMs)
            replace = r.creationMs > best->creationMs;
        else if (best->lastAudioMs != -1 && r.lastAudioMs == -1)
            replace = false;
        else if (best->lastAudioMs == -1 && r.lastAudioMs != -1)
            replace = true;
        else
            replace = r.lastAudioMs > best->lastAudioMs;
        if (replace)
            best = &r;
    }
    return isActive(*best, now) ? best->id : 0;
}

void ActivityHandler::update(int64_t now)
{
    ScopedThreadRegistrar registrar;
    for (;;) {
        const State before = m_state;
        const uint32_t beforeId = m_activeId;
        switch (m_state) {
        case Probing: {
            const uint32_t c = candidate(now);
            if (c != 0) {
                m_activeId = c;
                m_state = Active;
            }
            break;
        }
        case Active: {
            const ActivityRecord* record = m_activeId ? find(m_activeId) : nullptr;
            if (!record) {
                m_activeId = 0;
                m_state = Probing;
            } else if (!isActive(*record, now)) {
                m_state = ActiveProbing;
            }
            break;
        }
        case ActiveProbing: {
            const ActivityRecord* record = m_activeId ? find(m_activeId) : nullptr;
            if (!record) {
                m_activeId = 0;
                m_state = Probing;
            } else {
                const uint32_t c = candidate(now);
                if (c != 0) {
                    m_activeId = c;
                    m_state = Active;
                }
            }
            break;
        }
        }
        (void)beforeId;
        if (m_state == before)
            break;
        logFormatted("ActivityHandler : New State : %s (%s)", stateName(m_state),
                     addressFromConnectionId(m_activeId).c_str());
    }
}

uint32_t ActivityHandler::getActiveConnection()
{
    update(int64_t(m_clock()));
    return m_activeId;
}

bool ActivityHandler::setActiveConnection(const std::string& address)
{
    logFormatted("ActivityHandler::setActiveConnection: %s", address.c_str());
    const uint32_t id = connectionIdFromAddress(address);
    if (id == 0) {
        logFormatted("ActivityHandler::setActiveConnection: connectionId(%u) is invalid, return.", id);
        return false;
    }
    const ActivityRecord* record = find(id);
    if (!record) {
        logFormatted("ActivityHandler::setActiveConnection: connectionId(%u) not exist, return.", id);
        return false;
    }
    const uint32_t previous = m_activeId;
    m_activeId = id;
    if (isActive(*record, int64_t(m_clock()))) {
        logFormatted("ActivityHandler::setActiveConnection: connectionId(%u) was successful to take owner.", id);
        return true;
    }
    m_activeId = previous;
    logFormatted("ActivityHandler::setActiveConnection: connectionId(%u) active failed, return.", id);
    return false;
}

void ActivityHandler::notifyConnectionStates(const StatesCallback& callback)
{
    if (!callback)
        return;
    const int64_t now = int64_t(m_clock());
    update(now);
    for (ActivityRecord& record : m_records) {
        if (record.id == 0)
            continue;
        const bool active = isActive(record, now);
        const uint32_t state = active ? (record.id == m_activeId ? 2u : 0u) : 1u;
        const uint32_t previous = record.reportedState;
        record.reportedState = state;
        if (state != previous && !(state == 1 && previous != 2))
            callback(record.id, state);
    }
}

uint64_t ActivityHandler::getOutputReport(uint32_t id) { return existing(id).outputReport; }
bool ActivityHandler::getMicrophoneMute(uint32_t id) { return existing(id).microphoneMute; }
bool ActivityHandler::isMicrophoneInUse(uint32_t id) { return existing(id).microphoneInUse; }
void ActivityHandler::setMicrophoneMute(uint32_t id, bool mute) { existing(id).microphoneMute = mute; }
void ActivityHandler::setMicrophoneInUse(uint32_t id, bool inUse) { existing(id).microphoneInUse = inUse; }
void ActivityHandler::setLastAudioTime(uint32_t id, int64_t timeMs) { existing(id).lastAudioMs = timeMs; }

void ActivityHandler::setOutputReport(uint32_t id, uint64_t report)
{
    if (ActivityRecord* record = id != 0 ? find(id) : nullptr)
        record->outputReport = report;
}

std::string ActivityHandler::describe(const ActivityRecord& record)
{
    const int64_t now = int64_t(m_clock());
    const auto age = [now](int64_t t) { return (t < 0 || t > now) ? int64_t(0) : now - t; };
    std::string text = "[id (" + addressFromConnectionId(record.id) + "), creation(" +
                       std::to_string(age(record.creationMs)) + "ms ago), refCount(" + std::to_string(record.refCount) +
                       "), ";
    text += record.lastAudioMs == -1 ? std::string("received audio(inv. ms ago)")
                                     : "received audio(" + std::to_string(age(record.lastAudioMs)) + "ms ago)";
    text += std::string(", mic ") + (record.microphoneInUse ? "1" : "0") + "]";
    return text;
}

} // namespace bunita::connection
