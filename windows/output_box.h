// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The output box: the listing entry shown, and copied with CR LF line ends on every platform.
#pragma once

#include <QPlainTextEdit>

namespace kobrindale {

// text() and a copy end its lines in CR LF, so that the entry arrives byte for byte.
class OutputBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit OutputBox(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text(QStringView lineEnd = u"\r\n") const;
    // A text of the document's (a range's, a change's) with its line ends, CR LF as a copy of
    // it carries them: the document keeps each line as a block, and tells their ends as
    // paragraph separators.
    static QString withLineEnds(QString text, QStringView lineEnd = u"\r\n");

protected:
    QMimeData* createMimeDataFromSelection() const override;
};

} // namespace kobrindale
