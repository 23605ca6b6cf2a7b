// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The baselines for start-up and memory: a bare Qt window of the main window's size with nothing
// in it, and (built with BARE_WITH_LABEL) the same window with one label in the program's
// font, which shows what drawing any text at all costs.
#include <QApplication>
#include <QWidget>

#ifdef BARE_WITH_LABEL
#include "windows/form_layout.h"

#include <QLabel>
#endif

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setGeometry(318, 139, 353, 542);
    window.setFixedSize(window.size());
#ifdef BARE_WITH_LABEL
    auto* label = new QLabel(QStringLiteral("Prefab Info"), &window);
    label->setFont(kobrindale::dialogFont());
#endif
    window.show();
    return QApplication::exec();
}
