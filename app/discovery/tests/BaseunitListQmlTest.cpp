// What QML sees of the Base Unit list: an offscreen engine with the context property
// "baseunitListModel" and a list view whose delegate shows every role.
#include "ListModelFixture.h"

#include <testsupport/EventLoop.h>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <memory>

using findertest::discovered;
using findertest::ListModel;
using findertest::scanned;
using findertest::settle;

namespace {

// The delegate joins its roles with "|", so an empty role still leaves its bar and a missing field
// can be told from a shifted one. `rows` is a binding on the model's count, so it follows only if
// the model signals each change of that count.
const char* const kDocument = R"(
import QtQuick 2.15
import QtQuick.Window 2.15
Window {
    width: 800; height: 600; visible: true
    property int rows: baseunitListModel.count
    ListView {
        objectName: "list"
        anchors.fill: parent
        model: baseunitListModel
        delegate: Text {
            objectName: "row"
            height: 20
            text: [name, displayName, ip, quality, displayQuality, bssid, serialNumber, productName].join("|")
        }
    }
}
)";

// The delegates' texts from top to bottom.
QStringList shownRows(QQuickItem* list)
{
    // A ListView parents its delegates to its contentItem, not to itself.
    QQuickItem* content = list->property("contentItem").value<QQuickItem*>();
    std::vector<QQuickItem*> rows;
    for (QQuickItem* child : content->childItems()) {
        // Other children may share the contentItem, and hidden delegates are not on show; name and
        // visibility pick out the rows.
        if (child->objectName() == QLatin1String("row") && child->isVisible())
            rows.push_back(child);
    }
    // childItems() does not promise order by position, so the rows are sorted by y.
    std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
    QStringList texts;
    for (QQuickItem* row : rows)
        texts << row->property("text").toString();
    return texts;
}

} // namespace

TEST_F(ListModel, QmlShowsEveryRoleOfTheRowsInOrder)
{
    // The backend must be chosen before the first QQuickWindow exists; the software one needs no
    // GPU.
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    QQmlEngine engine;
    // The context property has to be in place before create(), since the bindings look it up then.
    // The fixture keeps ownership of the model.
    engine.rootContext()->setContextProperty(QStringLiteral("baseunitListModel"), model.get());
    QQmlComponent component(&engine);
    component.setData(kDocument, QUrl());
    std::unique_ptr<QObject> window(component.create());
    ASSERT_NE(window, nullptr) << component.errorString().toStdString();
    QQuickItem* list = window->findChild<QQuickItem*>(QStringLiteral("list"));
    ASSERT_NE(list, nullptr);

    BaseunitListModel::Item roomA = scanned("0A0B0C112233", 90, -55, "123456", "Room A");
    roomA.productName = "Q7HERON";
    roomA.wiredIP = "10.99.0.4";
    model->insertOrUpdate(discovered("G3", "999", "Room C", "10.99.0.5"), false);
    model->insertOrUpdate(scanned("02A0C100000B", 60, -70), true);
    model->insertOrUpdate(roomA, true);
    settle();

    // Quality decides the order, 90 before 60 before 0, though the rows were inserted the other
    // way round.
    const QStringList expected{
        "Room A|Room A|10.99.0.4|90|1|0A0B0C112233|123456|TK-9",
        "SSID-02A0C100000B|SSID-02A0C100000B||60|1|02A0C100000B||",
        "Room C|Room C|10.99.0.5|0|1|G3|999|",
    };
    // Delegates appear and move as the event loop runs, so the texts are polled. The streamed
    // lambda runs only on failure and prints the rows then shown.
    EXPECT_TRUE(testsupport::spinUntil([&] { return shownRows(list) == expected; }, 10000)) << [&] {
        return shownRows(list).join("\n").toStdString();
    }();
    EXPECT_EQ(window->property("rows").toInt(), 3);

    // A row that goes leaves the view.
    model->removeByBssid("02A0C100000B");
    settle();
    EXPECT_TRUE(testsupport::spinUntil([&] { return shownRows(list) == QStringList{expected[0], expected[2]}; }, 10000));
    EXPECT_EQ(window->property("rows").toInt(), 2);
}
