// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// What a screen reader may ask of the fields' and the output box's text, and what it may change:
// any offset, range and value answered, in characters as AT-SPI counts them, and the text changed
// only where it asked. A reader is outside input: it may send any number.
#include "output_box.h"
#include "window_support.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QtTest>
#include <climits>

using namespace kobrindale;

namespace {

// A field and the output box: the two kinds of control whose text a reader reads.
const char* const readControls[] = {"Text1", "RichTextBox1"};

// The text from character `start` to character `end` of `value`, counted in characters (code
// points) as a reader counts them; -1 is the end, and a reversed range is empty.
QString inCharacters(const QString& value, int start, int end)
{
    // One entry per code point, so a surrogate pair is a single entry: "a\U0001F600b" is four
    // UTF-16 units but three characters here.
    const QList<uint> characters = value.toUcs4();
    const int count = int(characters.size());
    // The test for -1 must come before the clamp, which would otherwise turn it into 0. Other
    // negative offsets do become 0, and so does -2, which has no special meaning in a range.
    const auto clamped = [&](int offset) {
        return offset == -1 ? count : std::clamp(offset, 0, count);
    };
    // The end is raised to the clamped start, so a reversed range is empty at its start: 5 to 2
    // becomes 5 to 5. A start of -1 with an end of 3 is empty too, as the start is already the
    // count.
    start = clamped(start);
    end = std::max(start, clamped(end));
    // The length must not be negative: fromUcs4 reads a size of -1 as a null-terminated string,
    // and this list has no terminator. The cast relies on uint and char32_t having the same size.
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()) + start,
                             end - start);
}

// A row of a table for one of those controls, named for it and for what the row tries.
QTestData& row(const char* control, const char* name)
{
    // The control's name is streamed first, so a table filled through here must declare "control"
    // as its first column. The caller streams the remaining columns onto the returned row, in the
    // order they were declared.
    return QTest::addRow("%s, %s", control, name) << QString::fromLatin1(control);
}

} // namespace

class ScreenReaderTextTest : public test::MainWindowFixture
{
    Q_OBJECT

private slots:
    void anyOffsetIsAnswered_data();
    void anyOffsetIsAnswered();
    void itemsAroundAnOffset_data();
    void itemsAroundAnOffset();
    void editsChangeOnlyWhatIsAsked_data();
    void editsChangeOnlyWhatIsAsked();
    void selectionAndCursorCountCharacters_data();
    void selectionAndCursorCountCharacters();
    void characterPlacesCountCharacters_data();
    void characterPlacesCountCharacters();
    void scrollLeavesCursorAndSelection_data();
    void scrollLeavesCursorAndSelection();
    void readersCopyIsTheUsersCopy_data();
    void readersCopyIsTheUsersCopy();
    void onlyTheProgramsControls();

private:
    // Puts `value` into the control as the user or Generate Code would, and returns its text
    // interfaces.
    QAccessibleInterface* holding(const QString& name, const QString& value)
    {
        // What is not a QLineEdit is cast to OutputBox unchecked, so `name` must be that of a line
        // edit or an output box.
        QWidget* widget = control(name);
        if (auto* field = qobject_cast<QLineEdit*>(widget))
            field->setText(value);
        else
            static_cast<OutputBox*>(widget)->setText(value);
        // The interface belongs to Qt's accessibility cache, so callers use it without deleting
        // it.
        return QAccessible::queryAccessibleInterface(widget);
    }

    // The control's text as the user sees it, line feeds for the output box's line ends.
    QString shown(const QString& name) const
    {
        QWidget* widget = control(name);
        if (auto* field = qobject_cast<QLineEdit*>(widget))
            return field->text();
        // toPlainText() gives line ends as "\n", so a value with several lines can be compared as
        // it was written.
        return static_cast<OutputBox*>(widget)->toPlainText();
    }

