// The content view: the room display's picture, from the connection's callbacks to the image
// provider and the "Room Display" window.
#include "ui/UIController.h"

#include "connection/ContentView.h"
#include "content_source/picker/ContentViewImageProvider.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>

#include <mutex>

// What the content-view callbacks reach the controller through. They run on the connection's
// thread and may still run (from a copy the connection made) after a stop or after the controller
// is gone: each takes the lock, and does nothing once `controller` is null; frames also need the
// generation of the running view and `acceptFrames`. Recursive: a callback's signal may come back
// into stopContentView on the same thread.
struct UIController::ContentViewGuard {
    std::recursive_mutex lock;
    UIController* controller = nullptr;
    quint64 generation = 0;
    bool acceptFrames = false;
};

std::shared_ptr<client::ContentView> UIController::contentView() const { return m_environment.contentView(); }

bool UIController::canProvideContentView()
{
    const std::shared_ptr<client::ContentView> view = contentView();
    return view && view->isContentViewSupported();
}

bool UIController::isContentViewStarted()
{
    const std::shared_ptr<client::ContentView> view = contentView();
    return view && view->isContentViewStarted();
}

void UIController::startContentView()
{
    LOL_DEBUG << "[UIController::startContentView]";
    if (const std::shared_ptr<client::ContentView> view = contentView()) {
        if (view->isContentViewStarted())
            return;
        if (!m_contentViewGuard) {
            m_contentViewGuard = std::make_shared<ContentViewGuard>();
            m_contentViewGuard->controller = this;
        }
        const std::shared_ptr<ContentViewGuard> guard = m_contentViewGuard;
        quint64 generation = 0;
        {
            std::lock_guard<std::recursive_mutex> locked(guard->lock);
            generation = ++guard->generation;
            guard->acceptFrames = true;
        }
        view->setOnFrameReceived([guard, generation](QImage picture) {
            std::lock_guard<std::recursive_mutex> locked(guard->lock);
            UIController* controller = guard->controller;
            if (!controller || !guard->acceptFrames || generation != guard->generation)
                return; // a late frame of a stopped view
            controller->m_imageProvider->setImage(std::move(picture));
            emit controller->contentViewUpdated();
        });
        view->setOnDescriptionChanged([guard](uint32_t width, uint32_t height, uint32_t rate) {
            std::lock_guard<std::recursive_mutex> locked(guard->lock);
            if (guard->controller)
                guard->controller->onContentViewStarted(width, height, rate);
        });
        view->setOnStopped([guard](QString reason) {
            std::lock_guard<std::recursive_mutex> locked(guard->lock);
            if (guard->controller)
                guard->controller->onContentViewStopped(reason);
        });
        view->setOnMaximumAmountReached([guard](QString reason) {
            std::lock_guard<std::recursive_mutex> locked(guard->lock);
            if (guard->controller)
                guard->controller->onContentMaximumAmountReached(reason);
        });
        view->startContentView();
        m_imageProvider->restartLogging();
    }
    if (m_testMode)
        emit showContentViewWindow();
}

void UIController::stopContentView()
{
    LOL_DEBUG << "[UIController::stopContentView]";
    if (m_contentViewGuard) {
        std::lock_guard<std::recursive_mutex> locked(m_contentViewGuard->lock);
        m_contentViewGuard->acceptFrames = false;
    }
    if (const std::shared_ptr<client::ContentView> view = contentView()) {
        view->setOnFrameReceived(client::ContentView::FrameCallback());
        view->stopContentView();
    }
    resetContentViewImage();
    if (m_testMode)
        emit hideContentViewWindow();
}

void UIController::stopContentViewCallbacks()
{
    if (m_contentViewGuard) {
        std::lock_guard<std::recursive_mutex> locked(m_contentViewGuard->lock);
        m_contentViewGuard->controller = nullptr;
        m_contentViewGuard->acceptFrames = false;
    }
    if (const std::shared_ptr<client::ContentView> view = contentView()) {
        view->setOnFrameReceived(client::ContentView::FrameCallback());
        view->setOnDescriptionChanged(client::ContentView::DescriptionCallback());
        view->setOnStopped(client::ContentView::StoppedCallback());
        view->setOnMaximumAmountReached(client::ContentView::MaximumAmountReachedCallback());
    }
}

void UIController::resetContentViewImage()
{
    LOL_DEBUG << "[UIController::resetContentViewImage]";
    if (m_imageProvider)
        m_imageProvider->setImage(QImage());
}

void UIController::onContentViewStarted(uint width, uint height, uint rate)
{
    LOL_DEBUG << QStringLiteral("[UIController::onContentViewStarted] width = %1, height = %2, rate = %3")
                     .arg(width)
                     .arg(height)
                     .arg(rate);
    emit contentViewStarted(width, height, rate);
}

void UIController::onContentViewStopped(const QString& reason)
{
    LOL_DEBUG << "[UIController::onContentViewStopped] reason = " << reason;
    emit contentViewStopped(reason);
}

void UIController::onContentMaximumAmountReached(const QString& reason)
{
    LOL_DEBUG << "[UIController::onContentMaximumAmountReached] reason = " << reason;
    emit contentViewMaximumAmountReached(reason);
}

QImage UIController::getContentViewImage()
{
    return m_imageProvider ? m_imageProvider->requestImage(QString(), nullptr, QSize()) : QImage();
}

QString UIController::getRoomDisplayWindowInfo()
{
    if (!m_engine || !isContentViewStarted())
        return QString();
    for (QObject* root : m_engine->rootObjects()) {
        const QVariant value = root->property("roomDisplayWindow");
        if (!value.isValid())
            continue;
        const QObject* window = value.value<QObject*>();
        if (!window)
            return QString();
        const QJsonObject info{{QStringLiteral("width"), window->property("width").toString()},
                               {QStringLiteral("height"), window->property("height").toString()}};
        return QString::fromUtf8(QJsonDocument(info).toJson(QJsonDocument::Compact));
    }
    return QString();
}

void UIController::enableContentViewFpsLogging()
{
    if (m_imageProvider)
        m_imageProvider->enableFpsLogging();
}
