#include "eds/EDSOverlayRenderer.h"

#include <QDateTime>
#include <QDomElement>
#include <QFontMetrics>
#include <QLocale>
#include <QPaintDevice>
#include <QPainter>
#include <QRegularExpression>

namespace {
QString attributeText(const char* attribute, const char* element)
{
    return QStringLiteral("%1 attribute of %2 overlay element has an invalid value (%3)")
        .arg(QLatin1String(attribute), QLatin1String(element));
}

bool parseInteger(const QString& text, int* value)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (ok)
        *value = v;
    return ok;
}

QString replacePlaceholders(QString text)
{
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    text.replace(QStringLiteral("${DATETIME}"), locale.toString(now, QLocale::ShortFormat));
    text.replace(QStringLiteral("${TIME}"), locale.toString(now.time(), QLocale::ShortFormat));
    text.replace(QStringLiteral("${DATE}"), locale.toString(now.date(), QLocale::ShortFormat));
    return text;
}
} // namespace

void EDSOverlayRenderer::mpSetDocument(const QDomDocument& aDocument)
{
    mvDocument = aDocument;
    mvImageCache.clear();
}

void EDSOverlayRenderer::mpSetColorKey(const QColor& aKey)
{
    mvColorKey = aKey;
    mvColorKeySubstitute = aKey;
    if (aKey.isValid())
        mvColorKeySubstitute.setRed(aKey.red() == 255 ? 254 : aKey.red() + 1);
    mvImageCache.clear();
}

QColor EDSOverlayRenderer::keyed(const QColor& c) const
{
    return (mvColorKey.isValid() && c == mvColorKey) ? mvColorKeySubstitute : c;
}

QColor EDSOverlayRenderer::parseColor(const QString& aValue)
{
    static const QRegularExpression rgba(
        QStringLiteral("^rgba\\((\\d{1,3}),(\\d{1,3}),(\\d{1,3}),(\\d{1,3})\\)"));
    static const QRegularExpression rgb(QStringLiteral("^rgb\\((\\d{1,3}),(\\d{1,3}),(\\d{1,3})\\)"));
    if (aValue.contains(QLatin1String("rgba"))) {
        const auto m = rgba.match(aValue);
        if (m.hasMatch())
            return QColor(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    } else if (aValue.contains(QLatin1String("rgb"))) {
        const auto m = rgb.match(aValue);
        if (m.hasMatch())
            return QColor(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    }
    return QColor(aValue);
}

bool EDSOverlayRenderer::parseLength(const QDomElement& e, const QString& name, int extent, int* value)
{
    if (!e.hasAttribute(name))
        return true;
    const QString text = e.attribute(name).trimmed();
    if (text.endsWith(QLatin1Char('%'))) {
        bool ok = false;
        const QString number = text.left(text.size() - 1);
        const double p = number.toDouble(&ok);
        static const QRegularExpression decimal(QStringLiteral("^[+-]?\\d+(\\.\\d+)?$"));
        if (!ok || !decimal.match(number).hasMatch())
            return false;
        *value = qRound(extent * p / 100.0);
        return true;
    }
    return parseInteger(text, value);
}

bool EDSOverlayRenderer::parseMargin(const QString& value, int width, int height, int* mx, int* my)
{
    const QString text = value.trimmed();
    int v = 0;
    if (text.endsWith(QLatin1Char('%'))) {
        if (!parseInteger(text.left(text.size() - 1), &v))
            return false;
        *mx = qRound(width * static_cast<double>(v) / 100.0);
        *my = qRound(height * static_cast<double>(v) / 100.0);
        return true;
    }
    if (!parseInteger(text, &v))
        return false;
    *mx = *my = v;
    return true;
}

// One axis: `start` and `end` are the attribute's values for the margin's two sides.
int EDSOverlayRenderer::align(const QDomElement& e, const Axis& axis, int position, int size, const char* what)
{
    const QString name = QLatin1String(axis.attribute);
    if (!e.hasAttribute(name))
        return position;
    const QString v = e.attribute(name);
    if (v == QLatin1String(axis.start))
        return position + axis.margin;
    if (v == QLatin1String(axis.end))
        return axis.extent - axis.margin - size - position;
    if (v == QLatin1String("center"))
        return static_cast<int>((axis.extent - size) * 0.5 + position);
    error(attributeText(axis.attribute, what).arg(v));
    return position;
}

int EDSOverlayRenderer::alignX(const QDomElement& e, const Area& a, int x, int w, const char* what)
{
    return align(e, Axis{"horizontalAlign", "left", "right", a.W, a.mX}, x, w, what);
}

int EDSOverlayRenderer::alignY(const QDomElement& e, const Area& a, int y, int h, const char* what)
{
    return align(e, Axis{"verticalAlign", "top", "bottom", a.H, a.mY}, y, h, what);
}

void EDSOverlayRenderer::mpRender(QPaintDevice* apDevice)
{
    mvErrors.clear();
    if (!apDevice)
        return;
    QPainter painter(apDevice);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    Area a;
    a.W = apDevice->width();
    a.H = apDevice->height();
    const QDomElement root = mvDocument.documentElement();
    if (root.hasAttribute(QStringLiteral("margin"))
        && !parseMargin(root.attribute(QStringLiteral("margin")), a.W, a.H, &a.mX, &a.mY))
        error(QStringLiteral("Margin attribute of overlay has an invalid value"));
    if (root.hasAttribute(QStringLiteral("backgroundColor"))) {
        const QString value = root.attribute(QStringLiteral("backgroundColor"));
        const QColor color = parseColor(value);
        if (color.isValid()) {
            painter.setPen(Qt::NoPen);
            painter.fillRect(QRect(0, 0, a.W, a.H), keyed(color));
        } else {
            error(QStringLiteral("backgroundColor attribute of overlay has an invalid value (%1)").arg(value));
        }
    }
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("EDSOverlayLabel"))
            drawLabel(painter, child, a);
        else if (child.tagName() == QLatin1String("EDSOverlayImage"))
            drawImage(painter, child, a);
    }
}

