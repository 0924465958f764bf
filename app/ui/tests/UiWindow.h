#pragma once

// The controller's main window in the view tests: the window itself, its named items, the window
// shown, and a view waited for until its named items show as a state asks.
#include "ui/UIController.h"

#include <testsupport/EventLoop.h>

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>

#include <gtest/gtest.h>

namespace uitest {

inline QQuickWindow* mainWindow(UIController& ui)
{
    const auto roots = ui.engine()->rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
}

// Through the visual tree (list delegates have no object parent).
inline QQuickItem* findItem(QQuickItem* item, const QString& name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

// Through the visual tree and then the object tree.
inline QQuickItem* named(QQuickWindow* window, const QString& name)
{
    if (QQuickItem* item = findItem(window->contentItem(), name))
        return item;
    return window->findChild<QQuickItem*>(name);
}

// The main window, shown and exposed; nullptr, with the failure recorded, when there is none or it is
// not exposed within 10 s.
inline QQuickWindow* showMainWindow(UIController& ui)
{
    QQuickWindow* window = mainWindow(ui);
    if (!window) {
        ADD_FAILURE() << "no main window";
        return nullptr;
    }
    window->show();
    if (!testsupport::spinUntil([window] { return window->isExposed(); }, 10000)) {
        ADD_FAILURE() << "the main window is not exposed";
        return nullptr;
    }
    return window;
}

// How a test tells whether the item of a name is shown.
using ShownTest = bool (*)(QQuickWindow* window, const QString& name);

// Waits up to 10 s until every item of `visible` is shown and none of `invisible`, then expects each
// of them so; whether the view settled.
inline bool expectViewSettles(QQuickWindow* window, const QStringList& visible, const QStringList& invisible,
                              ShownTest shown)
{
    const bool settled = testsupport::spinUntil(
        [&] {
            for (const QString& name : visible)
                if (!shown(window, name))
                    return false;
            for (const QString& name : invisible)
                if (shown(window, name))
                    return false;
            return true;
        },
        10000);
    for (const QString& name : visible)
        EXPECT_TRUE(shown(window, name)) << name.toStdString();
    for (const QString& name : invisible)
        EXPECT_FALSE(shown(window, name)) << name.toStdString();
    return settled;
}

} // namespace uitest
