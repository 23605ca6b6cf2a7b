// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// Windows on a screen too small for their own places: moved just far enough onto it, their
// top-left corner kept on it where even that cannot fit, their size kept; and fitted again by the
// same rule when the screen under them shrinks or goes away; one that must move keeps clear of the
// other window's title bar. Run on a 640x480 screen.
#include "about_window.h"
#include "placement.h"
#include "window_support.h"

#include <QScreen>
#include <QtTest>
#include <limits>

using namespace kobrindale;

class PlacementTest : public test::MainWindowFixture
{
    Q_OBJECT

private slots:
    void fitsOnScreen_data();
    void fitsOnScreen();
    void keepsClearOfTitleBar_data();
    void keepsClearOfTitleBar();
    void refitsWhenScreenChanges_data();
    void refitsWhenScreenChanges();
    void windowsStayReachable();
    void aboutShownAgainComesBack_data();
    void aboutShownAgainComesBack();
};

void PlacementTest::fitsOnScreen_data()
{
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("fitted");

    const QMargins frame(4, 24, 4, 4); // a title bar and thin borders
    const QRect screen(0, 0, 640, 480);
    // clang-format off
    //                                                   client area         frame      available area      where it stands
    QTest::newRow("fits: stays")                      << QRect(100, 80, 300, 200) << frame << screen << QRect(100, 80, 300, 200);
    QTest::newRow("fits exactly, frame and all")      << QRect(4, 24, 632, 452)   << frame << screen << QRect(4, 24, 632, 452);
    QTest::newRow("off the right: just far enough")   << QRect(500, 80, 300, 200) << frame << screen << QRect(336, 80, 300, 200);
    QTest::newRow("off the bottom: just far enough")  << QRect(100, 400, 300, 200)<< frame << screen << QRect(100, 276, 300, 200);
    QTest::newRow("off the top: title bar back on")   << QRect(100, 10, 300, 200) << frame << screen << QRect(100, 24, 300, 200);
    QTest::newRow("off the left")                     << QRect(-50, 80, 300, 200) << frame << screen << QRect(4, 80, 300, 200);
    QTest::newRow("wider than the screen: left edge") << QRect(318, 80, 700, 200) << frame << screen << QRect(4, 80, 700, 200);
    QTest::newRow("taller: title bar at the top")     << QRect(318, 139, 353, 542)<< frame << screen << QRect(283, 24, 353, 542);
    QTest::newRow("no frame known")                   << QRect(318, 139, 353, 542)<< QMargins() << screen << QRect(287, 0, 353, 542);
    QTest::newRow("a panel along the top")            << QRect(100, 10, 300, 200) << frame << QRect(0, 32, 640, 448) << QRect(100, 56, 300, 200);
    QTest::newRow("a second screen to the right")     << QRect(1700, 80, 300, 200)<< frame << QRect(1280, 0, 640, 480) << QRect(1616, 80, 300, 200);
    // clang-format on

    // Frames no window manager draws (negative, or leaving no room for the client area), as any
    // client may write them into _NET_FRAME_EXTENTS (32 bits each, read as signed): the window is
    // fitted as if unframed, its client area's top-left on the area. And areas out to the limits
    // of a coordinate.
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    const QMargins largest(most, most, most, most);
    const QRect large(0, 0, 1280, 1024);
    const QRect plane(QPoint(least, least), QPoint(most, most));
    const QRect farCorner(QPoint(most - 639, most - 479), QPoint(most, most));
    // clang-format off
    QTest::newRow("largest frame, fits unframed: stays")  << QRect(318, 139, 353, 542)<< largest << large << QRect(318, 139, 353, 542);
    QTest::newRow("largest frame, fitted unframed")       << QRect(318, 139, 353, 542)<< largest << screen << QRect(287, 0, 353, 542);
    QTest::newRow("the largest title bar: unframed")               << QRect(500, 80, 300, 200) << QMargins(4, most, 4, 4) << screen << QRect(340, 80, 300, 200);
    QTest::newRow("a title bar taller than the screen")   << QRect(100, 80, 300, 200) << QMargins(4, 500, 4, 4) << screen << QRect(100, 80, 300, 200);
    QTest::newRow("borders wider than the screen")        << QRect(500, 80, 300, 200) << QMargins(320, 24, 320, 4) << screen << QRect(340, 80, 300, 200);
    QTest::newRow("a frame of -1: the corner on")         << QRect(-1, -1, 300, 200)  << QMargins(-1, -1, -1, -1) << screen << QRect(0, 0, 300, 200);
    QTest::newRow("the least frame")                      << QRect(100, 80, 300, 200) << QMargins(least, least, least, least) << screen << QRect(100, 80, 300, 200);
    QTest::newRow("the plane's far edge: just far enough")<< QRect(QPoint(most - 299, 80), QPoint(most, 279)) << frame << plane << QRect(most - 303, 80, 300, 200);
    QTest::newRow("the plane's near edge")                << QRect(least, least, 300, 200) << frame << plane << QRect(least + 4, least + 24, 300, 200);
    QTest::newRow("the plane, the largest frame")         << QRect(100, 80, 300, 200) << largest << plane << QRect(-1, -1, 300, 200);
    QTest::newRow("the far corner, the largest frame")    << QRect(100, 80, 300, 200) << largest << farCorner << QRect(most - 639, most - 479, 300, 200);
    QTest::newRow("the far corner, wider than it")        << QRect(100, 80, 700, 200) << frame << farCorner << QRect(QPoint(most - 699, most - 455), QPoint(most, most - 256));
    // clang-format on
}

