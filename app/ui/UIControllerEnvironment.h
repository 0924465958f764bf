#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <utility>

class ApplicationSettings;
class QObject;
namespace client {
class CalendarFetcher;
class ContentView;
class UltrasoundHandler;
}
namespace meetingia {
class UCMonitor;
}
namespace system_event {
class WindowEventObserver;
}

// What the user-interface controller asks of its surroundings; tests replace any of it. An empty
// member takes the running client's own (see UIController's constructor).
struct UIControllerEnvironment {
    // The client version, four dotted fields ("04.32.00.0013") or "UNSET" (default: the core's).
    std::function<QString()> clientVersion;
    // The user settings; null skips every settings step (history, rating date, What's New version).
    std::function<ApplicationSettings*()> settings;
    // A deployment value of the installer store (machine scope, read-only): the analytics key
    // "AmplitudeAPIKey", the asset hosts "WhatsNewHostA" and "WhatsNewHostB".
    std::function<QString(const QString& key)> deploymentValue;
    // Milliseconds of a monotonic clock (the rating timer) and today's local date.
    std::function<qint64()> monotonicMs;
    std::function<QDate()> today;
    // The system locale: its user-interface languages and its name ("zh_TW").
    std::function<QStringList()> uiLanguages;
    std::function<QString()> localeName;
    // The processor brand text the feature settings read (the calendar stays off on a brand that
    // names a virtual machine); empty: the real processor's.
    std::function<QString()> cpuBrand;
    // The user's region for analytics ("EMEA", ... or "").
    std::function<QString()> geoInfo;
    // Driver kind -> (version, date) of the product's media drivers.
    std::function<std::map<int, std::pair<QString, QString>>()> driverInfo;
    // The current connection's content view, or null (asked anew for every operation).
    std::function<std::shared_ptr<client::ContentView>()> contentView;
    // Whether the desktop shows tray icons now (default: QSystemTrayIcon::isSystemTrayAvailable).
    std::function<bool()> systemTrayAvailable;
    // Started from the Button, and running as the Button's client.
    std::function<bool()> isAppFromButton;
    std::function<bool()> isButtonClient;
    // Friendly name of the default audio capture device.
    std::function<QString()> defaultCaptureDeviceName;
    // The id of the screen a share shows when no screen was chosen (default: the primary screen's,
    // the one the capture takes then).
    std::function<QString()> defaultScreenId;
    // A window ("Window", its id) still exists, a screen ("Desktop", its id) is still there (default:
    // the windows layer and the display layer): nothing is shared of one that went.
    std::function<bool(const QString& sourceType, const QString& sourceID)> sourceThere;
    // The helpers the controller makes (defaults: the calendar fetcher and the ultrasound handler of
    // the installed layout, the meeting-app monitor of createUCMonitor with the internal-alpha flag,
    // the platform's window-event observer). The two QObjects take the controller as parent.
    std::function<client::CalendarFetcher*(QObject* parent)> makeCalendarFetcher;
    std::function<client::UltrasoundHandler*(QObject* parent)> makeUltrasoundHandler;
    std::function<std::unique_ptr<meetingia::UCMonitor>(bool internalAlpha)> makeUCMonitor;
    std::function<std::unique_ptr<system_event::WindowEventObserver>()> makeWindowEventObserver;
    // Where downloaded What's New files go (default: the per-user application data folder) and
    // where the built-in ones lie (default ":/WhatsNew").
    QString whatsNewDownloadFolder;
    QString whatsNewResourceFolder;
    // Where a downloaded installer goes (default: the user's download folder).
    QString downloadFolder;
    // How long a window chosen for a share may take to deliver its first picture (0: the
    // controller's kFirstWindowFrameMs).
    int firstWindowFrameMs = 0;
    // How long a prompt that came by itself takes no key (0: the window's own moment, Theme's
    // keySettleMs). Only a longer one is taken: by default LUMA_KEY_HOLD_MS, for end-to-end rows
    // whose keys must land inside that moment on any machine, however busy.
    int keyHoldMs = -1;
    // The tray icon is made only where a tray can exist; tests may switch it off.
    bool createTrayIcon = true;
};
