#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QSize>

// Draws one picker row: the thumbnail centred and scaled to fit, the application icon in the lower
// left corner. QML type "ContentSourcePreviewItem" 1.0 (registerQmlType). GUI thread.
class ContentSourcePreviewItem : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(QImage thumbnail READ thumbnail WRITE setThumbnail)
    Q_PROPERTY(QImage icon READ icon WRITE setIcon)
    Q_PROPERTY(QSize iconSize READ iconSize WRITE setIconSize)
public:
    explicit ContentSourcePreviewItem(QQuickItem* parent = nullptr);

    // Registers the type under module "ContentSourcePreviewItem" 1.0 (the user interface bridge).
    static void registerQmlType();

    void paint(QPainter* painter) override;

    QImage thumbnail() const { return m_thumbnail; }
    QImage icon() const { return m_icon; }
    QSize iconSize() const { return m_iconSize; }
    // Stores the picture and repaints the item.
    Q_INVOKABLE void setThumbnail(QImage image);
    // Icon and icon size show at the next repaint.
    Q_INVOKABLE void setIcon(QImage image);
    Q_INVOKABLE void setIconSize(QSize size);

private:
    QImage m_thumbnail;
    QImage m_icon;
    QSize m_iconSize{-1, -1};
};
