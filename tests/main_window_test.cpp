// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The main window driven as a keeper drives it: fields typed, buttons clicked, the entry copied;
// and how the program ends as its windows close.
#include "about_window.h"
#include "build_config.h"
#include "main_window.h"
#include "output_box.h"
#include "window_support.h"
#include "worked_entry.h"

#include <QAccessible>
#include <QClipboard>
#include <QLineEdit>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>

using namespace kobrindale;

// Sends key presses, mouse clicks and clipboard pastes to the main window, then compares the
// output box, the clipboard, focus and accessibility data with expected values. A slot ending in
// _data fills the rows for the slot it is named after. Several of those rows carry a control's
// name as their tag, which the test body uses to look the control up. Most tests rely on the
// window standing as it opens, with its initial texts, HR Break checked and an empty output box.
// The last test closes the window, so nothing in it may touch the window afterwards.
class MainWindowTest : public test::MainWindowFixture
{
    Q_OBJECT

private slots:
    void opensWithInitialValues();
    void controlsStandWhereLaidOut_data();
    void controlsStandWhereLaidOut();
    void everyCaptionFits();
    void screenReaderNamesEveryControl_data();
    void screenReaderNamesEveryControl();
    void heardAsWindowNamedByTitle();
    void screenReaderReadsTextWhole_data();
    void screenReaderReadsTextWhole();
    void generateAnnouncesEntry();
    void typedRecordGivesGoldenEntryAndCopy();
    void uncheckedHrBreakLeavesRuleOut();
    void generateReplacesOutput();
    void outputStandsAsToolkitSetsIt_data();
    void outputStandsAsToolkitSetsIt();
    void longDescriptionArrivesWhole();
    void tabOrderRunsRoundTheWindow();
    void enterAndEscPressNothing();
    void enterPressesFocusedButton_data();
    void enterPressesFocusedButton();
    void aboutOpensOneWindow();
    void programEnds_data();
    void programEnds();

private:
    // Read through the box's own text(), whose lines end in CR LF; toPlainText() would give bare
    // line feeds and match none of the CR LF expectations below.
    QByteArray outputBytes() const { return control<OutputBox>("RichTextBox1")->text().toUtf8(); }
};

void MainWindowTest::opensWithInitialValues()
{
    QCOMPARE(window->windowTitle(), test::mainTitle());
    QCOMPARE(window->geometry(), test::designedPlace(QStringLiteral("Form1")));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!(window->windowFlags() & Qt::WindowMinMaxButtonsHint));
    QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
    test::verifyAppIcon(window);

    // Each field's initial text stands in its row of controlsStandWhereLaidOut.
    for (const auto& [name, member] : test::fieldControls) {
        // Only Text4 is right-aligned. The mask drops the vertical bits, since a QLineEdit's
        // alignment also carries vertical centring and would never equal a bare horizontal flag.
        const Qt::Alignment expected = qstrcmp(name, "Text4") == 0 ? Qt::AlignRight : Qt::AlignLeft;
        QCOMPARE(control<QLineEdit>(name)->alignment() & Qt::AlignHorizontal_Mask, expected);
    }
    QVERIFY(control<QCheckBox>("Check1")->isChecked());
    QCOMPARE(outputBytes(), QByteArray());
    QCOMPARE(QApplication::focusWidget(), control("Text1"));
}

// Makes one row per control from the design table, so a control added to the table is tested
// without a change here. The row's tag is the control's object name.
void MainWindowTest::controlsStandWhereLaidOut_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<double>("pointSize");

    for (const test::Designed& row : test::designedControls(QStringLiteral("Form1"))) {
        QTest::newRow(qPrintable(row.control))
            << row.kind << row.text << row.twips << row.pointSize;
    }
}

