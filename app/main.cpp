// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The program's entry: open the main window and run until the last window goes.
#include "build_config.h"
#include "main_window.h"
#include "window_system.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Where no window can open, this says why in one line and ends the program.
    const auto app = kobrindale::openWindowSystem(argc, argv);
    // Lets the desktop match the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(kobrindale::build::AppId));
    auto* window = new kobrindale::Form1; // deletes itself when closed
    window->show();
    kobrindale::mainWindowShown(*window);
    return QApplication::exec();
}
