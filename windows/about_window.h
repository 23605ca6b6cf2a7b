// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The About window: what the tool is for, and that its entries are meant for one site only.
#pragma once

#include <QDialog>

class QPushButton;

namespace kobrindale {

class frmAbout : public QDialog
{
    Q_OBJECT

public:
    // A window of its own, not a child of `mainWindow`: kept on its screen, and where it must
    // move there, clear of `mainWindow`'s title bar.
    explicit frmAbout(QWidget* mainWindow = nullptr);

    // A top-level window of its own, which either window may stand in front of. On X11 Qt makes
    // dialogs and tool windows transient for the program, and window managers such as xfwm4 and
    // metacity then keep them above the main window; a plain window stays independent, and
    // keepOffTaskBar keeps it off the task bar. On Windows a tool window without an owner is what
    // has no task-bar button. On macOS a tool window would hide whenever the program is not active.
#ifdef Q_OS_WIN
    static constexpr Qt::WindowType windowKind = Qt::Tool;
#else
    static constexpr Qt::WindowType windowKind = Qt::Window;
#endif

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* cmdOK;
};

} // namespace kobrindale
