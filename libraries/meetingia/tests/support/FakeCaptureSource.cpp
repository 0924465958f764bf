/*
 * Plays scripted window captures to tests: a started source looks up its window's picture in a
 * shared script, wraps it in a frame on its own thread and tells its listener, counting its life
 * steps in the script. A run goes open, start, stop, close, and start is refused unless the source
 * is open with no thread left to join. The script's mutex guards what the sources share and
 * m_mutex one source's state; no method holds both at once, so there is no lock order to keep.
 */
#include "FakeCaptureSource.h"

#include <content_source/FrameImp.h>

#include <cstring>

namespace meetingtest {

void CapturedPicture::fill(uint32_t pixel)
{
    bgrx.assign(size_t(width) * height * 4, 0);
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px)
            set(px, py, pixel);
}

void CapturedPicture::set(int px, int py, uint32_t pixel)
{
    // Pixel (1, 2) of a picture 4 wide starts at byte (2 * 4 + 1) * 4 = 36. There is no bounds
    // check, so fill must have sized the buffer and the point must lie inside it.
    std::memcpy(bgrx.data() + (size_t(py) * width + px) * 4, &pixel, 4);
}

FakeCaptureSource::FakeCaptureSource(std::shared_ptr<FakeCaptureScript> script, int64_t window)
    : m_script(std::move(script)), m_window(window)
{
    std::lock_guard<std::mutex> lock(m_script->mutex);
    ++m_script->made;
    ++m_script->alive;
}

FakeCaptureSource::~FakeCaptureSource()
{
    // The thread uses this object, so it must end before the members go. Destroying a source
    // without stop or close leaves those two counts unchanged.
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard<std::mutex> lock(m_script->mutex);
    --m_script->alive;
}

void FakeCaptureSource::setEventListener(std::weak_ptr<EventListener> listener)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_listener = std::move(listener);
}

content_source::Size FakeCaptureSource::getNativeResolution() const
{
    std::lock_guard<std::mutex> lock(m_script->mutex);
    auto it = m_script->pictures.find(m_window);
    return it == m_script->pictures.end() ? content_source::Size{} : content_source::Size{it->second.width, it->second.height};
}

content_source::IContentSource::RenderResult FakeCaptureSource::open()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state = Opened;
    return Success;
}

void FakeCaptureSource::close()
{
    stop();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_state = Closed;
    }
    std::lock_guard<std::mutex> lock(m_script->mutex);
    ++m_script->closed;
}

content_source::IContentSource::RenderResult FakeCaptureSource::start()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A delivery thread that has finished stays joinable, so a second start needs a stop in
        // between.
        if (m_state != Opened || m_thread.joinable())
            return WrongState;
        m_state = Started;
    }
    {
        std::lock_guard<std::mutex> lock(m_script->mutex);
        ++m_script->started;
    }
    m_thread = std::thread([this] {
        CapturedPicture picture;
        {
            std::lock_guard<std::mutex> lock(m_script->mutex);
            auto it = m_script->pictures.find(m_window);
            if (it == m_script->pictures.end())
                return;
            picture = it->second;
        }
        auto frame = std::make_shared<content_source::FrameImp>(m_window, content_source::SourceTypeWindow);
        frame->setFrameRect(picture.x, picture.y, picture.width, picture.height);
        frame->setContentRect(0, 0, picture.width, picture.height);
        frame->setSize(picture.width, picture.height);
        frame->setBuffer(std::make_shared<std::vector<uint8_t>>(std::move(picture.bgrx)));
        std::shared_ptr<EventListener> listener;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_frame = frame;
            listener = m_listener.lock();
        }
        // No lock is held here, so the listener can call getFrame and finds this frame already
        // stored. It must not call stop or close from the callback, as the thread would then join
        // itself.
        if (listener)
            listener->onFrameUpdated(Success);
    });
    return Success;
}

void FakeCaptureSource::stop()
{
    bool wasStarted = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        wasStarted = m_state == Started;
        if (wasStarted)
            m_state = Opened;
    }
    if (m_thread.joinable())
        m_thread.join();
    if (wasStarted) {
        std::lock_guard<std::mutex> lock(m_script->mutex);
        ++m_script->stopped;
    }
}

std::shared_ptr<content_source::Frame> FakeCaptureSource::getFrame()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_frame;
}

content_source::IContentSource::State FakeCaptureSource::getState() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state;
}

meetingia::CaptureSourceFactory fakeCaptureSources(std::shared_ptr<FakeCaptureScript> script)
{
    return [script](int32_t, int64_t window) -> std::unique_ptr<content_source::IContentSource> {
        return std::make_unique<FakeCaptureSource>(script, window);
    };
}

} // namespace meetingtest
