/*
 * Takes frames from a capture engine, encodes them and writes them to the connection, paced by the
 * receiver's acknowledgements. The engine's thread copies frames into m_queue through
 * mpOnCapturedFrame, the encoding thread takes them out and calls encodeAndSend, and the reader
 * for command 0x10 raises m_ackedSerial to open the send window again. Both loops end when m_state
 * becomes Stopped, which is why it is set before any join. Parameters are set first, because they
 * create the encoder and fix the sizes that mpStartEncoding passes on.
 */
#include "DataClient.h"

#include "GrabKitEngine.h"
#include "JpegEncoder.h"

#include <ErrorCodes.h>
#include <MBPTypes.h>

#include <codecs/H264VideoEncoder.h>
#include <codecs/H264VideoEncoderLogger.h>
#include <content_source/grabkit/DisplayState.h>
#include <content_source/grabkit/HookLibrary.h>

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QString>

#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstring>

namespace {

// The prefix ends in zero bytes, so its length is passed along instead of being found by a string
// function.
const char kDataPrefix[7] = {'m', 'b', 'p', 'i', 'b', 0, 0};

// The encoder's log lines go to the application log at debug level.
class DataClientVideoEncoderLogger : public H264VideoEncoderLogger {
public:
    void log(const char* format, ...) override __attribute__((format(printf, 2, 3)))
    {
        char text[1024];
        va_list arguments;
        va_start(arguments, format);
        // Text beyond 1023 characters is cut off.
        std::vsnprintf(text, sizeof text, format, arguments);
        va_end(arguments);
        LOL_DEBUG << text;
    }
};

// Format 7 gives H.264 and 4 gives JPEG; for others the null result becomes -1 in initCodec.
std::unique_ptr<VideoEncoder> defaultEncoder(int codecFormat)
{
    if (codecFormat == 7) {
        auto encoder = std::make_unique<H264VideoEncoder>(0);
        encoder->setLogger(new DataClientVideoEncoderLogger);
        return encoder;
    }
    if (codecFormat == 4)
        return std::make_unique<JpegEncoder>();
    return nullptr;
}

// The engine takes a plain function pointer, so the object travels as the context that
// mpStartEncoding registers.
int captureCallback(const CaptureFrameInfo* frame, void* context)
{
    return static_cast<DataClient*>(context)->mpOnCapturedFrame(frame);
}

// Keeps the low 16 bits only: 65537 is written as 1.
void put16(std::string& out, uint32_t v) { mbpPut16(out, uint16_t(v & 0xFFFF)); }

} // namespace

DataClient::DataClient(std::unique_ptr<CaptureEngine> engine, EncoderFactory encoders)
    : m_engine(engine ? std::move(engine) : std::make_unique<GrabKitEngine>()),
      m_encoders(encoders ? std::move(encoders) : EncoderFactory(&defaultEncoder))
{
    SetCmdPrefix(kDataPrefix, 7);
    setReader(0x10, [this](std::string&) -> int {
        uint8_t serial[4];
        const int got = readExact(reinterpret_cast<char*>(serial), 4);
        if (got <= 0)
            return got;
        const uint32_t value = mbpGet32(serial);
        {
            // Taken by the waiting side as well, so the serial cannot change between its check and
            // its wait, where the notification would be missed.
            std::lock_guard<std::mutex> lock(m_ackMutex);
            // A late or repeated acknowledgement cannot shrink the window: after 7, a 5 changes
            // nothing.
            if (value > m_ackedSerial)
                m_ackedSerial = value;
        }
        m_ackArrived.notify_all();
        return got;
    });
    // The acknowledgement needs nothing beyond its reader.
    setHandler(0x10, [](const std::string&) { return -1; });
}

DataClient::~DataClient()
{
    // Stopping comes first so that both loops can end. The engine is stopped while this object,
    // its callback context, still exists, and the encoder is closed only after the thread that
    // uses it has been joined.
    m_state = Stopped;
    if (m_engine)
        m_engine->stop();
    if (m_encodingThread.joinable())
        m_encodingThread.join();
    if (m_encoder)
        m_encoder->close();
    shutdown();
    m_engine.reset();
}

// Without a connection this gives NoConnection whatever m_state holds, so a comparison with
// Encoding also checks the link.
int DataClient::getState() { return IsConnected() ? m_state.load() : int(NoConnection); }

