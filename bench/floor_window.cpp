// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The baselines for start-up and memory. The floor: a fixed window of the main window's size and
// place holding one control of each kind the program uses (a label, a line edit, a check box, a
// push button and a plain text box) in the toolkit's own font, which is what any such window
// costs. Built with BARE_WINDOW: the same window with nothing in it, which draws no text and so
// never loads the font system.
#include <QApplication>
#include <QWidget>

#ifndef BARE_WINDOW
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#endif

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor window"));
    window.setGeometry(318, 139, 353, 542);
    window.setFixedSize(window.size());
#ifndef BARE_WINDOW
    auto* label = new QLabel(QStringLiteral("Name:"), &window);
    label->setGeometry(8, 32, 33, 17);
    auto* field = new QLineEdit(&window);
    field->setGeometry(48, 32, 105, 19);
    auto* check = new QCheckBox(QStringLiteral("HR Break"), &window);
    check->setGeometry(48, 232, 73, 17);
    check->setChecked(true);
    auto* button = new QPushButton(QStringLiteral("Generate Code"), &window);
    button->setGeometry(136, 232, 105, 25);
    auto* box = new QPlainTextEdit(&window);
    box->setGeometry(8, 264, 337, 265);
    field->setFocus();
#endif
    window.show();
    return QApplication::exec();
}
