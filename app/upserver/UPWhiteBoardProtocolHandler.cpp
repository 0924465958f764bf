/*
 * Follows the files a Base Unit offers from the offer to their last segment. An offer becomes a
 * shared record that is announced to the user's side; accepting it sends a numbered request, the
 * reply ties a resource id to the file id, and arriving segments find their record through that
 * tie. Records, progress times, open requests and resource ties all refer to the file id, so they
 * have to be removed together. One timer serves all files and drops those that stopped making
 * progress.
 */
#include "upserver/UPWhiteBoardProtocolHandler.h"

#include "upserver/WhiteBoardFileInfo.h"

#include "clock/OneShotTimer.h"
#include "clock/QtTimerSource.h"

#include <lol/QtStream.h>
#include <lol/lol.h>
#include <unifiedprotocol/WhiteBoardLimits.h>

#include <algorithm>
#include <exception>

using namespace unifiedprotocol;

namespace {
QString q(const std::string& text) { return QString::fromStdString(text); }
} // namespace

// Both arguments may be null: without a timer source a Qt one is created, which must happen before
// the stall timer is requested from it, and without a module the handler simply receives no
// events.
UPWhiteBoardProtocolHandler::UPWhiteBoardProtocolHandler(UPServer* session, WhiteBoardModuleClient* module,
                                                         std::shared_ptr<client::TimerSource> timers)
    : m_session(session), m_module(module), m_timers(std::move(timers))
{
    if (!m_timers)
        m_timers = std::make_shared<client::QtTimerSource>();
    m_stallTimer = m_timers->createTimer();
    m_stallTimer->setCallback([this] { dropStalledFiles(); });
    if (m_module)
        m_module->setEventListener(this);
}

// The comparison with this matters when a handler is replaced: the new one registers in its
// constructor before the old one is destroyed, and an unconditional reset would cut off the new
// one.
UPWhiteBoardProtocolHandler::~UPWhiteBoardProtocolHandler()
{
    // The module outlives a replaced handler; it must not call back into a deleted one.
    if (m_module && m_module->getEventListener() == this)
        m_module->setEventListener(nullptr);
}

// After this the destructor and onFileAccepted see null and leave the deleted module alone. Files
// already known stay in the map.
void UPWhiteBoardProtocolHandler::moduleDeletedEvent()
{
    m_module = nullptr;
}

// Finished files are cleared out before the limit is tested, so they do not take a place from a
// new offer. A refused offer gets no record and is not announced.
void UPWhiteBoardProtocolHandler::fileAvailableNotificationEvent(const FileAvailableNotificationParams& params)
{
    const QString fileID = q(params.fileID);
    LOL_DEBUG << QStringLiteral("[UPWhiteBoardProtocolHandler::fileAvailableNotificationEvent] title: %1, "
                                "description: %2, id: %3")
                     .arg(q(params.fileTitle), q(params.fileDescription), fileID);
    // Complete files are let go here: the file handler holds each until it is written.
    for (auto it = m_files.begin(); it != m_files.end();) {
        if (it.value()->complete()) {
            forgetTransfersOf(it.key());
            m_lastProgressMs.remove(it.key());
            it = m_files.erase(it);
        } else {
            ++it;
        }
    }
    // An offer under an id already in the map passes even at the limit, because it replaces a
    // record and the number of files does not grow.
    if (!m_files.contains(fileID) && m_files.size() >= int(whiteboardlimits::kFilesInTransfer)) {
        if (!m_filesLimitLogged)
            LOL_WARNING << QStringLiteral("[UPWhiteBoardProtocolHandler] filesInTransfer: an offer refused while %1 "
                                          "files are arriving (at most %2; reported once per session)")
                               .arg(m_files.size())
                               .arg(whiteboardlimits::kFilesInTransfer);
        m_filesLimitLogged = true;
        return;
    }
    auto* file = new WhiteBoardFileInfo(fileID, q(params.fileTitle), q(params.fileDescription));
    connect(file, &WhiteBoardFileInfo::sgAccepted, this, &UPWhiteBoardProtocolHandler::onFileAccepted);
    connect(file, &WhiteBoardFileInfo::sgRejected, this, &UPWhiteBoardProtocolHandler::onFileRejected);
    // Deleted by its last holder, possibly on the user interface's thread: its destructor only
    // emits sgRemoved and logs.
    QSharedPointer<BaseUnitFileInfo> shared(file);
    forgetTransfersOf(fileID); // a transfer of the replaced record must not fill the new one
    m_files.insert(fileID, shared);
    // The wait is counted from the offer, not from its acceptance, so an offer that nobody answers
    // is also dropped once the limit is reached.
    m_lastProgressMs.insert(fileID, m_timers->nowMs());
    armStallCheck();
    emit sgFileAvailable(shared);
}

void UPWhiteBoardProtocolHandler::fileRemovedNotificationEvent(const FileRemovedNotificationParams& params)
{
    // The entry stays: the user may still hold and save what arrived.
    LOL_DEBUG << QStringLiteral("[UPWhiteBoardProtocolHandler::fileRemovedNotificationEvent] title: %1, reason: %2")
                     .arg(q(params.fileID), q(params.reason));
}

// The record is identified by sender(), so this works only when called through the signal; a
// direct call finds no sender and returns.
void UPWhiteBoardProtocolHandler::onFileAccepted()
{
    auto* file = qobject_cast<WhiteBoardFileInfo*>(sender());
    if (!file)
        return;
    const QString fileID = file->fileID();
    LOL_DEBUG << QStringLiteral("[UPWhiteBoardProtocolHandler::onFileAccepted] File with ID %1 was accepted.").arg(fileID);
    if (!m_module)
        return;
    const UserData request = ++m_lastRequest;
    // Stored before the call, so that the file id can be found even if the reply comes while
    // startSendingFile is still running. If the call throws, no reply is expected and the entry is
    // taken out again.
    m_requests.insert(request, fileID);
    try {
        m_module->startSendingFile(fileID.toUtf8().toStdString(), request);
    } catch (const std::exception& e) {
        m_requests.remove(request);
        LOL_ERROR << "[UPWhiteBoardProtocolHandler::onFileAccepted] Exception: " << e.what();
    }
}

