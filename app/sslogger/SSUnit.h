#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class QRect;
class QSize;
class QStringList;

namespace SSLogger {

// A named unit of state values and child units; the tree turns into one JSON object:
// a named unit becomes {name: {values..., children...}}, an unnamed one merges into its parent.
class SSUnit {
public:
    explicit SSUnit(std::string name);
    virtual ~SSUnit();
    SSUnit(const SSUnit&) = delete;
    SSUnit& operator=(const SSUnit&) = delete;

    virtual bool isDebug() const { return false; }

    const std::string& name() const { return m_name; }
    const QJsonObject& values() const { return m_values; }

    // Takes ownership; null children are ignored wherever the list is read.
    void addChild(SSUnit* child);

    // One named value each; an existing key is replaced.
    void addValue(const std::string& key, int value);
    void addValue(const std::string& key, unsigned int value);
    void addValue(const std::string& key, float value); // infinite or NaN: not added
    void addValue(const std::string& key, double value); // infinite or NaN: not added
    void addValue(const std::string& key, bool value);
    void addValue(const std::string& key, const QString& value, bool escape = false);
    void addValue(const std::string& key, const std::string& value, bool escape = false);
    void addValue(const std::string& key, const char* value, bool escape = false);
    void addValue(const std::string& key, const QStringList& value);
    void addValue(const std::string& key, const std::vector<std::string>& value);
    void addValue(const std::string& key, const QList<SSUnit*>& units);
    void addValue(const std::string& key, const QSize& value);
    void addValue(const std::string& key, const QRect& value);

    QJsonObject toJsonObject() const;

    // The dump escaping: "\" -> "/", '"' -> '\"', line feed -> "<br>", carriage return removed.
    static QString escape(const QString& text);

private:
    std::string m_name;
    QJsonObject m_values;
    std::vector<std::unique_ptr<SSUnit>> m_children;
};

// A unit that reports itself as a debug unit (object names then carry their class name).
class SSDebugUnit : public SSUnit {
public:
    using SSUnit::SSUnit;
    bool isDebug() const override { return true; }
};

} // namespace SSLogger
