// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// What the toolkit is told as the program starts: never the user's command line, and the X11
// platform on a Wayland session that offers an X server, unless the user named a platform; the
// platforms it then tries, read as it reads them; and the one line the program says when no
// window can be opened.
#include "window_system.h"

#include <QStringList>
#include <QtTest>

using namespace kobrindale;

class WindowSystemTest : public QObject
{
    Q_OBJECT

private slots:
    void choosesWindowSystem_data();
    void choosesWindowSystem();
    void readsPlatformsAsToolkitDoes_data();
    void readsPlatformsAsToolkitDoes();
    void saysWhyNoWindowOpened_data();
    void saysWhyNoWindowOpened();
};

void WindowSystemTest::choosesWindowSystem_data()
{
    QTest::addColumn<QString>("qtPlatform");
    QTest::addColumn<QString>("sessionType");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("x11Display");
    QTest::addColumn<QStringList>("arguments");

    const QStringList plain{"/usr/bin/kobrindale"};
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QStringList throughX{"/usr/bin/kobrindale", "-platform", "xcb;wayland"};
#else // Windows and macOS have one window system each: the toolkit hears the name alone
    const QStringList throughX = plain;
#endif
    // clang-format off
    //                                                         QT_QPA_PLATFORM, XDG_SESSION_TYPE, WAYLAND_DISPLAY, DISPLAY
    QTest::newRow("X11 session")                            << ""        << "x11"     << ""          << ":0" << plain;
    QTest::newRow("Wayland session with Xwayland")          << ""        << "wayland" << "wayland-0" << ":0" << throughX;
    QTest::newRow("Wayland display, no session type")       << ""        << ""        << "wayland-0" << ":1" << throughX;
    QTest::newRow("Wayland session type, no display named") << ""        << "wayland" << ""          << ":0" << throughX;
    QTest::newRow("Wayland session without an X server")    << ""        << "wayland" << "wayland-0" << ""   << plain;
    QTest::newRow("user named Wayland")                     << "wayland" << "wayland" << "wayland-0" << ":0" << plain;
    QTest::newRow("user named xcb")                         << "xcb"     << "wayland" << "wayland-0" << ":0" << plain;
    QTest::newRow("no session at all")                      << ""        << ""        << ""          << ""   << plain;
    // clang-format on
}

void WindowSystemTest::choosesWindowSystem()
{
    QFETCH(QString, qtPlatform);
    QFETCH(QString, sessionType);
    QFETCH(QString, waylandDisplay);
    QFETCH(QString, x11Display);
    QFETCH(QStringList, arguments);

    const DesktopSession session{qtPlatform.toStdString(), sessionType.toStdString(),
                                 waylandDisplay.toStdString(), x11Display.toStdString()};
    QStringList told;
    for (const std::string& argument : toolkitArguments("/usr/bin/kobrindale", session))
        told << QString::fromStdString(argument);
    QCOMPARE(told, arguments);
}

void WindowSystemTest::readsPlatformsAsToolkitDoes_data()
{
    QTest::addColumn<QString>("qtPlatform");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("x11Display");
    QTest::addColumn<QString>("tried"); // each as "name>key", "*" where the user named it

    // clang-format off
    //                                                   QT_QPA_PLATFORM,              WAYLAND_DISPLAY, DISPLAY
    QTest::newRow("one named")                      << "xcb"                        << ""          << ":0" << "xcb>xcb*";
    QTest::newRow("any case")                       << "XCB"                        << ""          << ":0" << "XCB>xcb*";
    QTest::newRow("a list, in order")               << "wayland;xcb"                << "w-0"       << ":0" << "wayland>wayland* xcb>xcb*";
    QTest::newRow("arguments after the name")       << "offscreen:configfile=a.json"<< ""          << ""   << "offscreen>offscreen*";
    QTest::newRow("empty entries skipped")          << ";;xcb;"                     << ""          << ":0" << "xcb>xcb*";
    QTest::newRow("spaces are part of the name")    << " xcb"                       << ""          << ":0" << " xcb> xcb*";
    QTest::newRow("a name is not part of a word")   << "xcbx;notwayland"            << ""          << ":0" << "xcbx>xcbx* notwayland>notwayland*";
    QTest::newRow("nothing named, X11")             << ""                           << ""          << ":0" << "xcb>xcb";
    QTest::newRow("nothing named, nothing set")     << ""                           << ""          << ""   << "xcb>xcb";
    QTest::newRow("nothing named, Wayland alone")   << ""                           << "w-0"       << ""   << "wayland>wayland xcb>xcb";
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    QTest::newRow("nothing named, Wayland and X11") << ""                           << "w-0"       << ":0" << "xcb>xcb wayland>wayland";
#endif
    // clang-format on
}

