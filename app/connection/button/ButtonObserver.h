#pragma once

#include "button/gen4/Buttons.h"
#include "connection/DongleInfo.h"

#include <QList>
#include <QObject>
#include <QVariantMap>

#include <mutex>

namespace DatapumpComm {

// The Ruz4 Uzeriv's keys and error reports as Qt signals. The key signals are emitted at once, in
// the thread that reports them. Error reports are held back until startForwarding, then emitted in
// arrival order; from then on each is emitted at once.
//
// Threads: the dongle controller reports from its own threads while the connection thread calls
// startForwarding. One mutex guards the pending reports and the flag together, and every report is
// emitted with it held, so no report can overtake one that arrived before it. Receivers of
// onErrorReportReceivedEvent must therefore not call back into the observer.
class ButtonObserver : public QObject,
                       public donglecontroller::Buttons::Listener,
                       public donglecontroller::DongleInfo::Listener {
    Q_OBJECT
public:
    ButtonObserver() = default;

    void onMainButtonPressed() override;
    void onMainButtonReleased() override;
    void onQuickButtonPressed() override;
    void onQuickButtonReleased() override {}
    void onErrorReportReceived(const std::map<std::string, std::string>& properties) override;

    // Emits the reports held back, in their order, and forwards every later one at once. Once.
    void startForwarding();

signals:
    void onMainButtonPressedEvent();
    void onMainButtonReleasedEvent();
    void onQuickButtonPressedEvent();
    void onErrorReportReceivedEvent(QVariantMap properties);

private:
    std::mutex m_mutex;
    bool m_forwarding = false;
    QList<QVariantMap> m_pendingReports;
};

} // namespace DatapumpComm
