#pragma once

// One run of the screen server's capture chain for the capture benches: a host that asks for H.264
// at 30 frames per second, CPU load limit 100 %, on one rectangle of the screen, with the capture
// source given; frames per second and CPU seconds per second of streaming, after 2 s of warming up.
#include "eds/EDSScreenGrabber.h"
#include "eds/EDSTolviCapturingElement.h"

#include "codecs/EDSH264Codec.h"
#include "codecs/X264Library.h"
#include "eds/EDSGrabberHost.h"

#include <benchsupport/Measure.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QRect>
#include <QTimer>

#include <memory>

namespace benchsupport {

class ChainHost : public EDSGrabberHost {
public:
    int mfGetMaximumCPULoad() const override { return 100; }
    int mfGetCapturingEngineType() const override { return engine; }
    int mfGetCodecType() const override { return 2; }
    EDSCodec* mfGetCodec() const override { return codec.get(); }
    QRect mfGetCaptureRect(int* rotation) const override
    {
        if (rotation)
            *rotation = 0;
        return rect;
    }
    float mfGetCurrentFrameRate() const override { return 30.0f; }
    void mpOnVideoDataAvailable(EDSScreenGrabberDataWrapper) override { ++frames; }

    int engine = 1; // 1 the desktop layer, 3 GrabKit
    QRect rect;
    std::unique_ptr<EDSCodec> codec;
    int frames = 0;
};

struct ChainRun {
    double fps = 0, cpuPerSecond = 0;
};

inline ChainRun runChain(int engine, const QRect& rect, int seconds, std::shared_ptr<const X264Library> library)
{
    ChainHost host;
    host.engine = engine;
    host.rect = rect;
    host.codec = std::make_unique<EDSH264Codec>(library);
    EDSScreenGrabberThread thread(&host, nullptr);
    thread.mpSetTargetResolution(rect.width(), rect.height(), 0, 0);
    thread.mpStart(false);
    thread.mpResume();
    // The frames arrive through this thread's event loop; it sleeps between them.
    const auto runFor = [](int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    };
    runFor(2000); // pools filled, encoder opened
    const int framesBefore = host.frames;
    const double cpuBefore = selfCpu();
    const int64_t start = nowNs();
    runFor(seconds * 1000);
    const double wall = double(nowNs() - start) / 1e9;
    ChainRun r{double(host.frames - framesBefore) / wall, (selfCpu() - cpuBefore) / wall};
    thread.mpStop();
    QCoreApplication::processEvents();
    EDSTolviCapturingElement::releaseCaptureEngine();
    return r;
}

} // namespace benchsupport
