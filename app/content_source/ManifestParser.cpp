#include "content_source/ManifestParser.h"

#include <QXmlStreamReader>

namespace content_source {

namespace {
const char* const kFoundation = "http://schemas.microsoft.com/appx/manifest/foundation/windows10";
}

bool ManifestParser::parse(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (reader.namespaceUri() == QLatin1String(kFoundation))
                startElement(reader.name().toString(), reader.attributes().value(QStringLiteral("Name")).toString());
            else
                m_text.reset();
        } else if (reader.isEndElement()) {
            if (reader.namespaceUri() == QLatin1String(kFoundation))
                endElement(reader.name().toString());
            m_text.reset();
        } else if (reader.isCharacters()) {
            characters(reader.text().toString());
        }
    }
    return !reader.hasError();
}

void ManifestParser::startElement(const QString& name, const QString& nameAttribute)
{
    if (name == QLatin1String("Identity"))
        m_identityName = std::make_unique<std::string>(nameAttribute.toStdString());
    else if (name == QLatin1String("Properties"))
        m_logo = std::make_unique<std::string>();
    else if (name == QLatin1String("Logo") && m_logo)
        m_text = std::make_unique<std::string>();
}

void ManifestParser::characters(const QString& text)
{
    if (m_text)
        m_text->append(text.toStdString());
}

void ManifestParser::endElement(const QString& name)
{
    if (name == QLatin1String("Identity")) {
        if (m_identityName && m_identityName->empty())
            m_identityName.reset();
    } else if (name == QLatin1String("Properties")) {
        if (m_logo && m_logo->empty())
            m_logo.reset();
    } else if (name == QLatin1String("Logo") && m_logo && m_text) {
        m_logo = std::move(m_text);
    }
    m_text.reset();
}

} // namespace content_source
