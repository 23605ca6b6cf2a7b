// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// What the toolkit is told as the program starts: never the user's command line, and the X11
// platform on a Wayland session that offers an X server, unless the user named a platform.
#include "windows/toolkit_arguments.h"

#include <QStringList>
#include <QtTest>

using namespace kobrindale;

class ToolkitArgumentsTest : public QObject
{
    Q_OBJECT

private slots:
    void choosesWindowSystem_data();
    void choosesWindowSystem();
};

void ToolkitArgumentsTest::choosesWindowSystem_data()
{
    QTest::addColumn<QString>("qtPlatform");
    QTest::addColumn<QString>("sessionType");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("x11Display");
    QTest::addColumn<QStringList>("arguments");

    const QStringList plain{"/usr/bin/kobrindale"};
    const QStringList throughX{"/usr/bin/kobrindale", "-platform", "xcb;wayland"};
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

void ToolkitArgumentsTest::choosesWindowSystem()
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

QTEST_APPLESS_MAIN(ToolkitArgumentsTest)
#include "toolkit_arguments_test.moc"
