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

QRect fitOnScreen(QRect place, QMargins frame, QRect available)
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
    return place.translated(
        shift(framed.left(), framed.right(), available.left(), available.right()),
        shift(framed.top(), framed.bottom(), available.top(), available.bottom()));
}

QRect refitOnScreen(QRect place, QMargins frame, QRect before, QRect after)
{
    // QRect::contains() is false for a null `before`.
    return after.contains(before) ? place : fitOnScreen(place, frame, after);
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
public:
    explicit ScreenKeeper(QWidget* window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QWindow* handle = m_window->windowHandle();
        if (watched == m_window && event->type() == QEvent::Show && !event->spontaneous() &&
            handle) {
            // Qt sends the show event before it maps the window.
            fit(handle);
            if (handle != m_handle)
                watch(handle);
            m_framePending = true;
        } else if (watched == handle && event->type() == QEvent::Expose && m_framePending &&
                   handle->isExposed()) {
            m_framePending = false;
            fit(handle);
        }
        return false;
    }

private:
    void fit(QWindow* handle)
    {
        const QScreen* screen = handle->screen();
        if (!screen)
            return;
        const QRect place = m_window->geometry();
        const QRect fitted = fitOnScreen(place, frameOf(handle), screen->availableGeometry());
        if (fitted != place)
            m_window->setGeometry(fitted); // the client area, as the windows place themselves
    }

    void watch(QWindow* handle)
    {
        m_handle = handle;
        handle->installEventFilter(this);
        connect(handle, &QWindow::screenChanged, this, &ScreenKeeper::screenChanged);
        follow(handle->screen());
    }

    // The screen the window stands on: its available area as last seen, and word when it changes.
    void follow(QScreen* screen)
    {
        if (m_screen)
            disconnect(m_screen, nullptr, this, nullptr);
        m_screen = screen;
        if (!screen)
            return;
        m_area = screen->availableGeometry();
        connect(screen, &QScreen::geometryChanged, this, &ScreenKeeper::areaChanged);
        connect(screen, &QScreen::availableGeometryChanged, this, &ScreenKeeper::areaChanged);
    }

    void areaChanged()
    {
        const QRect before = m_area;
        m_area = m_screen->availableGeometry();
        refit(before);
    }

    // Qt moves a window to another screen when the user drags it there, and then it stays where
    // the user put it; and when its screen goes away, which may leave it on no screen at all.
    void screenChanged(QScreen* screen)
    {
        const bool gone = !QGuiApplication::screens().contains(m_screen.data());
        follow(screen);
        if (gone)
            refit(QRect());
    }

    // A hidden window is fitted when it is shown again.
    void refit(QRect before)
    {
        if (!m_window->isVisible() || !m_screen || !m_handle)
            return;
        const QRect place = m_window->geometry();
        const QRect fitted = refitOnScreen(place, frameOf(m_handle), before, m_area);
        if (fitted != place)
            m_window->setGeometry(fitted);
    }

    QWidget* m_window;
    QPointer<QWindow> m_handle;
    QPointer<QScreen> m_screen;
    QRect m_area;
    bool m_framePending = false;
};

} // namespace

void keepOnScreen(QWidget* window)
{
    new ScreenKeeper(window);
}

} // namespace kobrindale