    QString selected(const QString& name) const
    {
        QWidget* widget = control(name);
        if (auto* field = qobject_cast<QLineEdit*>(widget))
            return field->selectedText();
        // QTextCursor gives a line end in selected text as U+2029, not "\n", so an expected
        // selection that spans lines could not be written with "\n". The rows here select within
        // one line.
        return static_cast<OutputBox*>(widget)->textCursor().selectedText();
    }
};

void ScreenReaderTextTest::anyOffsetIsAnswered_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value");

    // Seventeen characters repeated 65,536 times make 1,114,112, a little over a mebibyte. It is
    // built once, outside the loop, and shared by the rows for both controls.
    const QString mebibyte = QStringLiteral("Crate, 6 solids. ").repeated(1 << 16);
    // Values where characters, UTF-16 units and what the eye sees differ in number. The "emoji"
    // text is 5 characters in 7 units; a combining mark counts as a character of its own; the
    // "joined emoji" text is 10 characters in 15 units.
    const std::pair<const char*, QString> values[] = {
        {"empty", QString()},
        {"ASCII", QStringLiteral("Hello world. Bye.")},
        {"formats as opened", QStringLiteral(".map")},
        {"width as opened", QStringLiteral("200")},
        {"accents", QStringLiteral("Crème brûlée")},
        {"combining marks", QStringLiteral("cre\u0301ate Zoe\u0308")},
        {"emoji", QStringLiteral("a\U0001F600b\U0001F600c")},
        {"joined emoji", QStringLiteral("\U0001F469\u200D\U0001F469\u200D\U0001F467 "
                                        "\U0001F1EF\U0001F1F5 x")},
        {"right to left",
         QStringLiteral("\u05D0\u05E8\u05D2\u05D6 crate \u0635\u0646\u062F\u0648\u0642")},
        {"lines", QStringLiteral("<TABLE BORDER=0>\nline two\n\nlast\n")},
        {"mebibyte", mebibyte},
    };
    for (const char* control : readControls) {
        for (const auto& [name, value] : values)
            row(control, name) << value;
    }
}

void ScreenReaderTextTest::anyOffsetIsAnswered()
{
    QFETCH(QString, control);
    QFETCH(QString, value);

    QAccessibleTextInterface* text = holding(control, value)->textInterface();
    QVERIFY(text);
    // Kept to show, at the end, that none of the questions asked below changed the text.
    const QString before = shown(control);
    // Counted from the value itself, not asked of the interface, so the checks below have an
    // independent bound.
    const int count = int(value.toUcs4().size());
    QCOMPARE(text->characterCount(), count);

    // The extremes of int, where adding to or subtracting from an offset would overflow, the
    // special -1 and -2, the first negative with no meaning, -3, and both sides of the text's
    // ends. In an empty text several of these coincide, which only repeats a check.
    const int offsets[] = {INT_MIN,   -1000000000, -3,    -2,        -1,         0,      1,
                           count / 2, count - 1,   count, count + 1, 1000000000, INT_MAX};
    // All 169 pairs are tried, reversed ones included.
    for (const int start : offsets) {
        for (const int end : offsets)
            QCOMPARE(text->text(start, end), inCharacters(value, start, end));
    }

    const QAccessible::TextBoundaryType types[] = {
        QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
        QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};
    using Around =
        QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;
    // Calls through these pointers are still virtual, so they reach the control's own
    // implementation rather than the base class's.
    const Around arounds[] = {&QAccessibleTextInterface::textBeforeOffset,
                              &QAccessibleTextInterface::textAtOffset,
                              &QAccessibleTextInterface::textAfterOffset};
    for (const int offset : offsets) {
        for (const QAccessible::TextBoundaryType type : types) {
            for (const Around around : arounds) {
                // Starting from 0 and not -1, an answer that leaves the range unset does not pass
                // for "no item": at an offset such as -3 it fails the last check in this loop.
                int start = 0;
                int end = 0;
                const QString item = (text->*around)(offset, type, &start, &end);
                const QString where = QStringLiteral("offset %1, boundary %2: %3 to %4")
                                          .arg(offset)
                                          .arg(type)
                                          .arg(start)
                                          .arg(end);
                // A range of -1 to -1 with an empty string means there is no such item. It is
                // accepted here at valid offsets too, as for the word before the first; which
                // offsets must have an item is settled by itemsAroundAnOffset().
                if (start == -1) {
                    QVERIFY2(end == -1 && item.isEmpty(), qPrintable(where));
                    continue;
                }
                QVERIFY2(0 <= start && start <= end && end <= count, qPrintable(where));
                // The string must be exactly the slice its range names, which catches a range
                // given in UTF-16 units: in "a\U0001F600b" the "b" is 2 to 3, not 3 to 4.
                QCOMPARE(item, inCharacters(value, start, end));
                // An offset outside the text (but AT-SPI's end and cursor) has no item around it.
                QVERIFY2(offset >= -2 && offset <= count, qPrintable(where));
            }
        }
        const QRect place = text->characterRect(offset);
        // A place exists exactly where a character does. The offset equal to the count is a valid
        // cursor position but holds no character, and -1 and -2 are not read as the end and the
        // cursor here.
        QCOMPARE(place.isNull(), offset < 0 || offset >= count);
    }
    QCOMPARE(shown(control), before);
}

