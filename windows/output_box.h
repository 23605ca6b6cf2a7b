// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The output box: the listing entry shown, and copied with CR LF line ends on every platform.
#pragma once

#include <QPlainTextEdit>

namespace kobrindale {

// The box the entry is copied from. Its lines end in CR LF whatever the platform: that is what
// text() returns and what a copy puts on the clipboard, so the entry arrives byte for byte.
class OutputBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit OutputBox(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text(QStringView lineEnd = u"\r\n") const;
    // The text of a range of the box, with its line ends, as a copy of it carries it.
    static QString copied(const QTextCursor& range, QStringView lineEnd = u"\r\n");

protected:
    QMimeData* createMimeDataFromSelection() const override;
};

} // namespace kobrindale
