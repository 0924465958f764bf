/*
 * Runs the exchange of claim requests and grants for one device pair, without a thread of its own.
 * claim fills m_requested, step moves the state on, and onClaimGranted shifts entries from
 * m_requested to m_granted; the claim is complete once the first list is empty and the second
 * isn't. A release request is a flag that step acts on, and its path ends in Done with the grants
 * handed back. m_mutex covers just the two lists; the remaining state relies on the caller's lock.
 */
#include <bunita/src/peripheral/device_claimer.h>

#include <bunita/src/generic/log.h>

namespace bunita::peripheral {

namespace {
const std::set<int32_t> kAllInterfaces = {0, 1, 2};
}

DeviceClaimer::DeviceClaimer(MsClock clock) : m_clock(std::move(clock)) {}

void DeviceClaimer::setCallbacks(ClaimCallback requestClaim, ClaimCallback releaseClaim)
{
    m_requestClaim = std::move(requestClaim);
    m_releaseClaim = std::move(releaseClaim);
}

void DeviceClaimer::clearCallbacks()
{
    m_requestClaim = nullptr;
    m_releaseClaim = nullptr;
}

const char* DeviceClaimer::stateName(int32_t state)
{
    static const char* const names[] = {"None", "Waiting", "Claim", "Granted", "Release", "Done"};
    return state >= 0 && state <= 5 ? names[state] : "<invalid>";
}

void DeviceClaimer::changeState(State state)
{
    m_lastState = m_state;
    m_state = state;
    m_unchanged = false;
}

// True on the first step in a state, since changeState leaves the old state in m_lastState. The
// call itself uses the answer up, so a state function asks once per step.
bool DeviceClaimer::firstStep()
{
    const bool first = m_state != m_lastState;
    m_lastState = m_state;
    return first;
}

bool DeviceClaimer::isGranted()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requested.empty() && !m_granted.empty();
}

// Checks what is still outstanding. An empty list gives true, so a claim whose grants are all in
// isn't sent back to Waiting.
bool DeviceClaimer::allClaimable()
{
    std::vector<DeviceClaim> requested;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        requested = m_requested;
    }
    for (const DeviceClaim& claim : requested) {
        InterfaceRequest request;
        request.cardIndex = claim.cardIndex;
        for (int32_t i : claim.interfaces)
            request.keys.insert(uint32_t(i));
        if (!m_pair.interfacesAvailable(request, true))
            return false;
    }
    return true;
}

void DeviceClaimer::claim(const DeviceInitInfo& pair)
{
    // Hands back what the previous pair still holds and leaves m_lastState at None, which makes
    // the first stepClaim send the requests.
    reset();
    m_pair = pair;
    m_state = Claim;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_pair.speaker()->isValid())
        m_requested.push_back({m_pair.speaker()->cardIndex, kAllInterfaces});
    // Compares pointers: when speaker and microphone share one DeviceInfo object, a single claim
    // is queued.
    if (m_pair.microphone()->isValid() && m_pair.microphone() != m_pair.speaker())
        m_requested.push_back({m_pair.microphone()->cardIndex, kAllInterfaces});
}

bool DeviceClaimer::step()
{
    m_unchanged = true;
    switch (m_state) {
    case Waiting: stepWaiting(); break;
    case Claim: stepClaim(); break;
    case Granted: stepGranted(); break;
    case Release: stepRelease(); break;
    default: break;
    }
    return m_unchanged;
}

void DeviceClaimer::stepWaiting()
{
    if (firstStep()) {
        if (m_blocked)
            logMessage("DeviceClaimer : Didn't get grant, waiting for device update for retry");
        else
            logFormatted("DeviceClaimer : Peripheral already claimed[%s]", m_pair.describe().c_str());
    }
    if (m_releaseRequested)
        changeState(Release);
    // May replace a Release set just above; stepClaim then goes to Release, because the flag is
    // still set.
    if (allClaimable() && !m_blocked)
        changeState(Claim);
}