// Geometry is compared in whole pixels after conversion from twips: 1000 twips become (1000 + 7) /
// 15 = 67 pixels. A control one pixel off therefore fails.
void MainWindowTest::controlsStandWhereLaidOut()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QRect, twips);
    QFETCH(double, pointSize);

    QWidget* widget = control(QTest::currentDataTag());
    // inherits() also accepts a class derived from the kind in the table, so a control may be a
    // subclass of what the design names.
    QVERIFY2(widget->inherits(qPrintable(kind)), widget->metaObject()->className());
    QCOMPARE(widget->geometry(), test::twipsToPixels(twips));
    QVERIFY(widget->isVisible() && widget->isEnabled());
    QCOMPARE(widget->font().pointSizeF(), pointSize);
    // Only labels, buttons (the check box among them) and line edits have their text compared; for
    // another kind of control the table's text is not looked at here.
    if (const auto* label = qobject_cast<QLabel*>(widget))
        QCOMPARE(label->text(), text);
    else if (const auto* button = qobject_cast<QAbstractButton*>(widget))
        QCOMPARE(button->text(), text);
    else if (const auto* field = qobject_cast<QLineEdit*>(widget))
        QCOMPARE(field->text(), text);
}

void MainWindowTest::everyCaptionFits()
{
    // The face the windows got, where MS Sans Serif itself may be missing.
    const QFontInfo face(window->font());
    // Logged because the outcome depends on the font the system supplied; QFontInfo tells the
    // matched font, not the requested one.
    qInfo("dialog face: %s, %d px", qPrintable(face.family()), face.pixelSize());
    test::verifyEveryCaptionFits(window, 22, QStringLiteral("Label20"));
}

void MainWindowTest::screenReaderNamesEveryControl_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("described");

    // These are compared character for character, so a colon in a name counts.
    const std::pair<const char*, const char*> named[] = {
        {"Text1", "Name:"},
        {"Text2", "E-Mail:"},
        {"Text9", "Date:"},
        {"Text3", "screenshot filename:"},
        {"Text5", "screenshot width"},
        {"Text6", "screenshot height"},
        {"Text7", "prefab filename:"},
        {"Text4", "prefab filesize:"},
        {"Text8", "Description:"},
        {"Text10", "Solids:"},
        {"Text11", "Faces:"},
        {"Text12", "Entities:"},
        {"Text13", "Formats:"},
        {"Text14", "Cust. Text:"},
        {"Check1", "HR Break"},
        {"Command1", "Generate Code"},
        {"Command2", "About"},
        {"RichTextBox1", "Generated HTML code"},
    };
    for (const auto& [control, name] : named) {
        // The four controls that are not entry fields must also have a description. For the fields
        // the check is skipped, so a field may have one or not.
        const bool described =
            QByteArrayList{"Check1", "Command1", "Command2", "RichTextBox1"}.contains(control);
        QTest::newRow(control) << QString::fromUtf8(name) << described;
    }
}

void MainWindowTest::screenReaderNamesEveryControl()
{
    QFETCH(QString, name);
    QFETCH(bool, described);

    // The query can yield null where no accessible interface exists, hence the check before the
    // first use.
    QAccessibleInterface* accessible =
        QAccessible::queryAccessibleInterface(control(QTest::currentDataTag()));
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    if (described)
        QVERIFY(!accessible->text(QAccessible::Description).isEmpty());
}

void MainWindowTest::heardAsWindowNamedByTitle()
{
    // What AT-SPI calls a frame; the toolkit's own guess for a plain widget is a filler.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Window);
    QCOMPARE(accessible->text(QAccessible::Name), test::mainTitle());
}

namespace {
// The text from `start` to `end` that a screen reader joining the text's attribute runs speaks,
// as Orca does: each run from the offset on, going on at its end (or past an empty one).
QString heardOver(QAccessibleTextInterface* text, int start, int end)
{
    // Stays negative until a run has been read, which makes an empty range give an empty string.
    int first = -1;
    int last = start;
    for (int offset = start; offset < end;) {
        int runStart = 0;
        int runEnd = 0;
        // Only the run's bounds matter; the attribute string it returns is dropped.
        text->attributes(offset, &runStart, &runEnd);
        if (first < 0)
            first = std::max(runStart, offset);
        last = runEnd;
        // Always moves on by at least one character; a run that ends at or before the offset would
        // otherwise keep the loop going for ever.
        offset = std::max(runEnd, offset + 1);
    }
    // The joined text is cut to the range asked for. If the runs for "200" all came back as 0 to
    // 0, last would be 0 and the result empty, so the caller's comparison would fail.
    return first < 0 ? QString() : text->text(std::max(first, start), std::min(last, end));
}
} // namespace

