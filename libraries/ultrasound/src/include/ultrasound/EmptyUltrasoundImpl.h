#pragma once

#include "ultrasound/UltrasoundReceiver.h"

namespace ultrasound {

// The receiver when the helper cannot be used: does nothing and never calls back.
class EmptyUltrasoundImpl : public UltrasoundReceiver {
public:
    void setListener(std::shared_ptr<UltrasoundReceiverListener>) override {}
    void startListening(int) override {}
    void stopListening() override {}
    void getCurrentTime() override {}
    void getHistory(int) override {}
    void getVersion() override {}
    void quitUltrasound() override {}
};

} // namespace ultrasound
