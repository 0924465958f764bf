/*
 * One capture rectangle in desktop pixels is the state everything here is drawn from. Mouse
 * handlers and setters change it through setRegion, and mpUpdate then derives the frame, handles,
 * buttons and window mask. The select button starts a separate mode in which the widget covers the
 * desktop with a still picture, until finishSelection accepts the new rectangle or cancelSelection
 * restores the old one. Regions chosen by the user are announced by sgCaptureRegionSelected, which
 * EDSRegionWidget passes on.
 */
#include "eds/EDSRegionWidget.h"

#include "eds/Desktop.h"
#include "eds/DesktopInterface.h"
#include "eds/EDSScreenGrabberImage.h"

#include <windows/WindowSystem.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QThread>

#include <algorithm>

namespace {

QIcon exitIcon()
{
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setPen(QPen(Qt::white, 2));
    painter.drawLine(2, 2, 9, 9);
    painter.drawLine(9, 2, 2, 9);
    return QIcon(p);
}

QIcon selectIcon()
{
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
    painter.drawRect(1, 1, 9, 9);
    return QIcon(p);
}

const char* kButtonStyle = "QPushButton{background-color:#7878FF;color:#ffffff;margin:0px;border-style:solid;"
                           "border-color:#000000;border-width:1px;}";

QRect desktopRect()
{
    // The union of all screens; it can start at negative coordinates when a screen lies left of or
    // above the primary one.
    QRect r;
    for (QScreen* s : QGuiApplication::screens())
        r |= s->geometry();
    return r;
}

// A Box excludes its right and bottom edges while QRect corners are inclusive: left 0 and right
// 100 become columns 0 to 99, width 100.
QRect toRect(const platform::windows::Box& b) { return QRect(QPoint(b.left, b.top), QPoint(b.right - 1, b.bottom - 1)); }

// The rectangle between two corners, whichever way round (the far corner lies outside).
QRect spanning(int x1, int y1, int x2, int y2)
{
    // Dragging from (300, 200) to (100, 150) gives x 100, y 150, width 200 and height 50.
    return QRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
}

// Descends into the first child that contains the point, so the order of siblings decides where
// they overlap. The result points into the given tree and is valid only as long as that is
// unchanged.
const EDSWindowTreeNode* deepest(const EDSWindowTreeNode& node, const QPoint& p)
{
    for (const EDSWindowTreeNode& child : node.mvChildren)
        if (child.mvWindowRect.contains(p))
            return deepest(child, p);
    return &node;
}

} // namespace

EDSRegionWidgetP::EDSRegionWidgetP(std::shared_ptr<platform::windows::Windows> aWindows)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), mvWindows(std::move(aWindows))
{
    // A window system passed in wins over an installed one, and a new one is made only when
    // neither exists.
    if (!mvWindows)
        mvWindows = platform::windows::installedWindowSystem();
    if (!mvWindows)
        mvWindows = platform::windows::make_windows();
    // Moves must arrive with no button down too, because hovering sets mvGrabMode and a press
    // relies on it.
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
    mvExitButton = new QPushButton(this);
    mvExitButton->setCursor(Qt::ArrowCursor);
    mvExitButton->setStyleSheet(QStringLiteral("QPushButton{background-color:#7878FF;margin:0px;color:#ffffff;border-"
                                               "style:solid;border-color:#000000;border-width:1px;}"));
    mvExitButton->setIcon(exitIcon());
    connect(mvExitButton, &QPushButton::clicked, this, &EDSRegionWidgetP::sgExitButtonClicked);
    mvSelectButton = new QPushButton(this);
    mvSelectButton->setCursor(Qt::ArrowCursor);
    mvSelectButton->setStyleSheet(QString::fromLatin1(kButtonStyle));
    mvSelectButton->setIcon(selectIcon());
    connect(mvSelectButton, &QPushButton::clicked, this, &EDSRegionWidgetP::mpOnSelectRegionButtonClicked);
    setGeometry(desktopRect());
    move(0, 0);
    mvMask = QRegion(rect());
    setMask(mvMask);
}

EDSRegionWidgetP::~EDSRegionWidgetP() = default;

void EDSRegionWidgetP::mpSetCaptureRegion(int aX, int aY, int aWidth, int aHeight)
{
    // Setting the region from code emits no signal, so a listener may call this from its slot
    // without starting a loop.
    if (QRect(aX, aY, aWidth, aHeight) == region())
        return;
    setRegion(QRect(aX, aY, aWidth, aHeight));
    mpUpdate();
}

