#pragma once

// What the test Base Unit on a thread of its own (PeerThread) granted and was told to take back,
// over all its sessions, read on the peer's thread: each session's compositor grants "shared-1",
// "shared-2", ... of its own, named here "s<session>:shared-<n>". For the tests that check that the
// room keeps nothing this client does not show.
#include "BaseUnitPeer.h"
#include "PeerCompositor.h"
#include "PeerSession.h"
#include "PeerThread.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace sessiontest {

struct RoomRecord {
    std::vector<std::string> shared;
    std::vector<std::string> unshared;

    // Every source granted was taken back, once.
    bool balanced() const
    {
        return shared.size() == unshared.size() &&
               std::set<std::string>(shared.begin(), shared.end()) == std::set<std::string>(unshared.begin(), unshared.end());
    }
    bool unsharedOnce(const std::string& id) const
    {
        return std::count(unshared.begin(), unshared.end(), id) == 1;
    }
    std::string text() const
    {
        std::string t = "SHARED";
        for (const auto& s : shared)
            t += " " + s;
        t += " / UNSHARED";
        for (const auto& u : unshared)
            t += " " + u;
        return t;
    }

    static RoomRecord of(baseunitpeer::PeerThread& peer)
    {
        RoomRecord r;
        peer.run([&r](baseunitpeer::BaseUnitPeer& p) {
            for (int i = 0; i < p.sessionCount(); ++i) {
                const baseunitpeer::PeerCompositor* c = p.session(i)->compositor();
                if (!c)
                    continue;
                const std::string session = "s" + std::to_string(i) + ":";
                for (size_t n = 1; n <= c->record().shares.size(); ++n)
                    r.shared.push_back(session + "shared-" + std::to_string(n));
                for (const std::string& id : c->record().unshares)
                    r.unshared.push_back(session + id);
            }
        });
        return r;
    }
};

} // namespace sessiontest