int DataClient::OpenConnect(bool noDispatcher)
{
    if (ProtocolBase::OpenConnect(noDispatcher) != 0)
        return GetErrorCode();
    return 0;
}

void DataClient::CloseConnect()
{
    MBP_LOG(700, "CloseConnect %d", m_state.load());
    m_state = Stopped;
    // Encoding ends before the connection is closed, so the encoding thread is not left writing to
    // it.
    mpStopEncoding();
    ProtocolBase::CloseConnect();
}

void DataClient::OnDisconnected()
{
    // Set before waiting for the lock, so frames that arrive in the meantime are already refused.
    m_state = NoConnection;
    std::lock_guard<std::recursive_mutex> lock(m_callLock);
    CloseConnect();
}

int DataClient::initCodec(int codecFormat)
{
    if (codecFormat != 4 && codecFormat != 7)
        return -1;
    m_encoder.reset();
    if (codecFormat == 7)
        LOL_DEBUG << QStringLiteral("DataClient: initializing H264 codec [codecFormat %1]").arg(codecFormat);
    else
        LOL_DEBUG << QStringLiteral("DataClient: initializing JPEG codec [codecFormat %1]").arg(codecFormat);
    m_encoder = m_encoders(codecFormat);
    return m_encoder ? 0 : -1;
}

int DataClient::mpSetParameters(int screen, int sourceWidth, int sourceHeight, int deviceWidth, int deviceHeight,
                                uint8_t layout, int codecFormat, float resize, int overscanX, int overscanY,
                                bool rotated)
{
    // Once set, further calls change nothing and still return 0, until mpStopEncoding clears the
    // flag. mpStartEncoding clears it too, because it stops the previous run first.
    if (m_parametersSet)
        return 0;
    if (codecFormat != 4 && codecFormat != 7)
        return -1;
    m_codecFormat = codecFormat;
    m_screen = screen;
    m_layout = layout;
    // Makes the horizontal overscan even: 13 becomes 12.
    overscanX &= ~1;
    if (initCodec(codecFormat) != 0)
        return -1;
    m_engine->setup(screen, rotated);
    m_sourceWidth = sourceWidth;
    m_sourceHeight = sourceHeight;
    // A zero in either dimension replaces both with the engine's own size.
    if (sourceWidth == 0 || sourceHeight == 0)
        m_engine->getWindowSize(m_sourceWidth, m_sourceHeight);
    int bits = 32;
    m_engine->getBitsPerPixel(bits);
    m_bitsPerPixel = uint8_t(bits & 0xFF);
    LOL_DEBUG << QStringLiteral("DataClient: window size reported by capture engine for screen number %1 is %2 x %3 ...")
                     .arg(screen)
                     .arg(m_sourceWidth)
                     .arg(m_sourceHeight);
    LOL_DEBUG << QStringLiteral("DataClient: device %1 x %2, overscan %3 x %4, resize %5")
                     .arg(deviceWidth)
                     .arg(deviceHeight)
                     .arg(overscanX)
                     .arg(overscanY)
                     .arg(double(resize), 0, 'g');
    aiming(deviceWidth, deviceHeight, overscanX, overscanY, int(resize));
    // Rows are rounded up to a multiple of 16. For 1920 x 1080 at 32 bits that is 1088 x 1920 x 4
    // = 8355840 bytes, the room one encoded frame may take.
    const size_t rows = size_t((m_encodeHeight + 15) / 16 * 16);
    m_output.assign(rows * size_t(std::max(m_encodeWidth, 0)) * std::max<size_t>(m_bitsPerPixel, 32) / 8, 0);
    m_parametersSet = true;
    return 0;
}