// Only stores the numbers; the derived rectangles and the mask are stale until mpUpdate runs.
void EDSRegionWidgetP::setRegion(const QRect& r)
{
    mvX = r.x();
    mvY = r.y();
    mvW = r.width();
    mvH = r.height();
}

void EDSRegionWidgetP::mfGetCaptureRegion(int& aX, int& aY, int& aWidth, int& aHeight) const
{
    aX = mvX;
    aY = mvY;
    aWidth = mvW;
    aHeight = mvH;
}

void EDSRegionWidgetP::mpSetWindowSnapping(bool aOn)
{
    if (aOn == mvSnapping)
        return;
    mvSnapping = aOn;
    mpUpdate();
}

void EDSRegionWidgetP::mpShow()
{
    // Only a wish while a selection is running: mpUpdate then shows the widget regardless and
    // applies this flag once the selection has ended.
    mvVisible = true;
    mpUpdate();
}

void EDSRegionWidgetP::mpHide()
{
    mvVisible = false;
    mpUpdate();
}

// Has to run after any change to the region, the button offset or the exit button's visibility, as
// the inline setters for the last two don't call it. Rectangles are kept in desktop coordinates
// and shifted by -pos() for the widget. Region (100, 100, 400, 300) gives the outer frame (92, 92,
// 416, 316) and the top handle (200, 92, 200, 8).
void EDSRegionWidgetP::mpUpdate()
{
    const int B = mvB, x = mvX, y = mvY, w = mvW, h = mvH, S = mvButtonOffset, T = mvT;
    mvOuter = QRect(x - B, y - B, w + 2 * B, h + 2 * B);
    mvHandles[0] = QRect(x - B, y - B, B, B);          // top-left
    mvHandles[1] = QRect(x + w, y - B, B, B);          // top-right
    mvHandles[2] = QRect(x + w, y + h, B, B);          // bottom-right
    mvHandles[3] = QRect(x - B, y + h, B, B);          // bottom-left
    mvHandles[4] = QRect(x + w / 4, y - B, w / 2, B);  // top
    mvHandles[5] = QRect(x + w, y + h / 4, B, h / 2);  // right
    mvHandles[6] = QRect(x + w / 4, y + h, w / 2, B);  // bottom
    mvHandles[7] = QRect(x - B, y + h / 4, B, h / 2);  // left
    // The buttons sit just above the region, at y 83 for a region at 100. Near the upper edge they
    // are held at 0: y 5 would give -12.
    const int top = std::max(0, y - T - 1);
    mvExitRect = QRect(x + w - 2 * S, top, T, T);
    // The select button stands 2 pixels left of the exit button, or takes its place when that one
    // is hidden.
    mvSelectRect = mvExitShown ? QRect(x + w - 2 * S - T - 2, top, T, T) : mvExitRect;
    mvExitButton->setStyleSheet(QString::fromLatin1(kButtonStyle));
    const QRegion old = mvMask;
    if (!mvSelecting) {
        mvExitButton->setGeometry(mvExitRect.translated(-pos()));
        mvSelectButton->setGeometry(mvSelectRect.translated(-pos()));
        mvExitButton->setVisible(mvExitShown);
        mvSelectButton->setVisible(true);
        setVisible(mvVisible);
        // The region itself is cut out of the mask, so the desktop shows through and gets the
        // clicks there. The buttons are taller than the frame is wide and must be added, or they
        // would be cut off.
        QRegion ring = QRegion(mvOuter) - QRegion(region());
        if (mvExitShown)
            ring += mvExitRect;
        ring += mvSelectRect;
        mvMask = ring.isEmpty() ? QRegion(0, 0, 10, 10) : ring.translated(-pos());
        setMask(mvMask);
        QWidget::update();
    } else {
        mvExitButton->hide();
        mvSelectButton->hide();
        // During a selection the widget spans the whole desktop without a hole, so that presses
        // anywhere reach it and not the windows below.
        setGeometry(desktopRect());
        show();
        raise();
        mvMask = QRegion(rect());
        setMask(mvMask);
        QWidget::update(old + mvMask);
    }
}

