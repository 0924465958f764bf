#pragma once

// The room dock's audio end for one test: dtls_relay (OpenSSL's DTLS server) in front of
// audio_peer.py (plain UDP). The relay runs until the object goes; the python peer until finish().
#include "testsupport/Process.h"
#include "testsupport/TempDir.h"
#include "testsupport/WaitUntil.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace roomdockpeer {

// A program running beside the test with its standard output in a file; its standard input is a
// pipe that the destructor closes before it ends the program.
class BackgroundProcess {
public:
    BackgroundProcess(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& outputFile)
    {
        int in[2];
        if (pipe(in) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        m_input = in[1];
    }
    ~BackgroundProcess()
    {
        if (m_input >= 0)
            close(m_input);
        if (m_pid <= 0)
            return;
        auto ended = [&](int seconds) {
            return testsupport::waitUntil([&] { return waitpid(m_pid, nullptr, WNOHANG) == m_pid; },
                                          std::chrono::seconds(seconds));
        };
        if (ended(1))
            return;
        kill(m_pid, SIGTERM); // programs that do not end with their input (openssl s_server)
        if (ended(5))
            return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    bool started() const { return m_pid > 0; }

private:
    pid_t m_pid = -1;
    int m_input = -1;
};

class AudioPeers {
public:
    // pythonArguments follow audio_peer.py's --port-file and --stop-file. dtlsPort 0: any free port.
    AudioPeers(std::vector<std::string> pythonArguments, uint16_t dtlsPort = 0, const std::string& pki = {})
    {
        std::vector<std::string> all = {testsupport::sourceDir() + "/tests/peers/roomdock/audio_peer.py",
                                        "--port-file", m_dir.file("python-port"), "--stop-file", m_dir.file("stop")};
        all.insert(all.end(), pythonArguments.begin(), pythonArguments.end());
        m_python = std::thread([this, all] { m_result = testsupport::runProcess("/usr/bin/python3", all, "", 180000); });
        if (!testsupport::waitUntil([&] { return !testsupport::readFile(m_dir.file("python-port")).empty(); },
                                    std::chrono::seconds(30)))
            return;
        std::vector<std::string> relay = {"--port", std::to_string(dtlsPort), "--port-file", m_dir.file("relay-ports"),
                                          "--forward", testsupport::readFile(m_dir.file("python-port"))};
        if (!pki.empty())
            relay.insert(relay.end(), {"--pki", pki});
        m_relay = std::make_unique<BackgroundProcess>(DTLS_RELAY, relay, m_dir.file("relay-out"));
        testsupport::waitUntil([&] { return !testsupport::readFile(m_dir.file("relay-ports")).empty(); },
                               std::chrono::seconds(30));
        std::istringstream ports(testsupport::readFile(m_dir.file("relay-ports")));
        ports >> m_dtlsPort;
    }
    ~AudioPeers()
    {
        stopPython();
        if (m_python.joinable())
            m_python.join();
    }

    uint16_t dtlsPort() const { return m_dtlsPort; }
    // "HANDSHAKE ..." lines of the relay so far.
    std::vector<std::string> handshakes() const
    {
        std::vector<std::string> lines;
        std::istringstream in(testsupport::readFile(m_dir.file("relay-out")));
        for (std::string line; std::getline(in, line);)
            if (line.rfind("HANDSHAKE", 0) == 0)
                lines.push_back(line);
        return lines;
    }
    void stopPython() { std::ofstream(m_dir.file("stop")) << "stop"; }
    // Ends the python peer and returns the datagrams it received (hex).
    std::vector<std::string> received()
    {
        stopPython();
        if (m_python.joinable())
            m_python.join();
        Json::Value value;
        std::istringstream in(m_result.output);
        Json::CharReaderBuilder reader;
        std::string errors;
        EXPECT_TRUE(Json::parseFromStream(reader, in, &value, &errors)) << m_result.output << m_result.error;
        std::vector<std::string> out;
        for (const auto& v : value["received"])
            out.push_back(v.asString());
        return out;
    }

private:
    testsupport::TempDir m_dir;
    std::thread m_python;
    testsupport::ProcessResult m_result;
    std::unique_ptr<BackgroundProcess> m_relay;
    uint16_t m_dtlsPort = 0;
};

} // namespace roomdockpeer