void ScreenReaderTextTest::itemsAroundAnOffset_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("type"); // a QAccessible::TextBoundaryType
    QTest::addColumn<int>("step"); // -1 the item before, 0 at, 1 after
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    const QString hello = QStringLiteral("Hello world");
    const QString emoji = QStringLiteral("a\U0001F600b");
    const QString family = QStringLiteral("\U0001F469\u200D\U0001F469\u200D\U0001F467 x");
    const QString entry = QStringLiteral("<TABLE BORDER=0>\nline two\n");
    const int word = QAccessible::WordBoundary;
    const int character = QAccessible::CharBoundary;
    const int line = QAccessible::LineBoundary;
    const int none = QAccessible::NoBoundary;
    // clang-format off
    for (const char* control : readControls) {
        // Where none starts, at the start: the toolkit's own interface loops there for ever.
        row(control, "word at a leading dot")          << ".map"   << 0 << 0  << word << 0 << "." << 0 << 1;
        row(control, "word at the end")                << hello    << 0 << -1 << word << 0 << "world" << 6 << 11;
        row(control, "word at the cursor")             << hello    << 3 << -2 << word << 0 << "Hello" << 0 << 5;
        row(control, "word before a word")             << hello    << 0 << 7  << word << -1 << " " << 5 << 6;
        row(control, "word after the first")           << hello    << 0 << 1  << word << 1 << " " << 5 << 6;
        row(control, "sentence at the end of 200")     << "200"    << 0 << 3  << int(QAccessible::SentenceBoundary) << 0 << "200" << 0 << 3;
        row(control, "character after an emoji")       << emoji    << 0 << 2  << character << 0 << "b" << 2 << 3;
        row(control, "character before is the emoji")  << emoji    << 0 << 2  << character << -1 << "\U0001F600" << 1 << 2;
        row(control, "character at the end")           << emoji    << 0 << 3  << character << 0 << "" << 3 << 3;
        row(control, "character after the last")       << emoji    << 0 << 2  << character << 1 << "" << -1 << -1;
        row(control, "joined emoji, one character")    << family   << 0 << 1  << character << 0 << family.left(8) << 0 << 5;
        row(control, "line of the entry")              << entry    << 0 << 0  << line << 0 << "<TABLE BORDER=0>\n" << 0 << 17;
        row(control, "line after the first")           << entry    << 0 << 3  << line << 1 << "line two\n" << 17 << 26;
        row(control, "line before the second")         << entry    << 0 << 17 << line << -1 << "<TABLE BORDER=0>\n" << 0 << 17;
        row(control, "empty line after the last break")<< entry    << 0 << -1 << line << 0 << "" << 26 << 26;
        row(control, "a line with no break at the end")<< hello    << 0 << -1 << line << 0 << hello << 0 << 11;
        row(control, "nothing past the end")           << hello    << 0 << 12 << word << 0 << "" << -1 << -1;
        row(control, "nothing before the start")       << hello    << 0 << -3 << word << 0 << "" << -1 << -1;
        row(control, "nothing in an empty text")       << ""       << 0 << 0  << character << 0 << "" << -1 << -1;
        row(control, "nothing before the first word")  << hello    << 0 << 2  << word << -1 << "" << -1 << -1;
        row(control, "no boundary, the whole text")    << emoji    << 0 << 1  << none << 0 << emoji << 0 << 3;
        row(control, "no boundary, nothing before")    << emoji    << 0 << 1  << none << -1 << "" << -1 << -1;
        row(control, "no boundary, nothing after")     << emoji    << 0 << 1  << none << 1 << "" << -1 << -1;
    }
    // clang-format on
}

