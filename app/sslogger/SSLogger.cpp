/*
 * Turns a tree of QObjects into a tree of dump units and writes units to a JSON file. dumpQObject
 * makes one unit per object, fills it from properties, list rows and children, and keeps it only
 * if something was recorded below it. Whether a unit is a debug unit comes from the current
 * SSLogHelper in createUnit, or from the parent in createChildUnit. Units are plain pointers, so
 * ownership has to be followed by hand.
 */
#include "sslogger/SSLogger.h"

#include "sslogger/SSLogHelper.h"

#include <QAbstractListModel>
#include <QFile>
#include <QJsonDocument>
#include <QMap>
#include <QMetaProperty>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QVariant>

namespace SSLogger {

// The caller owns the returned unit. The helper is consulted only at this moment; changing its
// flag later doesn't alter units already made.
SSUnit* createUnit(const std::string& name)
{
    const SSLogHelper* helper = SSLogHelper::current();
    if (helper && helper->isDebug())
        return new SSDebugUnit(name);
    return new SSUnit(name);
}

// Follows the parent and not the current helper, so a child matches its parent even after the
// helper has gone. The caller owns the result.
SSUnit* createChildUnit(const SSUnit& parent, const std::string& name)
{
    if (parent.isDebug())
        return new SSDebugUnit(name);
    return new SSUnit(name);
}

// Merges the top-level keys of all units into one object; if two units share a key, the later one
// replaces the earlier. Null entries are skipped, and an empty list still writes an empty object.
// The units stay with the caller.
bool dumpToFile(const QString& fileName, const QList<SSUnit*>& units)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QJsonObject merged;
    for (const SSUnit* unit : units) {
        if (!unit)
            continue;
        const QJsonObject object = unit->toJsonObject();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it)
            merged.insert(it.key(), it.value());
    }
    const bool written = file.write(QJsonDocument(merged).toJson(QJsonDocument::Indented)) >= 0;
    file.close();
    return written;
}

namespace {

// Adds one property by its Qt type; returns whether it counts as recorded.
bool addProperty(SSUnit& unit, const std::string& name, const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::Bool:
        unit.addValue(name, value.toBool());
        return true;
    case QMetaType::Int:
        unit.addValue(name, value.toInt());
        return true;
    case QMetaType::UInt:
        unit.addValue(name, value.toUInt());
        return true;
    case QMetaType::Double:
        unit.addValue(name, value.toDouble()); // infinite or NaN: not added
        return true;
    case QMetaType::QString:
        unit.addValue(name, value.toString(), false);
        return true;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::QPoint:
    case QMetaType::QPointF:
    case QMetaType::QLine:
    case QMetaType::QLineF:
    case QMetaType::QUuid:
    case QMetaType::QModelIndex:
    case QMetaType::QPersistentModelIndex:
    case QMetaType::QColor:
        unit.addValue(name, value.toString(), false);
        return true;
    case QMetaType::QChar:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
    case QMetaType::QUrl:
    case QMetaType::QLocale:
        unit.addValue(name, value.toString(), true);
        return true;
    case QMetaType::QStringList:
        unit.addValue(name, value.toStringList());
        return true;
    case QMetaType::QRect:
    case QMetaType::QRectF:
        // Fractional rectangles and sizes are rounded to whole numbers: a width of 10.6 is
        // recorded as 11.
        unit.addValue(name, value.toRect());
        return true;
    case QMetaType::QSize:
    case QMetaType::QSizeF:
        unit.addValue(name, value.toSize());
        return true;
    // Other types are left out and not counted, so an object with nothing else gets no unit.
    default:
        return false;
    }
}

} // namespace

// Returns the number of values recorded for the object and everything below it. A positive count
// hands the unit to the parent; otherwise it is deleted. With a null parent the unit is deleted in
// any case and only the count remains. The index serves to name objects without an objectName.
int dumpQObject(const QObject* object, SSUnit* parent, int index)
{
    if (!object || !object->metaObject())
        return 0;
    const QMetaObject* meta = object->metaObject();

    // An object marked secret (a passcode field) shows in the dump by name only.
    const int secretIndex = meta->indexOfProperty("secret");
    const bool secret = secretIndex >= 0 && meta->property(secretIndex).read(object).toBool();
    const auto* model = qobject_cast<const QAbstractListModel*>(object);
    QString name = object->objectName();
    if (name.isEmpty()) {
        if (parent && parent->isDebug()) {
            // Gives for example "QTimer#3". This doesn't start with '#', so in a debug dump the
            // properties of unnamed objects are read as well; the plain "#3" below keeps them out.
            name = QStringLiteral("%1#%2").arg(QString::fromLatin1(meta->className())).arg(index);
        } else {
            // Unnamed, no rows, no children: nothing of it would be recorded (most of a window's items).
            if (!secret && !model && object->children().isEmpty())
                return 0;
            name = QStringLiteral("#%1").arg(index);
        }
    }
    SSUnit* unit = createUnit(name.toUtf8().toStdString());
    int count = 0;

    // Only a named object's properties are recorded: the others' are not read at all (a window's
    // items are mostly unnamed, and reading each item's every property made a snapshot costly).
    if (!name.startsWith(QLatin1Char('#')) && !secret) {
        QMap<QString, QVariant> properties; // by name; a redeclared property: the derived class's
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            properties.insert(QString::fromLatin1(property.name()), property.read(object));
        }
        for (auto it = properties.constBegin(); it != properties.constEnd(); ++it) {
            // The objectName already serves as the unit's name.
            if (it.key().isEmpty() || it.key() == QLatin1String("objectName"))
                continue;
            if (addProperty(*unit, it.key().toUtf8().toStdString(), it.value()))
                ++count;
        }
    }

    if (model) {
        QStringList rows;
        const int rowCount = model->rowCount();
        for (int row = 0; row < rowCount; ++row) {
            const QModelIndex item = model->index(row, 0);
            // Invalid and empty rows are dropped, so an entry's position in the list need not be
            // its row: "a", "", "c" gives two entries.
            if (!item.isValid())
                continue;
            const QString text = model->data(item, Qt::DisplayRole).toString();
            if (!text.isEmpty())
                rows << text;
        }
        if (!rows.isEmpty()) {
            unit->addValue("#listData", rows);
            ++count;
        }
    }

    const QObjectList& children = object->children();
    // Children of a secret object are not visited, as they could show its content. The index is
    // the position among all siblings, so the third child is "#2" even if the first two recorded
    // nothing.
    for (int i = 0; i < children.size() && !secret; ++i)
        count += dumpQObject(children.at(i), unit, i);

    if (secret && parent) {
        // Counting this marker makes the total positive, which keeps the unit from being deleted
        // below.
        unit->addValue("secret", true);
        ++count;
    }
    // The count includes descendants, so an object with no values of its own stays as the
    // container of a recorded child.
    if (count > 0 && parent)
        parent->addChild(unit);
    else
        delete unit;
    return count;
}

} // namespace SSLogger
