/*
 * Puts the client's two streams on the Base Unit's display, takes them off again, and relays what
 * the Base Unit says about displays, keys, thumbnails and content view. A share runs from
 * addToDisplay through a granted shared source ID to a set-up negotiation, whose reply gives the
 * stream description to use. A take-back runs through unshare, which holds the ID back while the
 * session is down. Share, set-up and unshare requests carry the address of a record kept here as
 * user data, so those records must not move while an answer is outstanding. The per-stream lists
 * of open shares and take-backs decide what a late answer means.
 */
#include "upserver/UPCompositorProtocolHandler.h"

#include <lol/QtStream.h>
#include <lol/lol.h>
#include <unifiedprotocol/ErrorCodes.h>

#include <algorithm>
#include <exception>

using namespace unifiedprotocol;

namespace {

const char* streamName(upserver::StreamType type) { return type == upserver::Content ? "Content" : "TalkingHeads"; }

// Clamps before the conversion to unsigned: -1 would otherwise go out as 4294967295.
uint32_t nonNegative(int32_t value) { return value < 0 ? 0u : uint32_t(value); }

} // namespace

// Both records exist from the start and stay, since their addresses serve as user data. The IDs
// "1" and "2" must match the table in streamTypeFromSourceID. The module may be null; the methods
// that send check for it.
UPCompositorProtocolHandler::UPCompositorProtocolHandler(CompositorModuleClient* module) : _compositorModule(module)
{
    StreamInfo content;
    content._streamType = upserver::Content;
    content._sourceID = "1";
    StreamInfo second;
    second._streamType = upserver::TalkingHeads;
    second._sourceID = "2";
    _streams.emplace(upserver::Content, content);
    _streams.emplace(upserver::TalkingHeads, second);
}

UPCompositorProtocolHandler::~UPCompositorProtocolHandler() = default;

// On an unknown ID the output argument is left untouched, so a caller may read it only after a
// true result.
bool UPCompositorProtocolHandler::streamTypeFromSourceID(const std::string& sourceID, upserver::StreamType& type)
{
    static const std::map<std::string, upserver::StreamType> table = {{"1", upserver::Content},
                                                                      {"2", upserver::TalkingHeads}};
    const auto it = table.find(sourceID);
    if (it == table.end()) {
        LOL_DEBUG << "[UPCompositorProtocolHandler] Unknown source ID " << sourceID;
        return false;
    }
    type = it->second;
    return true;
}

// Content can be used at any time; the second stream depends on what the latest receiver
// notification said about multiple streams.
bool UPCompositorProtocolHandler::isUsable(upserver::StreamType type) const
{
    return type == upserver::Content || _acceptsMultipleStreams;
}

// The value is compared as a number and not followed, so a foreign one gives null. The cast only
// removes the constness this method adds; callers change the record.
UPCompositorProtocolHandler::StreamInfo* UPCompositorProtocolHandler::streamOf(UserData userData) const
{
    // Only the addresses of our own two records are accepted back.
    for (const auto& entry : _streams)
        if (reinterpret_cast<UserData>(&entry.second) == userData)
            return const_cast<StreamInfo*>(&entry.second);
    return nullptr;
}

// The iterator is written only on a match and belongs to the list of the returned record, so it
// has to be erased through that record.
UPCompositorProtocolHandler::StreamInfo*
UPCompositorProtocolHandler::shareRequestOf(UserData userData, std::list<ShareRequest>::iterator& request)
{
    for (auto& entry : _streams)
        for (auto it = entry.second._sharesOnTheirWay.begin(); it != entry.second._sharesOnTheirWay.end(); ++it)
            if (reinterpret_cast<UserData>(&*it) == userData) {
                request = it;
                return &entry.second;
            }
    return nullptr;
}

// True while at least one share request is open that has not been taken back. Requests already
// withdrawn do not count, as their grant is undone on arrival.
bool UPCompositorProtocolHandler::shareGoing(const StreamInfo& s)
{
    return std::any_of(s._sharesOnTheirWay.begin(), s._sharesOnTheirWay.end(),
                       [](const ShareRequest& request) { return !request.withdrawn; });
}

