// The QML object utilities: calling a QML function by object name (automation) and dumping the
// object tree into a state dump.
#include "ui/UIController.h"

#include "discovery/BaseunitListModel.h"
#include "ui/ShareStatus.h"
#include "sslogger/SSLogger.h"
#include "sslogger/SSUnit.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMetaProperty>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

void UIController::forEachQuickWindow(const std::function<void(QQuickWindow*)>& callback)
{
    if (!m_engine)
        return;
    for (QObject* root : m_engine->rootObjects()) {
        const QMetaObject* meta = root->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QVariant value = meta->property(i).read(root);
            QQuickWindow* window = qobject_cast<QQuickWindow*>(value.value<QObject*>());
            if (window)
                callback(window);
        }
    }
}

bool UIController::invokeQMLFunction(const QString& objectName, const QString& functionName, QGenericArgument argument)
{
    QMutexLocker locker(&m_invokeMutex);
    QList<QObject*> level;
    if (m_engine) {
        level = m_engine->rootObjects();
        forEachQuickWindow([&level](QQuickWindow* window) { level << window; });
    }
    // Breadth first over every level: controls inside panels (the room-dock panel's "Claim host"
    // button, for one) sit deeper than six levels below the window.
    while (!level.isEmpty()) {
        QList<QObject*> next;
        for (QObject* object : qAsConst(level)) {
            if (object->property("objectName").toString() == objectName) {
                // A control greyed out for the person (LButton's `pressable` false) is pressed by no
                // other road either: its click is refused as a key on it is.
                const QVariant pressable = object->property("pressable");
                if (functionName == QLatin1String("clicked") && pressable.isValid() && !pressable.toBool()) {
                    LOL_INFO << QStringLiteral("[UIController::invokeQMLFunction] %1 is greyed out: its click is refused")
                                    .arg(objectName);
                    QMetaObject::invokeMethod(object, "pressRefused", Qt::AutoConnection);
                    return false;
                }
                return QMetaObject::invokeMethod(object, functionName.toUtf8().constData(), Qt::AutoConnection,
                                                 argument);
            }
            next << object->children();
        }
        level = next;
    }
    LOL_ERROR << QStringLiteral("[UIController::invokeQMLFunction] %1 not found").arg(objectName);
    return false;
}

namespace {

// Positioners (Column, Row, ...) and item views place their children once per frame, just before
// it is drawn: between a change (a button shown above) and that frame, an item still stands where
// it stood before. A click sent there reaches the window after it has placed them, on whatever
// moved into that place; so the pending placement is done now, the inner ones first (their sizes
// move what the outer ones place). Placing again what is in place changes nothing.
void placePending(QQuickItem* item)
{
    QList<QPointer<QQuickItem>> children; // a view may let go of delegates while it places
    for (QQuickItem* child : item->childItems())
        children << child;
    for (const QPointer<QQuickItem>& child : qAsConst(children))
        if (child)
            placePending(child);
    if (item->metaObject()->indexOfMethod("forceLayout()") >= 0)
        QMetaObject::invokeMethod(item, "forceLayout", Qt::DirectConnection);
}

QRect screenRectOf(const QQuickItem* item)
{
    return QRectF(item->mapToGlobal(QPointF(0, 0)), QSizeF(item->width(), item->height())).toRect();
}

} // namespace

QRect UIController::uiObjectScreenRect(const QString& objectName)
{
    QList<QObject*> level;
    if (m_engine) {
        level = m_engine->rootObjects();
        forEachQuickWindow([&level](QQuickWindow* window) { level << window; });
    }
    // Every depth: the tiles of a picker sit deep inside their views.
    while (!level.isEmpty()) {
        QList<QObject*> next;
        for (QObject* object : qAsConst(level)) {
            auto* item = qobject_cast<QQuickItem*>(object);
            if (item && item->objectName() == objectName && item->isVisible() && item->window()
                && item->window()->isVisible()) {
                // A placement can resize a positioner in another branch: again until the item stays.
                // A view may let go of a delegate it no longer shows: then nothing shows.
                const QPointer<QQuickItem> found(item);
                QQuickItem* content = item->window()->contentItem();
                QRect rect = screenRectOf(item);
                for (int pass = 0; pass < 4 && found; ++pass) {
                    placePending(content);
                    if (!found || !found->isVisible())
                        return QRect();
                    const QRect placed = screenRectOf(found);
                    if (placed == rect)
                        break;
                    rect = placed;
                }
                return found ? rect : QRect();
            }
            next << object->children();
            if (item) // the delegates of views are items of the view, not its QObject children
                for (QQuickItem* child : item->childItems())
                    if (child->parent() != object)
                        next << child;
        }
        level = next;
    }
    return QRect();
}

bool UIController::mfSnapshot(SSLogger::SSUnit* unit)
{
    if (!unit)
        return false;
    if (m_engine) {
        for (QObject* root : m_engine->rootObjects())
            SSLogger::dumpQObject(root, unit, 0);
        forEachQuickWindow([unit](QQuickWindow* window) { SSLogger::dumpQObject(window, unit, 0); });
    }
    // The tray icon and its menu are widgets: what automation reads of them.
    if (m_trayIcon) {
        auto* tray = SSLogger::createChildUnit(*unit, "trayIcon");
        tray->addValue("toolTip", m_trayIcon->toolTip());
        tray->addValue("visible", m_trayIcon->isVisible());
        tray->addValue("notice", m_trayNotice);
        QStringList actions, shortcuts;
        if (m_trayMenu)
            for (QAction* action : m_trayMenu->actions())
                if (!action->isSeparator()) {
                    actions << action->text();
                    shortcuts << action->shortcut().toString(QKeySequence::NativeText);
                }
        tray->addValue("menu", actions.join(QLatin1Char('|')));
        tray->addValue("menuShortcuts", shortcuts.join(QLatin1Char('|')));
        unit->addChild(tray);
    }
    // What the room is shown, as every text that names the share names it, and the share's state.
    auto* shared = SSLogger::createChildUnit(*unit, "sharedSource");
    shared->addValue("kind", m_shareStatus->sourceKind());
    shared->addValue("name", m_shareStatus->sourceName());
    shared->addValue("state", m_shareStatus->stateName());
    unit->addChild(shared);
    SSLogger::dumpQObject(m_shareStatus, unit, 0);
    if (m_baseunitListModel) {
        auto* list = SSLogger::createChildUnit(*unit, "mBaseunitListModel");
        m_baseunitListModel->dumpState(list);
        unit->addChild(list);
    }
    return true;
}
