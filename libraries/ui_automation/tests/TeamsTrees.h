#pragma once

#include <testsupport/LogCapture.h>

#include <QtGlobal>

#include <initializer_list>
#include <string>

// The string tables in the resources of the (static) library.
inline void initUiaResources()
{
    Q_INIT_RESOURCE(uia);
}

// Small element trees for the Teams rules, written as JSON: el() is one element with its fields and
// children; teams1()/teams2() wrap elements into a window whose Document element carries the
// culture where that generation keeps it (Teams 1.x: a child of the root; Teams 2.x: deeper).
namespace teamstest {

inline std::string el(const std::string& fields, std::initializer_list<std::string> children = {})
{
    std::string json = "{" + fields;
    if (children.size()) {
        json += std::string(fields.empty() ? "" : ", ") + "\"children\": [";
        bool first = true;
        for (const std::string& child : children) {
            json += (first ? "" : ", ") + child;
            first = false;
        }
        json += "]";
    }
    return json + "}";
}

inline std::string id(const std::string& automationId, const std::string& more = "")
{
    return el("\"automationId\": \"" + automationId + "\"" + (more.empty() ? "" : ", " + more));
}

inline std::string named(const std::string& name, const std::string& role = "", const std::string& more = "")
{
    return el("\"name\": \"" + name + "\"" + (role.empty() ? "" : ", \"ariaRole\": \"" + role + "\"") +
              (more.empty() ? "" : ", " + more));
}

inline std::string document(int culture, std::initializer_list<std::string> children)
{
    return el("\"controlType\": 50030, \"culture\": " + std::to_string(culture), children);
}

inline std::string teams1(std::initializer_list<std::string> children, int culture = 1033,
                          const std::string& title = "Microsoft Teams")
{
    return el("\"name\": \"" + title + "\"", {document(culture, children)});
}

inline std::string teams2(std::initializer_list<std::string> children, int culture = 1033)
{
    return el("\"name\": \"Microsoft Teams\"", {el("\"controlType\": 50033", {document(culture, children)})});
}

// Warning lines that contain the text.
inline int warnings(const std::string& text)
{
    int n = 0;
    for (const auto& line : testsupport::LogCapture::instance().matching(text))
        n += line.first == 4;
    return n;
}

// The one line that contains the text, "" when there is none or several.
inline std::string line(const std::string& text)
{
    const auto lines = testsupport::LogCapture::instance().matching(text);
    return lines.size() == 1 ? lines.front().second : std::string();
}

} // namespace teamstest