void UPCompositorProtocolHandler::setUserName(const QString& userName)
{
    if (userName == _userName)
        return;
    _userName = userName;
    sendSources();
}

// Only stores the format; it reaches the Base Unit with the next startNegotiation.
void UPCompositorProtocolHandler::setAudioFormat(const upserver::AudioGrabberFormat& format)
{
    _streams[upserver::Content]._audioFormat = format;
}

void UPCompositorProtocolHandler::sendSources()
{
    if (!_compositorModule)
        return;
    std::vector<SourceParams> sources;
    for (const auto& entry : _streams) {
        if (!isUsable(entry.first))
            continue;
        const StreamInfo& s = entry.second;
        SourceParams source;
        source.id = s._sourceID;
        source.name = _userName.toUtf8().toStdString();
        source.type = CT_AUDIO_VIDEO;
        source.primary = true;
        source.interactive = false;
        // One negative side makes the whole size undetermined: 1920 x -1 is announced as 0 x 0,
        // not as 1920 x 0.
        const bool determined = s._streamDescription.width >= 0 && s._streamDescription.height >= 0;
        source.horResolution = determined ? uint32_t(s._streamDescription.width) : 0;
        source.verResolution = determined ? uint32_t(s._streamDescription.height) : 0;
        // The content type follows the position in the list, not the stream type. It is right
        // because Content is always usable and has to come first in _streams.
        source.streamContentType = sources.empty() ? SCT_CONTENT : SCT_TALKING_HEADS;
        sources.push_back(source);
    }
    try {
        _compositorModule->setSources(sources);
    } catch (const std::exception& e) {
        LOL_DEBUG << "[UPCompositorProtocolHandler::sendSources] Exception: " << e.what();
    }
}

void UPCompositorProtocolHandler::setStreamDescription(upserver::StreamType type, const UPStreamDescription& description)
{
    StreamInfo& s = _streams[type];
    if (s._streamDescription == description)
        return;
    // Returning before the description is stored matters: one given for the second stream too
    // early is not remembered, so the same description is not dropped as unchanged once the stream
    // becomes usable.
    if (!isUsable(type))
        return;
    s._streamDescription = description;
    sendSources();
    // The source ID is set from construction on, so a new description is negotiated even when
    // nothing is shared yet; the shared source ID then goes out empty.
    if (!s._sharedSourceID.empty() || !s._sourceID.empty())
        startNegotiation(type);
}

// Asks for a share; the outcome comes later, in shareSourceReplyEvent. Calling it again while a
// share is shown is allowed: the shown one stays until the new one is granted.
void UPCompositorProtocolHandler::addToDisplay(upserver::StreamType type, int layoutOption)
{
    LOL_DEBUG << "[UPCompositorProtocolHandler::addToDisplay]";
    if (!_compositorModule || !isUsable(type))
        return;
    if (_sessionUp)
        sendHeldBackUnshares(); // what was taken back reaches the room before anything new is asked
    StreamInfo& s = _streams[type];
    if (!s._sharedSourceID.empty())
        LOL_WARNING << "[UPCompositorProtocolHandler::addToDisplay] " << streamName(type) << " is shared already as "
                    << s._sharedSourceID << ": it is taken back once the Base Unit grants the new share";
    s._negotiationState = 1;
    // The entry is made before the call because its address is the request's user data. If the
    // call throws, the entry is removed again; otherwise awaitsAnswers would stay true for a
    // request that never went out.
    s._sharesOnTheirWay.emplace_back();
    try {
        ShareSourceParams params;
        params.sourceID = s._sourceID;
        params.layoutOption = layoutOption;
        _compositorModule->shareSource(params, reinterpret_cast<UserData>(&s._sharesOnTheirWay.back()));
    } catch (const std::exception& e) {
        s._sharesOnTheirWay.pop_back();
        LOL_DEBUG << "[UnifiedProtocol] stream:" << streamName(type) << " EXCEPTION " << e.what();
        emit sgIsNotOnDisplay(type, EC_INVALID);
    }
}

