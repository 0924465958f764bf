// A fake desktop from a JSON scenario:
//   {
//     "processes": {"1001": "C:\\Program Files\\Zoom\\bin\\Zoom.exe"},   pid -> executable path
//     "windows": [                                                        front to back
//       {"id": 17, "title": "Deck", "class": "PPTFrameClass",
//        "process": "C:\\Office\\POWERPNT.EXE"  (a path, given a pid of its own) or "pid": 1001,
//        "owner": 0, "parent": 0,
//        "visible": true, "minimized": false, "child": false, "popup": false,
//        "topmost": false, "toolWindow": false,
//        "rect": [left, top, right, bottom]}
//     ],
//     "foreground": 17,
//     "accessibleNames": [{"window": 17, "objectId": 0, "childId": 3, "name": "Share Deck"}]
//   }
// Every member is optional except a window's "id" (a positive number, unique in the desktop).
#include "windows/FakeWindows.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <set>

namespace platform::windows {

namespace {

// The constant false lets a caller store the reason and leave in one statement. error may be null
// when no reason is wanted.
bool fail(std::string* error, const std::string& reason)
{
    if (error)
        *error = reason;
    return false;
}

// Cutting off the fraction must not change the number: 17 passes, while 17.5 becomes 17 and fails.
// A string such as "17" is not a number here.
bool isWholeNumber(const QJsonValue& value)
{
    return value.isDouble() && value.toDouble() == static_cast<double>(static_cast<int64_t>(value.toDouble()));
}

// box is assigned only after all four corners have passed, so it keeps its value on failure.
bool readBox(const QJsonValue& value, Box& box)
{
    const QJsonArray corners = value.toArray();
    if (!value.isArray() || corners.size() != 4)
        return false;
    for (const QJsonValue& corner : corners)
        if (!isWholeNumber(corner))
            return false;
    box = Box{corners[0].toInt(), corners[1].toInt(), corners[2].toInt(), corners[3].toInt()};
    return true;
}

} // namespace

// Works in two stages: everything is parsed and checked into local containers first, then merged
// into the state. A scenario that is refused therefore changes nothing. Loading adds to the
// desktop already there and sends no events.
bool FakeWindowsState::load(const std::string& json, std::string* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &parseError);
    if (!document.isObject())
        return fail(error, "not a JSON object: " + parseError.errorString().toStdString());
    const QJsonObject root = document.object();

    std::map<uint32_t, std::string> newProcesses;
    const QJsonObject processList = root.value("processes").toObject();
    for (auto it = processList.begin(); it != processList.end(); ++it) {
        bool ok = false;
        // A key must be a decimal number above 0, so "abc" and "0" both refuse the whole scenario.
        const uint32_t pid = it.key().toUInt(&ok);
        if (!ok || pid == 0 || !it.value().isString())
            return fail(error, "bad process entry \"" + it.key().toStdString() + "\"");
        newProcesses[pid] = it.value().toString().toStdString();
    }

    std::vector<FakeWindow> newWindows;
    // Runs parallel to newWindows: entry i is the executable path of window i, or empty if none
    // was given. Paths become pids only at the merge, since that may add processes to the state.
    std::vector<std::string> processOfWindow;
    std::set<WindowId> ids;
    {
        // Ids already on the desktop go into the set first, so a clash with an existing window is
        // found just like a duplicate within the scenario. The lock ends with this block, before
        // the parsing.
        std::lock_guard<std::mutex> lock(mutex);
        for (const FakeWindow& w : windows)
            ids.insert(w.id);
    }
    for (const QJsonValue& value : root.value("windows").toArray()) {
        const QJsonObject o = value.toObject();
        if (!value.isObject() || !isWholeNumber(o.value("id")) || o.value("id").toDouble() <= 0)
            return fail(error, "a window without a positive \"id\"");
        FakeWindow w;
        w.id = static_cast<WindowId>(o.value("id").toDouble());
        if (!ids.insert(w.id).second)
            return fail(error, "window " + std::to_string(w.id) + " given twice");
        w.title = o.value("title").toString().toStdString();
        w.className = o.value("class").toString().toStdString();
        w.pid = static_cast<uint32_t>(o.value("pid").toDouble());
        w.owner = static_cast<WindowId>(o.value("owner").toDouble());
        w.parent = static_cast<WindowId>(o.value("parent").toDouble());
        w.styles.visible = o.value("visible").toBool(true);
        // A window with a parent counts as a child unless the scenario says otherwise.
        w.styles.child = o.value("child").toBool(w.parent != 0);
        w.styles.popup = o.value("popup").toBool(false);
        w.styles.topmost = o.value("topmost").toBool(false);
        w.styles.toolWindow = o.value("toolWindow").toBool(false);
        w.geometry.minimized = o.value("minimized").toBool(false);
        if (o.contains("rect")) {
            if (!readBox(o.value("rect"), w.geometry.window))
                return fail(error, "window " + std::to_string(w.id) + ": \"rect\" is not four numbers");
            // The scenario has no separate client area, so it equals the window rectangle.
            w.geometry.client = w.geometry.window;
        }
        newWindows.push_back(w);
        processOfWindow.push_back(o.value("process").toString().toStdString());
    }

    std::vector<std::tuple<WindowId, int32_t, int32_t, std::string>> names;
    for (const QJsonValue& value : root.value("accessibleNames").toArray()) {
        const QJsonObject o = value.toObject();
        if (!value.isObject() || !isWholeNumber(o.value("window")) || !o.value("name").isString())
            return fail(error, "an accessible name without \"window\" and \"name\"");
        names.emplace_back(static_cast<WindowId>(o.value("window").toDouble()), o.value("objectId").toInt(),
                           o.value("childId").toInt(), o.value("name").toString().toStdString());
    }

    // Listed processes are merged before any path is looked up, so a window naming a listed path
    // gets that pid. With 1001 as the only process, a window with another path gets 1002.
    for (const auto& [pid, path] : newProcesses) {
        std::lock_guard<std::mutex> lock(mutex);
        processes[pid] = path;
    }
    // process takes the mutex itself, so this loop runs without it. A path overrides a "pid" given
    // for the same window, and windows with the same path share one pid.
    for (size_t i = 0; i < newWindows.size(); ++i)
        if (!processOfWindow[i].empty())
            newWindows[i].pid = process(processOfWindow[i]);
    std::lock_guard<std::mutex> lock(mutex);
    // New windows go behind those already present and keep their order from the scenario.
    windows.insert(windows.end(), newWindows.begin(), newWindows.end());
    // Without this member the current foreground stays as it is. The id is not checked against the
    // windows.
    if (root.contains("foreground"))
        foreground = static_cast<WindowId>(root.value("foreground").toDouble());
    for (const auto& [window, objectId, childId, name] : names)
        accessibleNames[std::make_tuple(window, objectId, childId)] = name;
    return true;
}

} // namespace platform::windows
