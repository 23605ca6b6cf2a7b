// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The start-up benchmark's uic-built window: the main window's controls as uic builds them from
// uic_window.ui, shown as the program shows its window.
#include "ui_uic_window.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    Ui::Form1 form;
    form.setupUi(&window);
    form.Text1->setFocus();
    window.show();
    return QApplication::exec();
}
