#pragma once

#include <QByteArray>

#include <memory>
#include <string>

namespace content_source {

// Reads a package manifest: the Name attribute of Identity and the text of the Logo inside
// Properties, for elements of the Windows 10 foundation namespace only.
class ManifestParser {
public:
    // False when the document is not well-formed XML.
    bool parse(const QByteArray& xml);
    // Null when not set (or dropped because it was empty).
    const char* getIdentityName() const { return m_identityName ? m_identityName->c_str() : nullptr; }
    const char* getLogo() const { return m_logo ? m_logo->c_str() : nullptr; }

private:
    void startElement(const QString& name, const QString& nameAttribute);
    void endElement(const QString& name);
    void characters(const QString& text);

    std::unique_ptr<std::string> m_text;
    std::unique_ptr<std::string> m_identityName;
    std::unique_ptr<std::string> m_logo;
};

} // namespace content_source
