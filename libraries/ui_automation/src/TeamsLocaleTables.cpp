// The locale part of the common Teams rules: the string tables of the resources, the key table and
// the locale of the Teams user interface.
#include "ui_automation/TeamsCommonDetectRules.h"

#include "PointerText.h"

#include <lol/lol.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTextStream>

namespace ui_automation {

namespace {

// Built during static initialisation, before main; read-only afterwards.
const std::unordered_map<std::string, UIName> g_localeKeyTable = {
    {"MessageList", MessageList},
    {"RequestControl", RequestControl},
    {"Dismiss", Dismiss},
    {"StopPresentDialog", StopPresentDialog},
    {"MainAppNavBar", MainAppNavBar},
    {"MainWinTitle", MainWinTitle},
    {"PreparingMeetingRoomTitle", PreparingMeetingRoomTitle},
    {"InvitePeopleDialogTitle", InvitePeopleDialogTitle},
    {"MeetingViewContainer", MeetingViewContainer},
    {"ResumeButton", ResumeButton},
    {"CallDroppedTitle", CallDroppedTitle},
    {"RejoinButton", RejoinButton},
    {"WeCantConnectYou", WeCantConnectYou},
    {"SomethingWrong", SomethingWrong},
    {"RunIntoIssue", RunIntoIssue},
    {"MeetingControlsToolBar", MeetingControlsToolBar},
    {"CurrentOffline", CurrentOffline},
    {"JoinButton", JoinButton},
    {"VideoOptions", VideoOptions},
};

} // namespace

const std::unordered_map<std::string, UIName>& localeKeyTable()
{
    return g_localeKeyTable;
}

bool TeamsCommonDetectRules::initLocaleStringTable()
{
    const std::string folder = getLocaleFolder();
    if (folder.empty()) {
        LOL_WARNING << "[TeamsCommonDetectRules::initLocaleStringTable] Locale folder is empty.";
        return false;
    }
    const QString path = QString::fromStdString(m_localeRoot + "%1/").arg(QString::fromStdString(folder));
    const QDir directory(path);
    // Files only, in the order the resource system lists them (no sorting of our own).
    for (const QString& fileName : directory.entryList(QDir::Files | QDir::Hidden, QDir::Unsorted)) {
        const QStringList nameParts = fileName.split(QLatin1Char('.'), Qt::KeepEmptyParts);
        bool number = false;
        const int32_t locale = nameParts.size() < 2 ? 0 : nameParts.front().toInt(&number, 10);
        if (!number || locale == 0) {
            LOL_WARNING << "[TeamsCommonDetectRules::initLocaleStringTable] Fail to parse locale for file: "
                        << fileName.toStdString();
            continue;
        }
        QFile file(directory.filePath(fileName));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            LOL_WARNING << "[TeamsCommonDetectRules::initLocaleStringTable] Fail to load locale string: "
                        << fileName.toStdString();
            continue;
        }
        StringTable table;
        QTextStream stream(&file);
        stream.setCodec("UTF-8");
        while (!stream.atEnd()) {
            const QStringList parts = stream.readLine().split(QLatin1Char('='), Qt::KeepEmptyParts);
            if (parts.size() < 2)
                continue;
            updateLocaleEntry({parts[0].toStdString(), parts[1].toStdString()}, table);
        }
        file.close();
        if (isLocaleTableComplete(table)) {
            m_localeTables[locale] = std::move(table);
        } else {
            LOL_WARNING << "[TeamsCommonDetectRules::initLocaleStringTable] Locale: " << locale
                        << " has missing translation, abort this locale. ";
        }
    }
    if (!m_localeTables.empty())
        return true;
    LOL_WARNING << "[TeamsCommonDetectRules::initLocaleStringTable] no locale table were initialized";
    return false;
}

void TeamsCommonDetectRules::updateLocaleEntry(const std::vector<std::string>& parts, StringTable& table)
{
    if (parts.size() < 2)
        return;
    const auto key = localeKeyTable().find(parts[0]);
    if (key == localeKeyTable().end()) {
        LOL_WARNING << "[TeamsCommonDetectRules::updateLocaleEntry] Unsupported key: " << parts[0];
        return;
    }
    table.emplace(key->second, parts[1]);
}

std::string TeamsCommonDetectRules::getUILocalizedName(UIName name)
{
    if (m_currentLocale == 0) {
        LOL_WARNING << "[TeamsCommonDetectRules::getUILocalizedName] Current Locale is not initialized.";
        return std::string();
    }
    const auto table = m_localeTables.find(m_currentLocale);
    if (table == m_localeTables.end()) {
        LOL_WARNING << "[TeamsCommonDetectRules::getUILocalizedName] Current Locale is not support: " << m_currentLocale;
        return std::string();
    }
    const auto text = table->second.find(name);
    if (text == table->second.end()) {
        LOL_WARNING << "[TeamsCommonDetectRules::getUILocalizedName] Unsupported uiName.";
        return std::string();
    }
    return text->second;
}

int32_t TeamsCommonDetectRules::getLocale(uia::ElementPtr root)
{
    if (m_currentLocale != 0)
        return m_currentLocale;
    const int32_t locale = getLocaleImpl(std::move(root));
    if (locale != 0) {
        LOL_INFO << "[TeamsCommonDetectRules::getLocale] Update locale from " << m_currentLocale << " to " << locale;
        m_currentLocale = locale;
    }
    return locale;
}

int32_t TeamsCommonDetectRules::getLocaleImpl(uia::ElementPtr root)
{
    if (!root) {
        LOL_WARNING << "[TeamsCommonDetectRules::getLocaleImpl] teamsRootUIA is null.";
        return 0;
    }
    uia::ConditionPtr isDocument;
    const uia::HRESULT created =
        m_helper.createPropertyCondition(uia::ControlTypePropertyId, int32_t(uia::DocumentControlTypeId), isDocument);
    if (uia::failed(created) || !isDocument) {
        LOL_WARNING << "[TeamsCommonDetectRules::getLocaleImpl] Create Property condition fail. hr: " << created
                    << ", condition: " << pointerText(isDocument.get());
        return 0;
    }
    const SearchScope scope = getTeamsVersion() == 2 ? SearchScope::Descendants : SearchScope::Children;
    uia::ElementArrayPtr documents;
    if (!m_helper.getAllChidren(scope, root, isDocument, documents)) {
        LOL_WARNING << "[TeamsCommonDetectRules::getLocaleImpl] List element fail.";
        return 0;
    }
    const int32_t length = documents->length();
    if (length <= 0) {
        LOL_WARNING << "[TeamsCommonDetectRules::getLocaleImpl] No child found, childLength: " << length;
        return 0;
    }
    uia::ElementPtr document;
    const uia::HRESULT got = documents->getElement(0, document);
    if (uia::failed(got) || !document) {
        LOL_WARNING << "[TeamsCommonDetectRules::getLocaleImpl] Get Document fail, hr: " << got
                    << ", document: " << pointerText(document.get());
        return 0;
    }
    int32_t culture = 0;
    const uia::HRESULT read = document->get_CurrentCulture(culture);
    if (uia::failed(read) || culture == 0) {
        LOL_WARNING << "[TeamsCommonDetectRules::getLocaleImpl] Get locale fail, hr: " << read << ", locale: " << culture;
        return 0;
    }
    return culture;
}

bool TeamsCommonDetectRules::isLocaleSupported(int32_t locale)
{
    return m_localeTables.count(locale) != 0;
}

} // namespace ui_automation