void ScreenReaderTextTest::itemsAroundAnOffset()
{
    QFETCH(QString, control);
    QFETCH(QString, value);
    QFETCH(int, cursor);
    QFETCH(int, offset);
    QFETCH(int, type);
    QFETCH(int, step);
    QFETCH(QString, item);
    QFETCH(int, start);
    QFETCH(int, end);

    QAccessibleTextInterface* text = holding(control, value)->textInterface();
    // Must follow holding(), as setting a text moves the cursor.
    text->setCursorPosition(cursor);
    int foundStart = 0;
    int foundEnd = 0;
    const auto boundary = QAccessible::TextBoundaryType(type);
    const QString found =
        step < 0   ? text->textBeforeOffset(offset, boundary, &foundStart, &foundEnd)
        : step > 0 ? text->textAfterOffset(offset, boundary, &foundStart, &foundEnd)
                   : text->textAtOffset(offset, boundary, &foundStart, &foundEnd);
    QCOMPARE(found, item);
    QCOMPARE(foundStart, start);
    QCOMPARE(foundEnd, end);
}

void ScreenReaderTextTest::editsChangeOnlyWhatIsAsked_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");      // for an insertion, the start again
    QTest::addColumn<QString>("text"); // null: delete the range
    QTest::addColumn<QString>("after");

    // Five characters, two of them emoji: an offset counted in UTF-16 units lands past them.
    const QString value = QStringLiteral("a\U0001F600b\U0001F600c");
    // Null, not merely empty: the test tells a deletion from an insertion or replacement by
    // isNull().
    const QString none;
    // clang-format off
    for (const char* control : readControls) {
        row(control, "delete after an emoji")      << 2 << 3 << none << "a\U0001F600\U0001F600c";
        row(control, "delete an emoji")            << 1 << 2 << none << "ab\U0001F600c";
        // A reversed range is empty, not swapped, so nothing goes. The next two rows are empty as
        // well, since -20 and -5 are clamped to 0.
        row(control, "delete reversed")            << 3 << 1 << none << value;
        row(control, "delete to -20")              << 0 << -20 << none << value;
        row(control, "delete to -5")               << 0 << -5 << none << value;
        // As an end, -1 is the count, so 2 to 5 is deleted.
        row(control, "delete to the end, -1")      << 2 << -1 << none << "a\U0001F600";
        row(control, "delete past the end")        << 2 << 1000000000 << none << "a\U0001F600";
        row(control, "delete from the end")        << 5 << 0 << none << value;
        row(control, "delete all of int")          << INT_MIN << INT_MAX << none << "";
        row(control, "insert after an emoji")      << 2 << 2 << "Z" << "a\U0001F600Zb\U0001F600c";
        row(control, "insert at the end, -1")      << -1 << -1 << "Z" << value + "Z";
        row(control, "insert one past the end")    << 6 << 6 << "Z" << value + "Z";
        row(control, "insert far past the end")    << 1000000000 << 1000000000 << "Z" << value + "Z";
        row(control, "insert before the start")    << INT_MIN << INT_MIN << "Z" << "Z" + value;
        row(control, "insert an emoji")            << 4 << 4 << "\U0001F680" << "a\U0001F600b\U0001F600\U0001F680c";
        // A lone high surrogate is not a character, so it is refused and the text stays whole.
        row(control, "insert half an emoji")       << 1 << 1 << QString(QChar(0xD83D)) << value;
        row(control, "replace an emoji")           << 1 << 2 << "Z" << "aZb\U0001F600c";
        // 3 to 1 collapses to 3 to 3: nothing is removed and the "Z" goes in before character 3,
        // the second emoji.
        row(control, "replace reversed inserts")   << 3 << 1 << "Z" << "a\U0001F600bZ\U0001F600c";
        row(control, "replace all, to -1")         << 0 << -1 << "new" << "new";
    }
    // clang-format on
}

