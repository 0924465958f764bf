// The JSON form of the scripted element trees (ScriptedAutomation.h describes it).
#include "uia/ScriptedAutomation.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace uia {

namespace {

bool fail(std::string* error, const std::string& reason)
{
    if (error)
        *error = reason;
    return false;
}

bool isWholeNumber(const QJsonValue& value)
{
    return value.isDouble() && value.toDouble() == static_cast<double>(static_cast<int64_t>(value.toDouble()));
}

bool readText(const QJsonObject& object, const char* key, std::u16string& out, std::string* error)
{
    if (!object.contains(key))
        return true;
    if (!object.value(key).isString())
        return fail(error, std::string("\"") + key + "\" is not a text");
    out = object.value(key).toString().toStdU16String();
    return true;
}

bool readInt(const QJsonObject& object, const char* key, int32_t& out, std::string* error)
{
    if (!object.contains(key))
        return true;
    if (!isWholeNumber(object.value(key)))
        return fail(error, std::string("\"") + key + "\" is not a whole number");
    out = int32_t(object.value(key).toDouble());
    return true;
}

std::shared_ptr<ScriptedNode> readNode(const QJsonValue& value, int depth, std::string* error)
{
    if (!value.isObject()) {
        fail(error, "an element is not a JSON object");
        return nullptr;
    }
    if (depth > 256) {
        fail(error, "the tree is deeper than 256 levels");
        return nullptr;
    }
    const QJsonObject object = value.toObject();
    auto node = std::make_shared<ScriptedNode>();
    std::u16string name;
    if (!readText(object, "automationId", node->automationId, error) || !readText(object, "ariaRole", node->ariaRole, error)
        || !readText(object, "name", name, error) || !readInt(object, "controlType", node->controlType, error)
        || !readInt(object, "culture", node->culture, error)
        || !readInt(object, "invokeResult", node->invokeResult, error))
        return nullptr;
    if (object.contains("name"))
        node->name = name;
    if (object.contains("invokable")) {
        if (!object.value("invokable").isBool()) {
            fail(error, "\"invokable\" is not true or false");
            return nullptr;
        }
        node->invokable = object.value("invokable").toBool();
    }
    if (object.contains("rect")) {
        const QJsonArray corners = object.value("rect").toArray();
        if (!object.value("rect").isArray() || corners.size() != 4) {
            fail(error, "\"rect\" is not [left, top, right, bottom]");
            return nullptr;
        }
        for (const QJsonValue& corner : corners)
            if (!corner.isDouble()) {
                fail(error, "\"rect\" holds something other than numbers");
                return nullptr;
            }
        node->hasRect = true;
        node->rect = Rect{corners[0].toDouble(), corners[1].toDouble(), corners[2].toDouble(), corners[3].toDouble()};
    }
    if (object.contains("children")) {
        if (!object.value("children").isArray()) {
            fail(error, "\"children\" is not a list");
            return nullptr;
        }
        for (const QJsonValue& child : object.value("children").toArray()) {
            std::shared_ptr<ScriptedNode> childNode = readNode(child, depth + 1, error);
            if (!childNode)
                return nullptr;
            node->children.push_back(std::move(childNode));
        }
    }
    return node;
}

QJsonDocument parse(const std::string& json, std::string* error)
{
    QJsonParseError parseError;
    QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &parseError);
    if (!document.isObject())
        fail(error, "not a JSON object: " + parseError.errorString().toStdString());
    return document;
}

} // namespace

std::shared_ptr<const ScriptedNode> parseScriptedTree(const std::string& json, std::string* error)
{
    const QJsonDocument document = parse(json, error);
    if (!document.isObject())
        return nullptr;
    return readNode(document.object(), 0, error);
}

bool ScriptedAutomationState::load(const std::string& json, std::string* error)
{
    const QJsonDocument document = parse(json, error);
    if (!document.isObject())
        return false;
    const QJsonValue windows = document.object().value("windows");
    if (!windows.isObject())
        return fail(error, "\"windows\" is not an object of window handles");
    std::map<uint32_t, std::shared_ptr<const ScriptedNode>> loaded;
    const QJsonObject byWindow = windows.toObject();
    for (auto it = byWindow.begin(); it != byWindow.end(); ++it) {
        bool ok = false;
        const qulonglong handle = it.key().toULongLong(&ok, 0);
        if (!ok || handle == 0 || handle > 0xFFFFFFFFull)
            return fail(error, "\"" + it.key().toStdString() + "\" is not a window handle");
        std::shared_ptr<ScriptedNode> root = readNode(it.value(), 0, error);
        if (!root)
            return false;
        loaded[uint32_t(handle)] = std::move(root);
    }
    std::lock_guard<std::mutex> lock(mutex);
    for (auto& [window, root] : loaded)
        trees[window] = std::move(root);
    return true;
}

} // namespace uia
