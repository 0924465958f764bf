// The file-transfer half of the controller: outgoing transfers (init, chunks from a data source on
// a sending thread of their own, end, completion by the end reply) and the one incoming transfer
// that getFile asks the Button for.
#include "bg4ctl/ButtonGen4Controller.h"

#include "tracing.h"

#include <system_error>

namespace bg4ctl {

void ButtonGen4ControllerImpl::sendFile(bg4ctl_iodevice* device, bg4ctl_fileType type, DataSource source,
                                        FileCompletion completion)
{
    bool sent = false;
    {
        std::lock_guard<std::mutex> lock(outgoingTransfers_.mutex);
        uint32_t counter = 0;
        sent = bg4ctl_file_initTransfer(bg4ctl_getFile(context_), device, type, &counter);
        if (sent) {
            OutgoingTransfer& entry = outgoingTransfers_.entries[counter];
            entry.completion = std::move(completion);
            entry.device = device;
            entry.source = std::move(source);
        }
    }
    if (!sent && completion)
        completion(bg4ctl_file_fail);
}

void ButtonGen4ControllerImpl::completeOutgoing(bg4ctl_fileStatus status, uint32_t packetCounter)
{
    FileCompletion completion;
    std::thread thread;
    {
        std::lock_guard<std::mutex> lock(outgoingTransfers_.mutex);
        auto it = outgoingTransfers_.entries.find(packetCounter);
        if (it == outgoingTransfers_.entries.end())
            return;
        completion = std::move(it->second.completion);
        thread = std::move(it->second.thread);
        it->second.aborted->store(true);
        outgoingTransfers_.entries.erase(it);
    }
    // Joined outside the lock: the thread may still be waiting for it.
    if (thread.joinable())
        thread.join();
    if (completion)
        completion(status);
}

void ButtonGen4ControllerImpl::abortOutgoing()
{
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(outgoingTransfers_.mutex);
        for (auto& entry : outgoingTransfers_.entries) {
            if (entry.second.completion)
                entry.second.completion(bg4ctl_file_connectionLost);
            entry.second.aborted->store(true);
            if (entry.second.thread.joinable())
                threads.push_back(std::move(entry.second.thread));
        }
        outgoingTransfers_.entries.clear();
    }
    for (std::thread& thread : threads)
        thread.join();
}

void ButtonGen4ControllerImpl::sendingThread(StartRecord* record)
{
    ButtonGen4ControllerImpl* controller = record->controller;
    const uint32_t counter = record->packetCounter;
    delete record;
    bg4ctl_iodevice* device = nullptr;
    DataSource source;
    std::shared_ptr<std::atomic<bool>> aborted;
    {
        std::lock_guard<std::mutex> lock(controller->outgoingTransfers_.mutex);
        auto it = controller->outgoingTransfers_.entries.find(counter);
        if (it == controller->outgoingTransfers_.entries.end())
            return;
        device = it->second.device;
        source = it->second.source;
        aborted = it->second.aborted;
    }
    bg4ctl_file* file = bg4ctl_getFile(controller->context_);
    bool success = false;
    try {
        for (;;) {
            if (aborted->load() || !source)
                break;
            const uint8_t* data = nullptr;
            uint32_t count = 0;
            if (!source(&data, bg4ctl_file_getMaxChunkSize(), &count))
                break;
            if (count == 0) {
                success = true;
                break;
            }
            if (!data || count > bg4ctl_file_getMaxChunkSize() || !bg4ctl_file_sendData(file, device, counter, data, count))
                break;
        }
    } catch (const std::exception& error) {
        BG4CTL_TRACE_ERROR("file data source failed: %s", error.what());
    }
    bg4ctl_file_endTransfer(file, device, counter, success ? 0 : 1);
}

void ButtonGen4ControllerImpl::onInitReply(void* user, uint32_t status, uint32_t counter)
{
    if (!user)
        return;
    ButtonGen4ControllerImpl* c = static_cast<ButtonGen4ControllerImpl*>(user);
    if (status != bg4ctl_file_ok) {
        c->completeOutgoing(bg4ctl_fileStatus(status), counter);
        return;
    }
    bool failed = false;
    {
        std::lock_guard<std::mutex> lock(c->outgoingTransfers_.mutex);
        auto it = c->outgoingTransfers_.entries.find(counter);
        if (it == c->outgoingTransfers_.entries.end())
            return;
        // A second accepting reply finds the thread running and changes nothing.
        if (it->second.thread.joinable())
            return;
        auto* record = new StartRecord{c, counter};
        try {
            it->second.thread = std::thread(&ButtonGen4ControllerImpl::sendingThread, record);
        } catch (const std::system_error&) {
            delete record;
            failed = true;
        }
    }
    if (failed) {
        BG4CTL_TRACE_ERROR("could not start the sending thread of a file transfer");
        c->completeOutgoing(bg4ctl_file_fail, counter);
    }
}

