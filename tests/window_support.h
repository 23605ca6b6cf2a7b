// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// Helpers for the window tests: a fresh main window for each test, finding windows and controls
// by name, and measuring what a user sees of a caption.
#pragma once

#include "design.h"
#include "main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>

namespace kobrindale::test {

// A control of `window` by its name; a missing one stops the test program, naming it, rather
// than crashing it on a null pointer.
template <typename Widget = QWidget>
Widget* control(const QWidget* window, const QString& name)
{
    auto* widget = window->findChild<Widget*>(name);
    if (!widget) {
        qFatal("%s has no %s named %s", qPrintable(window->objectName()),
               Widget::staticMetaObject.className(), qPrintable(name));
    }
    return widget;
}

// The shown or hidden top-level window with this object name, if one exists.
inline QWidget* topLevel(const QString& name)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->objectName() == name)
            return window;
    }
    return nullptr;
}

inline int countTopLevels(const QString& name)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return int(std::count_if(windows.begin(), windows.end(),
                             [&](QWidget* window) { return window->objectName() == name; }));
}

// The offscreen platform cannot raise a window and says so each time the About button raises
// the About window; a soak of a thousand presses would drown its own report in that warning.
inline void silenceOffscreenRaiseWarning()
{
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (message == QLatin1String("This plugin does not support raise()"))
                return;
            previous(type, context, message);
        });
}

// Runs the event loop, as the program does, with `action` as its first event. True when the
// application then quits on its own (its last window gone); false when it is still running a
// moment later.
inline bool quitsAfter(const std::function<void()>& action)
{
    QTimer::singleShot(0, qApp, action);
    QTimer stillRunning;
    stillRunning.setSingleShot(true);
    QObject::connect(&stillRunning, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    stillRunning.start(500);
    return QApplication::exec() == 0;
}

// The part of `widget` a user can see, in its own coordinates: inside its window and not under
// a sibling stacked above it.
inline QRegion visibleRegion(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    QRegion region = QRegion(widget->geometry()) & parent->rect();
    bool above = false;
    for (const QObject* child : parent->children()) {
        if (child == widget) {
            above = true;
        } else if (const auto* sibling = qobject_cast<const QWidget*>(child); above && sibling) {
            region -= sibling->geometry();
        }
    }
    return region.translated(-widget->pos());
}

// A caption as drawn, and the room it has: the widget's visible part, and for a button or check
// box only the contents area its style leaves for text. Both in the widget's own coordinates. The
// caption runs across as far as its letters advance, and up and down only as far as they draw: a
// face's line (its ascent and descent) may reach beyond every letter it has, and what must be
// seen is the letters.
struct Caption
{
    QRect text;
    QRegion room;
};

// The lines a text takes, narrowed up and down to what its letters draw; never wider, as at a
// fractional scale the letters' rounded ink may stand a pixel past the rounded line.
inline QRect letters(const QFontMetrics& metrics, QRect lines, const QString& text)
{
    const QRect ink = metrics.tightBoundingRect(text);
    const int firstBaseline = lines.top() + metrics.ascent();
    const int lastBaseline = lines.bottom() + 1 - metrics.descent();
    lines.setTop(qMax(lines.top(), firstBaseline + ink.top()));
    lines.setBottom(qMin(lines.bottom(), lastBaseline + ink.bottom()));
    return lines;
}

inline Caption measureCaption(const QWidget* widget)
{
    const QFontMetrics metrics(widget->font());
    const QRegion visible = visibleRegion(widget);
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect lines = metrics.boundingRect(label->contentsRect(), flags, label->text());
        return {letters(metrics, lines, label->text()), visible};
    }
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool checkBox = qobject_cast<const QCheckBox*>(button);
    QRect contents = button->style()->subElementRect(
        checkBox ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, button);
#ifdef Q_OS_WIN
    // The Windows styles reserve padding around a push button's text inside its bevel, and draw
    // the text over that padding where it needs the room, as Windows' own buttons do: there the
    // room is the face inside the bevel.
    if (!checkBox) {
        const int bevel =
            button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
        contents = button->rect().adjusted(bevel, bevel, -bevel, -bevel);
    }
#endif
    const int flags = checkBox ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
    const QRect lines = metrics.boundingRect(contents, flags, button->text());
    return {letters(metrics, lines, button->text()), visible & contents};
}

