// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The program's entry: open the main window and run until the last window goes.
#include "build_config.h"
#include "dialog_font.h"
#include "main_window.h"
#include "window_system.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Where no window can open, this says why in one line and ends the program.
    const auto app = kobrindale::openWindowSystem(argc, argv);
    // Lets the desktop match the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(kobrindale::build::AppId));
    // The program's face, its menus' too. Each control lays its text out first in the program's
    // face and then in its window's: the same face, so that the toolkit loads one and not two.
    QApplication::setFont(kobrindale::dialogFont());
    auto* window = new kobrindale::Form1; // deletes itself when closed
    window->show();
    kobrindale::mainWindowShown(*window);
    return QApplication::exec();
}
