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

// `frame`, or none where no window manager could draw it on `area` (fitOnScreen, placement.h):
// unframed, the client area's top-left corner stays on the area.
QMargins drawnFrame(QMargins frame, QRect area)
{
    const bool drawable =
        frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0 &&
        qint64(frame.left()) + frame.right() <= qint64(area.right()) - area.left() &&
        qint64(frame.top()) + frame.bottom() <= qint64(area.bottom()) - area.top();
    return drawable ? frame : QMargins();
}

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
                connect(handle, &QWindow::screenChanged, this, &ScreenKeeper::update,
                        Qt::QueuedConnection);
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

    // The screen the window stands on: its available area as last seen, and word when it changes.
    void follow(QScreen* screen)
    {
        if (m_screen)
            disconnect(m_screen, nullptr, this, nullptr);
        m_screen = screen;
        m_area = screen ? screen->availableGeometry() : QRect();
        if (screen)
            connect(screen, &QScreen::availableGeometryChanged, this, &ScreenKeeper::update,
                    Qt::QueuedConnection);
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

QRect fitOnScreen(QRect place, QMargins frame, QRect available, QRect titleBar)
{
    frame = drawnFrame(frame, available);
    // In 64 bits, as a frame and an area of any size may add up past an int. Each axis: off the
    // far edge, back just far enough; then, should that have pushed the near edge off, the near
    // edge wins.
    const auto fit = [](qint64 near, qint64 far, qint64 frameNear, qint64 frameFar, qint64 low,
                        qint64 high) {
        return std::max(near + std::min<qint64>(high - far - frameFar, 0), low + frameNear);
    };
    const qint64 width = place.width(), height = place.height();
    const qint64 left = fit(place.left(), place.right(), frame.left(), frame.right(),
                            available.left(), available.right());
    qint64 top = fit(place.top(), place.bottom(), frame.top(), frame.bottom(), available.top(),
                     available.bottom());
    const qint64 framedTop = top - frame.top(),
                 framedHeight = frame.top() + height + frame.bottom();
    const bool onTitleBar = titleBar.isValid() && left - frame.left() <= titleBar.right() &&
                            titleBar.left() < left + width + frame.right() &&
                            framedTop <= titleBar.bottom() &&
                            titleBar.top() < framedTop + framedHeight;
    // Below the title bar, its own (unframed, its first row), and all of it where it is no
    // taller than the area, must still lie within the area.
    const qint64 needed = framedHeight <= qint64(available.bottom()) - available.top() + 1
                              ? framedHeight
                              : std::max(frame.top(), 1);
    if ((left != place.left() || top != place.top()) && onTitleBar &&
        needed <= qint64(available.bottom()) - titleBar.bottom())
        top = qint64(titleBar.bottom()) + 1 + frame.top();
    // On an area at the last coordinate there is, as far along as the window's size allows.
    const int x = int(std::min<qint64>(left, std::numeric_limits<int>::max() - width + 1));
    const int y = int(std::min<qint64>(top, std::numeric_limits<int>::max() - height + 1));
    return QRect(QPoint(x, y), QPoint(int(x + width - 1), int(y + height - 1)));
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

void keepOnScreen(QWidget* window, QRect place, QWidget* clearOf)
{
    window->setGeometry(place); // the client area, where move() would place the frame
    window->setFixedSize(window->size());
    new ScreenKeeper(
        window, clearOf ? clearOf->findChild<ScreenKeeper*>(QString(), Qt::FindDirectChildrenOnly)
                        : nullptr);
}

} // namespace kobrindale

#include "placement.moc"
