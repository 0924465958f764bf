#include "content_source/picker/ContentSourceController.h"

#include "content_source/picker/ContentSourceListModel.h"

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
    if (info.extraInfo)
        item.processName = QString::fromStdString(info.extraInfo->getProcessName());
    return item;
}

} // namespace

ContentSourceController::ContentSourceController(QObject* parent)
    : QObject(parent)
    , contentSourceListModel(std::make_shared<ContentSourceListModel>())
    , desktopSourceListModel(std::make_shared<ContentSourceListModel>())
    , windowSourceListModel(std::make_shared<ContentSourceListModel>())
{
    qRegisterMetaType<std::vector<content_source::ShareWindowInfo>>("std::vector<content_source::ShareWindowInfo>");
    connect(this, &ContentSourceController::windowListUpdated, this, &ContentSourceController::onWindowListUpdated,
            Qt::QueuedConnection);
}

ContentSourceController::~ContentSourceController()
{
    std::thread last;
    {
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
        if (!desktop.virtualDisplay)
            ++count;
    }
    return count;
}

int ContentSourceController::appendDesktopRows(ContentSourceListModel& model)
{
    int virtualDisplays = 0;
    for (const auto& [id, desktop] : content_source::helper::getDesktopList()) {
        ContentSourceListModel::Item item;
        item.sourceType = QStringLiteral("Desktop");
        item.sourceID = QString::number(id);
        item.sourceName = QString::fromStdString(desktop.deviceName);
        item.desktopName = QString::fromStdString(content_source::helper::getMonitorName(id));
        model.insertItem(model.rowCount(), item);
        if (content_source::helper::isVirtualDisplayDevice(id))
            ++virtualDisplays;
    }
    return virtualDisplays;
}

void ContentSourceController::updateWindowList(int maxWindows)
{
    std::unique_lock<std::mutex> lock(combinedListMutex, std::try_to_lock);
    if (!lock.owns_lock())
        return;
    ContentSourceListModel& model = *contentSourceListModel;
    model.clear();
    const int virtualDisplays = appendDesktopRows(model);
    // A single physical screen is not offered (a virtual display beside it goes with it).
    if (model.rowCount() - virtualDisplays == 1)
        model.clear();
    if (model.rowCount() % 2 == 1) { // the windows start on a new row of the two-column grid
        ContentSourceListModel::Item filler;
        filler.sourceType = QStringLiteral("Invisible");
        filler.sourceID = QStringLiteral("-1");
        model.insertItem(model.rowCount(), filler);
    }
    for (const auto& info : content_source::getShareWindowList(1, maxWindows))
        model.insertItem(model.rowCount(), windowEntry(info));
    model.makeThumbnails();
}

void ContentSourceController::updateDesktopList()
{
    std::unique_lock<std::mutex> lock(desktopListMutex, std::try_to_lock);
    if (!lock.owns_lock())
        return;
    desktopSourceListModel->clear();
    appendDesktopRows(*desktopSourceListModel);
    desktopSourceListModel->makeThumbnails();
}

bool ContentSourceController::updateContentSourceList(int maxWindows)
{
    std::unique_lock<std::mutex> lock(windowListMutex, std::try_to_lock);
    if (!lock.owns_lock() || windowRefreshRunning)
        return false;
    windowRefreshRunning = true;
    if (worker.joinable())
        worker.join();
    worker = std::thread([this, maxWindows] { emit windowListUpdated(content_source::getShareWindowList(1, maxWindows)); });
    return true;
}

void ContentSourceController::onWindowListUpdated(std::vector<content_source::ShareWindowInfo> windowList)
{
    std::lock_guard<std::mutex> lock(windowListMutex);
    ContentSourceListModel& model = *windowSourceListModel;
    model.clear();
    for (const auto& info : windowList) {
        if (info.windowId == sharingSourceId)
            model.insertItem(0, windowEntry(info));
        else
            model.insertItem(model.rowCount(), windowEntry(info));
    }
    if (worker.joinable())
        worker.join(); // the listing thread has emitted and is ending
    worker = std::thread([this] {
        std::lock_guard<std::mutex> thumbnails(windowListMutex);
        windowSourceListModel->makeThumbnails();
        windowRefreshRunning = false;
    });
}

void ContentSourceController::setSharingSourceId(int64_t id)
{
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