// Sends the stream's current size, padding and audio settings as a set-up request. It does not
// change the negotiation state itself; the reply or a removal does.
void UPCompositorProtocolHandler::startNegotiation(upserver::StreamType type)
{
    if (!_compositorModule || !isUsable(type))
        return;
    StreamInfo& s = _streams[type];
    const UPStreamDescription& d = s._streamDescription;
    const bool determined = d.width >= 0 && d.height >= 0;
    SetupSourceParams params;
    params.sourceID = s._sourceID;
    params.sharedSourceID = s._sharedSourceID;
    params.width = determined ? uint32_t(d.width) : 0;
    params.height = determined ? uint32_t(d.height) : 0;
    params.horPadding = nonNegative(d.horPadding);
    params.verPadding = nonNegative(d.verPadding);
    params.audioConfigEnabled = s._audioFormat.audioConfigEnabled != 0;
    params.audioSampleRate = nonNegative(s._audioFormat.audioSampleRate);
    params.audioChannelAmount = nonNegative(s._audioFormat.audioChannelAmount);
    params.audioFormat = convertAudioFormatCommonToUP(s._audioFormat.audioFormat);
    // The same type for which receiverNotificationEvent picks the keys; the two have to stay in
    // step.
    params.encryptionType = ET_SALSA20;
    LOL_DEBUG << "[UPCompositorProtocolHandler::startNegotiation] " << params.width << " x " << params.height << " - "
              << params.horPadding << " " << params.verPadding;
    try {
        _compositorModule->setupSource(params, reinterpret_cast<UserData>(&s));
    } catch (const std::exception& e) {
        LOL_DEBUG << "[UPCompositorProtocolHandler::startNegotiation] Exception: " << e.what();
        // A source that cannot be set up is taken off again, which also withdraws share requests
        // still open for it.
        removeFromDisplay(type);
    }
}

// Covers both stages of a share: requests without an answer are marked withdrawn, and a granted
// one is unshared. The marking must come before the check for an empty ID, because a share still
// on its way has no ID yet and the method returns there.
void UPCompositorProtocolHandler::removeFromDisplay(upserver::StreamType type)
{
    LOL_DEBUG << "[UPCompositorProtocolHandler::removeFromDisplay]";
    if (!_compositorModule || !isUsable(type))
        return;
    StreamInfo& s = _streams[type];
    s._negotiationState = 0;
    for (ShareRequest& request : s._sharesOnTheirWay)
        request.withdrawn = true; // a share still on its way is unshared when it is answered
    if (s._sharedSourceID.empty()) {
        LOL_WARNING << "[UPCompositorProtocolHandler::removeFromDisplay] " << streamName(type)
                    << " _sharedSourceID is empty.";
        return;
    }
    // A copy, since the member is cleared before the ID is used.
    const std::string shared = s._sharedSourceID;
    s._sharedSourceID.clear(); // a share asked for next is not this one
    unshare(s, shared);
}

// Leaves the ID in one of two lists: _unsharing when the request went out and an answer is due,
// _unsentUnshares when the session is down or the call threw. takeBackPending counts both,
// awaitsAnswers only the first.
void UPCompositorProtocolHandler::unshare(StreamInfo& s, const std::string& sharedSourceID)
{
    if (!_compositorModule)
        return;
    if (!_sessionUp) {
        // A resuming connection may take the request and the room never hear it (it is not the
        // session yet): it waits for the session.
        LOL_INFO << "[UPCompositorProtocolHandler::unshare] " << sharedSourceID
                 << " is taken back once the session is back";
        s._unsentUnshares.push_back(sharedSourceID);
        return;
    }
    try {
        _compositorModule->unshareSource(sharedSourceID, reinterpret_cast<UserData>(&s));
        // Recorded only after the call returned, so a throw cannot leave an entry that waits for
        // an answer that will not come.
        s._unsharing.push_back(sharedSourceID);
    } catch (const std::exception& e) {
        // The session is being resumed: the room still has the source, and is told once it is back.
        LOL_INFO << "[UPCompositorProtocolHandler::unshare] " << sharedSourceID
                 << " cannot be taken back now (" << e.what() << "); it is once the session is back";
        s._unsentUnshares.push_back(sharedSourceID);
    }
}

