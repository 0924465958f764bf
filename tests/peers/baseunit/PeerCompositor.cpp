/*
 * Plays the display side of source sharing. Requests from the client are noted in m_record, then
 * answered at once, later, on command or not at all, as the options and hold flags decide. An
 * accepted share enters m_shown and leaves it when the client takes it back, the room takes it off
 * or the session ends. A set-up that overtakes its share's answer waits in m_setUpAhead, so that
 * the visible state can follow that answer. Once moduleDeletedEvent() has cleared m_module, held
 * answers are reported as lost.
 */
#include "PeerCompositor.h"

#include <QTimer>

#include <algorithm>
#include <exception>
#include <stdexcept>

using namespace unifiedprotocol;

namespace baseunitpeer {

// The options are copied, so setRefuseShareCode() changes the answers of this compositor alone.
PeerCompositor::PeerCompositor(const PeerOptions& options, CMS* module, std::function<void()> changed)
    : m_options(options), m_module(module), m_changed(std::move(changed))
{
}

void PeerCompositor::announceReceiver()
{
    if (!m_module)
        return;
    ReceiverNotificationParams receiver;
    receiver.sourceTypes = {CT_AUDIO_VIDEO, CT_SLIDESHOW};
    receiver.layoutOptions = {LO_AUTO, LO_FULL};
    receiver.transitions = {TR_AUTO};
    ReceiverDisplayParams display;
    display.displayID = "display-1";
    display.name = "Room display";
    display.width = m_options.displayWidth;
    display.height = m_options.displayHeight;
    receiver.displays.push_back(display);
    receiver.encryptionTypes.push_back({ET_NULL, std::string(), std::string()});
    receiver.encryptionTypes.push_back({ET_SALSA20, m_options.encryptionKey, m_options.authenticationKey});
    receiver.audioFormats = {AF_OPUS, AF_LPCM};
    receiver.acceptsMultipleStreams = m_options.multistream;
    receiver.canProvideContentView = m_options.contentView;
    receiver.maximumFPS = m_options.maximumFps;
    m_module->setReceiverCapability(receiver);
}

void PeerCompositor::senderNotificationEvent(const std::vector<SourceParams>& sources)
{
    // Replaces the previous list, since a notification is kept as the current state and not as a
    // history.
    m_record.announcedSources = sources;
    m_changed();
}

void PeerCompositor::shareSourceRequestEvent(std::shared_ptr<CMS::ShareSourceRequest> request)
{
    // Noted on arrival, before any answer: shares counts what was asked, shareAnswers what was
    // sent.
    m_record.shares.push_back(request->getParams());
    if (m_holding) {
        ++m_sharesHeld;
        m_heldAnswers.push_back(std::move(request));
        report("SHARE HELD");
        m_changed();
        return;
    }
    if (m_options.shareReplyDelayMs <= 0)
        return answerShare(request);
    // This count covers delayed answers as well as those in m_heldAnswers, because
    // setupSourceRequestEvent() must know of both kinds.
    ++m_sharesHeld;
    // The lambda's copy of the pointer keeps the request alive until the timer fires. A delayed
    // answer is not in m_heldAnswers, so a hold set meanwhile does not stop it.
    QTimer::singleShot(m_options.shareReplyDelayMs, Qt::PreciseTimer, m_timers.get(), [this, request] {
        --m_sharesHeld;
        answerShare(request);
    });
    m_changed();
}

void PeerCompositor::holdShareAnswers(bool hold)
{
    m_holding = hold;
    // answerHeldShare() returns true for each entry it takes off the queue, even if the answer is
    // then lost, so the loop ends only when the queue is empty.
    if (!hold)
        while (answerHeldShare()) {
        }
}

bool PeerCompositor::answerHeldShare()
{
    if (m_heldAnswers.empty())
        return false;
    // The pointer is copied out before the erase destroys the queue's own. Queue and count are
    // already up to date when answerShare() runs the callbacks.
    const std::shared_ptr<CMS::ShareSourceRequest> request = m_heldAnswers.front();
    m_heldAnswers.erase(m_heldAnswers.begin());
    --m_sharesHeld;
    answerShare(request);
    return true;
}

// A refusal names the code in force when the answer goes; an answer the engine can no longer send
// (the module gone, the connection lost meanwhile) shares nothing and is reported "SHARE ANSWER LOST".
void PeerCompositor::answerShare(const std::shared_ptr<CMS::ShareSourceRequest>& request)
{
    // The client sets a source up right after asking to share it: a held answer comes after that
    // set-up, and an accepted share becomes visible with it.
    const std::string source = request->getParams().sourceID;
    const auto ahead = std::find(m_setUpAhead.begin(), m_setUpAhead.end(), source);
    const bool setUp = ahead != m_setUpAhead.end();
    // The mark is used up whatever the outcome. Left behind by a refused or lost answer, it would
    // make a later share of the same source visible before its set-up.
    if (setUp)
        m_setUpAhead.erase(ahead);
    if (!m_module) {
        report("SHARE ANSWER LOST");
        return;
    }
    try {
        if (m_options.refuseShareCode != 0) {
            request->sendError(m_options.refuseShareCode);
            ++m_record.shareAnswers;
            report("REFUSED " + std::to_string(m_options.refuseShareCode));
        } else {
            ShareSourceReply reply;
            // Accepted shares are numbered "shared-1", "shared-2" and so on. A refusal uses no
            // number, but a reply that fails to send does.
            reply.sharedSourceID = "shared-" + std::to_string(m_nextShared++);
            reply.sourceState = SS_CONNECTED;
            request->sendReply(reply);
            ++m_record.shareAnswers;
            // Listed only after sendReply() has returned, so a reply that throws leaves no source
            // shown.
            m_shown.emplace_back(reply.sharedSourceID, request->getParams().sourceID);
            report("SHARED " + reply.sharedSourceID);
            if (setUp)
                m_module->sourceStateNotification({source, SS_VISIBLE});
        }
    } catch (const std::exception&) {
        report("SHARE ANSWER LOST");
    }
    m_changed();
}

void PeerCompositor::forgetShared(const std::string& sharedSourceID)
{
    m_shown.erase(std::remove_if(m_shown.begin(), m_shown.end(),
                                 [&](const auto& shown) { return shown.first == sharedSourceID; }),
                  m_shown.end());
}

void PeerCompositor::setupSourceRequestEvent(std::shared_ptr<CMS::SetupSourceRequest> request)
{
    const SetupSourceParams params = request->getParams();
    m_record.setups.push_back(params);
    // With withholdSetupReplies 2, the first two set-ups get neither a reply nor a visible state,
    // and the third is answered normally.
    if (m_setupsWithheld < m_options.withholdSetupReplies) {
        ++m_setupsWithheld;
        m_withheldSetups.push_back(std::move(request)); // never answered: the client waits
        m_changed();
        return;
    }
    SetupSourceReply reply;
    reply.width = params.width;
    reply.height = params.height;
    reply.horPadding = params.horPadding;
    reply.verPadding = params.verPadding;
    request->sendReply(reply);
    // A shared source becomes visible once it is set up; one whose share answer is held, with that
    // answer.
    std::string source;
    // Either id may match, but what is kept is the client's own source id, the one the state
    // notification uses.
    for (const auto& shown : m_shown)
        if (shown.first == params.sharedSourceID || shown.second == params.sourceID)
            source = shown.second;
    // Suppose "cam" is set up while its share answer is delayed: m_shown has no entry and
    // m_sharesHeld is 1, so "cam" goes to m_setUpAhead, and answerShare() later sends the reply
    // and then SS_VISIBLE. With no share answer pending, an unknown source is ignored.
    if (m_module && !source.empty())
        m_module->sourceStateNotification({source, SS_VISIBLE});
    else if (source.empty() && m_sharesHeld > 0)
        m_setUpAhead.push_back(params.sourceID);
    m_changed();
}

void PeerCompositor::unshareSourceRequestEvent(std::shared_ptr<CMS::UnshareSourceRequest> request)
{
    const std::string id = request->getParams().sharedSourceID;
    m_record.unshares.push_back(id);
    forgetShared(id);
    report("UNSHARED " + id);
    // A scripted reset takes precedence over a hold, and the request then gets no reply here. The
    // m_timers context cancels the reset if the compositor is destroyed first.
    if (m_options.resetAtTakeBack && m_reset) {
        report("TAKEBACK RESET " + id);
        QTimer::singleShot(0, m_timers.get(), m_reset);
    } else if (m_holdingTakeBacks) {
        m_heldTakeBacks.push_back(std::move(request));
        report("TAKEBACK HELD " + id);
    } else {
        request->sendReply();
    }
    m_changed();
}

void PeerCompositor::holdTakeBackAnswers(bool hold)
{
    m_holdingTakeBacks = hold;
    if (!hold)
        while (answerHeldTakeBack()) {
        }
}

bool PeerCompositor::answerHeldTakeBack()
{
    if (m_heldTakeBacks.empty())
        return false;
    const std::shared_ptr<CMS::UnshareSourceRequest> request = m_heldTakeBacks.front();
    m_heldTakeBacks.erase(m_heldTakeBacks.begin());
    const std::string id = request->getParams().sharedSourceID;
    try {
        // Thrown so that a missing module and a failed send end in the same report below.
        if (!m_module)
            throw std::runtime_error("module gone");
        request->sendReply();
        report("TAKEBACK ANSWERED " + id);
    } catch (const std::exception&) {
        report("TAKEBACK ANSWER LOST");
    }
    m_changed();
    return true;
}

void PeerCompositor::unshareOnScreen(const std::string& sharedSourceID, const std::string& reason)
{
    if (m_module)
        m_module->unshareOnScreenSource({{sharedSourceID}, reason});
}

std::vector<std::string> PeerCompositor::takeOffShown(const std::string& reason)
{
    std::vector<std::string> taken;
    // shownSources() returns a copy of the ids, which lets forgetShared() erase from m_shown
    // during the loop.
    for (const std::string& id : shownSources()) {
        // Checked on each pass because unshareOnScreen() silently does nothing without a module,
        // and the source would then be counted as taken off.
        if (!m_module)
            break;
        try {
            unshareOnScreen(id, reason);
        } catch (const std::exception&) {
            report("TAKE OFF FAILED " + id); // not sent: the source stays shown
            continue;
        }
        forgetShared(id);
        taken.push_back(id);
        m_record.takenOff.push_back(id);
        report("TAKEN OFF " + id + (reason.empty() ? std::string() : " " + reason));
    }
    // One change signal covers the whole batch.
    if (!taken.empty())
        m_changed();
    return taken;
}

std::vector<std::string> PeerCompositor::shownSources() const
{
    std::vector<std::string> ids;
    for (const auto& shown : m_shown)
        ids.push_back(shown.first);
    return ids;
}

void PeerCompositor::endWithSession()
{
    // Unlike an unshare or takeOffShown(), this empties m_shown without calling m_changed.
    for (const auto& shown : m_shown)
        report("ENDED WITH SESSION " + shown.first);
    m_shown.clear();
}

// A content view is granted at the asked size, or refused with the scripted code.
void PeerCompositor::startContentViewRequestEvent(std::shared_ptr<CMS::StartContentViewRequest> request)
{
    // Refused starts are recorded too, so the list shows requests and not granted views.
    m_record.contentViewStarts.push_back(request->getParams());
    if (m_options.refuseContentViewCode != 0) {
        request->sendError(m_options.refuseContentViewCode);
    } else {
        StartContentViewReply reply;
        reply.horResolution = request->getParams().horResolution;
        reply.verResolution = request->getParams().verResolution;
        reply.frameRate = request->getParams().frameRate;
        request->sendReply(reply);
    }
    m_changed();
}

void PeerCompositor::stopContentViewNotificationEvent()
{
    // Counts each notification, whether or not a content view was granted before.
    ++m_record.contentViewStops;
    m_changed();
}

} // namespace baseunitpeer
