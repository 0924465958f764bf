#pragma once

#include "content_source/ShareWindowInfo.h"

#include <QMetaType>
#include <QObject>

#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class ContentSourceListModel;
class ContentSourceListPass;

Q_DECLARE_METATYPE(std::vector<content_source::ShareWindowInfo>)

// Fills the source pickers: the combined list of the older user interface (desktops, then windows,
// in a two-column grid) and the desktop and window lists of the newer one. Desktops are the display
// layer's monitors. Each list is listed on a background thread, rebuilt on the GUI thread and given
// its thumbnails on the background thread again, so the GUI thread never waits for the window system
// (the combined and desktop lists too, where the older interface would rebuild them in the call).
// Every public operation runs on the GUI thread.
// Lock order: windowListMutex before the model's own lock.
class ContentSourceController : public QObject, public std::enable_shared_from_this<ContentSourceController> {
    Q_OBJECT
public:
    explicit ContentSourceController(QObject* parent = nullptr);
    ~ContentSourceController() override;

    std::shared_ptr<ContentSourceListModel> getContentSourceListModel() const { return contentSourceListModel; }
    std::shared_ptr<ContentSourceListModel> getDesktopSourceListModel() const { return desktopSourceListModel; }
    std::shared_ptr<ContentSourceListModel> getWindowSourceListModel() const { return windowSourceListModel; }

    // The combined list, at most maxWindows windows (0: all), in the background; false (nothing
    // done) while another pass over it runs.
    bool updateWindowList(int maxWindows);
    bool updateDesktopList();
    // Starts a background rebuild of the window list; false while one runs (until its thumbnails
    // are made) or the window list is busy.
    bool updateContentSourceList(int maxWindows);
    // While a picker is open: each list follows its screens and windows in place (a new one is
    // inserted, a gone one removed, a new title changed in the row), so the other rows stay put and
    // keep their thumbnails; only new rows get pictures. With holdRows (the pointer rests on the
    // tiles) nothing moves under it: a gone source keeps its row until then, a new one is added at
    // the end. The combined list with at most maxWindows windows; in the background as the updates,
    // false while a pass over the same list runs.
    bool refreshWindowList(int maxWindows, bool holdRows = false);
    bool refreshDesktopList(bool holdRows = false);
    // The window list in the background, as updateContentSourceList; false while a pass runs.
    bool refreshContentSourceList(int maxWindows, bool holdRows = false);
    // The shared window (0: none) heads the window list.
    void setSharingSourceId(int64_t id);
    void clearAllThumbnails();
    int getDesktopAmount() const;
    // The id of the first desktop whose top-left corner is (left, top); 0 when none.
    static int64_t findDesktopId(int left, int top);
    // No pass over any of the lists runs (for callers that wait until the lists are made).
    bool listsIdle();

signals:
    void windowListUpdated(std::vector<content_source::ShareWindowInfo> windowList);

public slots:
    void onWindowListUpdated(std::vector<content_source::ShareWindowInfo> windowList);

private:
    bool startWindowPass(int maxWindows, bool onlyIfChanged, bool holdRows = false);

    std::shared_ptr<ContentSourceListModel> contentSourceListModel;
    std::shared_ptr<ContentSourceListModel> desktopSourceListModel;
    std::shared_ptr<ContentSourceListModel> windowSourceListModel;
    std::unique_ptr<ContentSourceListPass> combinedPass;
    std::unique_ptr<ContentSourceListPass> desktopPass;
    std::mutex windowListMutex; // the window model, windowRefreshRunning and the hand-over of worker
    std::thread worker;
    bool windowRefreshRunning = false;
    bool windowRebuildOnlyIfChanged = false; // of the pass that runs
    bool windowHoldRows = false;             // of the pass that runs
    int64_t sharingSourceId = 0;
};