void UPCompositorProtocolHandler::sendHeldBackUnshares()
{
    for (auto& entry : _streams) {
        std::vector<std::string> held;
        // The list is emptied first because unshare may put an ID back into it; adding to the
        // vector while looping over it would invalidate the loop. IDs that fail again keep their
        // order.
        held.swap(entry.second._unsentUnshares);
        for (const std::string& id : held)
            unshare(entry.second, id);
    }
}

// Acts on changes only. Going up sends nothing by itself: held-back IDs leave with the next
// addToDisplay or with takeBackEverything. Going down turns unanswered take-backs into held-back
// ones.
void UPCompositorProtocolHandler::setSessionUp(bool up)
{
    if (up == _sessionUp)
        return;
    _sessionUp = up;
    if (up)
        return;
    for (auto& entry : _streams) {
        StreamInfo& s = entry.second;
        if (s._unsharing.empty())
            continue;
        LOL_INFO << "[UPCompositorProtocolHandler::setSessionUp] " << streamName(entry.first) << ": "
                 << s._unsharing.size() << " take-back(s) unanswered at the loss; sent again once the session is back";
        // The unanswered IDs go in front because they were sent earlier: A and B unanswered with C
        // held back gives A, B, C. The Base Unit may thus be asked twice for the same ID.
        s._unsentUnshares.insert(s._unsentUnshares.begin(), s._unsharing.begin(), s._unsharing.end());
        s._unsharing.clear();
    }
}

bool UPCompositorProtocolHandler::StreamInfo::withdrawnOnTheirWay() const
{
    return std::any_of(_sharesOnTheirWay.begin(), _sharesOnTheirWay.end(),
                       [](const ShareRequest& request) { return request.withdrawn; });
}

// A take-back is pending in any of three stages: sent without an answer, held back for the
// session, or attached to a share request that was withdrawn before its answer.
bool UPCompositorProtocolHandler::takeBackPending(upserver::StreamType type) const
{
    if (!_compositorModule)
        return false;
    const auto it = _streams.find(type);
    if (it == _streams.end())
        return false;
    const StreamInfo& s = it->second;
    return !s._unsharing.empty() || !s._unsentUnshares.empty() || s.withdrawnOnTheirWay();
}

// Held-back IDs go first, then whatever is shown or still asked for. A stream whose open requests
// are all withdrawn already needs nothing more, as their answers complete the take-back.
void UPCompositorProtocolHandler::takeBackEverything()
{
    sendHeldBackUnshares();
    for (auto& entry : _streams) {
        const StreamInfo& s = entry.second;
        if (!s._sharedSourceID.empty() || shareGoing(s))
            removeFromDisplay(entry.first);
    }
}

// Counts only requests that went out. Held-back take-backs are left out on purpose: no answer is
// due for them, and waiting for one would not end.
bool UPCompositorProtocolHandler::awaitsAnswers() const
{
    if (!_compositorModule)
        return false;
    for (const auto& entry : _streams)
        if (!entry.second._sharesOnTheirWay.empty() || !entry.second._unsharing.empty())
            return true;
    return false;
}

