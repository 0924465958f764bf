/*
 * Builds a two-level tree from the argument words and writes each top-level item as JSON. The
 * parser owns its items and each item owns its children, so deleting an item frees all below it.
 * An item's text is made on first request and then kept, so a tree has to be complete before
 * toJSON() is called on its root: a change to a child clears the child's text, not the parent's.
 */
#include "startup/CommandParser.h"

#include <cstring>

CommandParser::CMDText::CMDText(const QByteArray& name) : m_name(name) {}

CommandParser::CMDText::~CMDText() { qDeleteAll(m_children); }

int CommandParser::CMDText::addChild(CMDText* child)
{
    m_children.append(child);
    m_json.clear();
    return int(m_children.size());
}

// Words after an option are joined by single spaces, so the two words Blue Room become one value
// "Blue Room".
void CommandParser::CMDText::appendValue(const QByteArray& word)
{
    if (!m_value.isEmpty())
        m_value.append(' ');
    m_value.append(word);
    m_json.clear();
}

// Without children the member is "name":"value". With children it is an object, in which the
// option's own value, if any, comes first under the option's own name.
QByteArray CommandParser::CMDText::memberJSON() const
{
    QByteArray text = quote(m_name) + ':';
    if (m_children.isEmpty())
        return text + quote(m_value);
    text.append('{');
    bool first = true;
    if (!m_value.isEmpty()) {
        text.append(quote(m_name) + ':' + quote(m_value));
        first = false;
    }
    for (const CMDText* child : m_children) {
        if (!first)
            text.append(',');
        text.append(child->memberJSON());
        first = false;
    }
    return text + '}';
}

QByteArray CommandParser::CMDText::toJSON()
{
    if (m_json.isEmpty())
        m_json = '{' + memberJSON() + '}';
    return m_json;
}

QByteArray CommandParser::quote(const QByteArray& text)
{
    static const char hex[] = "0123456789abcdef";
    QByteArray out;
    out.reserve(text.size() + 2);
    out.append('"');
    for (const char c : text) {
        // The unsigned copy matters where char is signed: bytes from 0x80 up would be negative,
        // pass the test below 0x20 and be escaped. As it is, UTF-8 text goes through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out.append("\\\""); break;
        case '\\': out.append("\\\\"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        case '\t': out.append("\\t"); break;
        case '\b': out.append("\\b"); break;
        case '\f': out.append("\\f"); break;
        default:
            if (byte < 0x20) {
                out.append("\\u00");
                out.append(hex[byte >> 4]);
                out.append(hex[byte & 0xF]);
            } else {
                out.append(c);
            }
        }
    }
    out.append('"');
    return out;
}

CommandParser::CommandParser() = default;

CommandParser::~CommandParser() { qDeleteAll(m_items); }

const QList<QByteArray>& CommandParser::forwardedCommands()
{
    static const QList<QByteArray> commands = {"-show", "-L", "-O", "-X", "-snapshot", "-needrestart"};
    return commands;
}

bool CommandParser::isTopLevelOption(const QByteArray& argument) { return forwardedCommands().contains(argument); }

// The words "-L -NAME Blue Room -show" give two items, {"-L":{"-NAME":"Blue Room"}} and
// {"-show":""}. Words before the first option, such as the program path, have no item to go to and
// are dropped.
bool CommandParser::parse(int argc, const char* const* argv)
{
    CMDText* topLevel = nullptr;
    CMDText* last = nullptr;
    for (int i = 0; i < argc; ++i) {
        // Also keeps a lone "-" from becoming an option.
        if (!argv[i] || std::strlen(argv[i]) < 2)
            continue;
        const QByteArray argument(argv[i]);
        if (argument.startsWith("--")) {
            // A double dash starts a new item whatever the name, and one dash is cut off:
            // "--shareapp" is stored as "-shareapp".
            topLevel = last = new CMDText(argument.mid(1));
            m_items.append(topLevel);
        } else if (argument.startsWith('-')) {
            if (!topLevel || isTopLevelOption(argument)) {
                topLevel = last = new CMDText(argument);
                m_items.append(topLevel);
            } else {
                last = new CMDText(argument);
                topLevel->addChild(last);
            }
        } else if (last) {
            last->appendValue(argument);
        }
    }
    return !m_items.isEmpty();
}

QByteArray CommandParser::jsonAt(int index) const
{
    if (index < 0 || index >= m_items.size())
        return QByteArray();
    return m_items.at(index)->toJSON();
}

QByteArray CommandParser::nameAt(int index) const
{
    if (index < 0 || index >= m_items.size())
        return QByteArray();
    return m_items.at(index)->name();
}

// Later items move down by one, so a loop that removes must look at the same index again. A bad
// index removes nothing; the answer is the number of items left.
int CommandParser::removeAt(int index)
{
    if (index >= 0 && index < m_items.size())
        delete m_items.takeAt(index);
    return int(m_items.size());
}
