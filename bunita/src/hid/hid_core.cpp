/*
 * Connects a speakerphone's HID device to the data model in both directions. A timed task on the
 * core's own loop reads input reports and turns them into volume signals or packed raw reports. A
 * model subscription takes the host's output reports, derives the mute and off-hook state and
 * queues the write on that same loop. HidHolder keeps one parser across cores and builds a new
 * core when the device is replaced; initDevice fills the parser before polling starts.
 */
#include <bunita/src/hid/hid_core.h>

#include <bunita/src/model/bunita_data_model.h>
#include <bunita/src/model/model_value.h>

#include <zkt/libconcurrency/task_function.h>
#include <zkt/libconcurrency/timed_task.h>

#include <cstdlib>
#include <cstring>

namespace bunita::hid {

namespace paths = bunita::model::paths;
using zkt::frameworks::concurrency::TaskFunction;
using zkt::frameworks::concurrency::TimedTask;

HidCore::HidCore(std::shared_ptr<HidDeviceInterface> device, HidReportParser* parser)
    : m_device(std::move(device)), m_parser(parser),
      m_loop(std::make_unique<zkt::frameworks::concurrency::TaskLoop>(50, "BunitaHidLoop"))
{
    m_loop->setThreadName("BunitaHidLoop");
    subscribeOutputReports();
}

HidCore::~HidCore()
{
    // The poll function captures this, so it comes off the loop before the members it uses are
    // torn down.
    if (m_inputTask)
        m_loop->removeTask(m_inputTask, true);
    m_loop.reset();
    m_inputTask.reset();
    m_subscriptions.clear();
}

void HidCore::subscribeOutputReports()
{
    m_subscriptions.addSignalSubscriber(paths::kHidOutputReport, [this](const std::any& value) { onOutputReport(value); });
}

bool HidCore::initDevice(const std::string& deviceName)
{
    // Drops the earlier poll task and subscription, including the constructor's, so a repeated
    // call does not leave two of either.
    reset();
    if (!m_device || !m_parser)
        return false;
    const bool opened = m_device->open(deviceName);
    const std::vector<uint8_t> descriptor = m_device->reportDescriptor();
    model::setModelValue(paths::kHidReportDescriptor, descriptor);
    if (opened) {
        subscribeOutputReports();
        // The result is not checked: with no known controls, polling still runs and input reports
        // go to the model raw. Parsing precedes addTask because the first poll already decodes.
        hidReportParserParse(m_parser, descriptor.data(), uint32_t(descriptor.size()));
        m_decodedControls.assign(hidReportParserControlCount(m_parser), 0);
        auto poll = std::make_shared<TaskFunction>([this] { pollInput(); }, "HIDInputCallback");
        m_inputTask = std::make_shared<TimedTask>(20, poll, "HIDInputTask");
        m_loop->addTask(m_inputTask, false);
    } else {
        model::setModelValue(paths::kHidReportDescriptor, std::vector<uint8_t>{0x01});
    }
    return opened;
}

void HidCore::reset()
{
    if (m_inputTask) {
        m_loop->removeTask(m_inputTask, true);
        m_inputTask.reset();
    }
    model::emitModelSignal(paths::kHidCallOffHook, false);
    m_subscriptions.clear();
    if (m_device)
        m_device->close();
}

void HidCore::pollInput()
{
    m_threadRegistrar.registerCurrentThread();
    if (!m_device)
        return;
    while (m_device->isOpen()) {
        uint8_t buffer[16] = {};
        uint32_t length = 0;
        const int status = m_device->read(buffer, length);
        if (status == 0) {
            handleInputReport(buffer, length < sizeof buffer ? length : uint32_t(sizeof buffer));
        } else if (status == 1) {
            return;
        } else if (status == 2) {
            // After a failure the task takes itself off the loop; only another initDevice starts
            // polling again.
            if (m_inputTask)
                m_loop->removeTask(m_inputTask, false);
            m_inputTask.reset();
            return;
        }
    }
}

void HidCore::handleInputReport(const uint8_t* bytes, uint32_t length)
{
    bool forward = true;
    bool keySignals = true;
    // Room for every control the parser knows, at least one slot for the decoder's marker.
    if (m_decodedControls.size() < hidReportParserControlCount(m_parser) || m_decodedControls.empty())
        m_decodedControls.resize(std::max<size_t>(1, hidReportParserControlCount(m_parser)));
    std::fill(m_decodedControls.begin(), m_decodedControls.end(), kHidInvalid);
    // Stays 0 when decode rejects its arguments, since it then returns -4 without writing count.
    // An empty report takes that way and later fails in hidReportPack.
    uint32_t count = 0;
    const int result = hidReportParserDecode(m_parser, bytes, length, m_decodedControls.data(), &count);
    if (result == -5 && !m_sizeMismatchLogged) {
        logFormatted("HidCore: Size of incoming HID report did not match size defined in HID report descriptor! "
                     "Logging once until reinit!");
        m_sizeMismatchLogged = true;
    }
    for (uint32_t i = 0; i < count; ++i) {
        const HidControlType type = m_decodedControls[i];
        if (type != kHidVolumeUp && type != kHidVolumeDown && type != kHidVolumeMute)
            continue;
        // One volume key keeps the whole report from the model, even if it carries other controls
        // too. A device that consumes its volume keys thus produces neither a signal nor a raw
        // report.
        forward = false;
        if (m_device && m_device->consumesVolumeKeys())
            keySignals = false;
        if (!keySignals)
            continue;
        const auto& path = type == kHidVolumeUp     ? paths::kSpeakerVolumeUp
                           : type == kHidVolumeDown ? paths::kSpeakerVolumeDown
                                                    : paths::kSpeakerVolumeMuteToggle;
        model::emitModelSignal(path, std::any());
    }
    if (!forward)
        return;
    // Bytes 02 01 with length 2 pack to 0x010202. More than 7 bytes do not fit and are only
    // logged.
    uint64_t packed = 0;
    if (!hidReportPack(bytes, length, &packed)) {
        logFormatted("HidCore: Failed to convert incoming HID report!");
        return;
    }
    model::emitModelSignal(paths::kHidInputReport, static_cast<unsigned long long>(packed));
}

bool HidCore::hasControl(const uint8_t* bytes, uint32_t length, HidControlType type) const
{
    // A local list, because m_decodedControls is written by polling on the loop. Decode puts its
    // marker in types[0], hence the minimum of one slot.
    std::vector<HidControlType> types(std::max<uint32_t>(1, hidReportParserControlCount(m_parser)), kHidInvalid);
    uint32_t count = 0;
    hidReportParserDecode(m_parser, bytes, length, types.data(), &count);
    for (uint32_t i = 0; i < count; ++i)
        if (types[i] == type)
            return true;
    return false;
}

void HidCore::onOutputReport(const std::any& value)
{
    ThreadRegistrar registrar;
    registrar.registerCurrentThread();
    uint64_t packed = 0;
    uint8_t bytes[7] = {};
    try {
        // any_cast accepts exactly unsigned long long; any other integer type throws. The fallback
        // 0xff reads as a length of 255, which hidReportUnpack refuses, so the report is logged
        // and dropped.
        packed = std::any_cast<unsigned long long>(value);
    } catch (const std::bad_any_cast&) {
        packed = 0xff;
    }
    if (!hidReportUnpack(packed, bytes)) {
        logFormatted("HidCore: Failed to convert model HID report!");
        return;
    }
    const uint32_t length = uint32_t(packed & 0xff);
    if (!m_device)
        logFormatted("Error: No HID device, can't write report!");
    const bool muted = hasControl(bytes, length, kHidMute);
    model::setModelValue(paths::kMicrophoneMute, muted);
    logFormatted("HID Report Mute State (from host): %d", muted ? 1 : 0);
    const bool offHook = hasControl(bytes, length, kHidOffHook);
    model::emitModelSignal(paths::kHidCallOffHook, offHook);
    logFormatted("HID Report OffHook State (from host): %d", offHook ? 1 : 0);
    // The write is queued so that it runs on the loop that also polls the device. bytes ends with
    // this call, so the task captures packed and unpacks it again.
    m_loop->addTask(
        [this, packed] {
            uint8_t report[7] = {};
            if (m_device && hidReportUnpack(packed, report))
                m_device->write(report, uint32_t(packed & 0xff));
        },
        true, "WriteRawHidData");
}

HidHolder::HidHolder()
    : m_allocator(std::make_shared<RdSpeakerphoneProtocolAllocator>(RdSpeakerphoneProtocolAllocator{
          [](size_t size) { return std::malloc(size); }, [](void* pointer) { std::free(pointer); },
          [](void* destination, size_t destinationSize, const void* source, size_t count) {
              std::memcpy(destination, source, destinationSize < count ? destinationSize : count);
          }}))
{
    // The parser keeps the raw allocator pointer, so m_allocator must outlive it. The first core
    // has no device, so its initDevice returns false until setDevice has supplied one.
    m_parser = hidReportParserCreate(m_allocator.get());
    m_core = std::make_unique<HidCore>(m_device, m_parser);
}

HidHolder::~HidHolder()
{
    // The core holds a raw pointer to the parser, so it goes first.
    m_core.reset();
    hidReportParserDestroy(m_parser);
    m_device.reset();
}

bool HidHolder::initDevice(const std::string& deviceName)
{
    return m_core->initDevice(deviceName);
}

void HidHolder::resetDevice()
{
    m_core->reset();
}

void HidHolder::setDevice(std::shared_ptr<HidDeviceInterface> device)
{
    // The old core goes before the new one subscribes, so an output report is not handled twice.
    // The parser is shared and keeps the old device's table until another descriptor is parsed.
    m_core.reset();
    m_device = std::move(device);
    m_core = std::make_unique<HidCore>(m_device, m_parser);
}

} // namespace bunita::hid