// Fits the scaled source into the area left by the overscan, keeps its proportions and centres it.
// Example: 1920 x 1080 at scale 1 on a 1280 x 800 device without overscan, full layout. Width is
// the tighter limit, so the picture becomes 1280 x 720, both multiples of 16 already, at offset
// (0, 40).
void DataClient::aiming(int deviceWidth, int deviceHeight, int overscanX, int overscanY, int scale)
{
    int availableWidth = deviceWidth - 2 * overscanX;
    const int availableHeight = deviceHeight - 2 * overscanY;
    int width = m_sourceWidth * scale;
    int height = m_sourceHeight * scale;
    // Layouts 1 and 2 are the left and right halves: with 1920 available each gets 960, and layout
    // 2 also starts 960 further right.
    if (m_layout == 1) {
        LOL_DEBUG << "DataClient::aiming for quadrant 1 ...";
        availableWidth /= 2;
    } else if (m_layout == 2) {
        LOL_DEBUG << "DataClient::aiming for quadrant 2 ...";
        availableWidth /= 2;
        overscanX += availableWidth;
    }
    if ((width > availableWidth || height > availableHeight) && width > 0 && height > 0) {
        // The side with the smaller ratio limits the size. Multiplying before dividing keeps the
        // integer result close.
        if (float(availableHeight) / float(height) > float(availableWidth) / float(width)) {
            height = availableWidth * height / width;
            width = availableWidth;
        } else {
            width = availableHeight * width / height;
            height = availableHeight;
        }
    }
    // Sizes are cut to multiples of 16 only when both differ from the source: a scaled width of
    // 1000 becomes 992, while an unscaled picture keeps its exact size.
    if ((m_codecFormat == 4 || m_codecFormat == 7) && width != m_sourceWidth && height != m_sourceHeight) {
        width = width / 16 * 16;
        height = height / 16 * 16;
    }
    m_encodeWidth = width;
    m_encodeHeight = height;
    m_xOffset = overscanX + (availableWidth - width) / 2;
    // For format 4 the left edge is moved to a multiple of 16 as well: 100 becomes 96.
    if (m_codecFormat == 4)
        m_xOffset = m_xOffset / 16 * 16;
    m_yOffset = overscanY + (availableHeight - height) / 2;
    m_deviceWidth = deviceWidth;
    m_deviceHeight = deviceHeight;
    m_frameBufferWidth = width;
    LOL_DEBUG << QStringLiteral("DataClient: %1 x %2, offsets are (%3, %4), FBW %5")
                     .arg(m_encodeWidth)
                     .arg(m_encodeHeight)
                     .arg(m_xOffset)
                     .arg(m_yOffset)
                     .arg(m_frameBufferWidth);
}

int DataClient::mpStartEncoding(bool resetSerials)
{
    // Ends any earlier run first. Its thread must be joined before m_encodingThread is assigned
    // below, because assigning over a joinable std::thread terminates the program.
    mpStopEncoding();
    if (!m_engine) {
        MBP_LOG(300, "Capture engine not loaded!!!");
        return -1;
    }
    LOL_DEBUG << QStringLiteral("DataClient: Using %1 x %2 (%3) as settings for the encoder and capture engine ...")
                     .arg(m_encodeWidth)
                     .arg(m_encodeHeight)
                     .arg(m_screen);
    if (m_encoder) {
        m_encoder->open(m_encodeWidth, m_encodeHeight);
        // A new stream has to begin with a picture that does not depend on earlier ones.
        m_encoder->setForceIntra(true);
    }
    // Registered before the start so that the first frame has a destination. The size must be the
    // encoding size, because mpOnCapturedFrame discards frames of another size.
    m_engine->setCallback(&captureCallback, this, m_encodeWidth, m_encodeHeight);
    m_engine->start();
    // Until here the state is Stopped and incoming frames are refused. It has to change before the
    // thread starts, whose loop would otherwise end at once. A sharing pause made earlier is
    // honoured by starting in Paused.
    m_state = m_sharingPaused ? Paused : Encoding;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_queue.clear();
    }
    // The serials are reset before the thread runs, so that its first frame carries 1.
    if (resetSerials) {
        LOL_DEBUG << "DataClient: Resetting frame serial numbers ...";
        m_sentSerial = 0;
        m_ackedSerial = 0;
    }
    // std::thread throws system_error when no thread can be created; callers get an error code
    // instead.
    try {
        m_encodingThread = std::thread([this] { encodingThread(); });
    } catch (const std::system_error&) {
        MBP_SET_ERROR(mbperr::CreateObject, L"mpEncodingThread", L"");
        return GetErrorCode();
    }
    return 0;
}

int DataClient::mpStopEncoding()
{
    m_state = Stopped;
    m_parametersSet = false;
    // Wakes threads waiting for queue space or an acknowledgement, so that they see the new state
    // without sitting out their timeouts.
    m_queueHasSpace.notify_all();
    m_ackArrived.notify_all();
    if (m_engine)
        m_engine->stop();
    // A thread cannot join itself, so a call that arrives on the encoding thread skips this step.
    if (m_encodingThread.joinable() && m_encodingThread.get_id() != std::this_thread::get_id())
        m_encodingThread.join();
    if (m_encoder)
        m_encoder->close();
    return 0;
}

