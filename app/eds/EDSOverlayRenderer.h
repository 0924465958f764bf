#pragma once

#include <QColor>
#include <QDomDocument>
#include <QHash>
#include <QImage>
#include <QStringList>

class QDomElement;
class QPainter;
class QPaintDevice;

// Draws an overlay description (root EDSOverlay with EDSOverlayImage and EDSOverlayLabel children)
// onto a paint device: background, images and fitted text labels. Invalid attributes are collected
// as messages and keep their defaults; nothing stops the rendering. Images are kept as QImage, so a
// renderer may run on any one thread at a time (the screen grabber's).
class EDSOverlayRenderer {
public:
    EDSOverlayRenderer() = default;

    void mpSetDocument(const QDomDocument& aDocument);
    void mpRender(QPaintDevice* apDevice);
    QStringList mfGetErrors() const { return mvErrors; }
    bool mfHasErrors() const { return !mvErrors.isEmpty(); }
    void mpSetColorKey(const QColor& aKey);
    QColor mfGetColorKey() const { return mvColorKey; }

    // The colour of an attribute value: rgba(r,g,b,a), rgb(r,g,b) (1 to 3 digits a component) or a
    // name QColor knows; invalid when none fits.
    static QColor parseColor(const QString& aValue);

private:
    struct Area {
        int W = 0, H = 0, mX = 0, mY = 0;
    };
    // A length attribute; percentages of `extent`. False (value untouched) when present and invalid.
    static bool parseLength(const QDomElement& e, const QString& name, int extent, int* value);
    static bool parseMargin(const QString& value, int width, int height, int* mx, int* my);
    QColor keyed(const QColor& c) const;
    struct Axis {
        const char* attribute;
        const char* start;
        const char* end;
        int extent;
        int margin;
    };
    int align(const QDomElement& e, const Axis& axis, int position, int size, const char* what);
    int alignX(const QDomElement& e, const Area& a, int x, int w, const char* what);
    int alignY(const QDomElement& e, const Area& a, int y, int h, const char* what);
    void drawImage(QPainter& painter, const QDomElement& e, const Area& a);
    void drawLabel(QPainter& painter, const QDomElement& e, const Area& a);
    void error(const QString& text) { mvErrors << text; }

    QDomDocument mvDocument;
    QStringList mvErrors;
    QHash<QString, QImage> mvImageCache;
    QColor mvColorKey;
    QColor mvColorKeySubstitute;
};