void MainWindowTest::screenReaderReadsTextWhole_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted"); // nothing: the text the window opens with
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("characters"); // as AT-SPI counts them: an emoji is one

    // A null QString, not merely an empty one, tells the test to paste nothing and read the text
    // the field opened with.
    QTest::newRow("width as opened") << "Text5" << QString() << "200" << 3;
    QTest::newRow("formats as opened") << "Text13" << QString() << ".map" << 4;
    QTest::newRow("custom text as opened") << "Text14" << QString() << "None" << 4;
    QTest::newRow("accents") << "Text1"
                             << "Crème brûlée"
                             << "Crème brûlée" << 12;
    QTest::newRow("sharp s and snowman") << "Text2"
                                         << "straße ☃"
                                         << "straße ☃" << 8;
    // The emoji takes two UTF-16 units, so the QString is 18 long while the expected count is 17.
    // This is the row that tells the two ways of counting apart.
    QTest::newRow("emoji") << "Text8"
                           << "a rocket 🚀 launch"
                           << "a rocket 🚀 launch" << 17;
}

void MainWindowTest::screenReaderReadsTextWhole()
{
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    QFETCH(QString, value);
    QFETCH(int, characters);

    auto* edit = control<QLineEdit>(field);
    if (!pasted.isNull()) {
        QApplication::clipboard()->setText(pasted);
        edit->setFocus();
        // Selecting everything first makes the paste replace the opening text instead of adding to
        // it.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }
    // Focus has to leave the field first: setFocus on a widget that already has it does nothing,
    // and the selection made on a Tab arrival would not happen.
    control("Command2")->setFocus();
    edit->setFocus(Qt::TabFocusReason); // which selects the whole text, as Tab does
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(edit)->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), characters);
    QCOMPARE(text->text(0, characters), value);
    int start = -1;
    int end = -1;
    // Selection 0 must span the whole value, as that is what a reader speaks when Tab lands on the
    // field.
    text->selection(0, &start, &end);
    QCOMPARE(text->text(start, end), value);
    QCOMPARE(heardOver(text, 0, characters), value);
    int lineStart = -1;
    int lineEnd = -1;
    // With the whole text selected the cursor may stand behind the last character, and the line
    // found from there must still be the full value.
    QCOMPARE(
        text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &lineStart, &lineEnd),
        value);
    QCOMPARE(heardOver(text, lineStart, lineEnd), value);

    // And each line of the entry the value is written into.
    QTest::mouseClick(control("Command1"), Qt::LeftButton);
    QAccessibleTextInterface* box =
        QAccessible::queryAccessibleInterface(control("RichTextBox1"))->textInterface();
    QVERIFY(box);
    const QString entry = control<OutputBox>("RichTextBox1")->toPlainText();
    // toUcs4 gives one element per code point, the unit the accessible interface counts in; each
    // line break is a single line feed here.
    QCOMPARE(box->characterCount(), int(entry.toUcs4().size()));
    int offset = 0;
    for (const QString& line : entry.split(u'\n')) {
        // A line may come back with its line feed attached, while split() has taken it off, so it
        // is removed before comparing.
        QCOMPARE(box->textAtOffset(offset, QAccessible::LineBoundary, &lineStart, &lineEnd)
                     .remove(u'\n'),
                 line);
        QCOMPARE(lineStart, offset);
        QCOMPARE(heardOver(box, offset, offset + int(line.toUcs4().size())), line);
        // The extra one steps over the line feed. The first line, <TABLE BORDER=0><TR>, has 20
        // characters, so the second must start at offset 21.
        offset += int(line.toUcs4().size()) + 1;
    }
}

