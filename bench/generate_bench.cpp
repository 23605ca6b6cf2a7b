// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// Generate Code in the main window, against the toolkit's own plain-text set of the same text
// into a bare text box of the same size, font and wrapping: a typical record, then descriptions
// of growing size, per KiB of entry, to show it linear.
#include "bench_timing.h"
#include "main_window.h"
#include "output_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace kobrindale;

namespace {

void measure(Form1& window, const QString& description, const char* what, int calls, int rounds)
{
    window.findChild<QLineEdit*>(QStringLiteral("Text8"))->setText(description);
    auto* generate = window.findChild<QPushButton*>(QStringLiteral("Command1"));
    auto* box = window.findChild<OutputBox*>(QStringLiteral("RichTextBox1"));
    generate->click();
    const QString entry = box->toPlainText();

    QPlainTextEdit bare;
    bare.setFont(box->font());
    bare.setLineWrapMode(box->lineWrapMode());
    bare.resize(box->size());
    bare.show();

    // Each press is followed by the event loop's turn, as in the running program.
    const double generateNs = bench::bestNanosPerCall(
        [&] {
            generate->click();
            QCoreApplication::processEvents();
        },
        calls, rounds);
    const double setNs = bench::bestNanosPerCall(
        [&] {
            bare.setPlainText(entry);
            QCoreApplication::processEvents();
        },
        calls, rounds);
    bench::printRatio(what, generateNs / 1000, setNs / 1000, "us");
    if (entry.size() > 64 * 1024) {
        const double kib = double(entry.size()) / 1024;
        std::printf("%-44s %12.2f us per KiB of entry\n", "", generateNs / 1000 / kib);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    auto* window = new Form1;
    window->show();
    QCoreApplication::processEvents();

    std::printf("Generate Code, against QPlainTextEdit::setPlainText of the same text\n");
    measure(*window, QStringLiteral("A wooden crate with a hinged lid."), "typical record", 1000,
            7);
    for (int kib : {128, 512, 2048}) {
        const QByteArray what = QByteArray::number(kib) + " KiB description";
        measure(*window, QString(kib * 1024, QLatin1Char('d')), what.constData(), 2, 5);
    }
    delete window;
}