void ScreenReaderTextTest::editsChangeOnlyWhatIsAsked()
{
    QFETCH(QString, control);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, text);
    QFETCH(QString, after);

    QAccessibleInterface* accessible = holding(control, QStringLiteral("a\U0001F600b\U0001F600c"));
    QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
    QVERIFY(editable);
    if (text.isNull())
        editable->deleteText(start, end);
    else if (start == end)
        editable->insertText(start, text);
    else
        editable->replaceText(start, end, text);
    QCOMPARE(shown(control), after);
    // And the interface reads the text as it is now.
    QCOMPARE(accessible->textInterface()->text(0, -1), after);
    QCOMPARE(accessible->textInterface()->characterCount(), int(after.toUcs4().size()));
}

void ScreenReaderTextTest::selectionAndCursorCountCharacters_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionEnd");
    QTest::addColumn<int>("cursor");

    // clang-format off
    for (const char* control : readControls) {
        row(control, "past an emoji")           << 0 << 1 << 3 << "\U0001F600b" << 1 << 3 << 3;
        // Unlike an edit, a selection may run backwards: the same characters are selected and
        // reported as 1 to 3, but the cursor stands at the end asked for, 1.
        row(control, "reversed, backwards")     << 0 << 3 << 1 << "\U0001F600b" << 1 << 3 << 1;
        row(control, "from the end, -1")        << 0 << -1 << 2 << "b\U0001F600c" << 2 << 5 << 2;
        row(control, "all of int")              << 0 << INT_MIN << INT_MAX << "a\U0001F600b\U0001F600c" << 0 << 5 << 5;
        // There is only selection 0, so index 1 is ignored and the cursor stays at 0.
        row(control, "a second selection")      << 1 << 1 << 3 << "" << 0 << 0 << 0;
        // Nothing is selected, yet the cursor moves to 4. The range reported is then 0 to 0, not 4
        // to 4.
        row(control, "empty")                   << 0 << 4 << 4 << "" << 0 << 0 << 4;
    }
    // clang-format on
}

