/*
 * Paints a picker tile from its thumbnail and then the icon, which therefore lies on top.
 */
#include "content_source/picker/ContentSourcePreviewItem.h"

#include <QPainter>
#include <QtQml>

ContentSourcePreviewItem::ContentSourcePreviewItem(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
}

void ContentSourcePreviewItem::registerQmlType()
{
    qmlRegisterType<ContentSourcePreviewItem>("ContentSourcePreviewItem", 1, 0, "ContentSourcePreviewItem");
}

void ContentSourcePreviewItem::setThumbnail(QImage image)
{
    m_thumbnail = std::move(image);
    update();
}

void ContentSourcePreviewItem::setIcon(QImage image)
{
    m_icon = std::move(image);
}

void ContentSourcePreviewItem::setIconSize(QSize size)
{
    m_iconSize = size;
}

void ContentSourcePreviewItem::paint(QPainter* painter)
{
    const QRectF box = boundingRect();
    const double w = box.width(), h = box.height();
    if (!m_thumbnail.isNull()) {
        const QImage scaled = m_thumbnail.scaled(int(w), int(h), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const QRect r = scaled.rect();
        // QRect's right and bottom are inclusive. A 320 by 240 picture in a 160 by 160 item scales
        // to 160 by 120, has its centre at (79, 59) and is drawn at (1, 21).
        const QPoint centre((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2);
        painter->drawImage(QPointF(box.x() + w / 2 - centre.x(), box.y() + h / 2 - centre.y()), scaled);
    }
    if (!m_icon.isNull()) {
        // The default size of -1 by -1 fails this test and draws the icon unscaled.
        if (m_iconSize.width() >= 0 && m_iconSize.height() >= 0) {
            const QImage scaled = m_icon.scaled(m_iconSize, Qt::KeepAspectRatio, Qt::FastTransformation);
            // Placed by the requested height: a size of 24 in an item 100 high starts at 76.
            painter->drawImage(QPoint(0, int(h - m_iconSize.height())), scaled);
        } else {
            painter->drawImage(QPoint(0, int(h - m_icon.height())), m_icon);
        }
    }
}