void EDSRegionWidgetP::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->globalPos();
    if (mvSelecting) {
        updateInfoBox(p);
        if (mvSnappingActive) {
            // The widget itself lies under the pointer and is skipped. Where no window is found,
            // the last snapped region stays.
            const QRect r = mfWindowAt(p, winId());
            if (!r.isNull())
                setRegion(r);
        } else if (mvDragSelecting) {
            setRegion(spanning(mvAnchor.x(), mvAnchor.y(), p.x(), p.y()));
        }
        mpUpdate();
        return;
    }
    if (mvDragging) {
        // Every move starts again from the region at the press, not from the last result, so an
        // edge can be dragged past its opposite. With x 100 and width 200, pulling the left edge
        // to 350 gives x 300 and width 50.
        QRect r = mvPressRegion;
        // The right and bottom edges lie one past the last pixel, as spanning expects;
        // QRect::right() would lose a pixel on each drag.
        int l = r.left(), t = r.top(), rr = r.left() + r.width(), b = r.top() + r.height();
        switch (mvGrabMode) {
        case 1: l = p.x(), t = p.y(); break;
        case 2: t = p.y(); break;
        case 3: rr = p.x(), t = p.y(); break;
        case 4: rr = p.x(); break;
        case 5: rr = p.x(), b = p.y(); break;
        case 6: b = p.y(); break;
        case 7: l = p.x(), b = p.y(); break;
        case 8: l = p.x(); break;
        case 9: {
            // All four edges shift by the same distance, which keeps the size.
            const QPoint d = p - mvPressPos;
            l += d.x(), rr += d.x(), t += d.y(), b += d.y();
            break;
        }
        }
        setRegion(spanning(l, t, rr, b));
        mpUpdate();
        // Moving the region reports each step as still in progress; resizing is reported only on
        // release.
        if (mvGrabMode == 9)
            emit sgCaptureRegionSelected(mvX, mvY, mvW, mvH, true);
        return;
    }
    static const Qt::CursorShape shapes[] = {Qt::SizeFDiagCursor, Qt::SizeBDiagCursor, Qt::SizeFDiagCursor,
                                             Qt::SizeBDiagCursor, Qt::SizeVerCursor,   Qt::SizeHorCursor,
                                             Qt::SizeVerCursor,   Qt::SizeHorCursor};
    // Modes run clockwise from the top-left corner, odd for corners and even for edges. Handles
    // are stored corners first, so this table translates the index, and shapes follows the same
    // order.
    static const int modes[] = {1, 3, 5, 7, 2, 4, 6, 8};
    if (!mvOuter.contains(p)) {
        mvGrabMode = 0;
        unsetCursor();
        return;
    }
    for (int i = 0; i < 8; ++i) {
        if (mvHandles[i].contains(p)) {
            mvGrabMode = modes[i];
            setCursor(shapes[i]);
            return;
        }
    }
    // Any other spot within the outer frame, such as the gaps between handles, moves the whole
    // region.
    mvGrabMode = 9;
    setCursor(Qt::SizeAllCursor);
}

void EDSRegionWidgetP::mousePressEvent(QMouseEvent* e)
{
    if (mvSelecting) {
        if (e->button() == Qt::RightButton) {
            cancelSelection();
        } else if (e->button() == Qt::LeftButton) {
            if (mvSnappingActive) {
                // With snapping the press already ends the selection, so its release arrives in
                // normal mode and is ignored there.
                finishSelection();
            } else if (!mvDragSelecting) {
                mvDragSelecting = true;
                mvAnchor = e->globalPos();
                // A click without any movement therefore ends as a 1 x 1 region.
                setRegion(QRect(mvAnchor, QSize(1, 1)));
                mpUpdate();
            }
        }
        return;
    }
    if (e->button() != Qt::LeftButton || mvGrabMode == 0) {
        e->ignore();
        return;
    }
    mvDragging = true;
    mvPressPos = e->globalPos();
    // Both values stay fixed for the whole drag as the base of the calculation in mouseMoveEvent.
    mvPressRegion = region();
}

void EDSRegionWidgetP::mouseReleaseEvent(QMouseEvent* e)
{
    if (mvSelecting) {
        if (mvDragSelecting || mvSnappingActive)
            finishSelection();
        return;
    }
    if (!mvDragging) {
        e->ignore();
        return;
    }
    mvDragging = false;
    // Sent even when the pointer never moved; false marks the region as final.
    emit sgCaptureRegionSelected(mvX, mvY, mvW, mvH, false);
}

void EDSRegionWidgetP::keyPressEvent(QKeyEvent* e)
{
    if (mvSelecting && e->key() == Qt::Key_Escape)
        cancelSelection();
    else
        QWidget::keyPressEvent(e);
}

void EDSRegionWidgetP::contextMenuEvent(QContextMenuEvent* e)
{
    emit sgContextMenuRequested(e->globalPos().x(), e->globalPos().y());
    e->accept();
}