namespace {
// Kept outside the test class because the update handler is a plain function and can carry no
// state of its own. It must be cleared before each recording.
QStringList announcements;
void recordAnnouncement([[maybe_unused]] QAccessibleEvent* event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The handler gets accessibility events of every type; the cast is valid only once the type
    // has been checked.
    if (event->type() == QAccessible::Announcement)
        announcements << static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#endif
}
} // namespace

void MainWindowTest::generateAnnouncesEntry()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    QSKIP("Qt before 6.8 cannot announce to a screen reader");
#endif
    announcements.clear();
    // Installing a handler returns the one it replaces. That one is put back before the comparison
    // below, because a failing QCOMPARE leaves the function at once and the recorder would stay
    // installed.
    const QAccessible::UpdateHandler previous =
        QAccessible::installUpdateHandler(recordAnnouncement);
    QTest::mouseClick(control("Command1"), Qt::LeftButton);
    QTest::mouseClick(control("Check1"), Qt::LeftButton); // no rule: one line fewer
    QTest::mouseClick(control("Command1"), Qt::LeftButton);
    QAccessible::installUpdateHandler(previous);
    QCOMPARE(announcements,
             QStringList({"The listing entry is ready in the output box: 18 lines",
                          "The listing entry is ready in the output box: 17 lines"}));
}

// Types a complete record key by key and expects the same golden bytes twice, once from the box
// and once from the clipboard after select-all and copy.
void MainWindowTest::typedRecordGivesGoldenEntryAndCopy()
{
    const PrefabInfo prefab = test::workedPrefab();
    for (const auto& [name, member] : test::fieldControls) {
        auto* field = control<QLineEdit>(name);
        field->selectAll();
        // Deleting the selection empties fields that open with a text, such as the 200 in Text5;
        // the typed characters would otherwise mix with it.
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, QString::fromStdString(prefab.*member));
    }
    QTest::mouseClick(control("Command1"), Qt::LeftButton);

    // The golden entry contains the download host, which the build sets, so it is made for this
    // build's host.
    const QByteArray golden = test::goldenEntry(build::DownloadHost);
    test::compareEntries(outputBytes(), golden);

    auto* box = control<QPlainTextEdit>("RichTextBox1");
    // Cleared so that text left from earlier cannot pass for a successful copy.
    QApplication::clipboard()->clear();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    test::compareEntries(QApplication::clipboard()->text().toUtf8(), golden);
}

void MainWindowTest::uncheckedHrBreakLeavesRuleOut()
{
    QTest::mouseClick(control("Check1"), Qt::LeftButton);
    QVERIFY(!control<QCheckBox>("Check1")->isChecked());
    QTest::mouseClick(control("Command1"), Qt::LeftButton);
    // The description is empty here, so its line shows as two line ends in a row. Ending on the
    // closing FONT tag proves that no rule follows.
    QVERIFY(outputBytes().endsWith("\r\n\r\n</FONT>"));

    QTest::mouseClick(control("Check1"), Qt::LeftButton);
    QTest::mouseClick(control("Command1"), Qt::LeftButton);
    QVERIFY(outputBytes().endsWith("\r\n</FONT>\r\n<HR WIDTH=100%>"));
}

// Generate Code must discard whatever the box holds, whether typed into an empty box or added to
// an earlier entry.
void MainWindowTest::generateReplacesOutput()
{
    auto* box = control<QPlainTextEdit>("RichTextBox1");
    QTest::keyClicks(box, QStringLiteral("typed by hand"));
    QCOMPARE(outputBytes(), QByteArray("typed by hand"));

    QTest::mouseClick(control("Command1"), Qt::LeftButton);
    const QByteArray first = outputBytes();
    QVERIFY(first.startsWith("<TABLE BORDER=0><TR>\r\n"));
    QVERIFY(!first.contains("typed by hand"));
    // The initial values reach the entry; the fields stay as they were.
    QVERIFY(first.contains(" WIDTH=200 HEIGHT=150 "));
    QVERIFY(first.contains("</U></FONT> .map<BR>") && first.contains("</U></FONT> None<BR>"));
    QCOMPARE(control<QLineEdit>("Text5")->text(), QStringLiteral("200"));

    // The cursor goes to the end so that the typing lengthens the entry; the next click must then
    // restore exactly the first bytes, as no field has changed.
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, QStringLiteral(" and more"));
    QTest::mouseClick(control("Command1"), Qt::LeftButton);
    QCOMPARE(outputBytes(), first);
}

