#pragma once

#include "Script.h"

#include "sonichandoff.grpc.pb.h"

#include <condition_variable>
#include <mutex>

// The helper's six calls as the script says. The stream and the calls run on the server's threads;
// one lock guards the stop and quit requests.
class StandInService final : public ultrasound::SonicHandoff::Service {
public:
    StandInService(Script script, Journal& journal) : m_script(std::move(script)), m_journal(journal) {}

    // Blocks until a successful quit was answered.
    void waitForQuit();

    grpc::Status startListening(grpc::ServerContext* context, const ultrasound::Mode* request,
                                grpc::ServerWriter<ultrasound::UltrasoundMsg>* writer) override;
    grpc::Status stopListening(grpc::ServerContext* context, const google::protobuf::Empty* request,
                               google::protobuf::Empty* reply) override;
    grpc::Status getCurrentTime(grpc::ServerContext* context, const google::protobuf::Empty* request,
                                ultrasound::CurrentTime* reply) override;
    grpc::Status getHistory(grpc::ServerContext* context, const ultrasound::Duration* request,
                            ultrasound::History* reply) override;
    grpc::Status getVersion(grpc::ServerContext* context, const google::protobuf::Empty* request,
                            ultrasound::Version* reply) override;
    grpc::Status quit(grpc::ServerContext* context, const google::protobuf::Empty* request,
                      google::protobuf::Empty* reply) override;

private:
    // The scripted answer of a single call: OK, an error, or none until the client gives up.
    grpc::Status scripted(grpc::ServerContext* context, const std::string& call);
    // Waits up to ms for `done` or the client's cancellation; true when `done` holds.
    template <typename Done>
    bool waitFor(grpc::ServerContext* context, int ms, Done done);

    const Script m_script;
    Journal& m_journal;
    std::mutex m_lock;
    std::condition_variable m_changed;
    unsigned m_stops = 0; // stopListening calls answered so far
    bool m_quit = false;
};
