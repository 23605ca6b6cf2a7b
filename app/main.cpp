// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The program's entry: open the main window and run until the last window goes.
#include "main_window.h"
#include "window_system.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    const auto app = kobrindale::openWindowSystem(argc > 0 ? argv[0] : "kobrindale");
    if (!app)
        return 1;                         // it has said why
    auto* window = new kobrindale::Form1; // deletes itself when closed
    window->show();
    return QApplication::exec();
}