void PlacementTest::fitsOnScreen()
{
    QFETCH(QRect, place);
    QFETCH(QMargins, frame);
    QFETCH(QRect, available);
    QFETCH(QRect, fitted);

    QCOMPARE(fitOnScreen(place, frame, available), fitted);
}

void PlacementTest::keepsClearOfTitleBar_data()
{
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("titleBar"); // the other window's
    QTest::addColumn<QRect>("fitted");

    const QMargins frame(4, 24, 4, 4);
    constexpr int most = std::numeric_limits<int>::max();
    const QMargins largest(most, most, most, most); // none a window manager draws

    // clang-format off
    //                                                          client area                frame     the other's title bar      where it stands
    QTest::newRow("fits, over the title bar: stays")          << QRect(100, 40, 300, 200) << frame << QRect(0, 0, 640, 24)    << QRect(100, 40, 300, 200);
    QTest::newRow("moved onto it: just below it")             << QRect(-50, 10, 300, 200) << frame << QRect(0, 0, 360, 24)    << QRect(4, 48, 300, 200);
    QTest::newRow("moved beside it: just far enough")         << QRect(500, 80, 300, 200) << frame << QRect(0, 0, 300, 24)    << QRect(336, 80, 300, 200);
    QTest::newRow("moved, its edge on the title bar's")       << QRect(500, 10, 300, 200) << frame << QRect(0, 0, 333, 24)    << QRect(336, 48, 300, 200);
    QTest::newRow("moved short of it: just far enough")       << QRect(100, 400, 300, 200)<< frame << QRect(0, 0, 640, 24)    << QRect(100, 276, 300, 200);
    QTest::newRow("taller than the screen: below it")         << QRect(318, 139, 353, 542)<< frame << QRect(0, 0, 640, 24)    << QRect(283, 48, 353, 542);
    QTest::newRow("room below, to the last pixel")            << QRect(100, -10, 300, 428)<< frame << QRect(0, 0, 640, 24)    << QRect(100, 48, 300, 428);
    QTest::newRow("a pixel short: where the fit put it")      << QRect(100, -10, 300, 429)<< frame << QRect(0, 0, 640, 24)    << QRect(100, 24, 300, 429);
    QTest::newRow("taller, its title bar would leave it")     << QRect(318, 139, 353, 542)<< frame << QRect(0, 440, 640, 24)  << QRect(283, 24, 353, 542);
    QTest::newRow("taller, its title bar just on it")         << QRect(318, 139, 353, 542)<< frame << QRect(0, 424, 640, 32)  << QRect(283, 480, 353, 542);
    QTest::newRow("taller, unframed, its first row just on")  << QRect(318, 139, 353, 542)<< largest << QRect(0, 455, 640, 24)  << QRect(287, 479, 353, 542);
    QTest::newRow("taller, unframed, it would leave it")      << QRect(318, 139, 353, 542)<< QMargins() << QRect(0, 456, 640, 24)  << QRect(287, 0, 353, 542);
    QTest::newRow("no title bar known")                       << QRect(-50, 10, 300, 200) << frame << QRect()                 << QRect(4, 24, 300, 200);
    // clang-format on
}

