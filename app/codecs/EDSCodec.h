#pragma once

#include <QByteArray>
#include <QRect>
#include <QRegion>
#include <QString>

#include <atomic>
#include <cstdint>

class EDSScreenGrabberImage;
class EDSFrameUpdateImage;

// The exchangeable codec of the extended-desktop server. Per-frame operations run on the server's
// encoding thread; setBitrate and requestReset come from other threads and are taken over at the
// start of the next frame (value stored before its atomic pending flag).
class EDSCodec {
public:
    explicit EDSCodec(const QString& name);
    virtual ~EDSCodec();
    EDSCodec(const EDSCodec&) = delete;
    EDSCodec& operator=(const EDSCodec&) = delete;

    virtual void beginFrame(const EDSScreenGrabberImage* image, int width, int height);
    virtual void endFrame() {}
    virtual void encodeRegion(int frameNumber, const EDSScreenGrabberImage* image, const QRegion& region);
    virtual void encodeRect(int frameNumber, const EDSScreenGrabberImage* image, const QRect& rect);
    // true when the codec took ownership of a new array of its own (buffer null).
    virtual bool setOutputBuffer(QByteArray* buffer) = 0;
    virtual QByteArray* outputBuffer() = 0;
    virtual bool refine(int budgetMs, const EDSScreenGrabberImage* image);
    virtual void decode(const QByteArray* data, EDSFrameUpdateImage* frameImage, QRegion* updatedRegion,
                        QRegion protectedRegion);
    virtual void setSize(uint16_t width, uint16_t height);

    const QString& name() const { return mvName; }
    uint16_t width() const { return mvWidth; }
    uint16_t height() const { return mvHeight; }
    uint32_t timestamp() const { return mvTimestamp; }
    bool isMultiThreaded() const { return mvMultiThreaded; }
    bool isCompressionEnabled() const { return mvCompressionEnabled.load(); }
    void setTimestamp(uint32_t timestamp) { mvTimestamp = timestamp; }
    void setMultiThreaded(bool on);
    void setCompressionEnabled(bool on) { mvCompressionEnabled.store(on); }
    // Low byte: statistics switch; high byte: OpenCL switch.
    uint16_t encoderFlags() const;
    void setEncoderFlags(uint16_t flags);
    void setBitrate(float megabitsPerSecond);
    void requestReset() { mvResetPending.store(true); }

    static EDSCodec* createCodec(const QString& name);

protected:
    uint16_t mvWidth = 0;
    uint16_t mvHeight = 0;
    QString mvName;
    uint32_t mvTimestamp = 0;
    bool mvMultiThreaded;
    std::atomic<bool> mvCompressionEnabled{false};
    bool mvStatisticsEnabled = false;
    bool mvOpenClEnabled = false;
    std::atomic<float> mvBitrateKbps{10000.0f};
    std::atomic<bool> mvBitratePending{false};
    std::atomic<bool> mvResetPending{false};
};
