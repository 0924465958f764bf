#pragma once

#include <QString>
#include <QThread>

// A QThread with a name (also its object name). Used as it is, it runs an event loop for worker
// objects moved into it; as a base it carries the detector and grabber loops. The owner stops it
// and waits for it before deleting it.
class EDSThread : public QThread {
public:
    explicit EDSThread(const QString& name);
    ~EDSThread() override;

    const QString& name() const { return mvName; }

private:
    QString mvName;
};
