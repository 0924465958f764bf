#pragma once

#include <windows/windows.h>

#include <QList>
#include <QPixmap>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <memory>

class QPushButton;

// One window of the snapping tree, rectangles in desktop pixels.
struct EDSWindowTreeNode {
    QString mvTitle;
    QRect mvWindowRect;
    QRect mvClientRect;
    quint64 mvParent = 0;
    quint64 mvWindow = 0;
    bool mvTopLevel = false;
    int mvDepth = 1;
    QList<EDSWindowTreeNode> mvChildren;
};

// A frame with eight handles around the capture region, above all windows: the user moves it or
// drags its edges and corners, or selects a new region on a frozen picture of the desktop (dragging
// a rectangle, or clicking a window when snapping is on).
class EDSRegionWidgetP : public QWidget {
    Q_OBJECT
public:
    explicit EDSRegionWidgetP(std::shared_ptr<platform::windows::Windows> aWindows = {});
    ~EDSRegionWidgetP() override;

    void mpSetCaptureRegion(int aX, int aY, int aWidth, int aHeight);
    void mfGetCaptureRegion(int& aX, int& aY, int& aWidth, int& aHeight) const;
    void mpSetFrameColor(const QColor& aColor) { mvFrameColor = aColor; }
    QColor mfGetFrameColor() const { return mvFrameColor; }
    void mpSetButtonOffset(int aOffset) { mvButtonOffset = aOffset; }
    int mfGetButtonOffset() const { return mvButtonOffset; }
    void mpSetWindowSnapping(bool aOn);
    bool mfGetWindowSnapping() const { return mvSnapping; }
    void mpSetExitButtonVisible(bool aOn) { mvExitShown = aOn; }
    bool mfIsExitButtonVisible() const { return mvExitShown; }
    void mpShow();
    void mpHide();
    bool mfIsSelecting() const { return mvSelecting; }
    int mfGetGrabMode() const { return mvGrabMode; }
    QRegion mfGetMask() const { return mvMask; }
    const QList<EDSWindowTreeNode>& mfGetWindowTree() const { return mvTree; }
    // The deepest window of the tree under a desktop point, skipping `aSkip`; null rectangle if none.
    QRect mfWindowAt(const QPoint& aPoint, quint64 aSkip) const;

public slots:
    void mpOnSelectRegionButtonClicked();
    void mpUpdate();

signals:
    void sgExitButtonClicked();
    void sgCaptureRegionSelected(int aX, int aY, int aWidth, int aHeight, bool aStillMoving);
    void sgContextMenuRequested(int aX, int aY);

protected:
    void paintEvent(QPaintEvent* apEvent) override;
    void mouseMoveEvent(QMouseEvent* apEvent) override;
    void mousePressEvent(QMouseEvent* apEvent) override;
    void mouseReleaseEvent(QMouseEvent* apEvent) override;
    void keyPressEvent(QKeyEvent* apEvent) override;
    void contextMenuEvent(QContextMenuEvent* apEvent) override;

private:
    QRect region() const { return QRect(mvX, mvY, mvW, mvH); }
    void setRegion(const QRect& aRect);
    void refreshWindowTree();
    void finishSelection();
    void cancelSelection();
    void updateInfoBox(const QPoint& aGlobal);

    int mvX = 0, mvY = 0, mvW = 0, mvH = 0;
    const int mvB = 8;
    int mvButtonOffset = 20;
    const int mvT = 16;
    QColor mvFrameColor = Qt::red;
    bool mvVisible = true, mvExitShown = true, mvSnapping = false;
    bool mvSelecting = false, mvDragSelecting = false, mvSnappingActive = false, mvDragging = false;
    int mvGrabMode = 0;
    QRect mvOuter, mvHandles[8], mvExitRect, mvSelectRect;
    QPoint mvPressPos;
    QRect mvPressRegion, mvSavedRegion;
    QPoint mvAnchor;
    QRect mvInfoBox;
    QPixmap mvScreenshot;
    QRegion mvMask;
    QList<EDSWindowTreeNode> mvTree;
    QPushButton* mvExitButton;
    QPushButton* mvSelectButton;
    std::shared_ptr<platform::windows::Windows> mvWindows;
};

// The public face of the widget: the same three signals.
class EDSRegionWidget : public QObject {
    Q_OBJECT
public:
    explicit EDSRegionWidget(QObject* parent = nullptr);
    ~EDSRegionWidget() override;
    EDSRegionWidgetP* widget() const { return d; }

signals:
    void sgExitButtonClicked();
    void sgCaptureRegionSelected(int aX, int aY, int aWidth, int aHeight, bool aStillMoving);
    void sgContextMenuRequested(int aX, int aY);

private:
    EDSRegionWidgetP* d;
};
