// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The program's entry: open the main window and run until the last window goes.
#include "build_config.h"
#include "windows/main_window.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Lets the desktop match the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(kobrindale::build::AppId));

    auto* window = new kobrindale::Form1; // deletes itself when closed
    window->show();
    return QApplication::exec();
}
