// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The About window: its texts and look, and how OK, Enter, Esc and the close box treat it.
#include "about_window.h"
#include "main_window.h"
#include "window_support.h"

#include <QAccessible>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace kobrindale;

// Drives the About window through its life: opened from the main window, read by eye and by screen
// reader, dismissed with OK or a key, or closed outright. Each test opens it through the fixture's
// showAbout() and compares it with the designed controls and places that the test helpers supply.
// Qt Test runs each private slot as a test, and a slot ending in _data first fills the rows for
// its namesake. The last two tests contrast the ways out: OK hides a window that is used again,
// closing destroys it.
class AboutWindowTest : public test::MainWindowFixture
{
    Q_OBJECT

private slots:
    void showsItsTexts_data();
    void showsItsTexts();
    void standsAndLooksAsLaidOut();
    void everyCaptionFits();
    void heardInFull();
    void okHidesAndReusesWindow_data();
    void okHidesAndReusesWindow();
    void closeBoxDestroysAndRecreates();

private:
    // Takes the window as an argument because closeBoxDestroysAndRecreates needs the button of the
    // second window, not the first.
    static QPushButton* okButton(QWidget* about)
    {
        return test::control<QPushButton>(about, "cmdOK");
    }
};

// Only the labels among the designed controls become rows. Each row is tagged with its control's
// name, which showsItsTexts uses to find the label, so the tag is data and not just a title.
void AboutWindowTest::showsItsTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<double>("pointSize");
    QTest::addColumn<bool>("bold"); // the headings

    for (const test::Designed& row : test::designedControls(QStringLiteral("frmAbout"))) {
        if (row.kind == QLatin1String("QLabel"))
            QTest::newRow(qPrintable(row.control))
                << row.text << row.twips << row.pointSize << row.bold;
    }
}

void AboutWindowTest::showsItsTexts()
{
    QFETCH(QString, text);
    QFETCH(QRect, twips);
    QFETCH(double, pointSize);
    QFETCH(bool, bold);

    QWidget* about = showAbout();
    QVERIFY(about);
    auto* label = test::control<QLabel>(about, QTest::currentDataTag());
    QCOMPARE(label->text(), text);
    QCOMPARE(label->geometry(), test::twipsToPixels(twips));
    QVERIFY(label->wordWrap());
    QCOMPARE(label->font().bold(), bold);
    QCOMPARE(label->font().pointSizeF(), pointSize);
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    // A screen reader reads the same text.
    QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), text);
}

void AboutWindowTest::standsAndLooksAsLaidOut()
{
    QWidget* about = showAbout();
    QVERIFY(about);
    QCOMPARE(about->windowTitle(), test::aboutTitle());
    QCOMPARE(about->geometry(), test::designedPlace(QStringLiteral("frmAbout")));
    // Equal minimum and maximum sizes mean that the user can't resize the window.
    QCOMPARE(about->minimumSize(), about->maximumSize());
    QVERIFY(!(about->windowFlags() & Qt::WindowMinMaxButtonsHint));
    test::verifyAppIcon(about);
    QCOMPARE(about->windowType(), frmAbout::windowKind);

    QPushButton* ok = okButton(about);
    const test::Designed designedOk = test::designed(QStringLiteral("frmAbout"), ok->objectName());
    QCOMPARE(ok->text(), designedOk.text);
    QCOMPARE(ok->geometry(), test::twipsToPixels(designedOk.twips));
    QVERIFY(ok->isDefault());
    QCOMPARE(QAccessible::queryAccessibleInterface(ok)->text(QAccessible::Name),
             QStringLiteral("OK"));
    QCOMPARE(QApplication::focusWidget(), ok);

    // The groove: grey over white, from just inside the left edge to the right one.
    const auto* grey = test::control(about, "Line1(1)");
    // Both lines end at x = 377 (6 + 372 - 1 and 7 + 371 - 1); the white one starts a pixel
    // further right and covers rows 164 and 165.
    const auto* white = test::control(about, "Line1(0)");
    QCOMPARE(grey->geometry(), QRect(6, 163, 372, 1));
    QCOMPARE(white->geometry(), QRect(7, 164, 371, 2));
    const QImage image = about->grab().toImage();
    // Logical x 100 reads image column 100 at scale 1 and column 201 at scale 2, since 100.5 * 2 =
    // 201.
    const auto colourAt = [&](int x, int y) { // the middle of a logical pixel, at any scale
        const qreal ratio = image.devicePixelRatio();
        return image.pixelColor(int((x + 0.5) * ratio), int((y + 0.5) * ratio));
    };
    // Row 162, just above the groove, must still show the window's own colour.
    QCOMPARE(colourAt(100, 162), about->palette().color(QPalette::Window));
    QCOMPARE(colourAt(100, 163), QColor(128, 128, 128));
    QCOMPARE(colourAt(100, 164), QColor(Qt::white));
    QCOMPARE(colourAt(100, 165), QColor(Qt::white));
}

