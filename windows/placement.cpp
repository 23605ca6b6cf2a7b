// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// Windows kept on small screens: the fit itself, and the watcher that applies it as a window shows
// and as its screen changes.
#include "placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <limits>

namespace kobrindale {

namespace {

// One axis of a window and of the area it is fitted into: first and last pixel of the client area
// and of the area, and the frame's margins. In 64 bits, since a client may write a frame, and a
// screen may have an area, of any size, and no sum of them may overflow.
struct Axis
{
    qint64 near, far, frameNear, frameFar, low, high;
};

// `frame` as a window manager draws one on `area`: a negative margin, or a frame that leaves the
// area no pixel for the client area, is none, and the window is taken as unframed on that axis,
// which keeps the client area's near edge on the area.
QMargins drawnFrame(QMargins frame, QRect area)
{
    const auto drawable = [](qint64 near, qint64 far, qint64 low, qint64 high) {
        return near >= 0 && far >= 0 && near + far <= high - low;
    };
    const bool across = drawable(frame.left(), frame.right(), area.left(), area.right());
    const bool down = drawable(frame.top(), frame.bottom(), area.top(), area.bottom());
    return QMargins(across ? frame.left() : 0, down ? frame.top() : 0, across ? frame.right() : 0,
                    down ? frame.bottom() : 0);
}

// Where the client area's near edge goes: off the far edge, back just far enough; then, should
// that have pushed the near edge off, the near edge wins.
qint64 fitted(const Axis& axis)
{
    const qint64 back = std::min<qint64>(axis.high - axis.far - axis.frameFar, 0);
    return std::max(axis.near + back, axis.low + axis.frameNear);
}

} // namespace

QRect fitOnScreen(QRect place, QMargins frame, QRect available, QRect titleBar)
{
    frame = drawnFrame(frame, available);
    const Axis x{place.left(),  place.right(),    frame.left(),
                 frame.right(), available.left(), available.right()};
    const Axis y{place.top(),    place.bottom(),  frame.top(),
                 frame.bottom(), available.top(), available.bottom()};
    const qint64 width = x.far - x.near, height = y.far - y.near; // first pixel to last
    const qint64 left = fitted(x);
    qint64 top = fitted(y);
    const bool overTitleBar = titleBar.isValid() && left - x.frameNear <= titleBar.right() &&
                              titleBar.left() <= left + width + x.frameFar &&
                              top - y.frameNear <= titleBar.bottom() &&
                              titleBar.top() <= top + height + y.frameFar;
    if ((left != x.near || top != y.near) && overTitleBar) {
        const qint64 framedHeight = y.frameNear + height + 1 + y.frameFar;
        // Its title bar stays on the area, or where it has none, its client area's first row.
        const qint64 lowestTop = framedHeight <= y.high - y.low + 1
                                     ? y.high + 1 - framedHeight
                                     : y.high + 1 - std::max<qint64>(y.frameNear, 1);
        if (titleBar.bottom() + 1 <= lowestTop)
            top = titleBar.bottom() + 1 + y.frameNear;
    }
    // On an area at the last coordinate there is, the window stands as far along as it can.
    const auto last = [](qint64 near, qint64 size) {
        return std::min<qint64>(near, std::numeric_limits<int>::max() - size);
    };
    const QPoint topLeft(int(last(left, width)), int(last(top, height)));
    return QRect(topLeft, QPoint(int(topLeft.x() + width), int(topLeft.y() + height)));
}

QRect refitOnScreen(QRect place, QMargins frame, QRect before, QRect after, QRect titleBar)
{
    // Edge by edge, as QRect::contains() overflows on an area out to the limits of a coordinate;
    // an invalid `before` is a screen that went away.
    const bool grew = before.isValid() && after.left() <= before.left() &&
                      after.top() <= before.top() && before.right() <= after.right() &&
                      before.bottom() <= after.bottom();
    return grew ? place : fitOnScreen(place, frame, after, titleBar);
}

namespace {

// The window manager's frame of `window`, once it has one; before that, the frame of another of
// the program's windows that is shown, since one window manager frames them alike.
QMargins frameOf(const QWindow* window)
{
    if (const QMargins own = window->frameMargins(); !own.isNull())
        return own;
    for (const QWindow* other : QGuiApplication::topLevelWindows()) {
        if (other != window && other->isVisible() && !other->frameMargins().isNull())
            return other->frameMargins();
    }
    return {};
}

class ScreenKeeper : public QObject
{
    Q_OBJECT

public:
    ScreenKeeper(QWidget* window, ScreenKeeper* clearOf)
        : QObject(window), m_window(window), m_clearOf(clearOf)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QWindow* handle = m_window->windowHandle();
        if (watched == m_window && event->type() == QEvent::Show && !event->spontaneous() &&
            handle) {
            if (handle != m_handle) {
                m_handle = handle;
                handle->installEventFilter(this);
                connect(handle, &QWindow::screenChanged, this, &ScreenKeeper::updateLater);
            }
            // Qt sends the show event before it maps the window.
            follow(handle->screen());
            place(QRect());
            m_framePending = true;
        } else if (watched == handle && event->type() == QEvent::Expose && m_framePending &&
                   handle->isExposed()) {
            m_framePending = false;
            place(QRect());
        }
        return false;
    }

private:
    // Fits the shown window anew where its screen changed since it was last placed. A change
    // reaches it as several signals (the window's screen, the screen's area), and where a screen
    // goes away, the toolkit moves each window off it in turn: so this runs once the event loop
    // is back, finds the change at most once, and first places the window it keeps clear of.
    void update()
    {
        if (m_clearOf)
            m_clearOf->update();
        QScreen* screen = m_handle ? m_handle->screen() : nullptr;
        if (!m_window->isVisible() || !screen) // a hidden window is fitted when shown again
            return;
        const QRect area = screen->availableGeometry();
        if (screen == m_screen && area == m_area)
            return;
        // A screen that went away is gone by now, and its window is fitted anew; on a screen the
        // user dragged it to, it stays where it was put.
        const QRect before = screen == m_screen ? m_area : m_screen ? area : QRect();
        follow(screen);
        place(before);
    }

