#include "content_source/ExtraInfoWin.h"

#include <algorithm>
#include <cctype>

namespace content_source {

ExtraInfoWin::ExtraInfoWin(std::string title, std::string className, const std::string& processImagePath, bool uwp)
    : m_title(std::move(title))
    , m_className(std::move(className))
    , m_processImagePath(processImagePath)
    , m_uwp(uwp)
{
    const size_t slash = processImagePath.find_last_of("/\\");
    m_processName = slash == std::string::npos ? processImagePath : processImagePath.substr(slash + 1);
    std::transform(m_processName.begin(), m_processName.end(), m_processName.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
}

std::unique_ptr<ExtraInfo> ExtraInfoWin::clone() const
{
    return std::make_unique<ExtraInfoWin>(*this);
}

bool ExtraInfoWin::isPowerPoint() const
{
    return m_processName == "powerpnt.exe";
}

bool ExtraInfoWin::titleMatches(const std::string& title, const std::vector<std::string>& entries)
{
    for (const auto& entry : entries) {
        const size_t at = title.find(entry);
        if (at == std::string::npos)
            continue;
        if (at == 0 || at + entry.size() == title.size())
            return true;
    }
    return false;
}

bool ExtraInfoWin::isSlideShow() const
{
    return isPowerPoint() && m_className == "screenClass" && !m_title.empty()
        && titleMatches(m_title, slideShowTitles());
}

bool ExtraInfoWin::isPresenterView() const
{
    return isPowerPoint() && m_className == "screenClass" && !m_title.empty()
        && titleMatches(m_title, presenterViewTitles());
}

const std::vector<std::string>& ExtraInfoWin::slideShowTitles()
{
    static const std::vector<std::string> titles = {
        "PowerPoint Slide Show", "PowerPoint 投影片放映", "PowerPoint 幻灯片放映", "PowerPoint スライド ショー",
        "PowerPoint 슬라이드 쇼", "Diaporama PowerPoint", "PowerPoint-Bildschirmpräsentation",
        "PowerPoint-diavoorstelling", "عرض الشرائح من PowerPoint", "PowerPoint-slideshow",
        "Presentación de PowerPoint", "PowerPoint-diaesitys", "Presentazione di PowerPoint",
        "PowerPoint-lysbildefremvisning", "Apresentação do PowerPoint", "Слайд-шоу PowerPoint",
        "PowerPoint-bildspel",
    };
    return titles;
}

const std::vector<std::string>& ExtraInfoWin::presenterViewTitles()
{
    static const std::vector<std::string> titles = {
        "PowerPoint Presenter View", "PowerPoint 顯示簡報者檢視畫面", "PowerPoint 演示者视图",
        "PowerPoint 発表者ツール", "PowerPoint 발표자 도구", "Mode Présentateur PowerPoint",
        "PowerPoint-Referentenansicht", "Weergave voor PowerPoint-presentator", "طريقة عرض مقدم عرض PowerPoint",
        "PowerPoint-præsentationsvisning", "Vista Moderador de PowerPoint", "PowerPointin esittäjänäkymä",
        "Visualizzazione Relatore di PowerPoint", "PowerPoint-presentasjonsvisning",
        "Vista do Apresentador do PowerPoint", "Режим докладчика PowerPoint", "Föredragshållarvyn i PowerPoint",
    };
    return titles;
}

} // namespace content_source
