/*
 * Polls a text file and plays its commands to the peer's sessions. Each follow() first adds the
 * newly completed lines to m_lines, then walks the sessions and plays to each the lines from its
 * own position in m_next. That position is per session, so one session can lag behind without
 * holding up or repeating lines for another.
 */
#include "PeerCommandFile.h"

#include "BaseUnitPeer.h"
#include "PeerCompositor.h"
#include "PeerSession.h"

#include <QFile>

namespace baseunitpeer {

namespace {

// Leading blanks are skipped, so "  drop now" gives "drop".
QString verbOf(const QString& line) { return line.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty); }

// The words after the verb, as given but for the blanks around them.
QString restOf(const QString& line)
{
    // Trimming first puts the verb at position 0, so its length is the right cut: "unshare  room
    // busy " loses 7 characters and leaves "room busy".
    const QString trimmed = line.trimmed();
    return trimmed.mid(verbOf(trimmed).size()).trimmed();
}

} // namespace

PeerCommandFile::PeerCommandFile(QString path, std::function<void(const std::string&)> report)
    : m_path(std::move(path)), m_report(std::move(report))
{
}

bool PeerCommandFile::known(const QString& line)
{
    static const QStringList verbs = {QStringLiteral("unshare"),       QStringLiteral("drop"),
                                      QStringLiteral("drop-stop"),     QStringLiteral("hold"),
                                      QStringLiteral("answer"),        QStringLiteral("release"),
                                      QStringLiteral("hold-takeback"), QStringLiteral("answer-takeback")};
    return verbs.contains(verbOf(line));
}

void PeerCommandFile::follow(BaseUnitPeer& peer)
{
    // Taken before reading, this is the index of the first line that this call adds.
    const int before = m_lines.size();
    QFile file(m_path);
    if (file.open(QIODevice::ReadOnly)) {
        const QString text = QString::fromUtf8(file.readAll());
        // Text after the last newline may still be half written and waits for a later call:
        // "hold\ndro" yields just "hold" now.
        const int complete = text.lastIndexOf(QLatin1Char('\n'));
        const QStringList lines = complete < 0 ? QStringList() : text.left(complete).split(QLatin1Char('\n'));
        // Lines are told apart by index alone, so the file may only grow; a change to a line
        // already read goes unnoticed.
        for (int n = m_lines.size(); n < lines.size(); ++n) {
            const QString line = lines[n].trimmed();
            m_lines.push_back(line);
            if (!line.isEmpty() && !known(line) && m_report)
                m_report("UNKNOWN COMMAND " + line.toStdString());
        }
    }
    for (int i = 0; i < peer.sessionCount(); ++i) {
        PeerSession* session = peer.session(i);
        if (session->life() != PeerSession::Life::Live && session->life() != PeerSession::Life::Interrupted)
            continue;
        // A session first seen now is due the lines of this reading, not those it came after.
        int& next = m_next.emplace(session, before).first->second;
        // An interrupted session has its position noted above but plays nothing yet; it catches up
        // from there once it is live with a compositor.
        if (session->life() != PeerSession::Life::Live || !session->compositor())
            continue;
        for (; next < m_lines.size(); ++next)
            if (!m_lines[next].isEmpty() && known(m_lines[next]))
                play(*session, m_lines[next]);
    }
}

void PeerCommandFile::play(PeerSession& session, const QString& line)
{
    const QString verb = verbOf(line);
    if (verb == QLatin1String("unshare"))
        session.takeOffShown(restOf(line).toStdString());
    else if (PeerCompositor* compositor = session.compositor()) {
        if (verb == QLatin1String("hold"))
            compositor->holdShareAnswers(true);
        else if (verb == QLatin1String("answer"))
            compositor->answerHeldShare();
        else if (verb == QLatin1String("release")) {
            compositor->holdShareAnswers(false);
            compositor->holdTakeBackAnswers(false);
        } else if (verb == QLatin1String("hold-takeback"))
            compositor->holdTakeBackAnswers(true);
        else if (verb == QLatin1String("answer-takeback"))
            compositor->answerHeldTakeBack();
    }
    // Reported before the drop, whose loss the session reports next.
    if (m_report)
        m_report("PLAYED " + line.toStdString());
    if (verb == QLatin1String("drop"))
        session.drop();
    else if (verb == QLatin1String("drop-stop"))
        session.dropAndStop();
}

} // namespace baseunitpeer
