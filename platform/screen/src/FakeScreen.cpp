/*
 * Plays a screen from a shared state: the picture, pointer, monitors and refusals are read from
 * it, and calls leave their counts and settings there. The grabs that lend a buffer all go through
 * grab(), which marks the pictures sent so far as seen; the watch from watchPictures() compares
 * the same two counters to tell whether there is news. The state's mutex is not recursive, so a
 * method that calls grab() must have released it first.
 */
#include "screen/FakeScreen.h"

#include <pixels/ColorConvert.h>
#include <windows/windows.h>

#include <algorithm>
#include <chrono>

#include <cstring>

namespace platform::screen {

FakeScreen::FakeScreen(std::shared_ptr<FakeScreenState> state) : m_state(std::move(state)) {}

CaptureLoss FakeScreen::captureLoss()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->loss;
}

bool FakeScreen::grab(const QRect& rect, uint8_t* dst)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    ++m_state->grabs;
    // Set before the checks below, so a refused grab also uses up the news and the watch waits for
    // a picture sent later.
    m_state->seenPictures = m_state->sentPictures;
    const QImage& pic = m_state->picture;
    // A rectangle only partly inside the picture is refused, with `dst` left untouched.
    if (pic.isNull() || !rect.isValid() || !pic.rect().contains(rect))
        return false;
    const QImage rgb = pic.format() == QImage::Format_RGB32 ? pic : pic.convertToFormat(QImage::Format_RGB32);
    // Rows are packed without padding: for a rectangle at x 10 and 100 wide, each copy starts 40
    // bytes into the source row and fills 400 bytes of `dst`.
    for (int y = 0; y < rect.height(); ++y)
        std::memcpy(dst + static_cast<size_t>(y) * rect.width() * 4, rgb.constScanLine(rect.y() + y) + rect.x() * 4,
                    static_cast<size_t>(rect.width()) * 4);
    return true;
}

const uint8_t* FakeScreen::grabView(const QRect& rect, int* strideBytes)
{
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        if (!m_state->lendsBuffer)
            return nullptr;
    }
    // One buffer for all views: the next successful view overwrites the pixels lent before.
    m_lent.resize(static_cast<size_t>(rect.width()) * static_cast<size_t>(rect.height()) * 4);
    if (!grab(rect, m_lent.data()))
        return nullptr;
    ++m_state->views;
    *strideBytes = rect.width() * 4;
    return m_lent.data();
}

Screen::SharedGrab FakeScreen::grabShared(const QRect& rect)
{
    return kept(rect, false);
}

Screen::SharedGrab FakeScreen::grabForEncoder(const QRect& rect)
{
    return kept(rect, true);
}

// Serves both shared grabs from one pool of buffers; an empty result means sharing is off, the
// grab failed or the pool has no free buffer.
Screen::SharedGrab FakeScreen::kept(const QRect& rect, bool forEncoder)
{
    int limit = 0;
    bool onlyChanges = false;
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        if (!(forEncoder ? m_state->convertsForEncoder : m_state->sharesBuffers))
            return {};
        limit = m_state->sharedBuffers;
        onlyChanges = m_state->sendsOnlyChanges;
    }
    if (!rect.isValid())
        return {};
    const pixels::I420Layout layout =
        forEncoder ? pixels::I420Layout::padded16(rect.width(), rect.height()) : pixels::I420Layout();
    const size_t bytes = forEncoder ? layout.bytes : static_cast<size_t>(rect.width()) * rect.height() * 4;
    // The keeper is the buffer's own reference: while a reader holds it, the use count stays above
    // 1 and the buffer is not written again.
    const auto answer = [&](const std::shared_ptr<std::vector<uint8_t>>& buffer) {
        SharedGrab result;
        result.pixels = buffer->data();
        result.strideBytes = forEncoder ? layout.yStride : rect.width() * 4;
        result.keeper = buffer;
        result.i420 = layout;
        return result;
    };
    // Grabbed aside first, so that the picture can be compared with the last one before any pool
    // buffer is taken.
    m_probe.resize(static_cast<size_t>(rect.width()) * rect.height() * 4);
    if (!grab(rect, m_probe.data()))
        return {};
    // The byte count is compared as well because 32-bit and I420 grabs share m_lastShared: the
    // same picture asked for in the other form needs another buffer.
    if (onlyChanges && m_lastShared && m_lastShared->size() == bytes && m_lastProbe == m_probe) {
        ++m_state->sameBufferGrabs;
        return answer(m_lastShared);
    }
    std::shared_ptr<std::vector<uint8_t>> buffer;
    // A count of 1 means that only the pool holds the buffer. m_lastShared counts too, so the
    // latest buffer is never reused for the next picture: with a limit of 2, the first picture
    // takes A, a changed one B, and a third gets A again if its readers let go.
    for (const auto& candidate : m_shared)
        if (candidate.use_count() == 1 && candidate->size() == bytes) {
            buffer = candidate;
            break;
        }
    if (!buffer) {
        // Buffers of another size stay in the pool and count towards the limit.
        if (int(m_shared.size()) >= limit)
            return {};
        buffer = std::make_shared<std::vector<uint8_t>>(bytes);
        m_shared.push_back(buffer);
    }
    if (forEncoder)
        pixels::toI420(m_probe.data(), rect.width() * 4, rect.width(), rect.height(), pixels::PixelOrder::Bgrx,
                       buffer->data(), layout);
    else
        std::copy(m_probe.begin(), m_probe.end(), buffer->begin());
    ++(forEncoder ? m_state->encoderGrabs : m_state->sharedGrabs);
    m_lastShared = buffer;
    m_lastProbe = m_probe;
    return answer(buffer);
}