void WindowSystemTest::readsPlatformsAsToolkitDoes()
{
    QFETCH(QString, qtPlatform);
    QFETCH(QString, waylandDisplay);
    QFETCH(QString, x11Display);
    QFETCH(QString, tried);

    const DesktopSession session{qtPlatform.toStdString(), "", waylandDisplay.toStdString(),
                                 x11Display.toStdString()};
    QStringList read;
    for (const PlatformTried& platform : platformsTried(session)) {
        read << QString::fromStdString(platform.name + ">" + platform.key +
                                       (platform.named ? "*" : ""));
    }
    QCOMPARE(read.join(u' '), tried);
}

namespace {

// The platforms Debian's Qt lists when it gives up.
const std::vector<std::string> debianPlatforms = {
    "eglfs",        "linuxfb", "minimal", "minimalegl",  "offscreen",
    "vkkhrdisplay", "vnc",     "wayland", "wayland-egl", "xcb"};

// An obstacle written briefly: "x11 refused: <the server's words>", "x11 unreachable", "x11 no
// screen", "x11 bad name", "x11 accepted", "no screen: <platform>", "colours: <bits>", "gave up:
// <words>", "no widget window: <platform>", or "" for a toolkit that gave up having asked no X
// server; "unlisted" for one that listed no platforms.
Obstacle obstacle(const QString& brief)
{
    Obstacle obstacle;
    obstacle.toolkitPlatforms = debianPlatforms;
    const QString words = brief.section(QStringLiteral(": "), 1);
    if (brief.startsWith(u"x11 refused"))
        obstacle.x11 = {XServerAnswer::Refused, words.toStdString()};
    else if (brief == u"x11 unreachable")
        obstacle.x11 = {XServerAnswer::Unreachable, {}};
    else if (brief == u"x11 no screen")
        obstacle.x11 = {XServerAnswer::NoSuchScreen, {}};
    else if (brief == u"x11 bad name")
        obstacle.x11 = {XServerAnswer::BadName, {}};
    else if (brief == u"x11 accepted")
        obstacle.x11 = {XServerAnswer::Accepted, {}};
    else if (brief == u"unlisted")
        obstacle.toolkitPlatforms.clear();
    else if (brief.startsWith(u"no screen"))
        obstacle = {Obstacle::NoScreen, {}, {}, words.toStdString(), 0, {}};
    else if (brief.startsWith(u"no widget window"))
        obstacle = {Obstacle::NoWidgetWindow, {}, {}, words.toStdString(), 0, {}};
    else if (brief.startsWith(u"colours"))
        obstacle = {Obstacle::TooFewColours, {}, {}, "xcb", words.toInt(), {}};
    else if (brief.startsWith(u"gave up"))
        obstacle = {Obstacle::GaveUpLater, {}, {}, "xcb", 0, words.toStdString()};
    return obstacle;
}

} // namespace

void WindowSystemTest::saysWhyNoWindowOpened_data()
{
    QTest::addColumn<QString>("qtPlatform");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("x11Display");
    QTest::addColumn<QString>("found"); // what the program found out (obstacle() above)
    QTest::addColumn<QString>("why");

    const QString has = QStringLiteral("; it has eglfs, linuxfb, minimal, minimalegl, offscreen, "
                                       "vkkhrdisplay, vnc, wayland, wayland-egl, xcb");
    const QString cookie =
        QStringLiteral(": XAUTHORITY or the cookie in it does not match the server's");
    // clang-format off
    //                                                       QT_QPA_PLATFORM, WAYLAND_DISPLAY, DISPLAY, found
    QTest::newRow("nothing set")                         << ""           << ""          << ""          << ""                 << "no X11 or Wayland display (DISPLAY and WAYLAND_DISPLAY are not set)";
    QTest::newRow("an X server not there")               << ""           << ""          << ":99"       << "x11 unreachable"  << "the X server at :99 cannot be reached";
    QTest::newRow("a wrong cookie")                      << ""           << ""          << ":325"      << "x11 refused: Invalid MIT-MAGIC-COOKIE-1 key"
                                                                                                       << "the X server at :325 refused the connection (Invalid MIT-MAGIC-COOKIE-1 key)" + cookie;
    QTest::newRow("no cookie")                           << ""           << ""          << ":325"      << "x11 refused: Authorization required, but no authorization protocol specified"
                                                                                                       << "the X server at :325 refused the connection (Authorization required, but no authorization protocol specified)" + cookie;
    QTest::newRow("a refusal that is not the cookie's")  << ""           << ""          << ":325"      << "x11 refused: Maximum number of clients reached"
                                                                                                       << "the X server at :325 refused the connection (Maximum number of clients reached)";
    QTest::newRow("a screen the server does not have")   << ""           << ""          << ":325.9"    << "x11 no screen"    << "the X server at :325 has no screen 9 (DISPLAY is :325.9)";
    QTest::newRow("a screen, over the network")          << ""           << ""          << "host:3.2"  << "x11 no screen"    << "the X server at host:3 has no screen 2 (DISPLAY is host:3.2)";
    QTest::newRow("not an X display name")               << ""           << ""          << "nonsense"  << "x11 bad name"     << "DISPLAY \"nonsense\" does not name an X server";
    QTest::newRow("a compositor not there")              << ""           << "wayland-9" << ""          << ""                 << "the Wayland compositor at wayland-9 cannot be reached";
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) // through the X server first, as the program asks
    QTest::newRow("neither there")                       << ""           << "wayland-9" << ":99"       << "x11 unreachable"  << "the X server at :99 cannot be reached; the Wayland compositor at wayland-9 cannot be reached";
