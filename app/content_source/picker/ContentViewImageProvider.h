#pragma once

#include <QImage>
#include <QQuickImageProvider>

#include <memory>
#include <mutex>

namespace client {

class IContentViewLogger;

// Serves the newest picture of the content view to QML ("contentViewImageProvider"). setImage comes
// from the connection's thread, requestImage from the QML engine's threads: one mutex guards the
// picture and the logger.
class ContentViewImageProvider : public QQuickImageProvider {
public:
    ContentViewImageProvider();
    ~ContentViewImageProvider() override;

    // A copy of the newest picture; the id and the sizes are not used.
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
    void setImage(QImage image);
    // A new content view begins (the first-picture delay counts from here).
    void restartLogging();
    // Logs the first-picture delay and the picture rate from now on (file logging at start-up).
    void enableFpsLogging();
    // As enableFpsLogging, with the logger given.
    void setLogger(std::unique_ptr<IContentViewLogger> logger);

private:
    std::mutex m_mutex;
    QImage m_image;
    std::unique_ptr<IContentViewLogger> m_logger;
};

} // namespace client