void DataClient::mpSetPaused(bool paused)
{
    // An ordinary resume does not lift a sharing pause. mpSetSharingPaused clears its flag before
    // calling, so its own resume passes.
    if (!paused && m_sharingPaused)
        return;
    int expected = paused ? Encoding : Paused;
    // Only Encoding to Paused and back are allowed. A stopped or disconnected client stays as it
    // is, and a repeated call does nothing, so m_pauses rises once per real pause.
    if (!m_state.compare_exchange_strong(expected, paused ? Paused : Encoding))
        return;
    if (paused) {
        // Outdates the frames already captured: one copied at count 3 is dropped by the encoding
        // thread once the count is 4.
        ++m_pauses;
        return;
    }
    // What changed while paused was captured and dropped: a still screen would leave the
    // receiver on the picture from before the pause.
    m_keyFrameWanted = true;
    // Asked for after the flag is set, so the refreshed frame meets an encoder that will be reset
    // first.
    if (m_engine)
        m_engine->refresh();
}

void DataClient::mpSetSharingPaused(bool paused)
{
    // exchange returns the old value, so a repeated request ends here. The flag is kept even while
    // nothing is being encoded, and the next start reads it.
    if (paused == m_sharingPaused.exchange(paused))
        return;
    LOL_DEBUG << (paused ? "DataClient: Sharing paused" : "DataClient: Sharing resumed");
    mpSetPaused(paused);
}

void DataClient::mpSetCaptureMode(int mode)
{
    if (!m_engine)
        return;
    m_engine->setMode(mode);
    // Composition follows modes 2 and 3, and other values leave it alone. The two calls at the end
    // are made for every mode.
    if (mode == 2)
        grabkit::setDesktopCompositionEnabled(false);
    else if (mode == 3)
        grabkit::setDesktopCompositionEnabled(true);
    grabkit::stopCaptureHelper(true);
    grabkit::setDirectDrawEmulationOnly(1);
}

void DataClient::mpSetTimestampProvider(EDSTimestampProvider* provider)
{
    // Only a GrabKitEngine takes the provider; with another engine the call has no effect.
    if (auto* grabKit = dynamic_cast<GrabKitEngine*>(m_engine.get()))
        grabKit->setTimestampProvider(provider);
}

void DataClient::mpSendSenderId(const uint8_t key[4])
{
    // The message is always 32 bytes: 8 of text, the 4-byte key and 20 zeros.
    std::string message = "SenderId";
    message.append(reinterpret_cast<const char*>(key), 4);
    message.append(20, '\0');
    if (IOChannel* c = channel())
        c->write(message.data(), int(message.size()));
}

int DataClient::mpOnCapturedFrame(const CaptureFrameInfo* frame)
{
    if (getState() != Encoding || !frame)
        return 0;
    // Read before the wait for space, so a pause that begins during the wait already outdates this
    // frame.
    const uint32_t pauses = m_pauses;
    // Holds back the engine's thread while kWindow frames are queued, which bounds the memory in
    // use. The 1 ms wait lets the loop notice a stop, and a missed notification costs little.
    while (m_state != Stopped) {
        {
            std::lock_guard<std::mutex> lock(m_queueMutex);
            if (m_queue.size() < size_t(kWindow))
                break;
        }
        std::unique_lock<std::mutex> wait(m_spaceMutex);
        m_queueHasSpace.wait_for(wait, std::chrono::milliseconds(1));
    }
    // The encoder and m_output are set up for the encoding size, so a frame of another size is
    // dropped.
    if (m_state == Stopped || frame->width != m_encodeWidth || frame->height != m_encodeHeight || !frame->pixels)
        return 0;
    Frame copy;
    const size_t rowBytes = size_t(frame->width) * 4;
    copy.pixels.resize(rowBytes * size_t(frame->height));
    for (int row = 0; row < frame->height; ++row) {
        // The copy is always stored top row first: for a bottom-up frame of 1080 rows, row 0 comes
        // from row 1079. Copying is required because the engine's pixels are valid only during
        // this call.
        const int from = frame->bottomUp ? frame->height - 1 - row : row;
        std::memcpy(copy.pixels.data() + size_t(row) * rowBytes, frame->pixels + size_t(from) * rowBytes, rowBytes);
    }
    copy.timestamp = frame->timestamp;
    copy.pauses = pauses;
    copy.width = frame->width;
    copy.height = frame->height;
    ++m_capturedFrames;
    // Reached when the link was lost after the check at the top; the copy is discarded.
    if (!IsConnected()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        return 0;
    }
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_queue.push_back(std::move(copy));
    }
    m_queueHasFrame.notify_all();
    return 0;
}

