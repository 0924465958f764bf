#pragma once

#include <QImage>
#include <QObject>
#include <QString>

namespace upserver {

// The content view of the current session (the room display's picture sent back by the Base
// Unit) as other parts of the client see it. The queries may be called from any thread; start
// and stop are carried to the session's thread by the implementation.
class ContentViewControl : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~ContentViewControl() override;

    virtual bool isContentViewAvailable() = 0;
    virtual bool isContentViewStarted() = 0;
    virtual void startContentView() = 0;
    virtual void stopContentView() = 0;

signals:
    void actualContentViewDescriptionChanged(uint horResolution, uint verResolution, uint frameRate);
    void contentViewStopped(QString reason);
    void maximumAmountReached(QString reason);
    void contentViewReceived(QImage contentViewImg);
};

} // namespace upserver