void ScreenReaderTextTest::selectionAndCursorCountCharacters()
{
    QFETCH(QString, control);
    QFETCH(int, index);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, selected);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionEnd);
    QFETCH(int, cursor);

    QAccessibleTextInterface* text =
        holding(control, QStringLiteral("a\U0001F600b\U0001F600c"))->textInterface();
    // A known start for the row whose selection is ignored: it expects the cursor still at 0.
    text->setCursorPosition(0);
    text->setSelection(index, start, end);
    // The fetched column hides the member function of the same name, hence `this->`; `control`
    // below needs it for the same reason.
    QCOMPARE(this->selected(control), selected);
    QCOMPARE(text->selectionCount(), selected.isEmpty() ? 0 : 1);
    // Not 0, which is the right answer when nothing is selected, so a call that left these
    // untouched would fail.
    int foundStart = -1;
    int foundEnd = -1;
    text->selection(0, &foundStart, &foundEnd);
    QCOMPARE(foundStart, selectionStart);
    QCOMPARE(foundEnd, selectionEnd);
    QCOMPARE(text->cursorPosition(), cursor);

    // Adding a selection where there is none sets it; removing it leaves the cursor.
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
    QCOMPARE(text->cursorPosition(), cursor);
    text->addSelection(start, end);
    // addSelection() takes no index, so in the row where setSelection() was ignored it does select
    // 1 to 3.
    QCOMPARE(this->selected(control), index == 0 ? selected : QStringLiteral("\U0001F600b"));

    // The cursor, set by a reader, as anywhere: clamped into the text, counted in characters.
    for (const auto& [asked, at] : {std::pair(3, 3), {-1, 5}, {INT_MAX, 5}, {INT_MIN, 0}}) {
        text->setCursorPosition(asked);
        QCOMPARE(text->cursorPosition(), at);
    }
    text->setCursorPosition(3);
    // Checks the widget's own cursor, which counts UTF-16 units: character 3 is unit 4, and
    // left(4) gives the text up to and including "b". A cursor left at unit 3 would give only
    // "a\U0001F600".
    QCOMPARE(shown(control).left(qobject_cast<QLineEdit*>(this->control(control))
                                     ? this->control<QLineEdit>(control)->cursorPosition()
                                     : this->control<OutputBox>(control)->textCursor().position()),
             QStringLiteral("a\U0001F600b"));
}

void ScreenReaderTextTest::characterPlacesCountCharacters_data()
{
    QTest::addColumn<QString>("control");
    for (const char* control : readControls)
        QTest::newRow(control) << QString::fromLatin1(control);
}

void ScreenReaderTextTest::characterPlacesCountCharacters()
{
    QFETCH(QString, control);

    // Each character stands just right of the one before it, and a point anywhere across it
    // finds it, emoji or not; nothing stands outside the text.
    const QString value = QStringLiteral("WW\U0001F600cd\U0001F680e");
    QAccessibleTextInterface* text = holding(control, value)->textInterface();
    QRect previous;
    for (int offset = 0; offset < 7; ++offset) {
        const QRect place = text->characterRect(offset);
        const QString where = QString::number(offset);
        QVERIFY2(place.width() > 0 && place.height() > 0, qPrintable(where));
        if (offset > 0) // within a pixel, as each place is rounded on its own
            QVERIFY2(qAbs(place.left() - (previous.left() + previous.width())) <= 1,
                     qPrintable(where));
        const int quarter = place.width() / 4;
        for (const int across : {-quarter, 0, quarter})
            QCOMPARE(text->offsetAtPoint(place.center() + QPoint(across, 0)), offset);
        previous = place;
    }
    for (const int outside : {-1, 7, INT_MIN, INT_MAX})
        QVERIFY(text->characterRect(outside).isNull());

    // A point beside the text, before it, past its end, above or below it, is on no character.
    const QRect first = text->characterRect(0);
    const QRect last = text->characterRect(6);
    const QPoint outside[] = {
        first.center() - QPoint(first.width(), 0), last.center() + QPoint(2 * last.width(), 0),
        first.center() - QPoint(0, first.height()), first.center() + QPoint(0, first.height()),
        this->control(control)->mapToGlobal(QPoint(-5, -5))};
    for (const QPoint& point : outside)
        QCOMPARE(text->offsetAtPoint(point), -1);
}

