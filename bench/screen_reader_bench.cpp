// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// What a screen reader's text calls cost on a field and on the output box holding a mebibyte,
// against the same calls on a typical value: each call, and the places of a thousand characters,
// as AT-SPI asks for a range's place one character at a time.
#include "bench_timing.h"
#include "main_window.h"
#include "output_box.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

using namespace kobrindale;

namespace {

struct Call
{
    const char* what;
    int calls;
    void (*work)(QAccessibleTextInterface* text, int count);
};

const Call calls[] = {
    {"characterCount", 20,
     [](QAccessibleTextInterface* text, int) {
         text->characterCount();
     }},
    {"text of 100 in the middle", 20,
     [](QAccessibleTextInterface* text, int count) {
         text->text(count / 2, count / 2 + 100);
     }},
    {"word at the middle", 5,
     [](QAccessibleTextInterface* text, int count) {
         int start = 0;
         int end = 0;
         text->textAtOffset(count / 2, QAccessible::WordBoundary, &start, &end);
     }},
    // A typed character makes a new text, whose words are found afresh.
    {"a character typed at the end, then the word", 5,
     [](QAccessibleTextInterface* text, int count) {
         dynamic_cast<QAccessibleEditableTextInterface*>(text)->insertText(-1, QStringLiteral("s"));
         int start = 0;
         int end = 0;
         text->textAtOffset(count / 2, QAccessible::WordBoundary, &start, &end);
     }},
    {"line at the end (-1)", 5,
     [](QAccessibleTextInterface* text, int) {
         int start = 0;
         int end = 0;
         text->textAtOffset(-1, QAccessible::LineBoundary, &start, &end);
     }},
    {"character place in the middle", 20,
     [](QAccessibleTextInterface* text, int count) {
         text->characterRect(count / 2);
     }},
    {"places of 1000 characters from the middle", 1,
     [](QAccessibleTextInterface* text, int count) {
         for (int offset = count / 2; offset <= count / 2 + 1000; ++offset)
             text->characterRect(offset);
     }},
};

QAccessibleTextInterface* textOf(QWidget* control)
{
    return QAccessible::queryAccessibleInterface(control)->textInterface();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    auto* window = new Form1;
    window->show();
    QCoreApplication::processEvents();

    const QString typical = QStringLiteral("A wooden crate with a hinged lid.");
    const QString mebibyte = QStringLiteral("Crate, 6 solids. ").repeated(1 << 16);
    auto* field = window->findChild<QLineEdit*>(QStringLiteral("Text8"));
    auto* box = window->findChild<OutputBox*>(QStringLiteral("RichTextBox1"));
    auto* generate = window->findChild<QPushButton*>(QStringLiteral("Command1"));

    for (const bool inBox : {false, true}) {
        std::printf("%s holding a mebibyte, against a typical value\n",
                    inBox ? "The output box's entry" : "A field");
        for (const Call& call : calls) {
            double nanos[2];
            for (const bool large : {false, true}) {
                field->setText(large ? mebibyte : typical);
                generate->click();
                QAccessibleTextInterface* text = textOf(inBox ? static_cast<QWidget*>(box) : field);
                const int count = text->characterCount();
                nanos[large] =
                    bench::bestNanosPerCall([&] { call.work(text, count); }, call.calls, 3);
            }
            bench::printRatio(call.what, nanos[1] / 1000, nanos[0] / 1000, "us");
        }
        if (!inBox) {
            // What a keystroke costs the line edit itself: it lays its whole line out again.
            double nanos[2];
            for (const bool large : {false, true}) {
                field->setText(large ? mebibyte : typical);
                nanos[large] = bench::bestNanosPerCall(
                    [&] {
                        field->end(false);
                        field->insert(QStringLiteral("s"));
                    },
                    5, 3);
            }
            bench::printRatio("the line edit's own insert at the end", nanos[1] / 1000,
                              nanos[0] / 1000, "us");
        }
    }
    delete window;
}
