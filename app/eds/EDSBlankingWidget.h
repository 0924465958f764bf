#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>

#include <QThread>

class QLabel;
class QTimer;
class QWidget;

// Covers the local screen with a black, click-through window that stays above everything,
// optionally with a text that wanders over it. Lives in the GUI thread.
class EDSBlankingWidget : public QObject {
    Q_OBJECT
public:
    explicit EDSBlankingWidget(QObject* parent = nullptr);
    ~EDSBlankingWidget() override;

    void mpShow();
    void mpSetText(const QString& aText);
    void mpSetLabelMovePeriod(int aSeconds);
    QString mfGetText() const { return mvText; }
    int mfGetLabelMovePeriod() const { return mvMovePeriod; }
    QWidget* mfGetWindow() const { return mvWindow; }
    QLabel* mfGetLabel() const { return mvLabel; }
    bool mfIsLabelMoving() const;

    // Where a label of lw x lh goes in a window of w x h: a random offset on each axis, 0 on an axis
    // where the label does not fit.
    static int randomOffset(int aWindow, int aLabel, int aRandom);

public slots:
    void mpUpdateWidgetAttributes();
    void mpMoveLabel();

private:
    void update();

    QTimer* mvTopmostTimer;
    QTimer* mvMoveTimer;
    int mvMovePeriod = 10;
    QString mvText;
    QWidget* mvWindow = nullptr;
    QLabel* mvLabel = nullptr;
};

// Measures once a second the memory (kilobytes) of the desktop's compositing manager and keeps
// the last value.
class EDSDWMMemoryWatcher : public QThread {
    Q_OBJECT
public:
    // `measure` replaces the measurement (tests); by default the resident memory of the process
    // that owns the compositing manager selection of the display, 0 when there is none.
    explicit EDSDWMMemoryWatcher(QObject* parent = nullptr, std::function<int()> measure = {});
    ~EDSDWMMemoryWatcher() override;

    int mfGetMemoryUsage() const { return mvMemoryUsage.load(); }

    static int compositorMemoryKb();
    // The memory column of a task list in CSV form (header line, then one line per process): the
    // ninth quote-separated part up to its first blank, read with the locale's group separators.
    static int parseTaskListCsv(const QString& aOutput);

public slots:
    void mpOnCheckMemory();

protected:
    void run() override;

private:
    std::function<int()> mvMeasure;
    std::atomic<int> mvMemoryUsage{0};
};
