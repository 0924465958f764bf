/*
 * Hands the latest picture from the thread that sets it to those that request it, and tells a
 * logger of each arrival.
 */
#include "content_source/picker/ContentViewImageProvider.h"

#include "content_source/picker/ContentViewLogger.h"

namespace client {

ContentViewImageProvider::ContentViewImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
    , m_logger(std::make_unique<NullContentViewLogger>())
{
}

ContentViewImageProvider::~ContentViewImageProvider() = default;

QImage ContentViewImageProvider::requestImage(const QString&, QSize*, const QSize&)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // QImage shares its pixels between copies, so the lock is held only briefly.
    return m_image;
}

void ContentViewImageProvider::setImage(QImage image)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_image = std::move(image);
    m_logger->contentViewFrameReceived();
}

void ContentViewImageProvider::restartLogging()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_logger->contentViewStarted();
}

void ContentViewImageProvider::enableFpsLogging()
{
    setLogger(std::make_unique<ContentViewLogger>());
}

void ContentViewImageProvider::setLogger(std::unique_ptr<IContentViewLogger> logger)
{
    // Keeps m_logger non-null, so the other methods call it unchecked.
    if (!logger)
        logger = std::make_unique<NullContentViewLogger>();
    std::lock_guard<std::mutex> lock(m_mutex);
    // The old logger ends up in the parameter and is destroyed after the lock is released.
    m_logger.swap(logger);
}

} // namespace client
