/*
 * Lists desktops and windows for the source pickers and brings the results into three list models.
 * The combined and desktop lists go through ContentSourceListPass, which gets one function that
 * collects rows and one that applies them. The window list has its own cycle: startWindowPass()
 * lists the windows on a worker thread, a queued signal brings them to onWindowListUpdated(), and
 * a second worker makes the thumbnails and ends the pass. windowRefreshRunning stays true across
 * all these stages, so a second pass cannot start in between.
 */
#include "content_source/picker/ContentSourceController.h"

#include "content_source/picker/ContentSourceListModel.h"
#include "content_source/picker/ContentSourceListPass.h"

#include "content_source/DisplayHelper.h"
#include "content_source/ShareWindowList.h"

namespace {

ContentSourceListModel::Item windowEntry(const content_source::ShareWindowInfo& info)
{
    ContentSourceListModel::Item item;
    item.sourceType = QStringLiteral("Window");
    item.sourceID = QString::number(info.windowId);
    item.sourceName = QString::fromStdString(info.name);
    item.windowInfo = info;
    // Without extraInfo the process name stays empty and the row is still listed.
    if (info.extraInfo)
        item.processName = QString::fromStdString(info.extraInfo->getProcessName());
    return item;
}

using Rows = std::vector<ContentSourceListModel::Item>;

// One row per desktop, in the display layer's order; `virtualDisplays` counts the virtual ones.
Rows desktopRows(int* virtualDisplays = nullptr)
{
    Rows rows;
    int virtuals = 0;
    for (const auto& [id, desktop] : content_source::helper::getDesktopList()) {
        ContentSourceListModel::Item item;
        item.sourceType = QStringLiteral("Desktop");
        item.sourceID = QString::number(id);
        item.sourceName = QString::fromStdString(desktop.deviceName);
        item.desktopName = QString::fromStdString(content_source::helper::getMonitorName(id));
        rows.push_back(std::move(item));
        if (content_source::helper::isVirtualDisplayDevice(id))
            ++virtuals;
    }
    if (virtualDisplays)
        *virtualDisplays = virtuals;
    return rows;
}

// The combined list of the older interface: the desktops (none for a single physical screen, a
// virtual display beside it going with it), a filler that starts the windows on a new row of the
// two-column grid, then the windows in enumeration order up to the limit.
Rows combinedRows(int maxWindows)
{
    int virtualDisplays = 0;
    Rows rows = desktopRows(&virtualDisplays);
    // One physical and one virtual display give 2 - 1 = 1, so both rows go. Two physical and one
    // virtual give 2, so all three rows stay and the filler below makes them four.
    if (int(rows.size()) - virtualDisplays == 1)
        rows.clear();
    if (rows.size() % 2 == 1) {
        ContentSourceListModel::Item filler;
        filler.sourceType = QStringLiteral("Invisible");
        filler.sourceID = QStringLiteral("-1");
        rows.push_back(std::move(filler));
    }
    for (const auto& info : content_source::getShareWindowList(1, maxWindows))
        rows.push_back(windowEntry(info));
    return rows;
}

// The window list: in enumeration order, the shared window first.
Rows windowRows(const std::vector<content_source::ShareWindowInfo>& windowList, int64_t sharingSourceId)
{
    Rows rows;
    // The id 0 stands for no shared window, in which case the enumeration order is kept.
    for (const auto& info : windowList) {
        if (info.windowId == sharingSourceId)
            rows.insert(rows.begin(), windowEntry(info));
        else
            rows.push_back(windowEntry(info));
    }
    return rows;
}

// Rebuilds from nothing. Inserting at rowCount() appends each row, so the model ends up in the
// order of `rows`.
void fill(ContentSourceListModel& model, const Rows& rows)
{
    model.clear();
    for (const auto& item : rows)
        model.insertItem(model.rowCount(), item);
}

QList<ContentSourceListModel::Item> asList(const Rows& rows)
{
    return QList<ContentSourceListModel::Item>(rows.begin(), rows.end());
}

} // namespace

ContentSourceController::ContentSourceController(QObject* parent)
    : QObject(parent)
    , contentSourceListModel(std::make_shared<ContentSourceListModel>())
    , desktopSourceListModel(std::make_shared<ContentSourceListModel>())
    , windowSourceListModel(std::make_shared<ContentSourceListModel>())
    , combinedPass(std::make_unique<ContentSourceListPass>(this, contentSourceListModel))
    , desktopPass(std::make_unique<ContentSourceListPass>(this, desktopSourceListModel))
{
    // A queued connection has to copy its argument into an event, and Qt can do that only for a
    // registered type; without this the window list would not arrive.
    qRegisterMetaType<std::vector<content_source::ShareWindowInfo>>("std::vector<content_source::ShareWindowInfo>");
    // The signal is emitted on the worker thread, while the slot changes a model and must run on
    // this object's thread.
    connect(this, &ContentSourceController::windowListUpdated, this, &ContentSourceController::onWindowListUpdated,
            Qt::QueuedConnection);
}

ContentSourceController::~ContentSourceController()
{
    std::thread last;
    {
        // The thread is taken out under the lock but joined after it is released: a thumbnail
        // thread needs the same mutex to finish, so joining inside would deadlock.
        std::lock_guard<std::mutex> lock(windowListMutex);
        last.swap(worker);
    }
    if (last.joinable())
        last.join();
}

int64_t ContentSourceController::findDesktopId(int left, int top)
{
    for (const auto& [id, desktop] : content_source::helper::getDesktopList())
        if (desktop.x == left && desktop.y == top)
            return id;
    return 0;
}

