#pragma once

#include "upserver/pipeline/UPOutputElement.h"

#include <QElapsedTimer>

class UPTCPVideoCommunication;

// Sends the encoded frames of the screen chain over its own thread's data-plane connection (see
// UPOutputElement for the thread and the keys).
class UPVideoOutputElement : public UPOutputElement {
    Q_OBJECT
public:
    UPVideoOutputElement(EDSConnectionClient* connectionClient, const QString& host, const QString& descriptor);
    ~UPVideoOutputElement() override;

    // Pipeline thread: hands an encoded item to the connection; not-encoded items are skipped.
    void mpProcessData(EDSScreenGrabberDataBase* item) override;

    UPTCPVideoCommunication* communication() const;

    // The data connection came up: asks the encoder upstream for a key frame.
    void onConnected() override;

private:
    QElapsedTimer mvFpsTimer;
    int mvFrameCount = 0;
};