// An empty shared source ID in the reply is a refusal. A grant is either taken back at once
// (withdrawn meanwhile), replaces an earlier one, or is simply stored. No signal says "on display"
// here; that comes from sourceStateNotificationEvent.
void UPCompositorProtocolHandler::shareSourceReplyEvent(const ShareSourceReply& reply, UserData userData)
{
    std::list<ShareRequest>::iterator request;
    StreamInfo* s = shareRequestOf(userData, request);
    if (!s) {
        LOL_ERROR << "[UPCompositorProtocolHandler::shareSourceReplyEvent] no share request of ours";
        return;
    }
    LOL_DEBUG << "[UPCompositorProtocolHandler::shareSourceReplyEvent]";
    // Read before the erase, which makes the iterator unusable.
    const bool withdrawn = request->withdrawn; // taken back while the request was on its way
    s->_sharesOnTheirWay.erase(request);
    const std::string& granted = reply.sharedSourceID;
    if (granted.empty()) {
        if (!s->_sharedSourceID.empty()) {
            // The source shown stays shown: only the second request was refused.
            LOL_INFO << "[UPCompositorProtocolHandler::shareSourceReplyEvent] " << streamName(s->_streamType)
                     << ": the Base Unit refused a second share (code " << reply.code << "); " << s->_sharedSourceID
                     << " stays shared";
            return;
        }
        if (withdrawn && !s->_sharesOnTheirWay.empty()) {
            // The refusal of a share taken back says nothing of the request that came after it.
            LOL_INFO << "[UPCompositorProtocolHandler::shareSourceReplyEvent] " << streamName(s->_streamType)
                     << ": the Base Unit refused a share taken back before (code " << reply.code
                     << "); a later request waits for its own answer";
            return;
        }
        // Reached also by a withdrawn request when no other is open: its refusal completes the
        // take-back, so the stream is reported as off the display.
        s->_negotiationState = 0;
        emit sgIsNotOnDisplay(s->_streamType, ErrorCodes(reply.code));
        return;
    }
    if (withdrawn) {
        // Nothing may stay shared on the Base Unit that this client no longer shares.
        LOL_INFO << "[UPCompositorProtocolHandler::shareSourceReplyEvent] " << streamName(s->_streamType)
                 << " was taken back before the Base Unit shared it; unsharing it";
        // The granted ID is not stored in _sharedSourceID, so an earlier share that is still shown
        // is left alone.
        unshare(*s, granted);
        return;
    }
    if (!s->_sharedSourceID.empty() && s->_sharedSourceID != granted) {
        // The latest grant is the one the Base Unit sets up and shows now; the earlier goes.
        LOL_WARNING << "[UPCompositorProtocolHandler::shareSourceReplyEvent] " << streamName(s->_streamType)
                    << " was shared already as " << s->_sharedSourceID << "; it is taken back for " << granted;
        const std::string earlier = s->_sharedSourceID;
        // The new ID is stored before the old one is unshared. With A shown and B granted, the
        // answer to the take-back of A then finds B in place and does not report the stream as off
        // the display.
        s->_sharedSourceID = granted;
        unshare(*s, earlier);
        return;
    }
    s->_sharedSourceID = granted;
}

// The error in the answer is not looked at: any answer ends the wait for one take-back. What is
// signalled depends on what else the stream has open. A later share gives sgTakeBackAnswered after
// the last take-back, while a stream with nothing left gives sgIsNotOnDisplay.
void UPCompositorProtocolHandler::unshareSourceReplyEvent(const ReplyError&, UserData userData)
{
    StreamInfo* s = streamOf(userData);
    if (!s) {
        LOL_ERROR << "[UPCompositorProtocolHandler::unshareSourceReplyEvent] userData is empty";
        return;
    }
    if (!s->_unsharing.empty())
        s->_unsharing.pop_front(); // answers come in the order of the requests
    if (!s->_sharedSourceID.empty() || !s->_sharesOnTheirWay.empty()) {
        // A share asked for since is shown or on its way: the answer is not about it, but it ends the
        // wait for the take-back.
        LOL_INFO << "[UPCompositorProtocolHandler::unshareSourceReplyEvent] " << streamName(s->_streamType)
                 << ": the Base Unit answered the take-back; a later share stays";
        if (s->_unsharing.empty() && s->_unsentUnshares.empty())
            emit sgTakeBackAnswered(s->_streamType);
        return;
    }
    // With A and B both being taken back, the answer for A stops here, and only the one for B
    // reports the stream as off the display.
    if (!s->_unsharing.empty() || !s->_unsentUnshares.empty()) {
        LOL_DEBUG << "[UPCompositorProtocolHandler::unshareSourceReplyEvent] " << streamName(s->_streamType)
                  << ": another take-back waits for its answer";
        return;
    }
    LOL_INFO << "[UPCompositorProtocolHandler::unshareSourceReplyEvent] " << streamName(s->_streamType)
             << ": the Base Unit answered the take-back; nothing of it is shared there";
    s->_negotiationState = 0;
    emit sgIsNotOnDisplay(s->_streamType, EC_INVALID);
}

