/*
 * Merges the pictures of two inputs into one on a thread of its own, or hands a single input's
 * pictures on unchanged. An input stores a picture and calls onInputFrame, which wakes the mixer
 * thread when both inputs are enabled and otherwise tells the pipeline listener directly. The
 * mixer thread composes in mergeTwoSource, puts the result in `output` and raises `outputReady`;
 * processOutput then hands it out. Switching an input goes through restartMixing, so the thread is
 * started only for two enabled inputs.
 */
#include "upserver/nodes/VideoMixerNode.h"

#include "upserver/nodes/FixedSizeMemoryPool.h"
#include "upserver/nodes/NodeClock.h"
#include "upserver/nodes/PipelineNodeListener.h"
#include "upserver/nodes/VideoFrame.h"
#include "upserver/nodes/VideoMixerNodeInput.h"

#include <lol/lol.h>

#include <algorithm>
#include <cstring>

namespace upserver {

namespace {

bool fraction(double v)
{
    return v >= 0.0 && v <= 1.0; // false for NaN as well
}

// `z` is not restricted, and x + w may exceed 1, since place() cuts the overhang.
bool valid(const VideoMixerNode::Layout& l)
{
    return fraction(l.x) && fraction(l.y) && fraction(l.w) && fraction(l.h);
}

// The layout's rectangle in a content area of w x h, cut to that area.
VideoMixerNode::Rect place(const VideoMixerNode::Layout& l, int w, int h)
{
    if (w <= 0 || h <= 0)
        return {};
    // The casts drop fractions of a pixel. In an area 1000 wide, x 0.75 and w 0.5 give x 750 and
    // width 500, which is then cut to 1000 - 750 = 250.
    VideoMixerNode::Rect r{int(w * l.x), int(h * l.y), int(w * l.w), int(h * l.h)};
    r.x = std::min(std::max(r.x, 0), w);
    r.y = std::min(std::max(r.y, 0), h);
    r.width = std::min(std::max(r.width, 0), w - r.x);
    r.height = std::min(std::max(r.height, 0), h - r.y);
    return r;
}

// Rows of `source` into `out` at the rectangle's corner; the caller made sure it fits.
void draw(VideoFrame& out, const VideoFrame& source, const VideoMixerNode::Rect& r)
{
    // In an output 1920 wide with 4 bytes per pixel, row 1 of a rectangle at (1280, 0) starts at
    // byte (1 * 1920 + 1280) * 4 = 12800. Both pictures must have the same pixel size.
    const size_t row = source.rowBytes();
    const size_t bpp = size_t(out.bytesPerPixel);
    for (int i = 0; i < source.height; ++i)
        std::memcpy(out.data.get() + (size_t(r.y + i) * size_t(out.width) + size_t(r.x)) * bpp,
                    source.data.get() + size_t(i) * row, row);
}

} // namespace

std::shared_ptr<VideoMixerNode> VideoMixerNode::create(std::shared_ptr<FixedSizeMemoryPool> pool,
                                                       std::shared_ptr<NodeClock> clock)
{
    // The inputs need a weak pointer to a node that a shared_ptr already owns, which the
    // constructor could not supply. A strong pointer would form a cycle and keep the mixer alive.
    std::shared_ptr<VideoMixerNode> node(new VideoMixerNode(std::move(pool), std::move(clock)));
    node->input1 = std::make_shared<Input>(node, 0);
    node->input2 = std::make_shared<Input>(node, 1);
    return node;
}

VideoMixerNode::VideoMixerNode(std::shared_ptr<FixedSizeMemoryPool> pool, std::shared_ptr<NodeClock> clock)
    : clock(clock ? std::move(clock) : std::make_shared<SteadyNodeClock>()), pool(std::move(pool))
{
    // The parameter of the same name has been moved from, so the member is read.
    statisticsStartMs = this->clock->nowMs();
}

VideoMixerNode::~VideoMixerNode()
{
    stopMixerThread();
}

void VideoMixerNode::setListener(std::weak_ptr<PipelineNodeListener> listener)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        pipelineListener = listener;
    }
    input1->setListener(listener);
    input2->setListener(listener);
}

bool VideoMixerNode::processInput(std::shared_ptr<PipelineData>)
{
    return false;
}

bool VideoMixerNode::bothEnabled() const
{
    return input1->isEnabled() && input2->isEnabled();
}

VideoMixerNode::Input* VideoMixerNode::firstEnabled() const
{
    if (input1->isEnabled())
        return input1.get();
    if (input2->isEnabled())
        return input2.get();
    return nullptr;
}

bool VideoMixerNode::hasOutput()
{
    std::lock_guard<std::mutex> lock(mutex);
    if (bothEnabled())
        return outputReady;
    Input* input = firstEnabled();
    return input && input->hasNewFrame();
}

