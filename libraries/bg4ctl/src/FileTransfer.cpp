// The facade's file transfers: a file (or, for a firmware update, the image of the connected
// Button's generation inside a package) streamed to the Button with progress, and a file fetched
// from the Button into a sink.
#include "ButtonGen4DeviceSyncImpl.h"

#include "bg4ctl/ButtonGEN4FWPackageParser.h"

#include "tracing.h"

#include <algorithm>

namespace bg4ctl {

namespace {

constexpr bg4ctl_fileType kFirmwareImage = 1;

// Shared by one sendFile call and the data source the controller keeps: once the call has
// returned, progress is null and the source answers false.
struct SafeFileTransfer {
    std::ifstream file;
    std::vector<uint8_t> chunk;
    std::mutex lock;
    const std::function<void(float)>* progress = nullptr;
};

bool extractButtonFWFromPackage(const std::string& path, const char* buttonType, std::ifstream& file, uint32_t& start,
                                uint32_t& size)
{
    const uint32_t generation = buttonType ? buttonGenerationFromTypeText(buttonType) : 0;
    const size_t dot = path.rfind('.');
    const std::string extension = dot == std::string::npos ? path : path.substr(dot + 1);
    if (extension == "exe") {
        if (generation > 1) {
            BG4CTL_TRACE_AT(4, "ERROR", "extractButtonFWFromPackage",
                            "Button GEN4.1 detected but FW provided for Button GEN4.0");
            return true;
        }
        start = 0;
        return false;
    }
    const uint32_t fileSize = size;
    int32_t offset = 0;
    int32_t length = 0;
    try {
        ButtonGEN4FWPackageParser parser(file);
        if (!parser.isValid()) {
            BG4CTL_TRACE_AT(4, "ERROR", "extractButtonFWFromPackage", "Provided FW package is not valid");
            return true;
        }
        if (parser.getFWInfo(int32_t(generation), offset, length))
            return true;
    } catch (const std::logic_error&) {
        BG4CTL_TRACE_AT(4, "ERROR", "extractButtonFWFromPackage", "Provided FW package is not valid");
        return true;
    }
    // An image must be inside the file and hold something.
    if (offset < 0 || length <= 0 || uint64_t(offset) + uint64_t(length) > fileSize) {
        BG4CTL_TRACE_AT(4, "ERROR", "extractButtonFWFromPackage",
                        "FW image of generation %u is not inside the package (offset %d, size %d, file %u)",
                        generation, offset, length, fileSize);
        return true;
    }
    start = uint32_t(offset);
    size = uint32_t(length);
    return false;
}

} // namespace

bool ButtonGen4DeviceSyncImpl::getButtonFWImageInfo(const std::string& path, std::ifstream& file, uint32_t& start,
                                                    uint32_t& size)
{
    ManufacturingInfoBlob info;
    if (getManufacturingInfo(info) != Ok) {
        BG4CTL_TRACE_AT(4, "ERROR", "getButtonFWImageInfo", "Unable to retrieve Button manufacturing info before update");
        return true;
    }
    const char* buttonType = info.getString(MI_KEY_buttonType);
    BG4CTL_TRACE_AT(2, "INFO", "getButtonFWImageInfo", "Button type %s detected during pairing",
                    buttonType ? buttonType : "(null)");
    return extractButtonFWFromPackage(path, buttonType, file, start, size);
}

statusCode ButtonGen4DeviceSyncImpl::sendFile(bg4ctl_fileType type, const std::string& path,
                                              std::function<void(float)> progress, std::chrono::milliseconds timeout)
{
    if (!active_)
        return ConnectionLost;
    auto transfer = std::make_shared<SafeFileTransfer>();
    transfer->progress = &progress;
    transfer->file.open(path, std::ios::binary | std::ios::ate);
    if (path.empty() || !transfer->file.good())
        return Fail;
    uint32_t size = uint32_t(std::min<std::streamoff>(transfer->file.tellg(), 0xFFFFFFFF));
    if (size == 0)
        return Fail;
    transfer->file.seekg(0);
    uint32_t start = 0;
    if (type == kFirmwareImage) {
        if (getButtonFWImageInfo(path, transfer->file, start, size))
            return Fail;
        transfer->file.clear();
        transfer->file.seekg(start);
    }

    auto result = std::make_shared<OnceResult<bg4ctl_fileStatus>>();
    ButtonGen4ControllerImpl::DataSource source = [transfer, size, start](const uint8_t** data, uint32_t maximum,
                                                                          uint32_t* count) {
        std::ifstream& file = transfer->file;
        if (file.eof()) {
            *count = 0;
            return true;
        }
        const uint32_t sent = uint32_t(std::streamoff(file.tellg()) - std::streamoff(start));
        const float fraction = size == 0 ? 0.0f : float(sent) / float(size);
        bool detached = false;
        {
            std::lock_guard<std::mutex> lock(transfer->lock);
            if (transfer->progress)
                (*transfer->progress)(fraction);
            else
                detached = true;
        }
        if (detached)
            return false;
        const uint32_t remaining = size - std::min(sent, size);
        if (transfer->chunk.size() < maximum)
            transfer->chunk.resize(maximum);
        file.read(reinterpret_cast<char*>(transfer->chunk.data()), std::min(remaining, maximum));
        *count = uint32_t(file.gcount());
        *data = transfer->chunk.data();
        if (file.eof())
            return *count == remaining;
        return !file.fail() && !file.bad();
    };
    controller_->sendFile(device_, type, std::move(source), [result](bg4ctl_fileStatus s) { result->set(s); });
    const statusCode r = result->waitUntil(std::chrono::steady_clock::now() + timeout) ? fromFileStatus(result->take())
                                                                                        : Timeout;
    {
        std::lock_guard<std::mutex> lock(transfer->lock);
        transfer->progress = nullptr;
    }
    progress(1.0f);
    return r;
}

statusCode ButtonGen4DeviceSyncImpl::getFile(bg4ctl_fileType type, std::function<bool(const uint8_t*, uint32_t)> sink)
{
    if (!active_)
        return ConnectionLost;
    auto result = std::make_shared<OnceResult<bg4ctl_fileStatus>>();
    const uint64_t ticket =
        controller_->getFile(device_, type, std::move(sink), [result](bg4ctl_fileStatus s) { result->set(s); });
    const bool ready = result->waitUntil(controller_->replyDeadline());
    // The sink belongs to this call: later chunks of the Button are refused.
    controller_->detachIncomingFile(ticket);
    return ready ? fromFileStatus(result->take()) : Timeout;
}

} // namespace bg4ctl