int ContentSourceController::getDesktopAmount() const
{
    int count = 0;
    for (const auto& [id, desktop] : content_source::helper::getDesktopList()) {
        (void)id;
        // Reads the flag of the list entry, whereas desktopRows() asks isVirtualDisplayDevice() by
        // id.
        if (!desktop.virtualDisplay)
            ++count;
    }
    return count;
}

namespace {

ContentSourceListPass::Pictures rebuildAll(ContentSourceListModel& model, const Rows& rows)
{
    fill(model, rows);
    // Both apply functions answer with a flag and a list of rows: true and an empty list after a
    // rebuild, false and just the added rows after an update in place.
    return {true, {}};
}

ContentSourceListPass::Apply followInPlace(bool holdRows)
{
    // holdRows is captured by value because the pass runs in the background and may call this
    // after the refresh function has returned.
    return [holdRows](ContentSourceListModel& model, const Rows& rows) {
        return ContentSourceListPass::Pictures{false, model.updateRows(asList(rows), holdRows)};
    };
}

} // namespace

bool ContentSourceController::updateWindowList(int maxWindows)
{
    return combinedPass->start([maxWindows] { return combinedRows(maxWindows); }, &rebuildAll);
}

bool ContentSourceController::refreshWindowList(int maxWindows, bool holdRows)
{
    return combinedPass->start([maxWindows] { return combinedRows(maxWindows); }, followInPlace(holdRows));
}

bool ContentSourceController::updateDesktopList()
{
    return desktopPass->start([] { return desktopRows(); }, &rebuildAll);
}

bool ContentSourceController::refreshDesktopList(bool holdRows)
{
    return desktopPass->start([] { return desktopRows(); }, followInPlace(holdRows));
}

bool ContentSourceController::listsIdle()
{
    if (combinedPass->isRunning() || desktopPass->isRunning())
        return false;
    // Only tries the lock, since a thumbnail thread holds it for its whole run; failing to get it
    // already means that a pass is active. The flag covers the stages in which nobody holds the
    // mutex, such as a list still waiting in the event queue.
    std::unique_lock<std::mutex> lock(windowListMutex, std::try_to_lock);
    return lock.owns_lock() && !windowRefreshRunning;
}

bool ContentSourceController::updateContentSourceList(int maxWindows)
{
    return startWindowPass(maxWindows, false);
}

bool ContentSourceController::refreshContentSourceList(int maxWindows, bool holdRows)
{
    return startWindowPass(maxWindows, true, holdRows);
}

bool ContentSourceController::startWindowPass(int maxWindows, bool onlyIfChanged, bool holdRows)
{
    // A busy mutex counts as a running pass, so the caller gets false at once and does not wait
    // for thumbnails.
    std::unique_lock<std::mutex> lock(windowListMutex, std::try_to_lock);
    if (!lock.owns_lock() || windowRefreshRunning)
        return false;
    windowRefreshRunning = true;
    // The signal carries only the window list, so both options are kept here for
    // onWindowListUpdated(). They cannot change under it, because the flag turns further passes
    // away.
    windowRebuildOnlyIfChanged = onlyIfChanged;
    windowHoldRows = holdRows;
    // The flag was clear, so the previous thread has finished its work and this join is short. It
    // cannot be left out: assigning to a std::thread that is still joinable terminates the
    // program.
    if (worker.joinable())
        worker.join();
    worker = std::thread([this, maxWindows] { emit windowListUpdated(content_source::getShareWindowList(1, maxWindows)); });
    return true;
}

void ContentSourceController::onWindowListUpdated(std::vector<content_source::ShareWindowInfo> windowList)
{
    std::lock_guard<std::mutex> lock(windowListMutex);
    ContentSourceListModel& model = *windowSourceListModel;
    const Rows rows = windowRows(windowList, sharingSourceId);
    // Joining with the mutex held is possible here because the listing thread never takes it.
    if (worker.joinable())
        worker.join(); // the listing thread has emitted and is ending
    if (windowRebuildOnlyIfChanged) {
        // The picker is open: its rows follow the windows in place, and only new rows get pictures.
        const QStringList added = model.updateRows(asList(rows), windowHoldRows);
        // No thumbnail thread follows in this case, so the pass must be ended here; otherwise
        // every later start would be refused.
        if (added.isEmpty()) {
            windowRefreshRunning = false;
            return;
        }
        // The new thread waits at the mutex until this slot returns, so it sees the model
        // complete. `added` is copied because the local list is gone by then.
        worker = std::thread([this, added] {
            std::lock_guard<std::mutex> thumbnails(windowListMutex);
            windowSourceListModel->makeThumbnails(added);
            windowRefreshRunning = false;
        });
        return;
    }
    fill(model, rows);
    worker = std::thread([this] {
        std::lock_guard<std::mutex> thumbnails(windowListMutex);
        windowSourceListModel->makeThumbnails();
        // Cleared while the mutex is still held, so whoever obtains the lock and finds the flag
        // false knows that the thumbnails are done.
        windowRefreshRunning = false;
    });
}

void ContentSourceController::setSharingSourceId(int64_t id)
{
    // With 0 the rows stay where they are. The id is stored in either case, and windowRows() uses
    // it to order the next listing.
    if (id != 0) {
        std::lock_guard<std::mutex> lock(windowListMutex);
        windowSourceListModel->moveItemToFront(QString::number(id));
    }
    sharingSourceId = id;
}

void ContentSourceController::clearAllThumbnails()
{
    contentSourceListModel->clear();
    desktopSourceListModel->clear();
    windowSourceListModel->clear();
}
