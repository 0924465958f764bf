#include "button/gen4/DongleCryptoProvider.h"

#include <lol/lol.h>

#include <system_error>
#include <thread>

namespace donglecontroller {

void DongleCryptoProvider::startDetachedThread(std::function<void()> job)
{
    std::thread(std::move(job)).detach();
}

DongleCryptoProvider::DongleCryptoProvider(std::weak_ptr<bg4ctl::ButtonGen4DeviceSync> deviceSync,
                                           WorkerStarter startWorker)
    : deviceSync_(std::move(deviceSync)), startWorker_(std::move(startWorker))
{
}

void DongleCryptoProvider::getCertificate(CertificateCompletion completion)
{
    std::weak_ptr<bg4ctl::ButtonGen4DeviceSync> weak = deviceSync_;
    try {
        startWorker_([weak, completion]() {
            auto sync = weak.lock();
            if (!sync)
                return;
            std::vector<uint8_t> certificate;
            if (sync->getCertificate(certificate) == bg4ctl::Ok)
                completion(std::move(certificate));
        });
    } catch (const std::system_error& error) {
        // No answer: a failed certificate request is never answered.
        LOL_ERROR << "[DongleCryptoProvider::getCertificate] no worker thread: " << error.what();
    }
}

void DongleCryptoProvider::runRequest(const char* name, Request request, const uint8_t* data, uint32_t length,
                                      ResultCompletion completion)
{
    std::vector<uint8_t> input;
    if (data && length > 0)
        input.assign(data, data + length);
    std::weak_ptr<bg4ctl::ButtonGen4DeviceSync> weak = deviceSync_;
    try {
        startWorker_([weak, request, input = std::move(input), completion]() {
            auto sync = weak.lock();
            std::vector<uint8_t> output;
            if (sync && ((*sync).*request)(input, output) == bg4ctl::Ok)
                completion(0, std::string(output.begin(), output.end()));
            else
                completion(1, std::string());
        });
    } catch (const std::system_error& error) {
        // The requester hears a failure instead of an exception from inside the request.
        LOL_ERROR << "[DongleCryptoProvider::" << name << "] no worker thread: " << error.what();
        completion(1, std::string());
    }
}

void DongleCryptoProvider::getSessionVerificationKey(const uint8_t* data, uint32_t length, ResultCompletion completion)
{
    runRequest("getSessionVerificationKey", &bg4ctl::ButtonGen4DeviceSync::getSessionVerificationKey, data, length,
               std::move(completion));
}

void DongleCryptoProvider::signEcdsaData(const uint8_t* data, uint32_t length, ResultCompletion completion)
{
    runRequest("signEcdsaData", &bg4ctl::ButtonGen4DeviceSync::signEcdsaData, data, length, std::move(completion));
}

void DongleCryptoProvider::signHmacData(const uint8_t* data, uint32_t length, ResultCompletion completion)
{
    runRequest("signHmacData", &bg4ctl::ButtonGen4DeviceSync::signHmacData, data, length, std::move(completion));
}

bool DongleCryptoProvider::isAvailable() { return !deviceSync_.expired(); }

void DongleCryptoProvider::getPinnedCertificate(CertificateCompletion completion)
{
    completion(std::vector<uint8_t>());
}

bool DongleCryptoProvider::isButtonBacked() { return true; }

} // namespace donglecontroller