void EDSOverlayRenderer::drawImage(QPainter& painter, const QDomElement& e, const Area& a)
{
    const int hExtent = a.W - 2 * a.mX, vExtent = a.H - 2 * a.mY;
    int x = 0, y = 0, w = 0, h = 0;
    const struct {
        const char* name;
        int extent;
        int* value;
    } lengths[] = {{"x", hExtent, &x}, {"y", vExtent, &y}, {"width", hExtent, &w}, {"height", vExtent, &h}};
    for (const auto& l : lengths)
        if (!parseLength(e, QLatin1String(l.name), l.extent, l.value))
            error(attributeText(l.name, "image").arg(e.attribute(QLatin1String(l.name))));
    if (!e.hasAttribute(QStringLiteral("source"))) {
        error(QStringLiteral("source attribute of image overlay not specified"));
        return;
    }
    const QString source = e.attribute(QStringLiteral("source"));
    QImage image;
    const auto cached = mvImageCache.constFind(source);
    if (cached != mvImageCache.constEnd()) {
        image = cached.value();
        if (image.isNull())
            return;
    } else {
        if (!image.load(source)) {
            mvImageCache.insert(source, QImage());
            error(QStringLiteral("Could not load image with source '%1'").arg(source));
            return;
        }
        if (mvColorKey.isValid()) {
            image = image.convertToFormat(QImage::Format_ARGB32);
            const QRgb key = mvColorKey.rgb() | 0xFF000000u;
            const QRgb substitute = mvColorKeySubstitute.rgb() | 0xFF000000u;
            for (int row = 0; row < image.height(); ++row) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
                for (int col = 0; col < image.width(); ++col)
                    if (line[col] == key)
                        line[col] = substitute;
            }
        }
        mvImageCache.insert(source, image);
    }
    if (w == 0 && h == 0) {
        w = image.width();
        h = image.height();
    } else if (w == 0) {
        w = static_cast<int>(h * static_cast<double>(image.width()) / image.height());
    } else if (h == 0) {
        h = static_cast<int>(w * static_cast<double>(image.height()) / image.width());
    }
    const int X = alignX(e, a, x, w, "image");
    const int Y = alignY(e, a, y, h, "image");
    painter.drawImage(QRect(X, Y, w, h), image);
}