void MainWindowTest::outputStandsAsToolkitSetsIt_data()
{
    QTest::addColumn<QString>("before"); // what the box held and where the user left it

    QTest::newRow("empty") << "";
    QTest::newRow("typed, scrolled to the end") << "typed";
    QTest::newRow("an entry, partly selected") << "selected";
}

void MainWindowTest::outputStandsAsToolkitSetsIt()
{
    QFETCH(QString, before);

    // The output box given the entry as Generate Code gives it, and a plain QPlainTextEdit alike
    // given it by the toolkit's own setPlainText: a user can tell them apart neither now nor
    // after typing and undoing.
    auto* ours = control<OutputBox>("RichTextBox1");
    // A child of the window, so that it is drawn in the same surroundings. Being a local, it is
    // destroyed when the test returns and removes itself from its parent.
    QPlainTextEdit toolkits(window);
    // Size, font, wrapping and Tab handling are copied so that a difference found later can come
    // only from how the text was set.
    toolkits.setGeometry(ours->geometry());
    toolkits.setFont(ours->font());
    toolkits.setLineWrapMode(ours->lineWrapMode());
    toolkits.setTabChangesFocus(ours->tabChangesFocus());
    // A child added to a window already on show stays hidden until shown explicitly.
    toolkits.show();
    QString entry;
    for (int i = 0; i < 60; ++i)
        entry += QStringLiteral("<FONT COLOR=\"Teal\"><U>Line %1:</U></FONT> a long line%2<BR>\r\n")
                     .arg(i)
                     .arg(QString(i * 3, QLatin1Char('.')));
    // The first three lines take 58, 61 and 64 characters, so position 200 falls inside the
    // fourth, which starts at 183. That line is split there, and its first part grows by 5000
    // characters, far wider than the box.
    entry.insert(200, QString(5000, QLatin1Char('w')) + QStringLiteral("\r\n")); // a long line
    for (QPlainTextEdit* box : {static_cast<QPlainTextEdit*>(ours), &toolkits}) {
        box->setFocus();
        if (before == QLatin1String("typed")) {
            box->insertPlainText(entry.left(3000)); // as typed: undo has it
            box->horizontalScrollBar()->setValue(box->horizontalScrollBar()->maximum());
        } else if (before == QLatin1String("selected")) {
            box->setPlainText(entry.left(2000));
            QTextCursor cursor = box->textCursor();
            // Sets the anchor at 700 and then moves the position to 900, leaving 200 characters
            // selected; both ends are compared afterwards.
            cursor.setPosition(700);
            cursor.setPosition(900, QTextCursor::KeepAnchor);
            box->setTextCursor(cursor);
        }
    }
    // The two calls under comparison. Everything before them is done alike to both boxes.
    ours->setText(entry);
    toolkits.setPlainText(entry);

    // A QCOMPARE that fails in here returns from the lambda only, not from the test, so the caller
    // has to ask whether the test has failed.
    const auto compare = [&] {
        control("Text1")->setFocus(); // neither box draws a focus frame or a caret
        QCOMPARE(ours->document()->toRawText(), toolkits.document()->toRawText());
        // Both frames drawn afresh: the Windows style of Qt 6.8 keeps the frames it drew
        // in the pixmap cache, and under Wine one cached earlier in the test comes back with
        // other corner pixels than a box painted for the first time.
        QPixmapCache::clear();
        QCOMPARE(ours->grab().toImage(), toolkits.grab().toImage());
        QCOMPARE(ours->textCursor().position(), toolkits.textCursor().position());
        QCOMPARE(ours->textCursor().anchor(), toolkits.textCursor().anchor());
        QCOMPARE(ours->verticalScrollBar()->value(), toolkits.verticalScrollBar()->value());
        QCOMPARE(ours->horizontalScrollBar()->value(), toolkits.horizontalScrollBar()->value());
        QCOMPARE(ours->document()->isUndoAvailable(), toolkits.document()->isUndoAvailable());
        QCOMPARE(ours->document()->isRedoAvailable(), toolkits.document()->isRedoAvailable());
        QCOMPARE(ours->document()->isModified(), toolkits.document()->isModified());
    };
    compare();
    // Stops after a failed first comparison; typing into boxes that already differ would only
    // report the same trouble again.
    if (QTest::currentTestFailed())
        return;
    // Typing and undoing shows whether the undo history starts at the same point in both boxes,
    // which a comparison of the text alone would miss.
    for (QPlainTextEdit* box : {static_cast<QPlainTextEdit*>(ours), &toolkits}) {
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("xy"));
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    }
    compare();
}