void DeviceClaimer::stepClaim()
{
    if (m_releaseRequested) {
        changeState(Release);
        return;
    }
    if (!allClaimable() || m_blocked) {
        changeState(Waiting);
        return;
    }
    if (firstStep()) {
        logFormatted("DeviceClaimer : Claiming device \"%s\"", m_pair.cardText().c_str());
        m_claimStartMs = int64_t(m_clock());
        std::vector<DeviceClaim> requested;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            requested = m_requested;
        }
        // Works on a copy with m_mutex free, because a callback that answers at once enters
        // onClaimGranted, which takes that mutex. After a return from Waiting, just the
        // outstanding claims are requested again.
        for (const DeviceClaim& claim : requested)
            if (m_requestClaim)
                m_requestClaim(claim);
    }
    const int64_t elapsed = int64_t(m_clock()) - m_claimStartMs;
    // With a start at 5000, a step at 15000 still waits and one at 15001 gives up. A clock that
    // ran backwards counts as a timeout too.
    if (m_claimStartMs != -1 && elapsed >= 0 && elapsed <= 10000) {
        if (isGranted())
            changeState(Granted);
        return;
    }
    logMessage("DeviceClaimer : Claim device timeout reached");
    changeState(Release);
}

void DeviceClaimer::stepGranted()
{
    if (firstStep())
        logFormatted("DeviceClaimer : Claim granted for %s", m_pair.cardText().c_str());
    if (m_releaseRequested)
        changeState(Release);
}

void DeviceClaimer::stepRelease()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    firstStep();
    // The callbacks run under m_mutex here, so they must not call isGranted or onClaimGranted.
    for (const DeviceClaim& claim : m_granted)
        if (m_releaseClaim)
            m_releaseClaim(claim);
    m_granted.clear();
    m_releaseRequested = false;
    changeState(Done);
}

// With wait, the machine is stepped here until Done, at most three steps away. Without it, later
// step calls do the work.
void DeviceClaimer::release(bool wait)
{
    if (!inProgress())
        return;
    m_releaseRequested = true;
    if (wait)
        while (inProgress())
            step();
}

void DeviceClaimer::reset()
{
    release(true);
    m_pair = DeviceInitInfo();
    m_claimStartMs = -1;
    m_state = None;
    m_blocked = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requested.clear();
    }
    m_lastState = None;
}

// Takes a grant when it answers an outstanding claim with exactly the same interfaces. A grant
// that comes outside Claim, wasn't requested or differs in its interfaces is handed back at the
// end.
void DeviceClaimer::onClaimGranted(const DeviceClaim& grant)
{
    if (m_state != Claim) {
        logFormatted("DeviceClaimer : Claim granted : %d -> Currently no claiming in process?!", grant.cardIndex);
    } else {
        std::unique_lock<std::mutex> lock(m_mutex);
        auto it = m_requested.begin();
        while (it != m_requested.end() && it->cardIndex != grant.cardIndex)
            ++it;
        if (it == m_requested.end()) {
            lock.unlock();
            logFormatted("DeviceClaimer : Claim granted : %d -> which wasn't requested?!", grant.cardIndex);
        } else if (it->interfaces == grant.interfaces) {
            m_granted.push_back(*it);
            m_requested.erase(it);
            return;
        } else {
            // The entry stays in m_requested for a later retry. With {0, 1, 2} requested and {0,
            // 2} granted, the log names 1.
            m_blocked = true;
            std::string missing;
            for (int32_t i : it->interfaces)
                if (!grant.interfaces.count(i))
                    missing += (missing.empty() ? "" : ",") + std::to_string(i);
            lock.unlock();
            logFormatted("DeviceClaimer : Claim grant : %d -> unsuccessful for interface(s) [%s]", grant.cardIndex,
                         missing.c_str());
        }
    }
    if (m_releaseClaim)
        m_releaseClaim(grant);
}

void DeviceClaimer::onDeviceChanged(const DeviceInfo& device)
{
    bool changed = false;
    for (const std::shared_ptr<DeviceInfo>& slot : {m_pair.speaker(), m_pair.microphone()}) {
        if (slot && slot->identityEquals(device)) {
            slot->properties = device.properties;
            changed = true;
        }
    }
    // Lifts the block once everything outstanding is claimable; stepWaiting then returns to Claim.
    if ((!m_blocked && !changed) || allClaimable())
        m_blocked = false;
    else
        logFormatted("DeviceClaimer : Peripheral already claimed[%s]", m_pair.describe().c_str());
}

} // namespace bunita::peripheral