void EDSRegionWidgetP::mpOnSelectRegionButtonClicked()
{
    if (mvSelecting)
        return;
    // Kept for cancelSelection, since the region is emptied just below.
    mvSavedRegion = region();
    mvInfoBox = QRect();
    // Set before events are processed further down, so a second call in the meantime returns at
    // once.
    mvSelecting = true;
    mvDragSelecting = false;
    setRegion(QRect(0, 0, 0, 0));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    hide();
    // Gives the desktop time to repaint where the widget was, or its frame could end up in the
    // picture. The calling thread is blocked meanwhile.
    QThread::msleep(300);
    mvSnappingActive = false;
    if (mvSnapping) {
        // The tree is read once per selection, so windows that move afterwards are still found at
        // their old places.
        refreshWindowTree();
        mvSnappingActive = true;
    }
    // Pending events are handled, but clicks and keys wait in the queue until the selection is set
    // up.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Cleared first, so that a failed grab leaves no picture from an earlier selection; paintEvent
    // then skips it.
    mvScreenshot = QPixmap();
    if (std::unique_ptr<edscommon::Desktop> desktop = edscommon::desktopinterface::createDesktop()) {
        auto* image = new EDSScreenGrabberImage;
        image->mpRef(QString());
        // The deep copy makes the pixmap's source independent of the grabber image, whose
        // reference is released right after.
        if (desktop->mfGrabScreenRect(desktopRect(), false, image))
            mvScreenshot = QPixmap::fromImage(image->toQImage().copy());
        image->mpUnRef(QString());
    }
    // An override cursor hides the widget's own, so it has to go before the cross can appear.
    QApplication::restoreOverrideCursor();
    mpUpdate();
    show();
    setCursor(Qt::CrossCursor);
}

// The flags are cleared before the signal, so a slot already sees the selection as ended. The
// update comes last and also covers a region the slot may have changed.
void EDSRegionWidgetP::finishSelection()
{
    mvSelecting = false;
    mvDragSelecting = false;
    mvSnappingActive = false;
    unsetCursor();
    emit sgCaptureRegionSelected(mvX, mvY, mvW, mvH, false);
    mpUpdate();
}

// Restores the region from before the selection and emits nothing, as for listeners it never
// changed.
void EDSRegionWidgetP::cancelSelection()
{
    mvSelecting = false;
    mvDragSelecting = false;
    mvSnappingActive = false;
    unsetCursor();
    setRegion(mvSavedRegion);
    mpUpdate();
}

void EDSRegionWidgetP::updateInfoBox(const QPoint& p)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    QRect screen = screens.isEmpty() ? QRect() : screens.first()->geometry();
    qint64 smallest = -1;
    for (QScreen* s : screens) {
        const QRect g = s->geometry();
        // Where screens overlap, the smallest one holding the pointer is chosen; outside all of
        // them the first screen is used.
        if (g.contains(p) && (smallest < 0 || qint64(g.width()) * g.height() < smallest)) {
            smallest = qint64(g.width()) * g.height();
            screen = g;
        }
    }
    const QRect old = mvInfoBox;
    // The zone covers the box's usual place plus its margin, so the box jumps to the opposite
    // corner before the pointer gets to it. On a 1920 x 1080 screen at the origin it moves from
    // (10, 10) to (1709, 870).
    const bool nearCorner = QRect(screen.topLeft(), QSize(220, 219)).contains(p);
    mvInfoBox = nearCorner ? QRect(screen.right() - 10 - 201 + 1, screen.bottom() - 10 - 200 + 1, 201, 200)
                           : QRect(screen.left() + 10, screen.top() + 10, 201, 200);
    QWidget::update(QRegion(old) + QRegion(mvInfoBox));
}

