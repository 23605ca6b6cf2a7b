// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// What a screen reader's text calls cost on a field and on the output box holding a mebibyte,
// against the same calls on a typical value: each call, and the places of a thousand characters,
// as AT-SPI asks for a range's place one character at a time. Then the largest the program holds,
// a mebibyte in a field and 100 MB in the output box, with the cursor at the start and at the
// end, against the toolkit's own interface of a plain line edit and text edit holding the same.
#include "bench_timing.h"
#include "main_window.h"
#include "output_box.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <climits>

using namespace kobrindale;

namespace {

struct Call
{
    const char* what;
    int calls;
    void (*work)(QAccessibleTextInterface* text, int count);
};

// The readings every text is asked for.
const Call count{"characterCount", 20, [](QAccessibleTextInterface* text, int) {
                     text->characterCount();
                 }};
const Call middle{"text of 100 in the middle", 20, [](QAccessibleTextInterface* text, int count) {
                      text->text(count / 2, count / 2 + 100);
                  }};
const Call word{"word at the middle", 5, [](QAccessibleTextInterface* text, int count) {
                    int start = 0;
                    int end = 0;
                    text->textAtOffset(count / 2, QAccessible::WordBoundary, &start, &end);
                }};

const Call calls[] = {
    count,
    middle,
    word,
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

// What a reader asks of the largest texts: the places of a range as GetRangeExtents asks them,
// from the start (80 characters, a line of the entry) and from the middle, and the first call
// after the text changed.
const Call largeCalls[] = {
    count,
    middle,
    word,
    {"line at the middle", 5,
     [](QAccessibleTextInterface* text, int count) {
         int start = 0;
         int end = 0;
         text->textAtOffset(count / 2, QAccessible::LineBoundary, &start, &end);
     }},
    {"places of 80 characters from the start", 3,
     [](QAccessibleTextInterface* text, int) {
         for (int offset = 0; offset <= 80; ++offset)
             text->characterRect(offset);
     }},
    {"places of 10000 characters from the start", 1,
     [](QAccessibleTextInterface* text, int) {
         for (int offset = 0; offset <= 10000; ++offset)
             text->characterRect(offset);
     }},
    {"character at the point of the 40th", 5,
     [](QAccessibleTextInterface* text, int) {
         text->offsetAtPoint(text->characterRect(40).center());
     }},
    {"a character inserted at the start, then count", 3,
     [](QAccessibleTextInterface* text, int) {
         dynamic_cast<QAccessibleEditableTextInterface*>(text)->insertText(0, QStringLiteral("s"));
         text->characterCount();
     }},
};

// Each call on the program's control and on the plain one, with the cursor at the start and at
// the end of the text.
void compareLarge(const char* what, QWidget* program, QWidget* plain,
                  void (*cursorTo)(QWidget* control, bool end))
{
    for (const bool atEnd : {false, true}) {
        std::printf("%s, cursor at the %s, against the toolkit's own\n", what,
                    atEnd ? "end" : "start");
        for (const Call& call : largeCalls) {
            double nanos[2];
            for (QWidget* control : {program, plain}) {
                cursorTo(control, atEnd);
                QAccessibleTextInterface* text = textOf(control);
                const int count = text->characterCount();
                nanos[control == plain] =
                    bench::bestNanosPerCall([&] { call.work(text, count); }, call.calls, 3);
            }
            bench::printRatio(call.what, nanos[0] / 1000, nanos[1] / 1000, "us");
        }
    }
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

    // The plain controls stand in a window of their own, as large as the program's.
    QWidget plainWindow;
    plainWindow.resize(window->size());
    auto* plainField = new QLineEdit(&plainWindow);
    plainField->setGeometry(field->geometry());
    plainField->setMaxLength(INT_MAX); // as the program's fields
    auto* plainBox = new QPlainTextEdit(&plainWindow);
    plainBox->setGeometry(box->geometry());
    plainBox->setFont(box->font());
    plainBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    plainWindow.show();

    field->setText(mebibyte);
    plainField->setText(mebibyte);
    QCoreApplication::processEvents();
    compareLarge("A field holding a mebibyte", field, plainField, [](QWidget* control, bool end) {
        auto* edit = static_cast<QLineEdit*>(control);
        edit->setCursorPosition(end ? int(edit->text().size()) : 0);
        QCoreApplication::processEvents();
    });
    field->setText(typical);
    plainField->clear();

    // 100 MB of entry lines of 80 bytes each.
    const QString line = QStringLiteral("<TD>Crate, 6 solids. A wooden crate with a hinged lid, "
                                        "and a latch; 0.2 kB</TD>\n");
    const QString hundred = line.repeated(100'000'000 / line.size());
    box->setText(hundred);
    plainBox->setPlainText(hundred);
    QCoreApplication::processEvents();
    compareLarge("The output box holding 100 MB", box, plainBox, [](QWidget* control, bool end) {
        auto* edit = static_cast<QPlainTextEdit*>(control);
        edit->moveCursor(end ? QTextCursor::End : QTextCursor::Start);
        QCoreApplication::processEvents();
    });
    delete window;
}
