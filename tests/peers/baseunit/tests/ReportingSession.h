#pragma once
// The client's session against the in-process test Base Unit (the upserver tests' fixture), with
// every line the Base Unit reports kept in order, and a share of the content stream.
#include "PeerCompositor.h"
#include "SessionFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace peertest {

using namespace sessiontest;

class ReportingSession : public Session {
protected:
    void startReporting(PeerOptions options)
    {
        options.report = [this](const std::string& line) { lines.push_back(line); };
        if (!options.passcode.empty()) {
            const QString passcode = QString::fromStdString(options.passcode);
            onAsk = [this, passcode](int length) {
                if (length > 0)
                    server->replyForPasscode(passcode);
            };
        }
        start(options);
    }
    UPCompositorProtocolHandler* handler() const { return server->compositorProtocolHandler().get(); }
    // Asks the room to show the content stream (the Base Unit's answer is not waited for).
    void askToShare()
    {
        handler()->setStreamDescription(upserver::Content, UPStreamDescription(1280, 720, 0, 0));
        handler()->addToDisplay(upserver::Content);
    }
    // Shares the content stream until the room shows it.
    void share()
    {
        askToShare();
        handler()->startNegotiation(upserver::Content);
        ASSERT_TRUE(spinUntil([&] { return hasCompositor("on-display 0"); }, 10000));
    }
    bool hasLine(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    int linesStarting(const std::string& prefix) const
    {
        return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
    bool hasCompositor(const std::string& line) const
    {
        return std::find(compositorEvents.begin(), compositorEvents.end(), line) != compositorEvents.end();
    }
    // The first session that started (the one a resuming connection hands its channel to).
    PeerSession* owner() const
    {
        for (int i = 0; i < peer->sessionCount(); ++i)
            if (peer->session(i)->number() == 1)
                return peer->session(i);
        return nullptr;
    }

    std::vector<std::string> lines;
};

} // namespace peertest