void DataClient::encodingThread()
{
    LOL_DEBUG << "DataClient: Starting encoding thread";
    auto periodStart = std::chrono::steady_clock::now();
    uint32_t encoded = 0, bytes = 0, skipped = 0, total = 0;
    while (m_state != Stopped) {
        Frame frame;
        {
            std::unique_lock<std::mutex> lock(m_queueMutex);
            // The wait is limited to 1 ms, so a stop is noticed even when no frame arrives.
            if (m_queue.empty()) {
                m_queueHasFrame.wait_for(lock, std::chrono::milliseconds(1));
                continue;
            }
            // The pixels are moved out, but the entry stays in the queue until the work is done.
            // The frame being encoded therefore still counts towards the kWindow limit in
            // mpOnCapturedFrame.
            frame = std::move(m_queue.front());
        }
        // A frame from before the latest pause is dropped: the screen may have changed since.
        if (getState() == Encoding && frame.pauses == m_pauses) {
            ++total;
            // True while fewer than kWindow sent frames are unacknowledged. If kWindow were 3 and
            // 10 the last acknowledged serial, frames would go out while m_sentSerial is at most
            // 12, so 13 would be the last one sent.
            if (m_ackedSerial + kWindow - 1 >= m_sentSerial) {
                bytes += uint32_t(encodeAndSend(frame));
                ++encoded;
                const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now() - periodStart)
                                         .count();
                // Checked only after an encoded frame. Bytes times 8 divided by milliseconds gives
                // kilobits per second: 2500000 bytes in 20000 ms are 1000 kbps.
                if (elapsed > 10000) {
                    LOL_DEBUG << QStringLiteral("DataClient: Framerate over %1 second(s): %2 fps (%3 kbps) [%4 skipped/%5 total]")
                                     .arg(uint32_t(elapsed / 1000))
                                     .arg(uint32_t(encoded * 1000 / uint64_t(elapsed)))
                                     .arg(uint32_t(uint64_t(bytes) * 8 / uint64_t(elapsed)))
                                     .arg(skipped)
                                     .arg(total);
                    periodStart = std::chrono::steady_clock::now();
                    encoded = bytes = skipped = total = 0;
                }
            } else {
                // The window is full, so this frame is skipped and not sent later, which lets the
                // receiver continue with a newer picture. The wait ends on an acknowledgement, on
                // a stop, or after about 3 seconds with a warning.
                const auto waitStart = std::chrono::steady_clock::now();
                std::unique_lock<std::mutex> lock(m_ackMutex);
                while (m_state != Stopped && m_ackedSerial + kWindow - 1 < m_sentSerial) {
                    if (std::chrono::steady_clock::now() - waitStart > std::chrono::milliseconds(3000)) {
                        LOL_WARNING << QStringLiteral("DataClient: Waiting for frame acknowledgement takes long "
                                                      "(acknowledged %1, sent %2)")
                                           .arg(m_ackedSerial.load())
                                           .arg(m_sentSerial.load());
                        break;
                    }
                    m_ackArrived.wait_for(lock, std::chrono::milliseconds(3));
                }
                ++skipped;
            }
        }
        bool space;
        {
            std::lock_guard<std::mutex> lock(m_queueMutex);
            if (!m_queue.empty())
                m_queue.pop_front();
            // Decided under the lock but announced after it is released, so the woken thread can
            // take the mutex at once.
            space = m_queue.size() < size_t(kWindow);
        }
        if (space)
            m_queueHasSpace.notify_all();
    }
    std::lock_guard<std::mutex> lock(m_queueMutex);
    if (!m_queue.empty()) {
        LOL_DEBUG << QStringLiteral("DataClient: Cleaning up %1 unhandled captured frames ...").arg(m_queue.size());
        m_queue.clear();
    }
    LOL_DEBUG << "DataClient: Finished encoding thread";
}

