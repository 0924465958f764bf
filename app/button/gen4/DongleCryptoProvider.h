#pragma once

#include "connection/DongleCryptoProvider.h"

#include <bg4ctl/ButtonGen4DeviceSync.h>

#include <functional>
#include <memory>

namespace donglecontroller {

// Signing and certificates of a Ruz4 Uzeriv: each request runs on a worker thread of its own, which
// calls the device sync (held weakly: a Button that is gone answers (1, empty)) and then the
// completion, on that worker.
class DongleCryptoProvider : public CryptoProvider {
public:
    // Starts one detached worker running the job; may throw std::system_error when no thread can
    // be started. Tests replace it.
    using WorkerStarter = std::function<void(std::function<void()> job)>;
    static void startDetachedThread(std::function<void()> job);

    explicit DongleCryptoProvider(std::weak_ptr<bg4ctl::ButtonGen4DeviceSync> deviceSync,
                                  WorkerStarter startWorker = &DongleCryptoProvider::startDetachedThread);

    // Called with the certificate only when the Button gave one.
    void getCertificate(CertificateCompletion completion) override;
    void getSessionVerificationKey(const uint8_t* data, uint32_t length, ResultCompletion completion) override;
    void signEcdsaData(const uint8_t* data, uint32_t length, ResultCompletion completion) override;
    bool isAvailable() override;
    void signHmacData(const uint8_t* data, uint32_t length, ResultCompletion completion) override;
    // A Ruz4 Uzeriv has no pinned certificate: an empty one, at once, on the caller's thread.
    void getPinnedCertificate(CertificateCompletion completion) override;
    bool isButtonBacked() override;

private:
    using Request = bg4ctl::statusCode (bg4ctl::ButtonGen4DeviceSync::*)(const std::vector<uint8_t>&,
                                                                         std::vector<uint8_t>&);
    void runRequest(const char* name, Request request, const uint8_t* data, uint32_t length,
                    ResultCompletion completion);

    std::weak_ptr<bg4ctl::ButtonGen4DeviceSync> deviceSync_;
    WorkerStarter startWorker_;
};

} // namespace donglecontroller
