/*
 * Offers files through the whiteboard module and delivers their bytes through the resource module
 * once the client asks. An offer stores the bytes under the file id, a request looks them up and
 * queues them as a resource, and the reply to that resource marks it delivered. Both modules are
 * borrowed pointers that may be unset, and the changed callback runs after each request,
 * capability notice and delivery reply.
 */
#include "PeerFiles.h"

#include <unifiedprotocol/ErrorCodes.h>

#include <exception>

using namespace unifiedprotocol;

namespace baseunitpeer {

namespace {
// Larger than the client's declared segment size, so the client's 10000 bytes decide.
constexpr uint32_t kPeerSegmentSize = 65536;
}

PeerFiles::PeerFiles(std::function<void()> changed) : m_changed(std::move(changed)) {}

PeerFiles::~PeerFiles()
{
    // Detaches only if this object is still the listener, so one installed since by someone else
    // stays in place.
    if (m_whiteBoard && m_whiteBoard->getEventListener() == this)
        m_whiteBoard->setEventListener(nullptr);
    if (m_sender && m_sender->getEventListener() == this)
        m_sender->setEventListener(nullptr);
}

void PeerFiles::setWhiteBoardModule(WMS* module)
{
    m_whiteBoard = module;
    if (m_whiteBoard)
        m_whiteBoard->setEventListener(this);
}

void PeerFiles::setResourceSender(ResourceModuleClient* module)
{
    m_sender = module;
    if (!m_sender)
        return;
    m_sender->setEventListener(this);
    m_sender->setSenderMaxSegmentSize(kPeerSegmentSize);
}

void PeerFiles::moduleDeletedEvent()
{
    // Called by either module; both go with the engine.
    m_whiteBoard = nullptr;
    m_sender = nullptr;
}

void PeerFiles::offerFile(const std::string& fileID, const std::string& title, const std::string& description,
                          std::vector<char> bytes)
{
    // Stored before the announcement, so a request that follows at once finds the bytes. Offering
    // the same id again replaces them.
    m_offered[fileID] = std::move(bytes);
    if (m_whiteBoard)
        m_whiteBoard->sendFileAvailableNotification({fileID, title, description});
}

void PeerFiles::announceOnly(const std::string& fileID, const std::string& title, const std::string& description)
{
    if (m_whiteBoard)
        m_whiteBoard->sendFileAvailableNotification({fileID, title, description});
}

void PeerFiles::startSendingFileRequestEvent(std::shared_ptr<WMS::IncomingStartSendingFile> request)
{
    const std::string fileID = request->getFileID();
    m_requested.push_back(fileID);
    const auto offered = m_offered.find(fileID);
    // An id that was only announced has no entry here and ends in the error reply, as does any
    // request while no sender is set.
    if (offered == m_offered.end() || !m_sender) {
        request->sendError(EC_INVALID_PARAMETER_RECEIVED);
    } else {
        const std::string resourceID = "res-" + fileID;
        // The reply goes first, so the client knows the name "res-a1" for file "a1" before that
        // resource is offered to it.
        request->sendReply(resourceID);
        try {
            m_sender->addResource(ResourceDescription{resourceID, "whiteboard", "any"}, offered->second);
        } catch (const std::exception&) {
            // The client learns nothing more; the test sees no delivery.
        }
    }
    if (m_changed)
        m_changed();
}

void PeerFiles::resourcesNotificationEvent(const BufferingCapability&)
{
    m_capabilityKnown = true;
    if (m_changed)
        m_changed();
}

void PeerFiles::addResourceReplyEvent(const AddResourceReply& reply, UserData)
{
    // A failed delivery adds nothing to the list but still triggers the callback below.
    if (!reply.isError)
        m_delivered.push_back(reply.resourceID);
    if (m_changed)
        m_changed();
}

} // namespace baseunitpeer