bool VideoMixerNode::setLayouts(const Layout& first, const Layout& second)
{
    if (!valid(first) || !valid(second)) {
        LOL_WARNING << "[upserver::VideoMixerNode::setLayouts] Layout refused, fractions lie outside [0, 1]: ("
                    << first.x << ", " << first.y << ", " << first.w << ", " << first.h << "), (" << second.x << ", "
                    << second.y << ", " << second.w << ", " << second.h << ")";
        return false;
    }
    // Both layouts have passed the check by now, so either both change or neither does.
    std::lock_guard<std::mutex> lock(mutex);
    layout1 = first;
    layout2 = second;
    calculateLayouts();
    return true;
}

void VideoMixerNode::setStreamDescription(const UPStreamDescription& description)
{
    std::lock_guard<std::mutex> lock(mutex);
    streamDescription = description;
    outputWidth = description.width;
    outputHeight = description.height;
    calculateLayouts();
}

VideoMixerNode::Layout VideoMixerNode::getLayout1()
{
    std::lock_guard<std::mutex> lock(mutex);
    return layout1;
}

VideoMixerNode::Layout VideoMixerNode::getLayout2()
{
    std::lock_guard<std::mutex> lock(mutex);
    return layout2;
}

VideoMixerNode::Rect VideoMixerNode::getContentLayoutRect1()
{
    std::lock_guard<std::mutex> lock(mutex);
    return _contentLayoutRect1;
}

VideoMixerNode::Rect VideoMixerNode::getContentLayoutRect2()
{
    std::lock_guard<std::mutex> lock(mutex);
    return _contentLayoutRect2;
}

void VideoMixerNode::calculateLayouts()
{
    const int w = streamDescription.contentWidth();
    const int h = streamDescription.contentHeight();
    _contentLayoutRect1 = place(layout1, w, h);
    _contentLayoutRect2 = place(layout2, w, h);
    const char* prefix = "[upserver::VideoMixerNode::calculateLayouts]";
    LOL_INFO << prefix << "] layout1: (" << layout1.x << ", " << layout1.y << ", " << layout1.w << ", " << layout1.h
             << ") z =" << layout1.z;
    LOL_INFO << prefix << "] layout2: (" << layout2.x << ", " << layout2.y << ", " << layout2.w << ", " << layout2.h
             << ") z =" << layout2.z;
    LOL_INFO << prefix << "] _contentLayoutRect1: (" << _contentLayoutRect1.x << ", " << _contentLayoutRect1.y << ", "
             << _contentLayoutRect1.width << ", " << _contentLayoutRect1.height << ")";
    LOL_INFO << prefix << "] _contentLayoutRect2: (" << _contentLayoutRect2.x << ", " << _contentLayoutRect2.y << ", "
             << _contentLayoutRect2.width << ", " << _contentLayoutRect2.height << ")";
    LOL_INFO << prefix << "] stream size: (" << w << ", " << h << ")";
}

void VideoMixerNode::onInputFrame()
{
    std::shared_ptr<PipelineNodeListener> listener;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (bothEnabled()) {
            // Notified under `mutex` because the new-frame flag is guarded by the input's own
            // mutex: an unlocked notify could fall between the mixer thread's check and its wait,
            // and the picture would sit until the timeout.
            mixCondition.notify_all();
            return;
        }
        Input* input = firstEnabled();
        if (input && input->hasNewFrame())
            listener = pipelineListener.lock();
    }
    // Called without `mutex`, because hasOutput and processOutput lock it and a listener calling
    // them from here would deadlock.
    if (listener)
        listener->onHasOutput();
}

// The caller must not hold `mutex`, as the mixer thread needs it to see `stopMixing`. The flag is
// read only after the wait, so the join can last through a composition and the rest of a frame
// period.
void VideoMixerNode::stopMixerThread()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopMixing = true;
    }
    mixCondition.notify_all();
    if (mixerThread.joinable())
        mixerThread.join();
}

// The old thread is joined before `stopMixing` is cleared, otherwise it could miss the stop.
// Assigning to a std::thread that is still joinable would also terminate the program.
void VideoMixerNode::restartMixing()
{
    stopMixerThread();
    if (!bothEnabled())
        return;
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopMixing = false;
    }
    mixerThread = std::thread([this] { mix(); });
}

void VideoMixerNode::mix()
{
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            // A new picture and a timeout both lead on to a composition, so output continues while
            // the sources are idle.
            clock->waitForMs(mixCondition, lock, kIdleWaitMs,
                             [this] { return stopMixing || input1->hasNewFrame() || input2->hasNewFrame(); });
            if (stopMixing)
                return;
        }
        const int64_t start = clock->nowMs();
        std::shared_ptr<VideoFrame> picture = mergeTwoSource();
        ++mixedCount;
        if (picture) {
            std::shared_ptr<PipelineNodeListener> listener;
            {
                std::lock_guard<std::mutex> lock(mutex);
                output = std::move(picture);
                outputReady = true;
                listener = pipelineListener.lock();
            }
            if (listener)
                listener->onHasOutput();
        }
        // A composition of 5 ms leaves 28 ms to sleep; one of 33 ms or more leaves none.
        const int64_t rest = kFramePeriodMs - (clock->nowMs() - start);
        if (rest > 0)
            clock->sleepForMs(rest);
    }
}