void UPCompositorProtocolHandler::setupSourceReplyEvent(const SetupSourceReply& reply, UserData userData)
{
    LOL_DEBUG << "[UPCompositorProtocolHandler::setupSourceReplyEvent] " << reply.width << " x " << reply.height << " - "
              << reply.horPadding << " " << reply.verPadding;
    StreamInfo* s = streamOf(userData);
    if (!s) {
        LOL_ERROR << "[UPCompositorProtocolHandler::setupSourceReplyEvent] userData is empty";
        return;
    }
    // A refused set-up takes the source back as well, so it does not stay shared without a
    // negotiated size.
    if (reply.isError) {
        LOL_ERROR << "[UPCompositorProtocolHandler::setupSourceReplyEvent] Error";
        removeFromDisplay(s->_streamType);
        return;
    }
    // Leaving state 2 allows the next set-up request from the Base Unit to start a new
    // negotiation.
    s->_negotiationState = 3;
    emit sgActualStreamDescriptionChanged(s->_streamType,
                                          UPStreamDescription(int32_t(reply.width), int32_t(reply.height),
                                                              int32_t(reply.horPadding), int32_t(reply.verPadding)));
}

void UPCompositorProtocolHandler::requestSetupSourceEvent(std::shared_ptr<CMC::RequestSetupSourceHandle> request)
{
    LOL_DEBUG << "[UPCompositorProtocolHandler::requestSetupSourceEvent]";
    if (!request)
        return;
    const std::string& id = request->getParams().sharedSourceID;
    for (auto& entry : _streams) {
        if (entry.second._sharedSourceID != id)
            continue;
        if (entry.second._negotiationState != 2) {
            // State 2 marks a negotiation the Base Unit asked for, and a repeated request is
            // ignored until a reply or a removal changes it. It is set before the call because a
            // failing startNegotiation resets it to 0, which a later assignment would overwrite.
            entry.second._negotiationState = 2;
            startNegotiation(entry.first);
        }
        break;
    }
}

void UPCompositorProtocolHandler::sourceLayoutNotificationEvent(const SourceLayoutNotificationParams&)
{
    LOL_DEBUG << "[UPCompositorProtocolHandler::sourceLayoutNotificationEvent]";
}

void UPCompositorProtocolHandler::sourceStateNotificationEvent(const SourceStateNotificationParams& params)
{
    LOL_DEBUG << "[UPCompositorProtocolHandler::sourceStateNotificationEvent] state <" << params.sourceState << ">";
    StreamInfo& content = _streams[upserver::Content];
    StreamInfo& second = _streams[upserver::TalkingHeads];
    StreamInfo* matched = nullptr;
    if (params.sourceID == content._sourceID) {
        matched = &content;
        // The source's state names the client's source, not the share: one that comes while nothing
        // is granted and a grant is being taken back (a share stopped on its way, granted late) is
        // that grant's, and says nothing of a request still waiting for its answer.
        if (params.sourceState == SS_VISIBLE && content._sharedSourceID.empty() &&
            (!content._unsharing.empty() || !content._unsentUnshares.empty() ||
             (content.withdrawnOnTheirWay() && !shareGoing(content)))) {
            LOL_INFO << "[UPCompositorProtocolHandler::sourceStateNotificationEvent] Content is visible as a share "
                        "that is being taken back: not on display";
            // Leaves before the state is stored, so the next notification is still compared with
            // the state before this one.
            return;
        }
        if (params.sourceState == SS_VISIBLE) {
            emit sgIsOnDisplay(upserver::Content);
        } else {
            if (params.sourceState == SS_CONNECTED)
                emit sgStopThumbnails();
            // _sourceState still holds the previous state here. Going from visible to connected
            // reports the stream as off the display; a second connected in a row does not repeat
            // it, though thumbnails are stopped each time.
            if (content._sourceState != SS_CONNECTED)
                emit sgIsNotOnDisplay(upserver::Content, EC_INVALID);
        }
    } else if (params.sourceID == second._sourceID) {
        matched = &second;
        if (params.sourceState == SS_VISIBLE)
            emit sgIsOnDisplay(upserver::TalkingHeads);
        else if (second._sourceState != SS_CONNECTED)
            emit sgIsNotOnDisplay(upserver::TalkingHeads, EC_INVALID);
    } else {
        return;
    }
    // Stored last, because the branches above compare with the old value.
    matched->_sourceState = params.sourceState;
}