void UPWhiteBoardProtocolHandler::onFileRejected()
{
    auto* file = qobject_cast<WhiteBoardFileInfo*>(sender());
    if (!file)
        return;
    const QString fileID = file->fileID();
    LOL_DEBUG << QStringLiteral("[UPWhiteBoardProtocolHandler::onFileRejected] File with ID %1 was rejected.").arg(fileID);
    // Only this record's entry goes: a newer offer under the same id stays.
    const auto it = m_files.constFind(fileID);
    // The id alone is not enough, since a replaced record that somebody still holds can be
    // rejected later; comparing the pointers tells the two apart.
    if (it != m_files.constEnd() && it.value().data() == file) {
        forgetTransfersOf(fileID);
        m_lastProgressMs.remove(fileID);
        m_files.remove(fileID); // may delete the record (sgRemoved) when nobody else holds it
    }
}

void UPWhiteBoardProtocolHandler::startSendingFileReplyEvent(const StartSendingFileReply& reply, UserData userData)
{
    const QString resourceID = q(reply.resourceID);
    LOL_ERROR << QStringLiteral("[UPWhiteBoardProtocolHandler::startSendingFileReplyEvent] code: %1, message: %2, "
                                "resourceID: %3")
                     .arg(reply.code)
                     .arg(q(reply.message), resourceID);
    // take() removes the request whether it succeeded or not. A number that forgetTransfersOf
    // already erased yields an empty id, so a late reply for a replaced offer ties nothing to the
    // new record.
    const QString fileID = m_requests.take(userData);
    if (reply.isError) {
        LOL_ERROR << "[UPWhiteBoardProtocolHandler::startSendingFileReplyEvent] Could not receive file.";
        return;
    }
    if (!fileID.isEmpty() && !resourceID.isEmpty() && m_files.contains(fileID))
        m_resourceToFile.insert(resourceID, fileID);
}

void UPWhiteBoardProtocolHandler::onDataReceived(QString resourceID, QByteArray segment, uint totalSize)
{
    // The resource id the reply named, else the id itself (a Base Unit that uses one id for both).
    const auto it = m_files.find(m_resourceToFile.value(resourceID, resourceID));
    if (it == m_files.end()) {
        LOL_ERROR << QStringLiteral("[UPWhiteBoardProtocolHandler::onDataReceived] Received data for unknown ID %1")
                         .arg(resourceID);
        return;
    }
    // The key is the file id, which may differ from the resource id received; dropStalledFiles
    // looks the time up under the file id.
    m_lastProgressMs.insert(it.key(), m_timers->nowMs());
    it.value()->appendSegment(resourceID, segment, totalSize);
}

// A file is dropped when its wait equals the limit, which is also the moment the timer is set for.
// A file without a recorded time counts as having waited 0 ms and stays.
void UPWhiteBoardProtocolHandler::dropStalledFiles()
{
    const qint64 now = m_timers->nowMs();
    for (auto it = m_files.begin(); it != m_files.end();) {
        const qint64 since = m_lastProgressMs.value(it.key(), now);
        if (it.value()->complete() || now - since < kStalledFileMs) {
            ++it;
            continue;
        }
        LOL_WARNING << QStringLiteral("[UPWhiteBoardProtocolHandler] the file %1 is dropped: no byte of it arrived "
                                      "for %2 s")
                           .arg(it.key())
                           .arg(kStalledFileMs / 1000);
        // The map entry is erased last, because it.key() refers into that entry and the two calls
        // before still need it.
        forgetTransfersOf(it.key());
        m_lastProgressMs.remove(it.key());
        it = m_files.erase(it); // may delete the record when nobody else holds it
    }
    armStallCheck();
}

// With last progress at 5000 and 8000 and the time now 9000, the earliest is 5000 and the timer is
// set to the limit minus 4000 ms. Complete files are left out, so they never keep the timer
// running.
void UPWhiteBoardProtocolHandler::armStallCheck()
{
    // Due when the longest-waiting incomplete file reaches the limit; idle without one.
    qint64 earliest = -1;
    for (auto it = m_files.cbegin(); it != m_files.cend(); ++it) {
        if (it.value()->complete())
            continue;
        const qint64 since = m_lastProgressMs.value(it.key(), m_timers->nowMs());
        if (earliest < 0 || since < earliest)
            earliest = since;
    }
    if (earliest < 0) {
        m_stallTimer->stop();
        return;
    }
    const qint64 wait = earliest + kStalledFileMs - m_timers->nowMs();
    // A file already past its limit gives a negative wait, which is raised to 0 so that the check
    // runs as soon as possible.
    m_stallTimer->start(int(std::max<qint64>(wait, 0)));
}

// Clears ties and open requests alike: with only the ties removed, a reply still on its way could
// create a new one. The record and its progress time are left to the caller.
void UPWhiteBoardProtocolHandler::forgetTransfersOf(const QString& fileID)
{
    for (auto it = m_resourceToFile.begin(); it != m_resourceToFile.end();)
        it = it.value() == fileID ? m_resourceToFile.erase(it) : std::next(it);
    for (auto it = m_requests.begin(); it != m_requests.end();)
        it = it.value() == fileID ? m_requests.erase(it) : std::next(it);
}