// Fails, naming the widget and its font, unless its whole caption lies where it can be seen.
inline void verifyCaptionFits(const QWidget* widget)
{
    const Caption caption = measureCaption(widget);
    QVERIFY2(
        (QRegion(caption.text) - caption.room).isEmpty(),
        qPrintable(QStringLiteral("%1: caption %2x%3 at %4,%5 does not fit in %6x%7; font %8 %9px")
                       .arg(widget->objectName())
                       .arg(caption.text.width())
                       .arg(caption.text.height())
                       .arg(caption.text.x())
                       .arg(caption.text.y())
                       .arg(caption.room.boundingRect().width())
                       .arg(caption.room.boundingRect().height())
                       .arg(QFontInfo(widget->font()).family())
                       .arg(QFontInfo(widget->font()).pixelSize())));
}

// Every label, button and check box of a window.
inline QList<QWidget*> captionedControls(QWidget* window)
{
    QList<QWidget*> widgets;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (qobject_cast<QLabel*>(child) || qobject_cast<QAbstractButton*>(child))
            widgets.append(child);
    }
    return widgets;
}

// Fails, naming the face and where it comes from, unless the window is drawn in MS Sans Serif or
// a narrow face that stands in for it (in a wider one the captions cannot fit): the one the test
// run names in KOBRINDALE_TEST_FACE, where it names one.
inline void verifyDialogFace(const QWidget* window)
{
    // Without the foundry Qt names where more than one brings the face: "Nimbus Sans Narrow [urw]".
    const QString face = QFontInfo(window->font()).family().section(QStringLiteral(" ["), 0, 0);
    const QString named = qEnvironmentVariable("KOBRINDALE_TEST_FACE");
    if (!named.isEmpty()) {
        QCOMPARE(face, named);
        return;
    }
    QVERIFY2(face == QLatin1String("MS Sans Serif") ||
                 face == QLatin1String("Liberation Sans Narrow") ||
                 face == QLatin1String("Nimbus Sans Narrow"),
             qPrintable(QStringLiteral("the windows are drawn in %1: Liberation Sans Narrow, which "
                                       "stands in for MS Sans Serif, is missing, and so is Nimbus "
                                       "Sans Narrow (Debian: %2)")
                            .arg(face, QStringLiteral(KOBRINDALE_FACE_PACKAGE))));
}

// Fails, naming the first caption that does not fit, unless the window is drawn in the dialog
// face, has `count` captioned controls and every caption lies where it can be seen; in Nimbus
// Sans Narrow, every caption but the one `cutInNimbus` names, which must not fit.
inline void verifyEveryCaptionFits(QWidget* window, qsizetype count,
                                   const QString& cutInNimbus = {})
{
    verifyDialogFace(window);
    if (QTest::currentTestFailed())
        return;
    const bool nimbus = QFontInfo(window->font()).family().startsWith(QLatin1String("Nimbus"));
    const QList<QWidget*> captioned = captionedControls(window);
    QCOMPARE(captioned.size(), count);
    for (const QWidget* widget : captioned) {
        if (nimbus && widget->objectName() == cutInNimbus)
            QEXPECT_FAIL("",
                         "Nimbus Sans Narrow has Liberation Sans Narrow's widths, but its taller "
                         "ascent sets a line 2 px lower: the last row of this caption's descenders "
                         "falls past the window's edge",
                         Continue);
        verifyCaptionFits(widget);
        if (QTest::currentTestFailed())
            return;
    }
}

// Fails unless `window` carries the application icon at each of its sizes, pixel for pixel as
// the PNG files draw it (compared premultiplied, the form Qt keeps pixmaps in).
inline void verifyAppIcon(const QWidget* window)
{
    const QIcon icon = window->windowIcon();
    const QList<QSize> sizes = {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    QCOMPARE(icon.availableSizes(), sizes);
    for (const QSize& size : sizes) {
        const QImage drawn(QStringLiteral(":/icons/kobrindale-%1.png").arg(size.width()));
        QVERIFY(!drawn.isNull());
        QCOMPARE(
            icon.pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
            drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

// The window tests' base: every test function starts with a freshly opened main window, active
// as the program's is, and ends with every window of the program gone.
class MainWindowFixture : public QObject
{
    Q_OBJECT

protected:
    template <typename Widget = QWidget>
    Widget* control(const QString& name) const
    {
        return test::control<Widget>(window, name);
    }

    // Presses About and returns the About window once it is active, or null.
    QWidget* showAbout()
    {
        QTest::mouseClick(control("Command2"), Qt::LeftButton);
        QWidget* about = topLevel(QStringLiteral("frmAbout"));
        return about && QTest::qWaitForWindowActive(about) ? about : nullptr;
    }

    QPointer<Form1> window;

private slots:
    void initTestCase() { silenceOffscreenRaiseWarning(); }

    void init()
    {
        window = new Form1;
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    void cleanup()
    {
        delete window;
        delete topLevel(QStringLiteral("frmAbout"));
    }
};

} // namespace kobrindale::test
