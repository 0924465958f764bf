#include "UltrasoundImpl.h"

#include "ultrasound/UltrasoundPayload.h"
#include "ultrasound/UltrasoundReceiverFactory.h"

#include <lol/QtStream.h>
#include <lol/lol.h>
#include <platform_utils/SystemQueries.h>
#include <platform_utils/WindowsHelpers.h>

#include <grpcpp/grpcpp.h>

#include <QString>

#include <chrono>

namespace ultrasound {

namespace {

int statusOf(const grpc::Status& status)
{
    return status.ok() ? 0 : 1;
}

void setDeadline(grpc::ClientContext& context)
{
    context.set_deadline(std::chrono::system_clock::now() + std::chrono::milliseconds(UltrasoundImpl::kCallDeadlineMs));
}

} // namespace

UltrasoundImpl::UltrasoundImpl(std::shared_ptr<grpc::Channel> channel, std::unique_ptr<HelperProcess> helper,
                               std::uint16_t port)
    : m_channel(std::move(channel)), m_stub(SonicHandoff::NewStub(m_channel)), m_helper(std::move(helper)), m_port(port)
{
}

UltrasoundImpl::~UltrasoundImpl()
{
    if (!m_quitDone)
        quitUltrasound();
    {
        std::lock_guard<std::mutex> lock(m_streamLock);
        m_closing = true;
        if (m_streamContext)
            m_streamContext->TryCancel();
    }
    if (m_readerThread.joinable())
        m_readerThread.join();
    m_stub.reset();
    m_channel.reset();
}

void UltrasoundImpl::setListener(std::shared_ptr<UltrasoundReceiverListener> listener)
{
    std::lock_guard<std::mutex> lock(m_listenerLock);
    m_listener = listener;
}

std::shared_ptr<UltrasoundReceiver::UltrasoundReceiverListener> UltrasoundImpl::lockListener()
{
    std::lock_guard<std::mutex> lock(m_listenerLock);
    return m_listener.lock();
}

bool UltrasoundImpl::isChannelAlive()
{
    if (m_quitDone)
        return false;
    if (m_helper->hasEnded() || !platform_utils::isProcessRunning(QString::fromLatin1(kHelperExecutableName))) {
        LOL_WARNING << "[UltrasoundImpl::isChannelAlive] SonicHandoff is not existing";
        return false;
    }
    if (m_channel->GetState(true) == GRPC_CHANNEL_SHUTDOWN) {
        LOL_WARNING << "[UltrasoundImpl::isChannelAlive] SonicHandoff channel is broken";
        return false;
    }
    return true;
}

bool UltrasoundImpl::helperHoldsPort(const char* method) const
{
    switch (platform_utils::localTcpListener(m_port, m_helper->pid())) {
    case platform_utils::LocalListener::Process:
        return true;
    case platform_utils::LocalListener::None:
        LOL_WARNING << "[UltrasoundImpl::" << method << "] SonicHandoff is not listening yet";
        return false;
    case platform_utils::LocalListener::Other:
        break;
    }
    LOL_WARNING << "[UltrasoundImpl::" << method << "] another program listens on the port of SonicHandoff";
    return false;
}

void UltrasoundImpl::startListening(int mode)
{
    LOL_INFO << "[UltrasoundImpl::startListening]";
    if (m_listening || !isChannelAlive())
        return;
    if (m_readerThread.joinable())
        m_readerThread.join();
    m_listening = true;
    m_mode = mode;
    LOL_INFO << "[UltrasoundImpl::startListening] Start new thread to listening";
    m_readerThread = std::thread([this] { readStreamDataFromServer(); });
}

void UltrasoundImpl::finishListening(int status)
{
    if (auto listener = lockListener())
        listener->onStartListeningFinished(status);
    m_listening = false;
}

// Reader thread.
void UltrasoundImpl::readStreamDataFromServer()
{
    LOL_INFO << "[UltrasoundImpl::readStreamDataFromServer]";
    // The helper may have gone between startListening and here: the stream ends before it began.
    if (!isChannelAlive() || !helperHoldsPort("readStreamDataFromServer")) {
        LOL_WARNING << "[UltrasoundImpl::readStreamDataFromServer] failed";
        finishListening(1);
        return;
    }
    grpc::ClientContext context;
    {
        std::lock_guard<std::mutex> lock(m_streamLock);
        if (m_closing) {
            finishListening(1);
            return;
        }
        m_streamContext = &context;
    }
    Mode request;
    request.set_mode(m_mode != 0 ? Mode::PowerSaving : Mode::Standard);
    std::unique_ptr<grpc::ClientReader<UltrasoundMsg>> reader = m_stub->startListening(&context, request);
    UltrasoundMsg message;
    std::string serial;
    std::string passcode;
    while (reader->Read(&message)) {
        if (!decodePayload(message.message(), serial, passcode))
            continue;
        // The passcode never reaches the log.
        LOL_INFO << QStringLiteral("[UltrasoundImpl::readStreamDataFromServer] receive data: %1")
                        .arg(QStringLiteral("Timestamp: %1, Message: %2")
                                 .arg(QString::number(message.timestamp()), QString::fromStdString(serial)));
        if (auto listener = lockListener())
            listener->onUltrasoundDataReady(Message{message.timestamp(), serial, passcode});
    }
    const grpc::Status status = reader->Finish();
    if (status.ok())
        LOL_INFO << "[UltrasoundImpl::readStreamDataFromServer] succeeded";
    else
        LOL_WARNING << "[UltrasoundImpl::readStreamDataFromServer] failed";
    {
        std::lock_guard<std::mutex> lock(m_streamLock);
        m_streamContext = nullptr;
    }
    reader.reset();
    finishListening(statusOf(status));
}

void UltrasoundImpl::stopListening()
{
    LOL_INFO << "[UltrasoundImpl::stopListening]";
    if (!m_listening || !isChannelAlive())
        return;
    grpc::Status status(grpc::StatusCode::FAILED_PRECONDITION, std::string());
    if (helperHoldsPort("stopListening")) {
        grpc::ClientContext context;
        setDeadline(context);
        google::protobuf::Empty request;
        google::protobuf::Empty reply;
        status = m_stub->stopListening(&context, request, &reply);
    }
    if (status.ok())
        LOL_INFO << "[UltrasoundImpl::stopListening] succeed";
    else
        LOL_WARNING << "[UltrasoundImpl::stopListening] failed";
    if (auto listener = lockListener())
        listener->onStopListeningFinished(statusOf(status));
}

void UltrasoundImpl::getCurrentTime()
{
    if (!isChannelAlive())
        return;
    grpc::Status status(grpc::StatusCode::FAILED_PRECONDITION, std::string());
    CurrentTime reply;
    if (helperHoldsPort("getCurrentTime")) {
        grpc::ClientContext context;
        setDeadline(context);
        google::protobuf::Empty request;
        status = m_stub->getCurrentTime(&context, request, &reply);
    }
    std::uint64_t timestamp = 0;
    if (status.ok()) {
        timestamp = reply.timestamp();
        LOL_INFO << QStringLiteral("[UltrasoundImpl::getCurrentTime] %1")
                        .arg(QStringLiteral("Current time: ") + QString::number(timestamp));
    } else {
        LOL_WARNING << "[UltrasoundImpl::getCurrentTime] failed";
    }
    if (auto listener = lockListener())
        listener->onGetCurrentTimeFinished(statusOf(status), timestamp);
}

void UltrasoundImpl::getHistory(int duration)
{
    if (!isChannelAlive())
        return;
    grpc::Status status(grpc::StatusCode::FAILED_PRECONDITION, std::string());
    History reply;
    if (helperHoldsPort("getHistory")) {
        grpc::ClientContext context;
        setDeadline(context);
        Duration request;
        request.set_duration(static_cast<std::uint64_t>(static_cast<std::int64_t>(duration)));
        status = m_stub->getHistory(&context, request, &reply);
    }
    // Entries keep their raw payloads, passcodes included: they are handed on, never logged.
    std::vector<Message> history;
    if (status.ok()) {
        LOL_INFO << QStringLiteral("[UltrasoundImpl::getHistory] size: %1").arg(reply.ultrasoundmsg_size());
        history.reserve(static_cast<size_t>(reply.ultrasoundmsg_size()));
        for (const UltrasoundMsg& entry : reply.ultrasoundmsg())
            history.push_back(Message{entry.timestamp(), entry.message(), std::string()});
    } else {
        LOL_WARNING << "[UltrasoundImpl::getHistory] failed";
    }
    if (auto listener = lockListener())
        listener->onGetHistoryFinished(statusOf(status), history);
}

void UltrasoundImpl::getVersion()
{
    if (!isChannelAlive())
        return;
    grpc::Status status(grpc::StatusCode::FAILED_PRECONDITION, std::string());
    Version reply;
    if (helperHoldsPort("getVersion")) {
        grpc::ClientContext context;
        setDeadline(context);
        google::protobuf::Empty request;
        status = m_stub->getVersion(&context, request, &reply);
    }
    std::string version;
    if (status.ok()) {
        version = reply.version();
        LOL_INFO << QStringLiteral("[UltrasoundImpl::getVersion] %1").arg(QString::fromStdString(version));
    } else {
        LOL_WARNING << "[UltrasoundImpl::getVersion] failed";
    }
    if (auto listener = lockListener())
        listener->onGetVersionFinished(statusOf(status), version);
}

void UltrasoundImpl::quitUltrasound()
{
    LOL_INFO << "[UltrasoundImpl::quitUltrasound]";
    if (!isChannelAlive()) {
        // Nothing to ask; still, the helper started here does not outlive the quit (a no-op when
        // it has ended already).
        m_helper->end(0);
        return;
    }
    grpc::Status status(grpc::StatusCode::FAILED_PRECONDITION, std::string());
    if (helperHoldsPort("quitUltrasound")) {
        grpc::ClientContext context;
        setDeadline(context);
        google::protobuf::Empty request;
        google::protobuf::Empty reply;
        status = m_stub->quit(&context, request, &reply);
    }
    if (status.ok()) {
        LOL_INFO << "[UltrasoundImpl::quitUltrasound] succeeded";
        m_quitDone = true;
        m_listening = false;
    } else {
        LOL_WARNING << "[UltrasoundImpl::quitUltrasound] failed";
    }
    // A helper that was not listening yet, refused or did not answer is terminated at once; one
    // that accepted gets a short while to end by itself.
    m_helper->end(status.ok() ? kQuitGraceMs : 0);
    if (auto listener = lockListener())
        listener->onQuitFinished(statusOf(status));
}

} // namespace ultrasound
