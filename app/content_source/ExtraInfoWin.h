#pragma once

#include "content_source/ExtraInfo.h"

#include <string>
#include <vector>

namespace content_source {

// The window's title, process and class, and whether the PowerPoint rules call it a slide show or
// the presenter view. Texts are UTF-8 and compared byte for byte.
class ExtraInfoWin : public ExtraInfo {
public:
    ExtraInfoWin() = default;
    // processImagePath: the executable's path; its file name, in lower case, is the process name.
    ExtraInfoWin(std::string title, std::string className, const std::string& processImagePath, bool uwp = false);

    std::unique_ptr<ExtraInfo> clone() const override;
    bool isPowerPoint() const override;
    bool isSlideShow() const override;
    bool isPresenterView() const override;
    std::string getProcessName() const override { return m_processName; }

    const std::string& title() const { return m_title; }
    const std::string& className() const { return m_className; }
    const std::string& processImagePath() const { return m_processImagePath; }
    bool isUwp() const { return m_uwp; }
    // The process name as given, for records built elsewhere (no lower-casing).
    void setProcessName(const std::string& name) { m_processName = name; }

    // The 17 slide-show and presenter-view titles, one per PowerPoint language.
    static const std::vector<std::string>& slideShowTitles();
    static const std::vector<std::string>& presenterViewTitles();
    // The title begins with an entry, or the entry's first occurrence ends the title.
    static bool titleMatches(const std::string& title, const std::vector<std::string>& entries);

private:
    std::string m_title;
    std::string m_processName;
    std::string m_className;
    std::string m_processImagePath;
    bool m_uwp = false;
};

} // namespace content_source