void ScreenReaderTextTest::scrollLeavesCursorAndSelection_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    QString lines;
    for (int line = 0; line < 300; ++line)
        lines += QStringLiteral("line %1 \U0001F600 %2\n").arg(line).arg(QString(200, u'x'));
    const QString wide = QStringLiteral("\U0001F600 a crate ").repeated(100);
    for (const char* control : readControls) {
        row(control, "far down") << lines << 250 * 210 << 250 * 210 + 6;
        row(control, "far across") << wide << 500 << 505;
    }
}

void ScreenReaderTextTest::scrollLeavesCursorAndSelection()
{
    QFETCH(QString, control);
    QFETCH(QString, value);
    QFETCH(int, start);
    QFETCH(int, end);

    // A reader asks for a range to be shown; what the user left, the cursor and the selection,
    // stays. A field always shows its cursor and so cannot show a range away from it.
    QAccessibleTextInterface* text = holding(control, value)->textInterface();
    text->setSelection(0, 2, 5);
    const QString selected = this->selected(control);
    QVERIFY(!selected.isEmpty());
    text->scrollToSubstring(start, end);
    QCOMPARE(text->cursorPosition(), 5);
    QCOMPARE(this->selected(control), selected);
    if (auto* box = qobject_cast<OutputBox*>(this->control(control))) {
        const QRect shown(box->viewport()->mapToGlobal(QPoint(0, 0)), box->viewport()->size());
        for (int offset = start; offset < end; ++offset)
            QVERIFY2(shown.contains(text->characterRect(offset)),
                     qPrintable(QString::number(offset)));
    }
}

void ScreenReaderTextTest::readersCopyIsTheUsersCopy_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    QTest::newRow("all of it") << 0 << -1;
    QTest::newRow("across a line end") << 3 << 9;
    QTest::newRow("within a line") << 1 << 3;
    QTest::newRow("an emoji and a line end") << 14 << 17;
}

void ScreenReaderTextTest::readersCopyIsTheUsersCopy()
{
    QFETCH(int, start);
    QFETCH(int, end);

    // What a reader's copy (AT-SPI CopyText) puts on the clipboard is what the toolkit puts
    // there: the text the interface gives for the range. It carries what the user's own copy of
    // the same range carries: CR LF line ends.
#if !defined(Q_OS_UNIX) || defined(Q_OS_MACOS)
    QSKIP("A reader copies through AT-SPI's CopyText, which only Linux and BSD desktops have");
#endif
    auto* box = control<OutputBox>(QStringLiteral("RichTextBox1"));
    const QString value = QStringLiteral("<TR>\n<TD>x</TD>\r\n\U0001F600\n\nend");
    QAccessibleTextInterface* text =
        holding(QStringLiteral("RichTextBox1"), value)->textInterface();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(text->text(start, end));
    const QString readers = clipboard->text();

    clipboard->clear();
    text->setSelection(0, start, end);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(readers, clipboard->text());
    QVERIFY(!readers.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
}

void ScreenReaderTextTest::onlyTheProgramsControls()
{
    // The program's interfaces are for its own controls; a line edit it did not make, here a
    // read-only one, keeps the toolkit's, which tells that it is read-only and counts UTF-16
    // units. A control of the program's tells it too, once it is read-only.
    auto* other = new QLineEdit(QStringLiteral("\U0001F600"), window);
    other->setReadOnly(true);
    QAccessibleInterface* toolkits = QAccessible::queryAccessibleInterface(other);
    QVERIFY(toolkits->state().readOnly);
    QCOMPARE(toolkits->textInterface()->characterCount(), 2);

    for (const char* name : readControls) {
        QWidget* control = this->control(name);
        QAccessibleInterface* own =
            holding(QString::fromLatin1(name), QStringLiteral("\U0001F600"));
        QCOMPARE(own->textInterface()->characterCount(), 1);
        QVERIFY(own->state().editable);
        control->setProperty("readOnly", true);
        QVERIFY2(!own->state().editable && own->state().readOnly, name);
    }
}

QTEST_MAIN(ScreenReaderTextTest)
#include "screen_reader_text_test.moc"