void EDSOverlayRenderer::drawLabel(QPainter& painter, const QDomElement& e, const Area& a)
{
    const int hExtent = a.W - 2 * a.mX, vExtent = a.H - 2 * a.mY;
    int x = 0, y = 0, w = 0, h = 0;
    const struct {
        const char* name;
        int extent;
        int* value;
    } lengths[] = {{"x", hExtent, &x}, {"y", vExtent, &y}, {"width", hExtent, &w}, {"height", vExtent, &h}};
    for (const auto& l : lengths)
        if (!parseLength(e, QLatin1String(l.name), l.extent, l.value))
            error(attributeText(l.name, "label").arg(e.attribute(QLatin1String(l.name))));
    int mx = 0, my = 0;
    if (e.hasAttribute(QStringLiteral("margin"))
        && !parseMargin(e.attribute(QStringLiteral("margin")), hExtent, vExtent, &mx, &my))
        error(attributeText("margin", "label").arg(e.attribute(QStringLiteral("margin"))));

    QString text = e.attribute(QStringLiteral("text")).trimmed();
    if (!text.isEmpty())
        text = replacePlaceholders(text);
    QFont font = painter.font();
    if (e.hasAttribute(QStringLiteral("font")))
        font.setFamily(e.attribute(QStringLiteral("font")));
    QColor color(Qt::white);
    if (e.hasAttribute(QStringLiteral("color"))) {
        const QString value = e.attribute(QStringLiteral("color"));
        const QColor parsed = parseColor(value);
        if (parsed.isValid())
            color = parsed;
        else
            error(attributeText("color", "label").arg(value));
    }
    color = keyed(color);
    if (w == 0 && h == 0)
        w = a.W / 2;
    if (!text.isEmpty()) {
        const auto measure = [&](int pixelSize) {
            QFont f = font;
            f.setPixelSize(pixelSize);
            return QFontMetrics(f, painter.device()).boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop, text);
        };
        QRect fitted; // the measurement at the chosen size; size 1 is never measured
        int s = 1;
        // Text whose extent does not grow would never reach the limits: the device height bounds the size.
        const int limit = std::max(2, a.H);
        for (;; ++s) {
            const QRect next = measure(s + 1);
            if ((w != 0 && next.width() >= w - 2 * mx) || (h != 0 && next.height() >= h - 2 * my) || s + 1 >= limit)
                break;
            fitted = next;
        }
        font.setPixelSize(s);
        if (w == 0)
            w = fitted.width() + 2 * mx;
        if (h == 0)
            h = fitted.height() + 2 * my;
        painter.setFont(font);
    }
    const int X = alignX(e, a, x, w, "label");
    const int Y = alignY(e, a, y, h, "label");
    int border = 0;
    if (!parseLength(e, QStringLiteral("borderWidth"), hExtent, &border))
        error(attributeText("borderWidth", "label").arg(e.attribute(QStringLiteral("borderWidth"))));
    if (e.hasAttribute(QStringLiteral("backgroundColor"))) {
        const QString value = e.attribute(QStringLiteral("backgroundColor"));
        const QColor background = parseColor(value);
        if (background.isValid())
            painter.fillRect(QRect(X, Y, w, h), keyed(background));
        else
            error(attributeText("backgroundColor", "label").arg(value));
    }
    if (border != 0) {
        QColor borderColor(Qt::black);
        if (e.hasAttribute(QStringLiteral("borderColor"))) {
            const QString value = e.attribute(QStringLiteral("borderColor"));
            const QColor parsed = parseColor(value);
            if (parsed.isValid())
                borderColor = parsed;
            else
                error(attributeText("borderColor", "label").arg(value));
        }
        QPen pen(borderColor);
        pen.setWidth(border);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(X, Y, w, h));
    }
    painter.setPen(color);
    painter.drawText(QRect(X + mx, Y + my, w - 2 * mx, h - 2 * my), Qt::AlignHCenter | Qt::AlignVCenter, text);
}
