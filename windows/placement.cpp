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

namespace kobrindale {

QRect fitOnScreen(QRect place, QMargins frame, QRect available, QRect titleBar)
{
    const QRect framed = place.marginsAdded(frame);
    // Each axis: off the far edge, back just far enough; then, should that have pushed the near
    // edge off, the near edge wins.
    const auto shift = [](int nearEdge, int farEdge, int nearLimit, int farLimit) {
        int by = farEdge > farLimit ? farLimit - farEdge : 0;
        if (nearEdge + by < nearLimit)
            by = nearLimit - nearEdge;
        return by;
    };
    const QRect fitted =
        place.translated(shift(framed.left(), framed.right(), available.left(), available.right()),
                         shift(framed.top(), framed.bottom(), available.top(), available.bottom()));
    const QRect moved = fitted.marginsAdded(frame);
    if (fitted == place || !moved.intersects(titleBar))
        return fitted;
    const int below = titleBar.bottom() + 1 - moved.top();
    const int lowestTop = moved.height() <= available.height()
                              ? available.bottom() + 1 - moved.height()
                              : available.bottom() + 1 - frame.top();
    return moved.top() + below <= lowestTop ? fitted.translated(0, below) : fitted;
}

QRect refitOnScreen(QRect place, QMargins frame, QRect before, QRect after, QRect titleBar)
{
    // QRect::contains() is false for a null `before`.
    return after.contains(before) ? place : fitOnScreen(place, frame, after, titleBar);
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

// The strip of the frame above the client area, where the window manager draws the title bar;
// empty for a hidden window or one not framed yet.
QRect titleBarOf(const QWidget* window)
{
    if (!window || !window->isVisible())
        return {};
    const QRect frame = window->frameGeometry();
    return QRect(frame.topLeft(), QPoint(frame.right(), window->geometry().top() - 1));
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
        const QWidget* other = m_clearOf ? m_clearOf->m_window : nullptr;
        const QRect placed =
            refitOnScreen(place, frameOf(m_handle), before, m_area, titleBarOf(other));
        if (placed != place)
            m_window->setGeometry(placed); // the client area, as the windows place themselves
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
