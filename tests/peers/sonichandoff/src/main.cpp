// Stand-in of the ultrasound helper program: SonicHandoff -p <port>. Serves on 127.0.0.1 only and
// ends after a successful quit.
#include "Script.h"
#include "StandInService.h"

#include <grpcpp/grpcpp.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

int main(int argc, char** argv)
{
    int port = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-p") == 0)
            port = std::atoi(argv[i + 1]);
    }
    if (port <= 0 || port > 65535) {
        std::cerr << "usage: SonicHandoff -p <port>\n";
        return 2;
    }
    Journal journal(environment("SONICHANDOFF_JOURNAL"));
    const std::string scriptPath = environment("SONICHANDOFF_SCRIPT");
    const Script script = scriptPath.empty() ? Script() : Script::load(scriptPath);
    journal.write("launch pid=" + std::to_string(::getpid()));
    if (script.ignoresSigterm)
        std::signal(SIGTERM, SIG_IGN);
    // A helper that is slow to come up: calls made meanwhile find nobody listening.
    std::this_thread::sleep_for(std::chrono::milliseconds(script.listenDelayMs));
    StandInService service(script, journal);

    grpc::ServerBuilder builder;
    builder.AddListeningPort("127.0.0.1:" + std::to_string(port), grpc::InsecureServerCredentials());
    builder.RegisterService(&service);
    std::unique_ptr<grpc::Server> server = builder.BuildAndStart();
    if (!server) {
        journal.write("cannot listen port=" + std::to_string(port));
        return 1;
    }
    journal.write("start pid=" + std::to_string(::getpid()) + " port=" + std::to_string(port));

    service.waitForQuit();
    // Lets the answer to quit leave, then ends whatever is still open.
    server->Shutdown(std::chrono::system_clock::now() + std::chrono::milliseconds(500));
    journal.write("exit");
    return 0;
}
