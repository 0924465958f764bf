#pragma once

#include <QByteArray>
#include <QList>

// Turns an argument vector into command items: each top-level option with the words that follow
// it and the single-dash options nested under it, and each item into the compact JSON object text
// that travels between instances ({"-L":{"-IP":"1.2.3.4"}}). Member order is the argument order.
// A command that a second start may send to the running client ("-X", "-show", ...) always starts
// an item of its own, wherever it stands: nested under another option it would arrive as that
// option's argument, and the running client would ignore it.
class CommandParser {
public:
    class CMDText {
    public:
        explicit CMDText(const QByteArray& name);
        virtual ~CMDText();
        CMDText(const CMDText&) = delete;
        CMDText& operator=(const CMDText&) = delete;

        int addChild(CMDText* child); // takes ownership; returns the number of children
        void appendValue(const QByteArray& word);
        QByteArray toJSON();
        QByteArray name() const { return m_name; }
        QByteArray value() const { return m_value; }

    private:
        QByteArray memberJSON() const;

        QByteArray m_name;
        QByteArray m_value;
        QList<CMDText*> m_children;
        QByteArray m_json;
    };

    CommandParser();
    virtual ~CommandParser();
    CommandParser(const CommandParser&) = delete;
    CommandParser& operator=(const CommandParser&) = delete;

    // Whether a single-dash option that follows another starts a new top-level item: the commands
    // that a second start forwards (forwardedCommands).
    virtual bool isTopLevelOption(const QByteArray& argument);
    // "-show", "-L", "-O", "-X", "-snapshot", "-needrestart": the commands the single-instance
    // channel may run (exact, case-sensitive).
    static const QList<QByteArray>& forwardedCommands();

    bool parse(int argc, const char* const* argv);
    int size() const { return int(m_items.size()); }
    QByteArray jsonAt(int index) const;
    QByteArray nameAt(int index) const;
    int removeAt(int index);

    // A JSON string literal for the bytes (quotes, backslashes and control characters escaped).
    static QByteArray quote(const QByteArray& text);

private:
    QList<CMDText*> m_items;
};
