#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

#include <ultrasound/UltrasoundReceiver.h>

namespace client {

// The client's side of the ultrasound helper program, for the user interface: at construction it
// ends any helper of the product left running, starts a new one on a free port and keeps the
// receiver; the user interface starts and stops listening and hears `baseUnitInfoReceived` when a
// Base Unit's signal was heard (with the room's passcode when it carried one).
//
// GUI thread. The receiver's reader thread reaches the handler only by a queued invocation; the
// passcode travels in that invocation and in the signal, never in the log.
class UltrasoundHandler : public QObject {
    Q_OBJECT
public:
    // The helper is looked for in the folder above the client's executable folder.
    explicit UltrasoundHandler(QObject* parent = nullptr);
    // The same with the folder that holds the client's executable (tests lay out their own).
    UltrasoundHandler(const QString& applicationFolder, QObject* parent);
    ~UltrasoundHandler() override;

    void startListening(int mode);
    void stopListening();
    void quit();
    void getCurrentTime();
    void getHistory(int duration);
    void getVersion();

signals:
    void baseUnitInfoReceived(QString baseunitSN, QString passcode);
    void curTimeReceived(uint64_t time);
    void versionReceived(QString version);
    void historyReceived(std::vector<ultrasound::UltrasoundReceiver::Message> history);

public slots:
    // Invoked by name from the reader thread, queued: emits baseUnitInfoReceived on the GUI thread.
    void onUltrasoundDataReadyImpl(QString baseunitSN, QString passcode);

private:
    class UltrasoundListener;

    std::shared_ptr<ultrasound::UltrasoundReceiver> m_receiver;
    std::shared_ptr<UltrasoundListener> m_listener;
};

} // namespace client

Q_DECLARE_METATYPE(std::vector<ultrasound::UltrasoundReceiver::Message>)
