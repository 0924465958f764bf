#pragma once

// Runs tests/peers/roomdock/fake_room_dock.py for one test: started on a thread of its own, with
// the address it listens on published through a file; finish() waits for its report.
#include "testsupport/Process.h"
#include "testsupport/TempDir.h"
#include "testsupport/WaitUntil.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <sstream>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace roomdockpeer {

class RoomDockPeer {
public:
    // `arguments` follow the link name ("camera" or "speakerphone"); the port or ready file is added.
    RoomDockPeer(const std::string& link, std::vector<std::string> arguments)
    {
        const std::string script = testsupport::sourceDir() + "/tests/peers/roomdock/fake_room_dock.py";
        std::vector<std::string> all = {script, link, link == "camera" ? "--port-file" : "--ready-file", m_portFile};
        all.insert(all.end(), arguments.begin(), arguments.end());
        m_thread = std::thread([this, all] { m_result = testsupport::runProcess("/usr/bin/python3", all, "", 120000); });
    }
    ~RoomDockPeer()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    // The port it listens on (camera), or 1 once it listens (speakerphone); 0 when it never started.
    uint16_t waitUntilListening()
    {
        if (!testsupport::waitUntil([&] { return !testsupport::readFile(m_portFile).empty(); },
                                    std::chrono::seconds(30)))
            return 0;
        const std::string text = testsupport::readFile(m_portFile);
        return text.empty() ? 0 : uint16_t(std::stoi(text));
    }

    // Waits for the peer to end and returns its JSON report (and its standard error on failure).
    testsupport::ProcessResult finish()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_result;
    }

    // finish(), with the JSON report parsed; a failed run or report fails the calling test.
    Json::Value report()
    {
        const auto r = finish();
        EXPECT_EQ(r.exitCode, 0) << r.error;
        Json::Value value;
        std::istringstream in(r.output);
        Json::CharReaderBuilder reader;
        std::string errors;
        EXPECT_TRUE(Json::parseFromStream(reader, in, &value, &errors)) << r.output << r.error;
        return value;
    }

private:
    testsupport::TempDir m_dir;
    std::string m_portFile = m_dir.file("port");
    testsupport::ProcessResult m_result;
    std::thread m_thread;
};

} // namespace roomdockpeer