void UPCompositorProtocolHandler::sourcesUnsharedNotificationEvent(const SourcesUnsharedNotificationParams& params)
{
    const int code = params.reason.empty() ? int(EC_INVALID) : stringToErrorCode(params.reason);
    StreamInfo& content = _streams[upserver::Content];
    StreamInfo& second = _streams[upserver::TalkingHeads];
    for (const std::string& id : params.sharedSourcesID) {
        StreamInfo* matched = nullptr;
        // The check for an empty ID keeps a stream that shares nothing from matching. An ID this
        // client has already taken back is cleared by then and is skipped.
        if (!content._sharedSourceID.empty() && id == content._sharedSourceID)
            matched = &content;
        else if (!second._sharedSourceID.empty() && id == second._sharedSourceID)
            matched = &second;
        if (!matched)
            continue;
        LOL_INFO << "[UPCompositorProtocolHandler::sourcesUnsharedNotificationEvent] the Base Unit took "
                 << streamName(matched->_streamType) << " (" << id << ") off its display: \"" << params.reason << "\"";
        // The ID is cleared before the signals, so a slot that asks for a new share starts from an
        // unshared stream.
        matched->_sharedSourceID.clear();
        matched->_negotiationState = 0;
        emit sgTakenOffByReceiver(matched->_streamType, QString::fromStdString(params.reason));
        emit sgIsNotOnDisplay(matched->_streamType, ErrorCodes(code));
        return;
    }
}

void UPCompositorProtocolHandler::receiverNotificationEvent(const ReceiverNotificationParams& params)
{
    if (!params.audioFormats.empty()) {
        std::vector<EDSCommon::AudioFormat> formats;
        for (int format : params.audioFormats)
            formats.push_back(convertAudioFormatUPToCommon(format));
        emit sgAudioFormatsReceived(formats);
    }
    // Replaces the earlier list as a whole. An empty one is only logged, and no display signals
    // are sent for it.
    _displays.assign(params.displays.begin(), params.displays.end());
    if (_displays.empty()) {
        LOL_INFO << "[UPCompositorProtocolHandler::receiverNotificationEvent] display info is empty";
    } else {
        emit numberOfDisplaysChanged(uint(_displays.size()));
        for (const ReceiverDisplayParams& d : _displays) {
            LOL_INFO << "[UPCompositorProtocolHandler::receiverNotificationEvent]"
                     << " displayID = " << d.displayID << " name = " << d.name << " positionX = " << d.positionX
                     << " positionY = " << d.positionY << " height = " << d.height << " width = " << d.width;
            emit displayInfoReceived(QString::fromStdString(d.displayID), d.width, d.height);
        }
    }
    // Both flags are stored before the signals that announce them, so a slot that reacts with
    // addToDisplay for the second stream or with startContentView already passes their checks.
    _canProvideContentView = params.canProvideContentView;
    _acceptsMultipleStreams = params.acceptsMultipleStreams;
    LOL_DEBUG << "[UPCompositorProtocolHandler::receiverNotificationEvent] _canProvideContentView="
              << (_canProvideContentView ? 1 : 0) << ", _acceptsMultipleStreams=" << (_acceptsMultipleStreams ? 1 : 0)
              << " ";
    emit multistreamAvailable(_acceptsMultipleStreams);
    emit sgMaximumFrameRateReceived(params.maximumFPS);
    // Keys are signalled exactly once per notification: those of the first Salsa20 entry, or two
    // empty strings when there is none.
    bool salsa20 = false;
    for (const EncryptionTypeParams& entry : params.encryptionTypes) {
        if (entry.type != ET_SALSA20)
            continue;
        emit sgKeysReceived(QString::fromStdString(entry.encryptionKey), QString::fromStdString(entry.authenticationKey));
        salsa20 = true;
        break;
    }
    // No encryption this client speaks ("NULL" only, or none): no keys, so no data connection.
    if (!salsa20)
        emit sgKeysReceived(QString(), QString());
    emit contentViewAvailable(_canProvideContentView);
}