void ButtonGen4ControllerImpl::onDataReply(void* user, uint32_t status, uint32_t counter)
{
    if (!user || status == bg4ctl_file_ok)
        return;
    ButtonGen4ControllerImpl* c = static_cast<ButtonGen4ControllerImpl*>(user);
    std::lock_guard<std::mutex> lock(c->outgoingTransfers_.mutex);
    auto it = c->outgoingTransfers_.entries.find(counter);
    if (it != c->outgoingTransfers_.entries.end())
        it->second.aborted->store(true);
}

void ButtonGen4ControllerImpl::onEndReply(void* user, uint32_t status, uint32_t counter)
{
    if (user)
        static_cast<ButtonGen4ControllerImpl*>(user)->completeOutgoing(bg4ctl_fileStatus(status), counter);
}

uint64_t ButtonGen4ControllerImpl::getFile(bg4ctl_iodevice* device, bg4ctl_fileType type, Sink sink,
                                           FileCompletion completion)
{
    uint64_t ticket = 0;
    {
        std::lock_guard<std::mutex> lock(incomingMutex_);
        incomingSink_ = std::move(sink);
        incomingCompletion_ = completion;
        ticket = ++incomingTicket_;
    }
    if (!bg4ctl_file_getFile(bg4ctl_getFile(context_), device, type, nullptr)) {
        detachIncomingFile(ticket);
        if (completion)
            completion(bg4ctl_file_fail);
    }
    return ticket;
}

void ButtonGen4ControllerImpl::detachIncomingFile(uint64_t ticket)
{
    std::lock_guard<std::mutex> lock(incomingMutex_);
    if (ticket != incomingTicket_)
        return;
    incomingSink_ = nullptr;
    incomingCompletion_ = nullptr;
}

void ButtonGen4ControllerImpl::onGetReply(void* user, uint32_t status)
{
    if (!user || status == bg4ctl_file_ok)
        return;
    ButtonGen4ControllerImpl* c = static_cast<ButtonGen4ControllerImpl*>(user);
    std::lock_guard<std::mutex> lock(c->incomingMutex_);
    if (c->incomingCompletion_)
        c->incomingCompletion_(bg4ctl_fileStatus(status));
}

uint32_t ButtonGen4ControllerImpl::onInitRequest(void*, uint32_t, const bg4ctl_fileTransferContext*)
{
    return bg4ctl_file_ok;
}

uint32_t ButtonGen4ControllerImpl::onDataRequest(void* user, const uint8_t* data, uint32_t length,
                                                 const bg4ctl_fileTransferContext*)
{
    if (!user)
        return bg4ctl_file_fail;
    ButtonGen4ControllerImpl* c = static_cast<ButtonGen4ControllerImpl*>(user);
    std::lock_guard<std::mutex> lock(c->incomingMutex_);
    // No getFile waiting for it: nobody takes the bytes.
    if (!c->incomingSink_)
        return bg4ctl_file_fail;
    if (c->incomingSink_(data, length))
        return bg4ctl_file_ok;
    if (c->incomingCompletion_)
        c->incomingCompletion_(bg4ctl_file_fail);
    return bg4ctl_file_fail;
}

uint32_t ButtonGen4ControllerImpl::onEndRequest(void* user, uint32_t value, const bg4ctl_fileTransferContext*)
{
    const uint32_t outcome = value != 0 ? bg4ctl_file_fail : bg4ctl_file_ok;
    if (!user)
        return outcome;
    ButtonGen4ControllerImpl* c = static_cast<ButtonGen4ControllerImpl*>(user);
    std::lock_guard<std::mutex> lock(c->incomingMutex_);
    if (!c->incomingCompletion_)
        return bg4ctl_file_fail;
    c->incomingCompletion_(bg4ctl_fileStatus(outcome));
    return outcome;
}

} // namespace bg4ctl