void AboutWindowTest::everyCaptionFits()
{
    QWidget* about = showAbout();
    QVERIFY(about);
    test::verifyEveryCaptionFits(about, 10);
}

void AboutWindowTest::heardInFull()
{
    QWidget* about = showAbout();
    QVERIFY(about);
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(about);
    QCOMPARE(dialog->role(), QAccessible::Dialog);
    QCOMPARE(dialog->text(QAccessible::Name), test::aboutTitle());

    // As the window opens a screen reader reads its description: the whole text in reading
    // order, each value after its heading.
    const QStringList readingOrder = dialog->text(QAccessible::Description).split(u'\n');
    // Four headed values and the disclaimer. Checking the size first keeps the indexing below
    // within the list.
    QCOMPARE(readingOrder.size(), 5);
    // Listed in reading order, which is not the order of the indices: Label1(2) comes before
    // Label1(1).
    const std::pair<const char*, const char*> headed[] = {{"Label1(0)", "lblTitle"},
                                                          {"Label1(2)", "lblVersion"},
                                                          {"Label1(1)", "lblDescription"},
                                                          {"Label1(3)", "Label2"}};
    for (qsizetype i = 0; i < 4; ++i) {
        const auto* heading = test::control<QLabel>(about, headed[i].first);
        auto* value = test::control<QLabel>(about, headed[i].second);
        QCOMPARE(readingOrder[i], heading->text() + u' ' + value->text());
        // Read line by line, each value is labelled by its heading.
        const auto labels =
            QAccessible::queryAccessibleInterface(value)->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->object(), heading);
    }
    auto* disclaimer = test::control<QLabel>(about, "lblDisclaimer");
    QCOMPARE(readingOrder[4], disclaimer->text());
    QAccessibleInterface* warning = QAccessible::queryAccessibleInterface(disclaimer);
    QCOMPARE(warning->role(), QAccessible::Paragraph);
    QCOMPARE(warning->text(QAccessible::Name), disclaimer->text());

    // The groove, two lines drawn, is one separator heard.
    int separators = 0;
    for (int i = 0; i < dialog->childCount(); ++i) {
        QAccessibleInterface* child = dialog->child(i);
        // A child's index must lead back to the same child, or a reader walking the tree would
        // lose its place.
        QCOMPARE(dialog->indexOfChild(child), i);
        separators += child->role() == QAccessible::Separator;
    }
    QCOMPARE(separators, 1);
    // One less than the widgets, because the two groove lines count as a single child.
    QCOMPARE(dialog->childCount(), about->findChildren<QWidget*>().size() - 1);
}

void AboutWindowTest::okHidesAndReusesWindow_data()
{
    QTest::addColumn<int>("key"); // 0: a click on OK

    QTest::newRow("click") << 0;
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void AboutWindowTest::okHidesAndReusesWindow()
{
    QFETCH(int, key);

    // A QPointer turns null when its window is deleted, so the check after the dismissal can tell
    // hidden from destroyed.
    QPointer<QWidget> about = showAbout();
    QVERIFY(about);
    // Moved off its designed place, so that finding the same geometry on reopening shows the
    // position was kept.
    about->move(about->pos() + QPoint(40, 30));
    const QRect moved = about->geometry();

    // The keys are sent to the window, not to the button, yet each must arrive as exactly one
    // click of OK.
    QSignalSpy pressed(okButton(about), &QPushButton::clicked);
    if (key)
        QTest::keyClick(about, Qt::Key(key));
    else
        QTest::mouseClick(okButton(about), Qt::LeftButton);
    QCOMPARE(pressed.count(), 1);
    QVERIFY(about && about->isHidden());
    QVERIFY(window->isVisible());

    QCOMPARE(showAbout(), about.data());
    QVERIFY(about->isVisible());
    QCOMPARE(about->geometry(), moved);
    QCOMPARE(QApplication::focusWidget(), okButton(about));
    QCOMPARE(test::countTopLevels(QStringLiteral("frmAbout")), 1);
}

void AboutWindowTest::closeBoxDestroysAndRecreates()
{
    QPointer<QWidget> about = showAbout();
    QVERIFY(about);
    about->move(about->pos() + QPoint(40, 30));

    about->close(); // what the close box does
    // Deletion may wait for the event loop, so this keeps processing events until the pointer is
    // null.
    QTRY_VERIFY(!about);
    QVERIFY(window->isVisible());

    QWidget* again = showAbout();
    QVERIFY(again);
    // Back at the designed place: the move made on the destroyed window is not carried over.
    QCOMPARE(again->geometry(), test::designedPlace(QStringLiteral("frmAbout")));
    QCOMPARE(QApplication::focusWidget(), okButton(again));
}

// Supplies main() with a QApplication. The moc output is included below it because the Q_OBJECT
// class is declared in a source file.
QTEST_MAIN(AboutWindowTest)
#include "about_window_test.moc"
