#pragma once

#include <QObject>
#include <QRect>

#include <mutex>
#include <string>
#include <vector>

// The process-wide capture configuration: screen geometries, composition, system version, window
// DPI and a few limits. Created on the GUI thread at start-up (getInstance) and released at
// shut-down; capture threads read it.
namespace content_source {

class Config : public QObject {
    Q_OBJECT
public:
    // Creates the instance (a ConfigWin) on the first call and initialises it. GUI thread.
    static Config* getInstance();
    // The instance or null; never creates one.
    static Config* instance();
    // Deletes the instance, if any.
    static void releaseInstance();

    ~Config() override;
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    virtual bool initialize() { return true; }
    virtual void updateScreens() {}

    // The first screen containing the point (edges included), else (0, 0, -1, -1). Any thread.
    QRect screenRectAt(int32_t x, int32_t y) const;
    int32_t minWindowWidth() const { return 1; }
    int32_t minWindowHeight() const { return 1; }
    // The title ends with an entry of the exclusion list, compared lower-cased.
    bool isExcludedTitle(const std::string& title) const;

public slots:
    void onWorkAreaResized(int screen);

protected:
    Config();
    // Both guarded by m_mutex: capture threads read them while the GUI thread rebuilds them.
    void setScreenGeometries(std::vector<QRect> geometries);

    std::vector<std::string> m_excludedTitles;
    mutable std::mutex m_mutex;
    std::vector<QRect> m_screens;
};

// Case-insensitive "ends with" of the standard library's character classification.
bool endsWithNoCase(const std::string& text, const std::string& suffix);

} // namespace content_source
