#pragma once

// A user-interface controller over a client core with stand-in surroundings (the core rig of the
// core's own tests), with the user settings in a private folder, a clock and a date the test sets
// and a scripted content view.
#include "ClientCoreFixture.h"

#include "settings/ApplicationSettings.h"
#include "QtPrinters.h"
#include "ScriptedContentView.h"
#include "UiWindow.h"
#include "calendar/CalendarFetcher.h"
#include "ui/UIController.h"
#include "ultrasound/UltrasoundHandler.h"

#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>
#include <windowevents/WindowObserverImpl.h>

#include <QDir>
#include <QFile>
#include <QSet>

#include <memory>

using coretest::CoreOptions;
using coretest::CoreRig;

struct UiRig {
    explicit UiRig(const CoreOptions& coreOptions = CoreOptions())
    {
        env.set("HOME", dir.file("home"));
        env.set("XDG_CONFIG_HOME", dir.file("config"));
        env.set("XDG_CONFIG_DIRS", dir.file("machine"));
        env.set("XDG_DATA_HOME", dir.file("data"));
        QDir().mkpath(QString::fromStdString(dir.file("config") + "/Velto"));
        QDir().mkpath(QString::fromStdString(dir.file("machine") + "/Velto"));
        QDir().mkpath(QString::fromStdString(dir.file("downloads")));
        core = std::make_unique<CoreRig>(coreOptions);
        settings = std::make_unique<ApplicationSettings>();
        settings->init();
        // What's New of any release counts as shown, so no pop-up at start covers the view a test
        // looks at (What's New tests store their own value).
        settings->setWhatsNewVersion(QStringLiteral("99.99/2999-12-31"));
        view = std::make_shared<ScriptedContentView>();
    }
    ~UiRig() { ui.reset(); }

    // A line of the user store ("Key=value" under [General]); before build().
    void userValue(const QString& key, const QString& value) { settings->writeText(key, value); }

    // Builds the client with `document` ("LARGE" or "MINI") and shows its main window (see
    // uitest::showMainWindow: nullptr, the failure recorded, when it does not show).
    QQuickWindow* showDocument(const char* document)
    {
        userValue(QStringLiteral("UIVersion"), QString::fromLatin1(document));
        return uitest::showMainWindow(build());
    }

    UIController& build(UIControllerEnvironment environment = UIControllerEnvironment())
    {
        ApplicationSettings* s = settings.get();
        if (!environment.settings)
            environment.settings = [s] { return s; };
        if (!environment.clientVersion)
            environment.clientVersion = [this] { return version; };
        if (!environment.monotonicMs)
            environment.monotonicMs = [this] { return nowMs; };
        if (!environment.today)
            environment.today = [this] { return today; };
        if (!environment.systemTrayAvailable)
            environment.systemTrayAvailable = [this] { return trayShown; };
        if (!environment.uiLanguages)
            environment.uiLanguages = [this] { return languages; };
        if (!environment.localeName)
            environment.localeName = [this] { return localeName; };
        if (!environment.contentView) {
            auto* rigView = &view;
            auto* connected = &viewConnected;
            environment.contentView = [rigView, connected] {
                return *connected ? std::static_pointer_cast<client::ContentView>(*rigView)
                                  : std::shared_ptr<client::ContentView>();
            };
        }
        if (!environment.cpuBrand)
            environment.cpuBrand = [this] { return cpuBrand; };
        if (!environment.deploymentValue)
            environment.deploymentValue = [this](const QString& key) { return deployment.value(key); };
        if (!environment.driverInfo)
            environment.driverInfo = [] { return std::map<int, std::pair<QString, QString>>(); };
        if (environment.whatsNewDownloadFolder.isEmpty())
            environment.whatsNewDownloadFolder = QString::fromStdString(dir.file("downloads"));
        // The helpers of an installation without helper programs, and no window events.
        const QString bin = QString::fromStdString(dir.file("bin"));
        if (!environment.makeCalendarFetcher)
            environment.makeCalendarFetcher = [bin](QObject* parent) {
                client::CalendarFetcher::Environment calendar;
                calendar.applicationFolder = bin;
                calendar.handshakeSeed = QStringLiteral("seed");
                return new client::CalendarFetcher(calendar, parent);
            };
        if (!environment.makeUltrasoundHandler)
            environment.makeUltrasoundHandler = [bin](QObject* parent) { return new client::UltrasoundHandler(bin, parent); };
        if (!environment.sourceThere)
            environment.sourceThere = [this](const QString& type, const QString& id) {
                return !goneSources.contains(type + QLatin1Char(' ') + id);
            };
        if (!environment.makeWindowEventObserver)
            environment.makeWindowEventObserver = [] { return std::make_unique<system_event::WindowObserverImpl>(nullptr); };
        IClientCore* under = scriptedCore ? static_cast<IClientCore*>(scriptedCore) : core->core.get();
        ui = std::make_unique<UIController>(under, true, nullptr, std::move(environment));
        return *ui;
    }

    // As the core has it: sharing is the content on the room's display, and any other state has no
    // share shown (its pause ends with it).
    void setState(IClientCore::ApplicationState state)
    {
        core->core->mpOnDisplayStateChanged(state == IClientCore::SHARING ? 1 : 0);
        core->core->setAppState(state);
        emit core->core->sgStateChanged();
    }

    testsupport::TempDir dir;
    testsupport::ScopedEnv env;
    std::unique_ptr<CoreRig> core;
    std::unique_ptr<ApplicationSettings> settings;
    std::shared_ptr<ScriptedContentView> view;
    bool viewConnected = true;
    QString version = QStringLiteral("04.32.00.0013");
    qint64 nowMs = 1000000;
    QDate today{2026, 12, 1};
    bool trayShown = true; // the desktop shows tray icons (GNOME does not: closing the window quits)
    QStringList languages{QStringLiteral("en-US")};
    QString localeName = QStringLiteral("en_US");
    QString cpuBrand = QStringLiteral("Test Processor @ 2.00GHz");
    QMap<QString, QString> deployment;
    // Screens and windows that went ("Window 42", "Desktop 2"); every other one is there.
    QSet<QString> goneSources;
    // When set (before build), the controller runs over this core instead of the rig's.
    IClientCore* scriptedCore = nullptr;
    std::unique_ptr<UIController> ui;
};

// Runs `body(rig, window, document)` once for each document ("LARGE", then "MINI"), each with a
// rig of its own whose main window shows (a document whose window does not show is a failure, and
// the next one still runs).
template <typename Body>
void forEachDocument(Body body)
{
    for (const char* document : {"LARGE", "MINI"}) {
        SCOPED_TRACE(document);
        UiRig rig;
        QQuickWindow* window = rig.showDocument(document);
        if (!window)
            continue;
        body(rig, window, document);
    }
}
