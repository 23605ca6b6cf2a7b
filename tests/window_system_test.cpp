// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// What the toolkit is told as the program starts: never the user's command line, and the X11
// platform on a Wayland session that offers an X server, unless the user named a platform; and
// what the program says when no window can be opened.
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

void WindowSystemTest::saysWhyNoWindowOpened_data()
{
    QTest::addColumn<QString>("qtPlatform");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("x11Display");
    QTest::addColumn<QString>("why");

    // clang-format off
    //                                                QT_QPA_PLATFORM, WAYLAND_DISPLAY, DISPLAY
    QTest::newRow("no display at all")            << ""         << ""          << ""    << "no X11 or Wayland display (DISPLAY and WAYLAND_DISPLAY are not set)";
    QTest::newRow("an X server not there")        << ""         << ""          << ":99" << "the X server at :99 cannot be reached";
    QTest::newRow("a compositor not there")       << ""         << "wayland-9" << ""    << "the Wayland compositor at wayland-9 cannot be reached";
    QTest::newRow("neither there")                << ""         << "wayland-9" << ":99" << "the X server at :99 and the Wayland compositor at wayland-9 cannot be reached";
    QTest::newRow("xcb named, X server not there")<< "xcb"      << "wayland-9" << ":99" << "the X server at :99 cannot be reached";
    QTest::newRow("xcb named, no DISPLAY")        << "xcb"      << "wayland-9" << ""    << "no X11 display (DISPLAY is not set)";
    QTest::newRow("Wayland named, not there")     << "wayland"  << "wayland-9" << ":99" << "the Wayland compositor at wayland-9 cannot be reached";
    QTest::newRow("Wayland named, none set")      << "wayland"  << ""          << ":99" << "no Wayland display (WAYLAND_DISPLAY is not set)";
    QTest::newRow("an unknown platform named")    << "nonesuch" << "wayland-0" << ":0"  << "the platform \"nonesuch\" named in QT_QPA_PLATFORM cannot be started";
    // clang-format on
}

void WindowSystemTest::saysWhyNoWindowOpened()
{
    QFETCH(QString, qtPlatform);
    QFETCH(QString, waylandDisplay);
    QFETCH(QString, x11Display);
    QFETCH(QString, why);

    const DesktopSession session{qtPlatform.toStdString(), "", waylandDisplay.toStdString(),
                                 x11Display.toStdString()};
    QCOMPARE(QString::fromStdString(whyNoWindow(session)), why);
}

QTEST_APPLESS_MAIN(WindowSystemTest)
#include "window_system_test.moc"
