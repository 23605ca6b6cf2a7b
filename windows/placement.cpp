// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// Windows kept on small screens: the fit itself, and the watcher that applies it as a window shows.
#include "placement.h"

#include <QEvent>
#include <QGuiApplication>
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
            if (!m_watchingHandle) {
                handle->installEventFilter(this);
                m_watchingHandle = true;
            }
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

    QWidget* m_window;
    bool m_watchingHandle = false;
    bool m_framePending = false;
};

} // namespace

void keepOnScreen(QWidget* window)
{
    new ScreenKeeper(window);
}

} // namespace kobrindale
