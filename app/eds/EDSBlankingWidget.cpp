#include "eds/EDSBlankingWidget.h"

#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>

EDSBlankingWidget::EDSBlankingWidget(QObject* parent) : QObject(parent)
{
    srand(static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch()));
    mvTopmostTimer = new QTimer(this);
    mvTopmostTimer->setInterval(20);
    connect(mvTopmostTimer, &QTimer::timeout, this, &EDSBlankingWidget::mpUpdateWidgetAttributes);
    mvMoveTimer = new QTimer(this);
    connect(mvMoveTimer, &QTimer::timeout, this, &EDSBlankingWidget::mpMoveLabel);
}

EDSBlankingWidget::~EDSBlankingWidget() { delete mvWindow; }

void EDSBlankingWidget::mpShow()
{
    if (!mvWindow) {
        // Click-through and above every other window.
        mvWindow = new QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                            Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
        mvWindow->setAttribute(Qt::WA_ShowWithoutActivating);
        QPalette palette = mvWindow->palette();
        palette.setColor(QPalette::Window, Qt::black);
        mvWindow->setPalette(palette);
        mvWindow->setAutoFillBackground(true);
        mvWindow->setCursor(Qt::BlankCursor);
        mvLabel = new QLabel(mvWindow);
        QPalette labelPalette = mvLabel->palette();
        labelPalette.setColor(QPalette::Window, Qt::black);
        labelPalette.setColor(QPalette::WindowText, Qt::white);
        mvLabel->setPalette(labelPalette);
        mvLabel->setAutoFillBackground(true);
        mvLabel->setAlignment(Qt::AlignCenter);
        mvLabel->setScaledContents(true);
        mvLabel->setFont(QFont(QStringLiteral("Helvetica"), 30, QFont::Normal));
    }
    // A window manager may leave a splash window at its own size: the screen's size is set first.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        mvWindow->setGeometry(screen->geometry());
    mvWindow->showFullScreen();
    update();
    mvWindow->setWindowOpacity(1.0);
}

void EDSBlankingWidget::mpSetText(const QString& aText)
{
    mvText = aText;
    update();
}

void EDSBlankingWidget::mpSetLabelMovePeriod(int aSeconds)
{
    mvMovePeriod = aSeconds;
    mvMoveTimer->stop();
    update();
}

bool EDSBlankingWidget::mfIsLabelMoving() const { return mvMoveTimer->isActive(); }

void EDSBlankingWidget::update()
{
    if (mvLabel)
        mvLabel->setText(mvText);
    if (!mvTopmostTimer->isActive())
        mvTopmostTimer->start();
    if (!mvLabel)
        return;
    if (mvMovePeriod == 0) {
        mvMoveTimer->stop();
        const QSize size = mvLabel->sizeHint();
        mvLabel->setGeometry((mvWindow->width() - size.width()) / 2, (mvWindow->height() - size.height()) / 2,
                             size.width(), size.height());
    } else if (!mvMoveTimer->isActive()) {
        mpMoveLabel();
        mvMoveTimer->start(mvMovePeriod * 1000);
    }
}

void EDSBlankingWidget::mpUpdateWidgetAttributes()
{
    if (mvWindow)
        mvWindow->raise();
}

int EDSBlankingWidget::randomOffset(int aWindow, int aLabel, int aRandom)
{
    // A label as large as the window, or larger, has no room to move.
    const int range = aWindow - aLabel;
    return range > 0 ? aRandom % range : 0;
}

void EDSBlankingWidget::mpMoveLabel()
{
    if (!mvLabel)
        return;
    const QSize size = mvLabel->sizeHint();
    const int x = randomOffset(mvWindow->width(), size.width(), rand());
    const int y = randomOffset(mvWindow->height(), size.height(), rand());
    mvLabel->setGeometry(x, y, size.width(), size.height());
}

// ---- memory watcher ----

EDSDWMMemoryWatcher::EDSDWMMemoryWatcher(QObject* parent, std::function<int()> measure)
    : QThread(parent), mvMeasure(measure ? std::move(measure) : std::function<int()>(&compositorMemoryKb))
{
    start(QThread::InheritPriority);
}

EDSDWMMemoryWatcher::~EDSDWMMemoryWatcher()
{
    exit(0);
    wait();
}

void EDSDWMMemoryWatcher::run()
{
    auto* timer = new QTimer;
    timer->setInterval(1000);
    connect(timer, &QTimer::timeout, this, &EDSDWMMemoryWatcher::mpOnCheckMemory, Qt::DirectConnection);
    timer->start();
    exec();
    delete timer;
}

void EDSDWMMemoryWatcher::mpOnCheckMemory() { mvMemoryUsage.store(mvMeasure()); }

int EDSDWMMemoryWatcher::compositorMemoryKb()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    int kb = 0;
    const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(display));
    const Window owner = XGetSelectionOwner(display, XInternAtom(display, selection.constData(), False));
    if (owner != 0) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, owner, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL,
                               &type, &format, &count, &after, &data) == Success &&
            data && count == 1 && format == 32) {
            const unsigned long pid = *reinterpret_cast<unsigned long*>(data);
            QFile status(QStringLiteral("/proc/%1/status").arg(pid));
            if (status.open(QIODevice::ReadOnly))
                for (const QByteArray& line : status.readAll().split('\n'))
                    if (line.startsWith("VmRSS:"))
                        kb = line.mid(6).trimmed().split(' ').value(0).toInt();
        }
        if (data)
            XFree(data);
    }
    XCloseDisplay(display);
    return kb;
}

int EDSDWMMemoryWatcher::parseTaskListCsv(const QString& aOutput)
{
    const QStringList lines = aOutput.split(QLatin1Char('\n'));
    if (lines.size() < 2)
        return 0;
    const QStringList parts = lines[1].split(QRegularExpression(QStringLiteral("[\"']")), Qt::SkipEmptyParts);
    if (parts.size() <= 8)
        return 0;
    const QString column = parts[8];
    const int blank = column.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return 0;
    bool ok = false;
    const int value = QLocale().toInt(column.left(blank), &ok);
    return ok ? value : 0;
}
