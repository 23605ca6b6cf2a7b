// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// Whatever a keeper pastes into the fields reaches the output box and the clipboard whole:
// a mebibyte in every field, Unicode of every kind, tabs and control characters, line breaks.
#include "composer.h"
#include "main_window.h"
#include "output_box.h"
#include "window_support.h"
#include "worked_entry.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

using namespace kobrindale;

class ExtremeInputTest : public test::MainWindowFixture
{
    Q_OBJECT

private slots:
    void everyFieldHoldsOneMebibyte();
    void unusualTextArrivesUnchanged_data();
    void unusualTextArrivesUnchanged();
    void pastedLineBreaksBecomePageLineEnds_data();
    void pastedLineBreaksBecomePageLineEnds();

private:
    // Pastes into each field the text `textFor` gives it, presses Generate Code, and returns
    // the record those fields hold, as the program holds it.
    template <typename TextFor>
    PrefabInfo pasteAndGenerate(TextFor textFor)
    {
        PrefabInfo prefab;
        prefab.HrBreak = true; // as the window opens
        for (const auto& [name, member] : test::fieldControls) {
            auto* field = control<QLineEdit>(name);
            const QString text = textFor(name);
            QApplication::clipboard()->setText(text);
            field->setFocus();
            field->selectAll();
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            prefab.*member = field->text().toStdString();
        }
        QTest::mouseClick(control("Command1"), Qt::LeftButton);
        return prefab;
    }

    OutputBox* box() const { return control<OutputBox>("RichTextBox1"); }

    // What select-all and copy in the output box put on the clipboard.
    QByteArray copied() const
    {
        QApplication::clipboard()->clear();
        box()->setFocus();
        QTest::keyClick(box(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box(), Qt::Key_C, Qt::ControlModifier);
        return QApplication::clipboard()->text().toUtf8();
    }

    static QByteArray entry(const PrefabInfo& prefab)
    {
        return QByteArray::fromStdString(ComposeListing(prefab, KobrindaleSiteSettings));
    }
};

void ExtremeInputTest::everyFieldHoldsOneMebibyte()
{
    constexpr qsizetype mebibyte = 1 << 20;
    const auto textFor = [](const char* name) {
        // Each field its own pattern, so that a field landing in the wrong place shows.
        const QString unit = QString::fromLatin1(name) + QStringLiteral(" <b>\"x\"</b> & ");
        return unit.repeated(mebibyte / unit.size() + 1).left(mebibyte);
    };
    const PrefabInfo prefab = pasteAndGenerate(textFor);

    for (const auto& [name, member] : test::fieldControls)
        QVERIFY2(QString::fromStdString(prefab.*member) == textFor(name), name);
    const QByteArray expected = entry(prefab);
    QVERIFY(expected.size() > 15 * mebibyte);
    QVERIFY(box()->text().toUtf8() == expected);
    QVERIFY(copied() == expected);
}

void ExtremeInputTest::unusualTextArrivesUnchanged_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("combining marks") << QStringLiteral("cre\u0301ate Zo\u00EB a\u0308\u0301");
    QTest::newRow("right to left")
        << QStringLiteral("\u05D0\u05E8\u05D2\u05D6 crate \u0635\u0646\u062F\u0648\u0642");
    QTest::newRow("bidi controls") << QStringLiteral("\u202Bcrate\u202C \u200F\u200E");
    QTest::newRow("emoji outside the BMP") << QStringLiteral(
        "\U0001F9F1\U0001F4E6 \U0001F469\u200D\U0001F469\u200D\U0001F467 \U0001F1EF\U0001F1F5");
    QTest::newRow("CJK") << QStringLiteral(
        "\u6728\u7BB1\u306E\u30D7\u30EC\u30CF\u30D6 \uD55C\uAD6D\uC5B4");
    QTest::newRow("tabs") << QStringLiteral("\tcrate\t\t6\t");
    QTest::newRow("control characters") << QStringLiteral("a\u0001b\u001Bc\u007Fd\u000Be\u000Cf");
    QTest::newRow("no-break and odd spaces") << QStringLiteral("a\u00A0b\u2009c\u3000d\uFEFFe");
    QTest::newRow("line separator") << QStringLiteral("one\u2028two");
    QTest::newRow("blanks at both ends") << QStringLiteral("  crate  ");
    QTest::newRow("markup and quotes") << QStringLiteral("<A HREF=\"x\">'&amp;'</A>");
}

void ExtremeInputTest::unusualTextArrivesUnchanged()
{
    QFETCH(QString, text);

    const PrefabInfo prefab = pasteAndGenerate([&](const char*) { return text; });
    for (const auto& [name, member] : test::fieldControls)
        QCOMPARE(QString::fromStdString(prefab.*member), text);
    const QByteArray expected = entry(prefab);
    test::compareEntries(box()->text().toUtf8(), expected);
    test::compareEntries(copied(), expected);
}

void ExtremeInputTest::pastedLineBreaksBecomePageLineEnds_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("LF") << QStringLiteral("first line\nsecond line");
    QTest::newRow("CR LF") << QStringLiteral("first line\r\nsecond line");
    QTest::newRow("CR") << QStringLiteral("first line\rsecond line");
    QTest::newRow("several") << QStringLiteral("a\n\nb\r\n\r\nc\r");
    // The box's text document holds these as its own block and frame marks, never as text.
    QTest::newRow("paragraph separator") << QStringLiteral("first line\u2029second line");
    QTest::newRow("U+FDD0") << QStringLiteral("first line\uFDD0second line");
    QTest::newRow("U+FDD1") << QStringLiteral("first line\uFDD1second line");
}

void ExtremeInputTest::pastedLineBreaksBecomePageLineEnds()
{
    QFETCH(QString, text);

    // The single-line fields keep a pasted line break as it came; the entry then has a line
    // break inside a value, and the output box ends that line with CR LF like every other. So
    // do the paragraph separator U+2029 and U+FDD0 and U+FDD1, which the toolkit's text
    // document cannot hold; the line separator U+2028 stays as it is.
    const PrefabInfo prefab = pasteAndGenerate([&](const char*) { return text; });
    for (const auto& [name, member] : test::fieldControls)
        QCOMPARE(QString::fromStdString(prefab.*member), text);

    QString expected = QString::fromUtf8(entry(prefab));
    expected.replace(QRegularExpression(QStringLiteral("\r\n|[\r\n\u2029\uFDD0\uFDD1]")),
                     QStringLiteral("\r\n"));
    test::compareEntries(box()->text().toUtf8(), expected.toUtf8());
    test::compareEntries(copied(), expected.toUtf8());
}

QTEST_MAIN(ExtremeInputTest)
#include "extreme_input_test.moc"