    void updateLater()
    {
        QMetaObject::invokeMethod(this, &ScreenKeeper::update, Qt::QueuedConnection);
    }

    // The screen the window stands on: its available area as last seen, and word when it changes.
    void follow(QScreen* screen)
    {
        if (m_screen)
            disconnect(m_screen, nullptr, this, nullptr);
        m_screen = screen;
        m_area = screen ? screen->availableGeometry() : QRect();
        if (screen)
            connect(screen, &QScreen::availableGeometryChanged, this, &ScreenKeeper::updateLater);
    }

    // The window fitted to its screen's area, which was `before` when it was last placed.
    void place(QRect before)
    {
        if (!m_screen)
            return;
        const QRect place = m_window->geometry();
        const QRect placed = refitOnScreen(place, frameOf(m_handle), before, m_area,
                                           m_clearOf ? m_clearOf->titleBar() : QRect());
        if (placed != place)
            m_window->setGeometry(placed); // the client area, as the windows place themselves
    }

    // The strip of the frame above the client area, where the window manager draws the title
    // bar; empty for a hidden window or one not framed yet.
    QRect titleBar() const
    {
        if (!m_window->isVisible() || !m_handle)
            return {};
        const QRect client = m_window->geometry();
        const QMargins frame = drawnFrame(m_handle->frameMargins(), m_area);
        return QRect(QPoint(client.left() - frame.left(), client.top() - frame.top()),
                     QPoint(client.right() + frame.right(), client.top() - 1));
    }

    QWidget* m_window;
    QPointer<ScreenKeeper> m_clearOf; // placed first: its window's title bar is kept clear of
    QPointer<QWindow> m_handle;
    QPointer<QScreen> m_screen;
    QRect m_area;
    bool m_framePending = false;
};

} // namespace

void keepOnScreen(QWidget* window, QWidget* clearOf)
{
    new ScreenKeeper(
        window, clearOf ? clearOf->findChild<ScreenKeeper*>(QString(), Qt::FindDirectChildrenOnly)
                        : nullptr);
}

} // namespace kobrindale

#include "placement.moc"
