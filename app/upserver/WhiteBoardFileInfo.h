#pragma once

#include "upserver/BaseUnitFileInfo.h"

// A whiteboard file offered by the Base Unit. accept() and reject() never act directly: they post
// their slot to the thread that owns the record (the connection thread), where sgAccepted or
// sgRejected reach the whiteboard handler. Emits sgRemoved when the last holder lets it go.
class WhiteBoardFileInfo : public BaseUnitFileInfo {
    Q_OBJECT
public:
    WhiteBoardFileInfo(QString aId, QString aTitle, QString aDescription);
    ~WhiteBoardFileInfo() override;

    void getInfo(QString& aId, QString& aTitle, QString& aDescription) override;
    void accept() override;
    void reject() override;
    QByteArray& data() override { return receivedData; }

    QString fileID() const { return id; }

signals:
    void sgAccepted();
    void sgRejected();

public slots:
    void onAccepted();
    void onRejected();
};