bool FakeScreen::cursorPosition(int* x, int* y, int* handle)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    *x = m_state->cursorX;
    *y = m_state->cursorY;
    *handle = m_state->cursorHandle;
    return true;
}

bool FakeScreen::cursorImage(int handle, CursorImage* image)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    // Handle 0 has no image, and a handle from before the pointer's shape changed is refused.
    if (handle == 0 || handle != m_state->cursorHandle)
        return false;
    *image = m_state->cursor;
    return true;
}

bool FakeScreen::isLocked()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->locked;
}

bool FakeScreen::screenSaverActive()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->screenSaver;
}

bool FakeScreen::blockInput(bool block)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    // Only blocking can be refused; unblocking goes through even then.
    if (block && m_state->blockRefused)
        return false;
    m_state->inputBlocked = block;
    return true;
}

QList<Monitor> FakeScreen::monitors()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->monitors;
}

bool FakeScreen::setPowerOffActive(bool active)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    // Recorded before the check, so the list also shows calls that were refused.
    m_state->powerCalls.push_back(std::string("active ") + (active ? "1" : "0"));
    if (!m_state->powerManagement)
        return false;
    m_state->powerOffActive = active;
    return true;
}

bool FakeScreen::setPowerOffTimeout(int seconds)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->powerCalls.push_back("timeout " + std::to_string(seconds));
    if (!m_state->powerManagement || seconds < 0)
        return false;
    m_state->powerOffTimeout = seconds;
    return true;
}

// As DPMS: monitors that are never powered off are on; forcing them off needs the feature active.
bool FakeScreen::forceMonitorPower(bool on)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->powerCalls.push_back(std::string("power ") + (on ? "1" : "0"));
    if (!m_state->powerManagement || (!on && !m_state->powerOffActive))
        return false;
    m_state->monitorOn = on;
    return true;
}

namespace {

// Holds the state itself and not the screen, so it can outlive the FakeScreen that made it.
class FakePictureWatch : public platform::windows::ChangeWatch {
public:
    explicit FakePictureWatch(std::shared_ptr<FakeScreenState> state) : m_state(std::move(state)) {}

    Wait waitForChange(int timeoutMs) override
    {
        std::unique_lock<std::mutex> lock(m_state->mutex);
        ++m_state->pictureWaits;
        // The condition is checked before sleeping, so a picture sent earlier returns at once; the
        // mutex is free during the wait, which lets grab() and wake() in.
        m_state->pictureSent.wait_for(lock, std::chrono::milliseconds(std::max(0, timeoutMs)), [this] {
            return m_woken || m_state->sentPictures > m_state->seenPictures;
        });
        // A wake goes before a picture. The flag is used up here, while the picture stays unseen
        // and is told by the next wait.
        if (m_woken) {
            m_woken = false;
            return Wait::Woken;
        }
        // Waiting does not mark a picture as seen: with 6 sent and 5 seen, each wait answers
        // Changed until a grab sets the seen count to 6.
        if (m_state->sentPictures <= m_state->seenPictures)
            return Wait::Unchanged;
        ++m_state->pictureNews;
        return Wait::Changed;
    }

    void wake() override
    {
        {
            // Set under the mutex the waiter checks it with, so the wake cannot fall between that
            // check and its sleep.
            std::lock_guard<std::mutex> lock(m_state->mutex);
            m_woken = true;
        }
        m_state->pictureSent.notify_all();
    }

private:
    std::shared_ptr<FakeScreenState> m_state;
    bool m_woken = false; // under the state's mutex
};

} // namespace

std::unique_ptr<platform::windows::ChangeWatch> FakeScreen::watchPictures()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    if (!m_state->sendsPictures)
        return nullptr;
    return std::make_unique<FakePictureWatch>(m_state);
}

} // namespace platform::screen
