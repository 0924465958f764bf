#pragma once

// What the view tests check in a drawn window: the renderer the run uses, whether a named item
// shows, the texts a person would find wrong (cut, outside the window, meant for the program), and
// whether a picture is blank.
#include "UiWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>
#include <QThread>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <functional>

namespace viewchecks {

using uitest::named;

inline QString renderer()
{
    return qEnvironmentVariable("QT_QUICK_BACKEND") == QLatin1String("software") ? "software" : "opengl";
}

// The middle of an item, in its window's coordinates (where a click on it lands).
inline QPoint centreOf(QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// The window takes keys again: the moment after a change the person did not make (or a dialog or
// prompt that came by itself) is over, in which a key presses nothing. A person reads the change
// first; tests that press a key after one wait for this.
inline bool keysTaken(QQuickWindow* window, int deadlineMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        QQuickItem* view = named(window, QStringLiteral("mainView"));
        if (!view || !view->property("keysWaiting").toBool())
            return true;
        if (clock.elapsed() > deadlineMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

// A key pressed at a person's pace: once the window takes keys again.
inline void settledKey(QQuickWindow* window, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    keysTaken(window);
    QTest::keyClick(window, k, modifiers);
}

inline bool shown(QQuickWindow* window, const QString& name)
{
    QQuickItem* item = named(window, name);
    return item && item->isVisible() && item->opacity() > 0;
}

// What a person would find wrong with the visible texts: cut (without an intended ellipsis) or
// outside the window.
inline QStringList textFaults(QQuickWindow* window)
{
    QStringList faults;
    const QRectF bounds(-1, -1, window->width() + 2, window->height() + 2);
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
        if (!item->isVisible() || item->opacity() <= 0)
            return;
        if (QByteArray(item->metaObject()->className()) == "QQuickText") {
            const QString text = item->property("text").toString();
            const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            bool clippedAway = false;
            for (QQuickItem* p = item->parentItem(); p; p = p->parentItem())
                if (p->clip() && !p->mapRectToScene(QRectF(0, 0, p->width(), p->height())).intersects(scene))
                    clippedAway = true;
            if (!text.isEmpty() && !clippedAway) {
                const bool elided = item->property("elide").toInt() != 0;
                if (item->property("truncated").toBool() && !elided)
                    faults << QStringLiteral("cut: \"%1\"").arg(text);
                if (!bounds.contains(scene))
                    faults << QStringLiteral("outside the window: \"%1\" at %2,%3 %4x%5")
                                  .arg(text)
                                  .arg(scene.x())
                                  .arg(scene.y())
                                  .arg(scene.width())
                                  .arg(scene.height());
            }
        }
        for (QQuickItem* child : item->childItems())
            visit(child);
    };
    visit(window->contentItem());
    return faults;
}

// Texts meant for the program, not for a person, that a visible text shows: a socket error's enum
// name ("ConnectionRefusedError"), the keys and words the connection reports failures with.
inline QStringList rawNames(QQuickWindow* window)
{
    static const QRegularExpression raw(QStringLiteral(
        "\\b[A-Z][a-z]+(?:[A-Z][a-z]+)+Error\\b|\\bError code\\b|NoBaseUnitAddress|ConnectionLost|WrongPasscode|"
        "Authentication_Module|Network connection (?:timeout|failed)|while it was set up|No descriptor received"));
    QStringList found;
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
        if (!item->isVisible() || item->opacity() <= 0)
            return;
        const QByteArray type = item->metaObject()->className();
        if (type == "QQuickText" || type == "QQuickTextEdit") {
            const QString text = item->property("text").toString();
            if (raw.match(text).hasMatch())
                found << text;
        }
        for (QQuickItem* child : item->childItems())
            visit(child);
    };
    visit(window->contentItem());
    return found;
}

inline int distinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

} // namespace viewchecks