void EDSRegionWidgetP::refreshWindowTree()
{
    mvTree.clear();
    using namespace platform::windows;
    // The node is filled in any case; ok turns false for windows that are hidden, minimised or
    // without geometry, and the caller has to drop those.
    auto makeNode = [this](WindowId id, int depth, bool& ok) {
        EDSWindowTreeNode n;
        Geometry g;
        const Styles st = mvWindows->styles(id);
        ok = st.visible && mvWindows->geometry(id, g) && !g.minimized;
        n.mvTitle = QString::fromStdString(mvWindows->title(id)).left(1024);
        n.mvWindowRect = toRect(g.window);
        n.mvClientRect = toRect(g.client);
        n.mvWindow = id;
        n.mvParent = mvWindows->parent(id);
        n.mvTopLevel = n.mvParent == 0;
        n.mvDepth = depth;
        return n;
    };
    for (WindowId id : mvWindows->enumerate()) {
        if (mvWindows->parent(id) != 0)
            continue;
        bool ok = false;
        EDSWindowTreeNode node = makeNode(id, 1, ok);
        if (!ok)
            continue;
        // Windows owned by another one are kept too, but as single nodes without children.
        if (mvWindows->owner(id) == 0) {
            QList<EDSWindowTreeNode> flat;
            for (WindowId child : mvWindows->descendants(id)) {
                bool childOk = false;
                // The depth 2 is provisional; attach sets the real one from the parent.
                EDSWindowTreeNode c = makeNode(child, 2, childOk);
                if (childOk)
                    flat.append(c);
            }
            // Arrange by parent handles; a window whose parent is not in the subtree is dropped.
            std::function<void(EDSWindowTreeNode&)> attach = [&](EDSWindowTreeNode& parent) {
                for (const EDSWindowTreeNode& c : flat)
                    if (c.mvParent == parent.mvWindow) {
                        EDSWindowTreeNode copy = c;
                        copy.mvDepth = parent.mvDepth + 1;
                        // The subtree must be complete before the append, because the list stores
                        // a copy of the node.
                        attach(copy);
                        parent.mvChildren.append(copy);
                    }
            };
            attach(node);
        }
        // The order of enumerate is kept, and mfWindowAt depends on it: the first top-level window
        // containing the point wins.
        mvTree.append(node);
    }
}

QRect EDSRegionWidgetP::mfWindowAt(const QPoint& aPoint, quint64 aSkip) const
{
    for (const EDSWindowTreeNode& node : mvTree) {
        if (node.mvWindow == aSkip || !node.mvWindowRect.contains(aPoint))
            continue;
        return deepest(node, aPoint)->mvWindowRect;
    }
    return QRect();
}

void EDSRegionWidgetP::paintEvent(QPaintEvent* e)
{
    QPainter painter(this);
    // From here on everything is drawn in desktop coordinates, the same as the stored rectangles.
    painter.translate(-pos());
    const QRect area = e->rect().translated(pos());
    if (mvSelecting && !mvScreenshot.isNull())
        painter.drawPixmap(area, mvScreenshot, area);
    // Between the start of a free selection and the first press there is no region yet, so no
    // frame is drawn.
    if (!mvSelecting || mvDragSelecting || mvSnappingActive) {
        const int B = mvB, x = mvX, y = mvY, w = mvW, h = mvH;
        QPen pen(mvFrameColor, B, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The pen is centred on its path, so a path half a border outside the region fills exactly
        // the band around it and leaves the region clear.
        painter.drawRect(QRectF(x - B / 2.0, y - B / 2.0, w + B, h + B));
        painter.setPen(Qt::NoPen);
        for (const QRect& handle : mvHandles)
            painter.fillRect(handle, QColor(120, 120, 255, 255));
        painter.setPen(QPen(Qt::white, 1));
        // White lines mark the outer and inner edge of the band, with black ones a pixel inside
        // them. drawRect covers one pixel more than the width given, hence the -1: with x 100 and
        // width 400 the line runs from 92 to 507, the band's last column.
        painter.drawRect(x - B, y - B, w + 2 * B - 1, h + 2 * B - 1);
        painter.drawRect(x - 1, y - 1, w + 1, h + 1);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(x - B + 1, y - B + 1, w + 2 * B - 3, h + 2 * B - 3);
        painter.drawRect(x - 2, y - 2, w + 3, h + 3);
    }
    if (mvSelecting && mvInfoBox.isValid() && mvInfoBox.intersects(area)) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor(255, 255, 50, 220));
        painter.drawRect(mvInfoBox);
        QFont font = painter.font();
        font.setPixelSize(15);
        painter.setFont(font);
        painter.drawText(mvInfoBox.adjusted(5, 5, -5, -5), Qt::AlignCenter | Qt::TextWordWrap,
                         tr("Select a region by clicking and holding the left mouse button while dragging the "
                            "mouse.\nTo cancel, click the right mouse button or the ESC key."));
    }
}

// The inner widget is a window of its own without a Qt parent, so this object owns it and deletes
// it in the destructor.
EDSRegionWidget::EDSRegionWidget(QObject* parent) : QObject(parent), d(new EDSRegionWidgetP)
{
    connect(d, &EDSRegionWidgetP::sgExitButtonClicked, this, &EDSRegionWidget::sgExitButtonClicked);
    connect(d, &EDSRegionWidgetP::sgCaptureRegionSelected, this, &EDSRegionWidget::sgCaptureRegionSelected);
    connect(d, &EDSRegionWidgetP::sgContextMenuRequested, this, &EDSRegionWidget::sgContextMenuRequested);
}

EDSRegionWidget::~EDSRegionWidget() { delete d; }
