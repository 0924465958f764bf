#include "sslogger/SSUnit.h"

#include <QJsonArray>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <cmath>

namespace SSLogger {

namespace {
QString key(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}
} // namespace

SSUnit::SSUnit(std::string name) : m_name(std::move(name)) {}

SSUnit::~SSUnit() = default;

void SSUnit::addChild(SSUnit* child)
{
    m_children.emplace_back(child);
}

void SSUnit::addValue(const std::string& name, int value)
{
    m_values.insert(key(name), value);
}

void SSUnit::addValue(const std::string& name, unsigned int value)
{
    m_values.insert(key(name), static_cast<double>(value));
}

void SSUnit::addValue(const std::string& name, float value)
{
    if (std::isfinite(value))
        m_values.insert(key(name), static_cast<double>(value));
}

void SSUnit::addValue(const std::string& name, double value)
{
    if (std::isfinite(value))
        m_values.insert(key(name), value);
}

void SSUnit::addValue(const std::string& name, bool value)
{
    m_values.insert(key(name), value);
}

// Escaping works on whole characters, so text outside ASCII survives.
QString SSUnit::escape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            out += QLatin1Char('/');
        else if (c == QLatin1Char('"'))
            out += QLatin1String("\\\"");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("<br>");
        else if (c != QLatin1Char('\r'))
            out += c;
    }
    return out;
}

void SSUnit::addValue(const std::string& name, const QString& value, bool escapeValue)
{
    m_values.insert(key(name), escapeValue ? escape(value) : value);
}

void SSUnit::addValue(const std::string& name, const std::string& value, bool escapeValue)
{
    addValue(name, key(value), escapeValue);
}

void SSUnit::addValue(const std::string& name, const char* value, bool escapeValue)
{
    addValue(name, QString::fromUtf8(value ? value : ""), escapeValue);
}

void SSUnit::addValue(const std::string& name, const QStringList& value)
{
    m_values.insert(key(name), QJsonArray::fromStringList(value));
}

void SSUnit::addValue(const std::string& name, const std::vector<std::string>& value)
{
    QJsonArray array;
    for (const auto& text : value)
        array.append(key(text));
    m_values.insert(key(name), array);
}

void SSUnit::addValue(const std::string& name, const QList<SSUnit*>& units)
{
    QJsonArray array;
    for (const SSUnit* unit : units) {
        if (unit)
            array.append(unit->toJsonObject());
    }
    m_values.insert(key(name), array);
}

void SSUnit::addValue(const std::string& name, const QSize& value)
{
    m_values.insert(key(name), QJsonArray{value.width(), value.height()});
}

void SSUnit::addValue(const std::string& name, const QRect& value)
{
    m_values.insert(key(name), QJsonArray{value.left(), value.top(), value.right(), value.bottom()});
}

QJsonObject SSUnit::toJsonObject() const
{
    QJsonObject result = m_values;
    for (const auto& child : m_children) {
        if (!child)
            continue;
        const QJsonObject childObject = child->toJsonObject();
        for (auto it = childObject.constBegin(); it != childObject.constEnd(); ++it)
            result.insert(it.key(), it.value());
    }
    if (m_name.empty())
        return result;
    return QJsonObject{{key(m_name), result}};
}

} // namespace SSLogger