void PlacementTest::keepsClearOfTitleBar()
{
    QFETCH(QRect, place);
    QFETCH(QMargins, frame);
    QFETCH(QRect, titleBar);
    QFETCH(QRect, fitted);

    const QRect screen(0, 0, 640, 480);
    QCOMPARE(fitOnScreen(place, frame, screen, titleBar), fitted);
    // The same where the screen shrank under it, and where the screen grew, which moves nothing.
    QCOMPARE(refitOnScreen(place, frame, QRect(0, 0, 1280, 1024), screen, titleBar), fitted);
    QCOMPARE(refitOnScreen(place, frame, screen, QRect(0, 0, 1280, 1024), titleBar), place);
}

void PlacementTest::refitsWhenScreenChanges_data()
{
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("before");
    QTest::addColumn<QRect>("after");
    QTest::addColumn<QRect>("fitted");

    const QMargins frame(4, 24, 4, 4);
    const QRect large(0, 0, 1280, 1024);
    const QRect small(0, 0, 640, 480);
    const QRect tiny(0, 0, 320, 240);
    const QRect gone; // the window's screen went away
    // clang-format off
    //                                                       where it stands             frame      the available area before and after    where it stands then
    QTest::newRow("undocked: just far enough, title bar up") << QRect(318, 139, 353, 542) << frame << large  << small << QRect(283, 24, 353, 542);
    QTest::newRow("smaller again: from where it was put")   << QRect(283, 24, 353, 542)  << frame << small  << tiny  << QRect(4, 24, 353, 542);
    QTest::newRow("docked again: stays where it was put")   << QRect(4, 24, 353, 542)    << frame << tiny   << large << QRect(4, 24, 353, 542);
    QTest::newRow("grows, the user's place off it: stays")  << QRect(500, -10, 300, 200) << frame << small  << large << QRect(500, -10, 300, 200);
    QTest::newRow("shrinks, still fits: stays")             << QRect(100, 80, 300, 200)  << frame << large  << small << QRect(100, 80, 300, 200);
    QTest::newRow("shrinks, the user's place: just enough") << QRect(1000, 80, 300, 200) << frame << large  << small << QRect(336, 80, 300, 200);
    QTest::newRow("a panel along the top appears")          << QRect(100, 30, 300, 200)  << frame << small  << QRect(0, 32, 640, 448) << QRect(100, 56, 300, 200);
    QTest::newRow("the panel goes: stays")                  << QRect(100, 56, 300, 200)  << frame << QRect(0, 32, 640, 448) << small  << QRect(100, 56, 300, 200);
    QTest::newRow("turned on its side")                     << QRect(600, 80, 300, 200)  << frame << QRect(0, 0, 1024, 768) << QRect(0, 0, 768, 1024) << QRect(464, 80, 300, 200);
    QTest::newRow("moved to the right of another")          << QRect(100, 80, 300, 200)  << frame << small  << QRect(1280, 0, 640, 480) << QRect(1284, 80, 300, 200);
    QTest::newRow("its monitor unplugged: onto the other")  << QRect(800, 300, 353, 542) << frame << gone   << QRect(0, 0, 640, 1024) << QRect(283, 300, 353, 542);
    QTest::newRow("unplugged, fits the other: stays")       << QRect(100, 80, 300, 200)  << frame << gone   << large << QRect(100, 80, 300, 200);
    QTest::newRow("unplugged, no frame known")              << QRect(800, 300, 353, 542) << QMargins() << gone << small << QRect(287, 0, 353, 542);
    // A frame no window manager draws, written before the work area changes: fitted as if
    // unframed; and work areas out to the limits of a coordinate.
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    const QMargins largest(most, most, most, most);
    const QRect plane(QPoint(least, least), QPoint(most, most));
    QTest::newRow("shrinks, the largest frame")             << QRect(318, 139, 353, 542) << largest << large << small << QRect(287, 0, 353, 542);
    QTest::newRow("to the plane, the largest frame: stays") << QRect(-500, 80, 300, 200) << largest << small << plane << QRect(-500, 80, 300, 200);
    // clang-format on
}

