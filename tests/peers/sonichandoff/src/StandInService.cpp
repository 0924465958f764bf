/*
 * Answers the helper's calls from the script and journals each one on arrival. The calls meet
 * through m_stops and m_quit: stopListening and quit change them under m_lock and notify
 * m_changed, which wakes the open stream in startListening and the thread in waitForQuit. Delays
 * and hangs go through waitFor, which also notices a client that has cancelled.
 */
#include "StandInService.h"

#include <chrono>

using grpc::ServerContext;
using grpc::Status;

// Tests done with m_lock held and before the deadline, so a condition that already holds gives
// true even when ms is 0. Callers must not hold m_lock, and done must not take it.
template <typename Done>
bool StandInService::waitFor(ServerContext* context, int ms, Done done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    std::unique_lock<std::mutex> lock(m_lock);
    while (!done()) {
        if (context->IsCancelled() || std::chrono::steady_clock::now() >= end)
            return false;
        // A client's cancellation does not notify m_changed, so the wait ends after at most about
        // 20 ms to look at IsCancelled again.
        m_changed.wait_for(lock, std::chrono::milliseconds(20));
    }
    return true;
}

void StandInService::waitForQuit()
{
    std::unique_lock<std::mutex> lock(m_lock);
    m_changed.wait(lock, [this] { return m_quit; });
}

Status StandInService::scripted(ServerContext* context, const std::string& call)
{
    const std::string behaviour = m_script.behaviourOf(call);
    if (behaviour == "hang") {
        waitFor(context, 24 * 3600 * 1000, [] { return false; });
        // Not OK, so a hanging stopListening or quit leaves m_stops and m_quit as they were.
        return Status(grpc::StatusCode::CANCELLED, "given up by the client");
    }
    if (behaviour == "fail")
        return Status(grpc::StatusCode::INTERNAL, "scripted failure");
    return Status::OK;
}

Status StandInService::startListening(ServerContext* context, const ultrasound::Mode* request,
                                      grpc::ServerWriter<ultrasound::UltrasoundMsg>* writer)
{
    m_journal.write("startListening mode=" + std::to_string(request->mode()));
    unsigned stopsBefore = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // A count instead of a flag keeps earlier stops from ending this stream: if it starts at
        // 2, the stream ends once a further stop makes it 3.
        stopsBefore = m_stops;
    }
    const bool ignoresStop = m_script.streamEnd == "hang";
    auto ended = [&] { return m_quit || (!ignoresStop && m_stops != stopsBefore); };
    for (const Script::Entry& entry : m_script.payloads) {
        // False from waitFor means that the delay ran out or the client cancelled, hence the
        // second check before sending.
        if (waitFor(context, entry.delayMs, ended) || context->IsCancelled())
            return Status::OK;
        ultrasound::UltrasoundMsg message;
        message.set_timestamp(entry.timestamp);
        message.set_message(entry.bytes);
        if (!writer->Write(message))
            return Status(grpc::StatusCode::CANCELLED, "client went away");
        m_journal.write("sent timestamp=" + std::to_string(entry.timestamp));
    }
    if (m_script.streamEnd == "ok")
        return Status::OK;
    if (m_script.streamEnd == "fail")
        return Status(grpc::StatusCode::UNAVAILABLE, "scripted end of the stream");
    // With "hang", ended looks at m_quit alone, so a stop request leaves the stream open.
    waitFor(context, 24 * 3600 * 1000, ended);
    return context->IsCancelled() ? Status(grpc::StatusCode::CANCELLED, "cancelled") : Status::OK;
}

Status StandInService::stopListening(ServerContext* context, const google::protobuf::Empty*, google::protobuf::Empty*)
{
    m_journal.write("stopListening");
    const Status status = scripted(context, "stopListening");
    if (status.ok()) {
        std::lock_guard<std::mutex> lock(m_lock);
        ++m_stops;
        m_changed.notify_all();
    }
    return status;
}

Status StandInService::getCurrentTime(ServerContext* context, const google::protobuf::Empty*, ultrasound::CurrentTime* reply)
{
    m_journal.write("getCurrentTime");
    reply->set_timestamp(m_script.time);
    return scripted(context, "getCurrentTime");
}

Status StandInService::getHistory(ServerContext* context, const ultrasound::Duration* request, ultrasound::History* reply)
{
    m_journal.write("getHistory duration=" + std::to_string(request->duration()));
    for (const Script::Entry& entry : m_script.history) {
        ultrasound::UltrasoundMsg* message = reply->add_ultrasoundmsg();
        message->set_timestamp(entry.timestamp);
        message->set_message(entry.bytes);
    }
    return scripted(context, "getHistory");
}

Status StandInService::getVersion(ServerContext* context, const google::protobuf::Empty*, ultrasound::Version* reply)
{
    m_journal.write("getVersion");
    reply->set_version(m_script.version);
    return scripted(context, "getVersion");
}

Status StandInService::quit(ServerContext* context, const google::protobuf::Empty*, google::protobuf::Empty*)
{
    m_journal.write("quit");
    const Status status = scripted(context, "quit");
    // scripted answers OK to "ignore", as to any word it does not know, so the case is told apart
    // here and waitForQuit stays blocked.
    if (status.ok() && m_script.behaviourOf("quit") != "ignore") {
        std::lock_guard<std::mutex> lock(m_lock);
        m_quit = true;
        m_changed.notify_all();
    }
    return status;
}
