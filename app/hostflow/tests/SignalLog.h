#pragma once

#include "hostflow/HostFlowHandler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <string>
#include <vector>

namespace meetingtest {

using client::HostFlowHandler;
using meetingia::IUCAppDetector;

inline std::string q(const QString& s) { return s.toStdString(); }

// Every signal of the handler as "<signal> <arguments>", with the thread it arrived on.
class SignalLog : public QObject {
public:
    explicit SignalLog(HostFlowHandler& h)
    {
        m_clock.start();
        using H = HostFlowHandler;
        auto t = [](IUCAppDetector::UCDetectionType type) { return std::to_string(type); };
        connect(&h, &H::startMeeting, this, [this](QString s) { add("startMeeting " + q(s)); });
        connect(&h, &H::stopMeeting, this, [this](QString s) { add("stopMeeting " + q(s)); });
        connect(&h, &H::retryContentShare, this, [this](bool b, QString type, QString id) {
            add("retryContentShare " + std::to_string(b) + " " + q(type) + " " + q(id));
        });
        connect(&h, &H::ucMeetingSourceIdChanged, this, [this](qlonglong id) { add("sourceIdChanged " + std::to_string(id)); });
        connect(&h, &H::focusDetected, this, [this, t](IUCAppDetector::UCDetectionType type, qlonglong id) {
            add("focus " + t(type) + " " + std::to_string(id));
        });
        connect(&h, &H::sharingDetected, this,
                [this, t](IUCAppDetector::UCDetectionType type, qlonglong id, std::string st, bool user) {
                    add("sharing " + t(type) + " " + std::to_string(id) + " " + st + " " + std::to_string(user));
                });
        connect(&h, &H::unSupportedSharingDetected, this, [this, t](IUCAppDetector::UCDetectionType type, std::string st) {
            add("unsupported " + t(type) + " [" + st + "]");
        });
        connect(&h, &H::switchSharingDetected, this,
                [this, t](IUCAppDetector::UCDetectionType type, qlonglong id, std::string st, bool user) {
                    add("switch " + t(type) + " " + std::to_string(id) + " " + st + " " + std::to_string(user));
                });
        connect(&h, &H::unsharingDetected, this,
                [this, t](IUCAppDetector::UCDetectionType type, qlonglong id, std::string st) {
                    add("unsharing " + t(type) + " " + std::to_string(id) + " " + st);
                });
        connect(&h, &H::startMeetingDetected, this,
                [this, t](IUCAppDetector::UCDetectionType type, qlonglong id, std::string tool, std::string app,
                          int locale, std::string os) {
                    add("startDetected " + t(type) + " " + std::to_string(id) + " " + tool + " " + app + " " +
                        std::to_string(locale) + " " + os);
                });
        connect(&h, &H::stopMeetingDetected, this, [this, t](IUCAppDetector::UCDetectionType type, qlonglong id) {
            add("stopDetected " + t(type) + " " + std::to_string(id));
        });
        connect(&h, &H::meetingStatusUpdated, this,
                [this, t](IUCAppDetector::UCDetectionType type, qlonglong id, bool minimized) {
                    add("status " + t(type) + " " + std::to_string(id) + " " + std::to_string(minimized));
                });
        connect(&h, &H::meetingRoomLayoutChanged, this, [this, t](IUCAppDetector::UCDetectionType type, qlonglong id) {
            add("layout " + t(type) + " " + std::to_string(id));
        });
        connect(&h, &H::meetingAreaChanged, this, [this](qlonglong id, QRect r) {
            add("area " + std::to_string(id) + " " + std::to_string(r.x()) + " " + std::to_string(r.y()) + " " +
                std::to_string(r.width()) + " " + std::to_string(r.height()));
        });
        connect(&h, &H::ucMeetingRoomInfoUpdated, this, [this](QString type, QString app, int locale, QString os) {
            add("roominfo " + q(type) + " " + q(app) + " " + std::to_string(locale) + " " + q(os));
        });
        connect(&h, &H::ucToolVersionDetected, this, [this](std::string version) { add("tool " + version); });
    }
    std::vector<std::string> take()
    {
        std::vector<std::string> out;
        out.swap(lines);
        return out;
    }
    // The lines that begin so.
    std::vector<std::string> starting(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& line : lines)
            if (line.rfind(prefix, 0) == 0)
                out.push_back(line);
        return out;
    }
    // Milliseconds since the log was made, when the first line that begins so arrived; -1 if none.
    qint64 arrival(const std::string& prefix) const
    {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(prefix, 0) == 0)
                return times[i];
        return -1;
    }
    std::vector<std::string> lines;
    std::vector<qint64> times;
    bool offGuiThread = false;

private:
    void add(const std::string& line)
    {
        offGuiThread |= QThread::currentThread() != QCoreApplication::instance()->thread();
        lines.push_back(line);
        times.push_back(m_clock.elapsed());
    }
    QElapsedTimer m_clock;
};

} // namespace meetingtest
