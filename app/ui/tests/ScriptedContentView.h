#pragma once

#include "connection/ContentView.h"

#include <QImage>
#include <QPainter>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

// A content view the test drives: it counts the operations, keeps the callbacks the way the
// connection's adapter does (a copy is taken under the lock and run outside it, so a callback can
// still run just after a setter replaced it) and delivers pictures on the caller's thread or from a
// worker feeding at a fixed rate.
class ScriptedContentView : public client::ContentView {
public:
    ~ScriptedContentView() override { stopFeeding(); }

    bool isContentViewSupported() override { return supported; }
    bool isContentViewStarted() override { return started; }
    void startContentView() override
    {
        ++starts;
        started = true;
    }
    void stopContentView() override
    {
        ++stops;
        started = false;
    }
    void setOnFrameReceived(FrameCallback callback) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++frameSetterCalls;
        onFrame = std::move(callback);
    }
    void setOnStopped(StoppedCallback callback) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        onStopped = std::move(callback);
    }
    void setOnDescriptionChanged(DescriptionCallback callback) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        onDescription = std::move(callback);
    }
    void setOnMaximumAmountReached(MaximumAmountReachedCallback callback) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        onMaximum = std::move(callback);
    }

    // The frame callback as it is now (what a delivery in flight holds).
    FrameCallback frameCallback()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return onFrame;
    }
    void deliver(const QImage& picture)
    {
        if (FrameCallback callback = frameCallback())
            callback(picture);
    }
    void describe(uint32_t width, uint32_t height, uint32_t rate)
    {
        DescriptionCallback callback;
        {
            std::lock_guard<std::mutex> lock(mutex);
            callback = onDescription;
        }
        if (callback)
            callback(width, height, rate);
    }
    void stopFromBaseUnit(const QString& reason)
    {
        StoppedCallback callback;
        {
            std::lock_guard<std::mutex> lock(mutex);
            callback = onStopped;
        }
        started = false;
        if (callback)
            callback(reason);
    }
    void reachMaximum(const QString& reason)
    {
        MaximumAmountReachedCallback callback;
        {
            std::lock_guard<std::mutex> lock(mutex);
            callback = onMaximum;
        }
        if (callback)
            callback(reason);
    }

    // A numbered 1920x1080 picture: a colour band whose hue moves with the number.
    static QImage picture(int number, int width = 1920, int height = 1080)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor::fromHsv((number * 7) % 360, 200, 220));
        QPainter painter(&image);
        painter.fillRect(QRect(0, 0, width / 4, height / 4), Qt::black);
        return image;
    }
    // Feeds pictures from a worker at `fps` until stopFeeding; `fed` counts them.
    void startFeeding(int fps)
    {
        stopFeeding();
        feeding = true;
        feeder = std::thread([this, fps] {
            const auto period = std::chrono::microseconds(1000000 / fps);
            auto next = std::chrono::steady_clock::now();
            int number = 0;
            const QImage base = picture(0);
            while (feeding) {
                QImage frame = base.copy();
                frame.setPixel(0, 0, qRgb(number & 0xff, 0, 0));
                deliver(frame);
                ++fed;
                ++number;
                next += period;
                std::this_thread::sleep_until(next);
            }
        });
    }
    void stopFeeding()
    {
        feeding = false;
        if (feeder.joinable())
            feeder.join();
    }

    std::atomic<bool> supported{true};
    std::atomic<bool> started{false};
    std::atomic<int> starts{0};
    std::atomic<int> stops{0};
    std::atomic<int> frameSetterCalls{0};
    std::atomic<int> fed{0};

private:
    std::mutex mutex;
    FrameCallback onFrame;
    StoppedCallback onStopped;
    DescriptionCallback onDescription;
    MaximumAmountReachedCallback onMaximum;
    std::atomic<bool> feeding{false};
    std::thread feeder;
};