std::shared_ptr<VideoFrame> VideoMixerNode::mergeTwoSource()
{
    // takeFrame clears the flags but leaves the pictures stored, so a source without a new one is
    // drawn again. The shared pointers keep both pictures alive if an input replaces them
    // meanwhile.
    std::shared_ptr<VideoFrame> source1 = input1->takeFrame();
    std::shared_ptr<VideoFrame> source2 = input2->takeFrame();
    Rect rect1, rect2;
    int width = 0, height = 0;
    bool firstBelow = false;
    {
        // Copied together, so the row copies below run unlocked on one consistent geometry.
        std::lock_guard<std::mutex> lock(mutex);
        rect1 = _contentLayoutRect1;
        rect2 = _contentLayoutRect2;
        width = outputWidth;
        height = outputHeight;
        // The default layouts have z 1 and 0, so source 1 is drawn first and source 2 covers it
        // wherever they overlap.
        firstBelow = layout1.z > layout2.z;
    }
    // A source fits when its picture has its rectangle's size and the rectangle lies in the output.
    const auto usable = [width, height](const std::shared_ptr<VideoFrame>& f, const Rect& r) {
        // A picture made for an earlier layout size fails here and is left out until its source
        // delivers the new size.
        return f && f->data && f->width == r.width && f->height == r.height && r.width > 0 && r.height > 0 &&
               r.x + r.width <= width && r.y + r.height <= height;
    };
    const bool use1 = usable(source1, rect1);
    const bool use2 = usable(source2, rect2);
    if (!use1 && !use2)
        return {};
    if (use1 && use2 && source1->bytesPerPixel != source2->bytesPerPixel) {
        LOL_WARNING << "[upserver::VideoMixerNode::mergeTwoSource] pixel size is not match, source1:"
                    << source1->bytesPerPixel << ", source2:" << source2->bytesPerPixel;
        return {};
    }
    const int bpp = use1 ? source1->bytesPerPixel : source2->bytesPerPixel;
    auto out = std::make_shared<VideoFrame>(width, height, bpp, pool);
    if (!out->data) {
        LOL_ERROR << "[upserver::VideoMixerNode::mergeTwoSource] The memory pool failed to allocate the memory.";
        return {};
    }
    // VideoFrame does not clear its chunk, so areas no source covers would otherwise show whatever
    // it held.
    std::memset(out->data.get(), 0, out->byteCount());
    out->captureNs = std::max(use1 ? source1->captureNs : 0, use2 ? source2->captureNs : 0);
    // The one drawn last ends on top: the smaller z, source 1 at equal z.
    if (firstBelow) {
        if (use1)
            draw(*out, *source1, rect1);
        if (use2)
            draw(*out, *source2, rect2);
    } else {
        if (use2)
            draw(*out, *source2, rect2);
        if (use1)
            draw(*out, *source1, rect1);
    }
    return out;
}

void VideoMixerNode::printStatistics()
{
    const int64_t now = clock->nowMs();
    // Whole seconds: 5999 ms counts as 5 and returns, 6000 ms prints. Counters are reset as they
    // are read, so 180 pictures in 6 s show as 30 Hz.
    const int64_t seconds = (now - statisticsStartMs) / 1000;
    if (seconds <= 5)
        return;
    const float s = float(seconds);
    LOL_INFO << "[upserver::VideoMixerNode::printStatistics] source1 FPS = " << float(input1->takeReceivedCount()) / s
             << " Hz, source2 FPS = " << float(input2->takeReceivedCount()) / s
             << " Hz, Mixer FPS = " << float(mixedCount.exchange(0)) / s
             << " Hz, outgoing FPS= " << float(outgoingCount.exchange(0)) / s << " Hz";
    statisticsStartMs = now;
}

std::shared_ptr<PipelineData> VideoMixerNode::processOutput()
{
    printStatistics();
    ++outgoingCount;
    std::lock_guard<std::mutex> lock(mutex);
    // `output` stays set, so a further call repeats the last picture. The mixer thread replaces
    // the pointer and does not draw into a picture already handed out.
    if (bothEnabled()) {
        outputReady = false;
        return output;
    }
    Input* input = firstEnabled();
    if (!input)
        return {};
    std::shared_ptr<VideoFrame> frame = input->takeFrame();
    // A picture of another size is dropped and the previous output returned, which is empty if
    // there was none.
    if (frame && frame->width == outputWidth && frame->height == outputHeight)
        output = std::move(frame);
    return output;
}

} // namespace upserver