void UPCompositorProtocolHandler::registerSourceForThumbnailsRequestEvent(
    std::shared_ptr<CMC::RegisterThumbnailsHandle> request)
{
    LOL_DEBUG << "UPCompositorProtocolHandler::registerSourceForThumbnailsRequestEvent";
    if (!request)
        return;
    const RegisterSourceForThumbnailParams& p = request->getParams();
    upserver::StreamType type;
    // The order of the conditions matters, since the type is set only when the lookup succeeds.
    // Requests are passed on for Content alone, and not while its state is connected, the state in
    // which thumbnails are stopped.
    if (streamTypeFromSourceID(p.sourceID, type) && type == upserver::Content &&
        _streams[upserver::Content]._sourceState != SS_CONNECTED)
        emit sgStartThumbnails(p.horResolution, p.verResolution, p.timeInterval, uint(p.mimeType));
}

void UPCompositorProtocolHandler::unregisterSourceForThumbnailsRequestEvent(
    std::shared_ptr<CMC::UnregisterThumbnailsHandle> request)
{
    if (!request)
        return;
    upserver::StreamType type;
    // No check of the source state here: a stop is passed on even if no thumbnails were started.
    if (streamTypeFromSourceID(request->getParams().sourceID, type) && type == upserver::Content)
        emit sgStopThumbnails();
}

void UPCompositorProtocolHandler::sendThumbnail(int width, int height, int thumbnailType, const std::vector<char>& image)
{
    if (!_compositorModule)
        return;
    ThumbnailNotificationParams params;
    params.sourceID = _streams[upserver::Content]._sourceID;
    params.horResolution = uint32_t(std::max(0, width));
    params.verResolution = uint32_t(std::max(0, height));
    // Type 2 is sent as PNG, any other value as JPG.
    params.mimeType = thumbnailType == 2 ? MIME_PNG : MIME_JPG;
    try {
        _compositorModule->sendThumbnail(params, image);
    } catch (const std::exception& e) {
        LOL_DEBUG << "[UPCompositorProtocolHandler::sendThumbnail] Exception: " << e.what();
    }
}

void UPCompositorProtocolHandler::startContentView(uint horResolution, uint verResolution, uint frameRate)
{
    LOL_DEBUG << "[UPCompositorProtocolHandler::startContentView]";
    if (!_compositorModule)
        return;
    // Needs a receiver notification that allows content view. Nothing is marked as started here;
    // only a reply without an error does that.
    if (!_canProvideContentView) {
        LOL_DEBUG << "[UPCompositorProtocolHandler::startContentView] Content View not supported";
        return;
    }
    try {
        _compositorModule->startContentView(StartContentViewParams{horResolution, verResolution, frameRate});
    } catch (const std::exception& e) {
        LOL_DEBUG << "[UPCompositorProtocolHandler::startContentView] Exception: " << e.what();
    }
}

void UPCompositorProtocolHandler::startContentViewReplyEvent(const StartContentViewReply& reply, UserData)
{
    if (reply.isError) {
        LOL_ERROR << "[UPCompositorProtocolHandler::startContentViewReplyEvent] Error(" << reply.code
                  << "): " << reply.message;
        // Only this code is signalled and clears the started flag. Other errors are logged and
        // leave the flag as it was.
        if (reply.code == 3200) {
            emit contentViewMaximumAmountReached(QString::fromStdString(reply.message));
            _contentViewStarted = false;
        }
        return;
    }
    _contentViewStarted = true;
    emit actualContentViewDescriptionChanged(reply.horResolution, reply.verResolution, reply.frameRate);
}

void UPCompositorProtocolHandler::stopContentView()
{
    LOL_DEBUG << "[UPCompositorProtocolHandler::stopContentView]";
    // Cleared before the module check, so the flag is reset even when there is no module to
    // notify.
    _contentViewStarted = false;
    if (!_compositorModule)
        return;
    try {
        _compositorModule->stopContentViewNotification();
    } catch (const std::exception& e) {
        LOL_DEBUG << "[UPCompositorProtocolHandler::stopContentView] Exception: " << e.what();
    }
}

void UPCompositorProtocolHandler::contentViewStoppedNotificationEvent(const std::string& reason)
{
    LOL_DEBUG << "[UPCompositorProtocolHandler::contentViewStoppedNotificationEvent] reason: " << reason;
    _contentViewStarted = false;
    emit contentViewStopped(QString::fromStdString(reason));
}
