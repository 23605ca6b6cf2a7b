// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The program's entry: open the main window and run until the last window goes.
#include "build_config.h"
#include "windows/main_window.h"
#include "windows/toolkit_arguments.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The toolkit keeps these for the whole run, so they live as long as main does.
    std::vector<std::string> arguments = kobrindale::toolkitArguments(
        argc > 0 ? argv[0] : "kobrindale", kobrindale::DesktopSession::fromEnvironment());
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    int count = int(arguments.size());

    QApplication app(count, pointers.data());
    // Lets the desktop match the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(kobrindale::build::AppId));

    auto* window = new kobrindale::Form1; // deletes itself when closed
    window->show();
    return QApplication::exec();
}