void MainWindowTest::longDescriptionArrivesWhole()
{
    QString description;
    // The running number makes the pieces differ, so one lost or moved changes the text. The loop
    // overshoots by part of a piece, and truncate() cuts it to exactly 100,000 characters.
    for (int i = 0; description.size() < 100'000; ++i)
        description += QStringLiteral("crate %1 ").arg(i);
    description.truncate(100'000);

    auto* field = control<QLineEdit>("Text8");
    QApplication::clipboard()->setText(description);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text().size(), description.size());

    QTest::mouseClick(control("Command1"), Qt::LeftButton);
    // The line ends on both sides are part of the match, so the description must arrive complete
    // and with nothing added around it.
    QVERIFY(outputBytes().contains("</TR></TABLE>\r\n" + description.toUtf8() + "\r\n</FONT>"));
}

void MainWindowTest::tabOrderRunsRoundTheWindow()
{
    const QStringList expected = {"Text2",        "Text9",    "Text3",  "Text5",  "Text6",
                                  "Text7",        "Text4",    "Text8",  "Text10", "Text11",
                                  "Text12",       "Text13",   "Text14", "Check1", "Command1",
                                  "RichTextBox1", "Command2", "Text1"};
    QStringList visited;
    // Focus starts on Text1, and 18 presses visit 18 controls, ending on Text1 again. Each press
    // goes to whichever widget has focus, so a control that kept Tab for itself, as a text box
    // can, would appear twice.
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
}

void MainWindowTest::enterAndEscPressNothing()
{
    // The spies count clicks however they are caused, so a default button answering Enter from
    // inside a field would show up here.
    QSignalSpy generate(control<QPushButton>("Command1"), &QPushButton::clicked);
    QSignalSpy about(control<QPushButton>("Command2"), &QPushButton::clicked);
    for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
        field->setFocus();
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(field, key);
    }
    QCOMPARE(generate.count(), 0);
    QCOMPARE(about.count(), 0);
    QCOMPARE(outputBytes(), QByteArray());
    QVERIFY(window->isVisible());
}

void MainWindowTest::enterPressesFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");

    for (const char* button : {"Command1", "Command2"}) {
        // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so each
        // button needs both rows.
        QTest::addRow("%s, Enter", button) << button << int(Qt::Key_Return);
        QTest::addRow("%s, keypad Enter", button) << button << int(Qt::Key_Enter);
    }
}

void MainWindowTest::enterPressesFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(int, key);

    QSignalSpy generate(control<QPushButton>("Command1"), &QPushButton::clicked);
    QSignalSpy about(control<QPushButton>("Command2"), &QPushButton::clicked);
    QWidget* focused = control(button);
    focused->setFocus();
    // Esc on a button presses nothing and leaves the window open.
    QTest::keyClick(focused, Qt::Key_Escape);
    // Also shows that both counts are still zero, so the counts checked below come from the Enter
    // key alone.
    QCOMPARE(generate.count() + about.count(), 0);
    QVERIFY(window->isVisible());

    QTest::keyClick(focused, Qt::Key(key));
    QCOMPARE(generate.count(), button == QLatin1String("Command1") ? 1 : 0);
    QCOMPARE(about.count(), button == QLatin1String("Command2") ? 1 : 0);
    // Beyond the signal, the button's effect is checked: an entry in the box or a visible About
    // window.
    if (button == QLatin1String("Command1"))
        QVERIFY(outputBytes().startsWith("<TABLE BORDER=0><TR>\r\n"));
    else
        QVERIFY(test::topLevel(QStringLiteral("frmAbout"))->isVisible());
}