void PlacementTest::refitsWhenScreenChanges()
{
    QFETCH(QRect, place);
    QFETCH(QMargins, frame);
    QFETCH(QRect, before);
    QFETCH(QRect, after);
    QFETCH(QRect, fitted);

    QCOMPARE(refitOnScreen(place, frame, before, after), fitted);
}

namespace {

// Fails unless `window`, with its frame, stands on `available` as far as its size allows: where
// it fits, wholly inside; where it does not, with its top-left corner at the area's own. And
// where it was already inside, exactly at `place`.
void verifyReachable(const QWidget* window, QRect place, QRect available)
{
    const QRect framed = window->frameGeometry();
    QCOMPARE(window->size(), place.size());
    const QMargins frame(
        window->geometry().left() - framed.left(), window->geometry().top() - framed.top(),
        framed.right() - window->geometry().right(), framed.bottom() - window->geometry().bottom());
    if (available.contains(place.marginsAdded(frame))) {
        QCOMPARE(window->geometry(), place);
        return;
    }
    // Each axis: wholly on the area where it fits, its near edge on the area's where it does not.
    const auto verifyAxis = [&](QLatin1String axis, int near, int far, int low, int high) {
        if (far - near > high - low) {
            QCOMPARE(near, low);
            return;
        }
        QVERIFY2(near >= low && far <= high, qPrintable(QStringLiteral("%1: frame from %2 %3 to %4")
                                                            .arg(window->objectName(), axis)
                                                            .arg(near)
                                                            .arg(far)));
    };
    verifyAxis(QLatin1String("x"), framed.left(), framed.right(), available.left(),
               available.right());
    if (QTest::currentTestFailed())
        return;
    verifyAxis(QLatin1String("y"), framed.top(), framed.bottom(), available.top(),
               available.bottom());
    if (QTest::currentTestFailed())
        return;
    // Moved only as far as it had to: touching the edge it was moved from.
    QVERIFY(framed.right() == available.right() || framed.left() == available.left() ||
            framed.bottom() == available.bottom() || framed.top() == available.top());
}

} // namespace

void PlacementTest::windowsStayReachable()
{
    const QRect available = window->screen()->availableGeometry();
    QVERIFY2(!available.contains(test::designedPlace(QStringLiteral("Form1"))),
             "the test runs on a screen too small for the main window's own place");
    verifyReachable(window, test::designedPlace(QStringLiteral("Form1")), available);
    if (QTest::currentTestFailed())
        return;
    QWidget* about = showAbout();
    QVERIFY(about);
    verifyReachable(about, test::designedPlace(QStringLiteral("frmAbout")), available);
}

void PlacementTest::aboutShownAgainComesBack_data()
{
    QTest::addColumn<bool>("byButton");

    QTest::newRow("opened with About") << true;
    // The About window keeps itself on its screen, whoever makes and shows it.
    QTest::newRow("made and shown by itself") << false;
}

void PlacementTest::aboutShownAgainComesBack()
{
    QFETCH(bool, byButton);

    const auto show = [&]() -> QWidget* {
        if (byButton)
            return showAbout();
        QWidget* about = test::topLevel(QStringLiteral("frmAbout"));
        if (!about)
            about = new frmAbout(window);
        about->show(); // shown, not activated: the window manager may leave it inactive
        return QTest::qWaitForWindowExposed(about) ? about : nullptr;
    };
    QWidget* about = show();
    QVERIFY(about);
    const QRect available = about->screen()->availableGeometry();
    // Dragged off the screen's far corner, then hidden with OK and shown again.
    about->move(available.bottomRight() - QPoint(20, 20));
    const QRect dragged = about->geometry();
    QTest::mouseClick(test::control(about, "cmdOK"), Qt::LeftButton);
    QVERIFY(about->isHidden());
    QCOMPARE(show(), about);
    verifyReachable(about, dragged, available);
}

QTEST_MAIN(PlacementTest)
#include "placement_test.moc"
