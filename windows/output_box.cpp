// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The output box and the layout that keeps its lines' shaped glyphs.
#include "output_box.h"

#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace kobrindale {

namespace {

// The output box's layout, which keeps each short line's shaped glyphs for painting. Qt's own
// throws them away once a line is laid out and shapes the text again to paint it, which doubles
// the cost of showing an entry. Long lines, a pasted mebibyte among them, are not kept: their
// glyphs would take many times the text's memory.
class EntryLayout : public QPlainTextDocumentLayout
{
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override
    {
        constexpr int longestKept = 4096;
        for (QTextBlock block = document()->findBlock(from);
             block.isValid() && block.position() <= from + charsAdded; block = block.next()) {
            block.layout()->setCacheEnabled(block.length() <= longestKept);
        }
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    }
};

} // namespace

OutputBox::OutputBox(QWidget* parent) : QPlainTextEdit(parent)
{
    document()->setDocumentLayout(new EntryLayout(document()));
    // Tab moves on to the next control, as in the rest of the window.
    setTabChangesFocus(true);
    // Entry lines stay whole, as in a code view. Wrapped, a long unbroken value would cost Qt's
    // layout time that grows with the square of its length.
    setLineWrapMode(NoWrap);
}

void OutputBox::setText(const QString& text)
{
    // What setPlainText does, less one step: it selects the whole document to give every
    // character the cursor's format, which the text already has, and so lays a long entry out a
    // second time. The document keeps lines as blocks: every line break, CR LF, CR or LF, starts
    // a new one. Setting its text clears the undo history, as setPlainText does.
    QTextDocument* entry = document();
    entry->setPlainText(text);
    entry->setModified(false);
    setTextCursor(QTextCursor(entry)); // at the start, scrolled to it
}

QString OutputBox::text(QStringView lineEnd) const
{
    // toRawText, unlike toPlainText, keeps non-breaking spaces as they were typed.
    return withLineEnds(document()->toRawText(), lineEnd);
}

QString OutputBox::withLineEnds(QString text, QStringView lineEnd)
{
    return text.replace(QChar::ParagraphSeparator, lineEnd.toString());
}

QMimeData* OutputBox::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    data->setText(withLineEnds(textCursor().selectedText()));
    return data;
}

} // namespace kobrindale