void MainWindowTest::aboutOpensOneWindow()
{
    QTest::mouseClick(control("Command2"), Qt::LeftButton);
    QTest::mouseClick(control("Command2"), Qt::LeftButton);
    // The second click must bring no second window into being.
    QCOMPARE(test::countTopLevels(QStringLiteral("frmAbout")), 1);
    QWidget* about = test::topLevel(QStringLiteral("frmAbout"));
    QVERIFY(about->isVisible());
    QVERIFY(!about->isModal());
    // A window of its own, which the main window may stand in front of.
    QCOMPARE(about->windowType(), frmAbout::windowKind);
    // With a transient parent, a window manager would usually keep About in front of the main
    // window.
    QVERIFY(!about->windowHandle()->transientParent());

    // The main window still takes input while About is open.
    window->activateWindow();
    // Activation is up to the window system and happens some time after the request, so the test
    // waits for it before typing.
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* name = control<QLineEdit>("Text1");
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Jo"));
    QCOMPARE(name->text(), QStringLiteral("Jo"));
}

void MainWindowTest::programEnds_data()
{
    QTest::addColumn<QString>("aboutBefore"); // none, ok (opened then hidden), shown, minimized
    QTest::addColumn<QString>("aboutAfter");  // what the user does with About once main is gone
    // True where no About window is on show when the main window closes; aboutAfter is then left
    // unused.
    QTest::addColumn<bool>("endsWithMain");

    QTest::newRow("About never opened") << "none"
                                        << "" << true;
    QTest::newRow("About hidden with OK") << "ok"
                                          << "" << true;
    QTest::newRow("About shown, then OK") << "shown"
                                          << "ok" << false;
    QTest::newRow("About shown, then Esc") << "shown"
                                           << "esc" << false;
    QTest::newRow("About shown, then close box") << "shown"
                                                 << "close" << false;
    QTest::newRow("About minimized, then OK") << "minimized"
                                              << "ok" << false;
}

void MainWindowTest::programEnds()
{
    QFETCH(QString, aboutBefore);
    QFETCH(QString, aboutAfter);
    QFETCH(bool, endsWithMain);

    if (aboutBefore != QLatin1String("none"))
        QTest::mouseClick(control("Command2"), Qt::LeftButton);
    // A QPointer turns null when its widget is destroyed, which lets the end of the test see that
    // About was deleted and not just hidden.
    QPointer<QWidget> about = test::topLevel(QStringLiteral("frmAbout"));
    if (aboutBefore == QLatin1String("ok"))
        QTest::mouseClick(test::control<QPushButton>(about, "cmdOK"), Qt::LeftButton);
    if (aboutBefore == QLatin1String("minimized"))
        about->showMinimized(); // as a window manager that offers it does

    // Closing the main window must end the program only if About is not open, whether on the
    // screen or minimized.
    QCOMPARE(test::quitsAfter([this] { window->close(); }), endsWithMain);
    // Closing has to destroy the main window, not hide it.
    QVERIFY(!window);
    if (endsWithMain)
        return;

    QVERIFY(about && about->isVisible());
    QVERIFY(!about->isMinimized()); // back on the screen, with no task-bar button to find it by
    // About is now the last window, so each of the three ways of dismissing it must end the
    // program.
    QVERIFY(test::quitsAfter([&] {
        if (aboutAfter == QLatin1String("ok"))
            QTest::mouseClick(test::control<QPushButton>(about, "cmdOK"), Qt::LeftButton);
        else if (aboutAfter == QLatin1String("esc"))
            QTest::keyClick(about, Qt::Key_Escape);
        else
            about->close();
    }));
    // Retries while events are processed, since the deletion may come only after the close has
    // returned.
    QTRY_VERIFY(!about);
}

// Supplies main() with a QApplication and runs the slots. The moc file is included below because a
// class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
