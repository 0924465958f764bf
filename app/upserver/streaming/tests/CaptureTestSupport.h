/*
 * Lets a test drive capturing code without a real screen and then check what came out. The engine
 * double writes its calls into a log held by shared pointer, so the counts can still be read after
 * the engine is gone, and it takes its answers from that same log, so they must be set before the
 * call that uses them. Pictures are collected at the end of the chain, and events are kept as text
 * for parsing.
 */
#pragma once

// Stand-ins for the capturing-element tests: a recording Tolvi engine, a recording next element,
// pooled items with pictures and a listener that keeps the event texts.
#include "upserver/pipeline/UPElement.h"
#include "upserver/pipeline/UPElementMessage.h"
#include "upserver/pipeline/UPScreenGrabberData.h"
#include "upserver/streaming/UPContentSourceListener.h"

#include "content_source/grabkit/CFrameBufferBase.h"
#include "eds/EDSScreenGrabberImage.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace capturetest {

// What the engine was told; shared by the test and the engine.
struct EngineLog {
    // Held by SetListener while it replaces listener; take it before reading that field.
    std::mutex mutex;
    int opens = 0, starts = 0, closes = 0;
    int openWidth = 0, openHeight = 0;
    int ropCalls = 0;
    uint32_t rop = 0;
    // Starts at -1 so that a choice of screen 0 can be told from no choice at all.
    int screen = -1;
    int maxFps = 0;
    int windowWidth = 800, windowHeight = 600;
    // Open hands this back unchanged and still counts the call, so refused attempts show up in
    // opens too.
    int openResult = 0;
    bool startResult = true;
    // Shared ownership keeps the listener alive with the log, so a test can call it as the engine
    // would.
    std::shared_ptr<grabkit::GrabKitListener> listener;
};

// Produces no frames: the callback given to Open is dropped, so pictures have to be pushed by
// other means.
class RecordingEngine : public grabkit::CFrameBufferBase {
public:
    explicit RecordingEngine(std::shared_ptr<EngineLog> log) : l(std::move(log)) {}
    void SetListener(std::shared_ptr<grabkit::GrabKitListener> listener) override
    {
        std::lock_guard<std::mutex> lock(l->mutex);
        l->listener = std::move(listener);
    }
    void SetCursorMode(bool) override {}
    void SetScreenCapture(int id) override { l->screen = id; }
    void SetCaptureWindow(uint64_t, bool) override {}
    void SetRasterOperation(uint32_t rop) override
    {
        ++l->ropCalls;
        l->rop = rop;
    }
    void SetRotation(int) override {}
    void GetWindowSize(int* w, int* h) override
    {
        *w = l->windowWidth;
        *h = l->windowHeight;
    }
    void GetWindowBitCount(uint16_t* b) override { *b = 32; }
    void SetMaxFPS(int fps) override { l->maxFps = fps; }
    void SetMaxMouseFPS(int) override {}
    void SetColorFormat(uint32_t) override {}
    void SetRectDist(int) override {}
    void SetMaxFrameTime(int) override {}
    int Open(int (*)(IMAGE_BLOCK*, void*, uint32_t), void*, int w, int h) override
    {
        ++l->opens;
        l->openWidth = w;
        l->openHeight = h;
        return l->openResult;
    }
    void GetFrameBufSize(int*, int*) override {}
    int GetFirstFrameTime() override { return 0; }
    bool Start() override
    {
        ++l->starts;
        return l->startResult;
    }
    void RefreshScreen() override {}
    void Pause() override {}
    void Resume() override {}
    int GetState() override { return 0; }
    void SetCursorScale(double) override {}
    void SetCursorPosition(const grabkit::Point*) override {}
    void Stop() override {}
    void Close() override { ++l->closes; }
    void SetBitCount(uint16_t) override {}
    void SetRGB565(bool) override {}

private:
    std::shared_ptr<EngineLog> l;
};

// The next element: keeps a copy of every pushed picture and counts frame credits.
class Recorder : public UPElement {
public:
    Recorder() : UPElement(QStringLiteral("recorder")) { mpSetEnabled(true); }
    void mpPushData(EDSScreenGrabberDataBase* base) override
    {
        // An item of another type gives null and is recorded as an empty picture, so count() still
        // grows by one per push.
        auto* item = dynamic_cast<UPScreenGrabberData*>(base);
        std::lock_guard<std::mutex> lock(mutex);
        // The deep copy keeps the record intact when a pooled item's pixels are overwritten later.
        pictures.push_back(item && item->image() ? item->image()->toQImage().copy() : QImage());
        cursor.push_back(item && item->containsCursor);
    }
    void mpSendMessage(UPElementMessage* message) override
    {
        if (message->type == UPElementMessage::FrameCredit)
            ++credits;
    }
    size_t count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return pictures.size();
    }
    std::mutex mutex;
    std::vector<QImage> pictures;
    std::vector<bool> cursor;
    int credits = 0;
};

// Items held by the test (one unnamed reference each), with a picture and a target picture.
struct Items {
    // With n = 3 the items and their pictures are numbered 1 to 3, and the target pictures 100 to
    // 102.
    explicit Items(int n)
    {
        for (int i = 0; i < n; ++i) {
            auto* item = new UPScreenGrabberData(i + 1, nullptr);
            // The destructor gives this reference back with the same argument, so the two calls
            // must stay paired.
            item->mpRef(QString());
            item->setImage(new EDSScreenGrabberImage(i + 1));
            item->setTargetImage(new EDSScreenGrabberImage(100 + i));
            list.push_back(item);
        }
    }
    ~Items()
    {
        for (auto* item : list)
            item->mpUnRef(QString());
    }
    std::vector<UPScreenGrabberData*> list;
};

struct EventListener : upserver::UPContentSourceListener {
    void onContentSourceEvent(QString event) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        events.append(event);
    }
    // Returns a copy, so the caller can walk the list while further events are appended.
    QStringList texts()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return events;
    }
    std::mutex mutex;
    QStringList events;
};

// Text that is not a JSON object yields an empty object, so a failed parse shows up as missing
// keys.
inline QJsonObject parsed(const QString& text) { return QJsonDocument::fromJson(text.toUtf8()).object(); }

} // namespace capturetest