int DataClient::encodeAndSend(const Frame& frame)
{
    int length = 0;
    int kind = 0;
    // exchange clears the request while reading it, so one resume causes one reset.
    if (m_keyFrameWanted.exchange(false) && m_encoder)
        m_encoder->reset();
    if (m_encoder)
        m_encoder->encode(frame.pixels.data(), m_output.data(), int(m_output.size()), &length, m_encodeWidth,
                          m_encodeHeight, &kind);
    m_message.clear();
    // A frame that did not fit the output (or nothing encoded) is not sent.
    if (length <= 0)
        return 0;
    // Counted only for frames with output. An empty result would otherwise fill a place in the
    // window for a message the receiver never gets.
    const uint32_t serial = ++m_sentSerial;
    const uint32_t left = uint32_t(m_xOffset), top = uint32_t(m_yOffset);
    // The edges are inclusive: a width of 1280 at offset 0 ends at 1279.
    const uint32_t right = uint32_t(m_encodeWidth - 1 + m_xOffset), bottom = uint32_t(m_encodeHeight - 1 + m_yOffset);
    // The size of the unencoded picture in bytes: 32 x 1280 x 720 / 8 = 3686400.
    const uint32_t raw = uint32_t(m_bitsPerPixel) * uint32_t(m_encodeWidth) * uint32_t(m_encodeHeight) / 8;
    // The fixed fields around the picture add 88 bytes, 46 before it and 42 after. Their order and
    // widths are the wire format, so changing one moves everything behind it.
    m_message.append("TOLVIIB", 7);
    m_message.push_back(char(m_bitsPerPixel));
    m_message.push_back(char(m_codecFormat == 4 || m_codecFormat == 7 ? m_codecFormat : 0));
    m_message.push_back(0);
    mbpPut32(m_message, frame.timestamp);
    put16(m_message, left);
    put16(m_message, top);
    put16(m_message, right);
    put16(m_message, bottom);
    mbpPut32(m_message, raw);
    // A sum over the raw size and the four edges. For 1280 x 720 at (0, 40): 3686400 + 0 + 40 +
    // 1279 + 759 = 3688478.
    mbpPut32(m_message, raw + left + top + right + bottom);
    mbpPut32(m_message, raw);
    mbpPut32(m_message, uint32_t(length));
    m_message.append("VSMK", 4);
    mbpPut32(m_message, 20070810u);
    m_message.append(reinterpret_cast<const char*>(m_output.data()), size_t(length));
    // The serial follows the picture; acknowledgements are compared with this count to work out
    // how much of the window is free.
    mbpPut32(m_message, serial);
    m_message.push_back(char(m_layout));
    put16(m_message, 1);
    put16(m_message, 1);
    m_message.append(27, '\0');
    m_message.append("IBTAIL", 6);
    writeMessage();
    // The encoded length without the fixed fields, which the encoding thread adds up for its kbps
    // figure.
    return length;
}

// Repeats the write until the whole message is out, since a channel may take only part of it at a
// time.
int DataClient::writeMessage()
{
    const auto start = std::chrono::steady_clock::now();
    size_t sent = 0;
    while (sent < m_message.size()) {
        IOChannel* c = channel();
        // Cleared so that an old errno is not reported as the reason for this write.
        errno = 0;
        const int n = c ? c->write(m_message.data() + sent, int(m_message.size() - sent)) : -1;
        if (n == -1) {
            const int error = errno;
            // A system error is stored as its negative errno. Without one, as when there is no
            // channel, SendImageFailed is used.
            MBP_SET_ERROR(error > 0 ? -error : mbperr::SendImageFailed, L"", L"");
            return GetErrorCode();
        }
        // Negative results other than -1 count as nothing written and are tried again.
        if (n >= 0)
            sent += size_t(n);
        if (sent >= m_message.size())
            break;
        // The limit runs from the start of the message, not from the last progress, and is tested
        // only after an incomplete write.
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(kWriteLimitMs) || !m_running) {
            MBP_SET_ERROR(mbperr::SendImageFailed, L"", L"");
            return GetErrorCode();
        }
        // Gives the channel time to drain before the next attempt instead of spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    return 0;
}
