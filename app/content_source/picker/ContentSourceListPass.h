#pragma once

#include "content_source/picker/ContentSourceListModel.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QObject;

// One background pass at a time over one list model: the rows are listed on a thread of the pass,
// the model is rebuilt from them on the GUI thread (the context object's), and the thumbnails are
// made on a thread again. The GUI thread only ever waits for the pass's mutex, which no thread holds
// while it lists or makes pictures.
class ContentSourceListPass {
public:
    using Rows = std::vector<ContentSourceListModel::Item>;
    // The rows that need pictures after a rebuild (every row when `all`).
    struct Pictures {
        bool all = false;
        QStringList sourceIds;
    };
    // Rebuilds the model from the listed rows; GUI thread.
    using Apply = std::function<Pictures(ContentSourceListModel& model, const Rows& rows)>;

    ContentSourceListPass(QObject* context, std::shared_ptr<ContentSourceListModel> model);
    // Waits for the pass's thread (a listing or a thumbnail pass ends by itself).
    ~ContentSourceListPass();

    // Starts a pass; false while one runs. `list` runs on the pass's thread. GUI thread.
    bool start(std::function<Rows()> list, Apply apply);
    bool isRunning() const;

private:
    void rebuild(const Rows& rows, const Apply& apply); // GUI thread

    QObject* const m_context;
    const std::shared_ptr<ContentSourceListModel> m_model;
    mutable std::mutex m_mutex; // m_running and the hand-over of m_worker
    std::thread m_worker;
    bool m_running = false;
};