#endif
    QTest::newRow("xcb named, X server not there")       << "xcb"        << "wayland-9" << ":99"       << "x11 unreachable"  << "the X server at :99 cannot be reached";
    QTest::newRow("XCB named, no DISPLAY")               << "XCB"        << "wayland-9" << ""          << ""                 << "no X11 display (DISPLAY is not set)";
    QTest::newRow("Wayland named, not there")            << "wayland"    << "wayland-9" << ":99"       << ""                 << "the Wayland compositor at wayland-9 cannot be reached";
    QTest::newRow("Wayland named, none set")             << "wayland"    << ""          << ":99"       << ""                 << "no Wayland display (WAYLAND_DISPLAY is not set)";
    QTest::newRow("an unknown platform")                 << "nonesuch"   << "wayland-0" << ":0"        << ""                 << "the toolkit has no platform \"nonesuch\" (named in QT_QPA_PLATFORM)" + has;
    QTest::newRow("misspelt, X server there")            << "xcbx"       << ""          << ":0"        << ""                 << "the toolkit has no platform \"xcbx\" (named in QT_QPA_PLATFORM)" + has;
    QTest::newRow("a space before the name")             << " xcb"       << ""          << ":0"        << ""                 << "the toolkit has no platform \" xcb\" (named in QT_QPA_PLATFORM)" + has;
    QTest::newRow("two unknown")                         << "a;notwayland" << ""        << ":0"        << ""                 << "the toolkit has no platform \"a\" or \"notwayland\" (named in QT_QPA_PLATFORM)" + has;
    QTest::newRow("one unknown, then one refused")       << "nonesuch;xcb" << ""        << ":325"      << "x11 refused: Invalid MIT-MAGIC-COOKIE-1 key"
                                                                                                       << "the toolkit has no platform \"nonesuch\" (named in QT_QPA_PLATFORM)" + has +
                                                                                                          "; the X server at :325 refused the connection (Invalid MIT-MAGIC-COOKIE-1 key)" + cookie;
    QTest::newRow("a known platform that fails")         << "eglfs"      << ""          << ""          << ""                 << "the platform \"eglfs\" named in QT_QPA_PLATFORM could not be started";
    QTest::newRow("the toolkit listed none")             << "nonesuch"   << ""          << ""          << "unlisted"         << "the platform \"nonesuch\" named in QT_QPA_PLATFORM could not be started";
    QTest::newRow("X accepted, the toolkit did not")     << ""           << ""          << ":0"        << "x11 accepted"     << "the toolkit could not use the X server at :0";
    QTest::newRow("started, no screen")                  << "linuxfb"    << ""          << ""          << "no screen: linuxfb" << "the platform \"linuxfb\" started but offers no screen";
    QTest::newRow("started, shows no widgets")           << "vkkhrdisplay" << ""        << ""          << "no widget window: vkkhrdisplay" << "the platform \"vkkhrdisplay\" cannot show a window of widgets";
    QTest::newRow("too few colours")                     << ""           << ""          << ":0"        << "colours: 8"       << "the screen has 8-bit colour; 15-bit or more is needed";
    QTest::newRow("gave up once started")                << ""           << ""          << ":0"        << "gave up: Cannot create window: no screens available"
                                                                                                       << "the toolkit gave up: Cannot create window: no screens available";
    // clang-format on
}

void WindowSystemTest::saysWhyNoWindowOpened()
{
    QFETCH(QString, qtPlatform);
    QFETCH(QString, waylandDisplay);
    QFETCH(QString, x11Display);
    QFETCH(QString, found);
    QFETCH(QString, why);

    const DesktopSession session{qtPlatform.toStdString(), "", waylandDisplay.toStdString(),
                                 x11Display.toStdString()};
    QCOMPARE(QString::fromStdString(whyNoWindow(session, obstacle(found))), why);
}

QTEST_APPLESS_MAIN(WindowSystemTest)
#include "window_system_test.moc"
