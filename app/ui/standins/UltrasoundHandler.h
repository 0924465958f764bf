#pragma once

#include <QObject>
#include <QString>

namespace client {

// Stand-in of the ultrasound helper's client until it lands: nothing is started and no Base Unit is
// ever reported. GUI thread.
class UltrasoundHandler : public QObject {
    Q_OBJECT
public:
    explicit UltrasoundHandler(QObject* parent = nullptr) : QObject(parent) {}

    void startListening(int mode)
    {
        m_listening = true;
        m_mode = mode;
    }
    void stopListening() { m_listening = false; }
    void quit() { m_quit = true; }
    bool isListening() const { return m_listening; }
    bool hasQuit() const { return m_quit; }

signals:
    void baseUnitInfoReceived(QString baseunitSN, QString passcode);

private:
    bool m_listening = false;
    bool m_quit = false;
    int m_mode = 0;
};

} // namespace client
