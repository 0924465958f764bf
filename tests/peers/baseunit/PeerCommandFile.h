#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <string>

namespace baseunitpeer {

class BaseUnitPeer;
class PeerSession;

// What the Base Unit does on its own, from a file a test appends to: one command a line, a verb
// and its words. The file is read again on every follow(); each complete new line is played to
// every session that is live when it is read, once that session can take it (started, not
// interrupted, its compositor set up), and then reported "PLAYED <line>" for that session.
// Verbs: "unshare [reason words...]" takes off every source the session shows, with the reason as
// given (may be empty; PeerSession::takeOffShown); "drop" closes the session's control connection
// (PeerSession::drop: the room's end of a blink in the network; the client may resume); "hold" makes
// every later share answer of the session wait, "answer" sends the oldest one held, "release" sends
// every one held and answers at once again (PeerCompositor::holdShareAnswers, take-backs held too);
// "hold-takeback" and "answer-takeback" do the same for take-back answers (holdTakeBackAnswers). A line with another
// verb is reported "UNKNOWN COMMAND <line>" once and played to none; blank lines are skipped. Peer
// thread only.
class PeerCommandFile {
public:
    PeerCommandFile(QString path, std::function<void(const std::string& line)> report);

    void follow(BaseUnitPeer& peer);

private:
    static bool known(const QString& line);
    void play(PeerSession& session, const QString& line);

    QString m_path;
    std::function<void(const std::string&)> m_report;
    QStringList m_lines;                // complete lines read so far
    std::map<PeerSession*, int> m_next; // the next line due to each session seen live
};

} // namespace baseunitpeer
