// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// What the toolkit is told as the program starts: the X11 platform on a Wayland session that
// offers an X server, unless the user named a platform; the platforms it then tries, read as it
// reads them; and the one line the program says when no window can be opened.
#include "window_system.h"

#include <QGuiApplication>
#include <QStringList>
#include <QtTest>

using namespace kobrindale;

// Checks the choice of platforms, the reading of the platform list, the wording of a failure and
// the list of installed plugins. The first three tests take their input from tables: the matching
// _data function fills the rows, and the test packs a row's strings into a DesktopSession and
// compares one result. Failures are not provoked: the helpers build a Found by hand, so those rows
// need no X server or compositor. The last test compares with the real toolkit, which it gets by
// running this same executable again with an environment variable that main looks at before it
// does anything else.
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
    // It has no _data partner, so it runs once, without a table.
    void listsPlatformsAsToolkitDoes();
};

void WindowSystemTest::choosesWindowSystem_data()
{
    // The columns are filled by position: the values after newRow must come in the order of these
    // calls, and QFETCH later finds them by these names. Plain string literals are accepted for
    // QString columns.
    QTest::addColumn<QString>("qtPlatform");
    QTest::addColumn<QString>("sessionType");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("x11Display");
    QTest::addColumn<QString>("platforms"); // named to the toolkit in QT_QPA_PLATFORM

    // A null QString, which compares equal to an empty one, so the rows do not care which of the
    // two platformsChosen returns.
    const QString plain; // the toolkit's own choice
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // The order matters: the toolkit tries the entries from left to right, so X11 comes first and
    // Wayland remains as the fallback if xcb cannot start.
    const QString throughX = "xcb;wayland";
#else // Windows and macOS have one window system each: the toolkit is left its own
    const QString throughX = plain;
#endif
    // clang-format off
    //                                                         QT_QPA_PLATFORM, XDG_SESSION_TYPE, WAYLAND_DISPLAY, DISPLAY
    QTest::newRow("X11 session")                            << ""        << "x11"     << ""          << ":0" << plain;
    QTest::newRow("Wayland session with Xwayland")          << ""        << "wayland" << "wayland-0" << ":0" << throughX;
    // Either sign of Wayland is enough. Here WAYLAND_DISPLAY alone gives it away, with the session
    // type empty; the next row has the session type alone.
    QTest::newRow("Wayland display, no session type")       << ""        << ""        << "wayland-0" << ":1" << throughX;
    QTest::newRow("Wayland session type, no display named") << ""        << "wayland" << ""          << ":0" << throughX;
    // With DISPLAY empty there is no X server to go through, so the choice stays with the toolkit
    // although both signs of Wayland are there.
    QTest::newRow("Wayland session without an X server")    << ""        << "wayland" << "wayland-0" << ""   << plain;
    // A platform the user named is not answered with a list of the program's own: the result is
    // empty, not "wayland", and so leaves QT_QPA_PLATFORM as the user set it. The same session
    // without the name gives throughX above.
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
    QFETCH(QString, platforms);

    // The members are filled by position, and four strings in the wrong order would still compile:
    // platform, session type, Wayland display, X11 display.
    const DesktopSession session{qtPlatform, sessionType, waylandDisplay, x11Display};
    QCOMPARE(platformsChosen(session), platforms);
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
    // The name keeps the user's spelling, while the key is in lower case, so that "XCB" and "xcb"
    // count as the same platform.
    QTest::newRow("any case")                       << "XCB"                        << ""          << ":0" << "XCB>xcb*";
    QTest::newRow("a list, in order")               << "wayland;xcb"                << "w-0"       << ":0" << "wayland>wayland* xcb>xcb*";
    // The name ends at the first colon; what follows is for the plugin and does not appear in the
    // result.
    QTest::newRow("arguments after the name")       << "offscreen:configfile=a.json"<< ""          << ""   << "offscreen>offscreen*";
    QTest::newRow("empty entries skipped")          << ";;xcb;"                     << ""          << ":0" << "xcb>xcb*";
    // Nothing is trimmed: the key is " xcb" with its space, which is a different platform from
    // "xcb". saysWhyNoWindowOpened_data relies on this for its row with a space before the name.
    QTest::newRow("spaces are part of the name")    << " xcb"                       << ""          << ":0" << " xcb> xcb*";
    QTest::newRow("a name is not part of a word")   << "xcbx;notwayland"            << ""          << ":0" << "xcbx>xcbx* notwayland>notwayland*";
    // Repeats are judged by key, and the first one keeps its place: of "xcb", "XCB", "wayland" and
    // "xcb:x=1", the second and fourth have the key "xcb" again and drop out, which leaves xcb,
    // then wayland.
    QTest::newRow("each once")                      << "xcb;XCB;wayland;xcb:x=1"    << "w-0"       << ":0" << "xcb>xcb* wayland>wayland*";
    // A list that is not empty but holds no name gives no platforms at all. It does not fall back
    // to the defaults, unlike the empty string in the next row.
    QTest::newRow("only separators")                << ";;:;"                       << ""          << ":0" << "";
    QTest::newRow("nothing named, X11")             << ""                           << ""          << ":0" << "xcb>xcb";
    // Even with no display set, xcb is still expected as the default, so there is a platform to
    // give a reason for.
    QTest::newRow("nothing named, nothing set")     << ""                           << ""          << ""   << "xcb>xcb";
    // Wayland goes first here because no X server is offered, with xcb after it. Where DISPLAY is
    // set as well, the order is reversed, in keeping with what platformsChosen asks for.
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

    // The session type is left empty, so in these rows Wayland can be recognised by
    // WAYLAND_DISPLAY alone.
    const DesktopSession session{qtPlatform, "", waylandDisplay, x11Display};
    QStringList read;
    // Flattens the list into one string, so that a failure shows names, keys, order and the named
    // mark together. For "XCB" the entry becomes "XCB>xcb*": the spelling, the key, and the star
    // because the user named it.
    for (const PlatformTried& platform : platformsTried(session))
        read << platform.name + ">" + platform.key + (platform.named ? "*" : "");
    QCOMPARE(read.join(u' '), tried);
}

// Makes Found known to Qt's meta-type system, through which addColumn<Found> and QFETCH(Found)
// store the value and check its type. The macro specialises a template of Qt's, so it has to stand
// at global scope, outside the namespaces.
Q_DECLARE_METATYPE(kobrindale::Found)

namespace {

// The platforms Debian's Qt lists when it gives up.
const QStringList debianPlatforms = {"eglfs",       "linuxfb",      "minimal", "minimalegl",
                                     "offscreen",   "vkkhrdisplay", "vnc",     "wayland",
                                     "wayland-egl", "xcb"};

// What the program found where the toolkit gave up having listed its platforms, with the X
// server's answer where it tried X11.
Found gaveUp(X11Answer::Kind x11 = X11Answer::Unreachable, const QString& words = {})
{
    // The answer defaults to Unreachable even for rows where X11 plays no part. Such rows, for
    // example Wayland named by the user, thereby also check that whyNoWindow does not report an X
    // server that was not tried.
    Found found;
    found.toolkitPlatforms = debianPlatforms;
    found.x11 = {x11, words};
    return found;
}

// What the program found where the X server would keep the toolkit waiting: no list of platforms.
Found waited(X11Answer::Kind x11, const QString& words = {})
{
    // toolkitPlatforms stays empty, since the toolkit was not run far enough to list them. A row
    // built this way therefore cannot expect the "it has ..." list.
    Found found;
    found.x11 = {x11, words};
    return found;
}

// What the program found where a platform started: its screen's depth (0: no screen), whether a
// window of widgets shows on it, and the toolkit's words where it gave up all the same.
Found started(const QString& platform, int depth, bool showsWidgets = true,
              const QString& gaveUp = {})
{
    // A platform name marks the toolkit as started, which moves the question from displays and
    // connections to what the screen can do. The X server's answer is left at its default.
    Found found;
    found.platform = platform;
    found.depth = depth;
    found.showsWidgets = showsWidgets;
    found.gaveUp = gaveUp;
    return found;
}

} // namespace

void WindowSystemTest::saysWhyNoWindowOpened_data()
{
    QTest::addColumn<QString>("qtPlatform");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("x11Display");
    QTest::addColumn<Found>("found");
    QTest::addColumn<QString>("why");

    using X = X11Answer;
    // Must match debianPlatforms name for name and in the same order, since whyNoWindow is given
    // that list and joins it with ", ". The leading "; " lets it be appended straight to the
    // sentence about the unknown name.
    const QString has = QStringLiteral("; it has eglfs, linuxfb, minimal, minimalegl, offscreen, "
                                       "vkkhrdisplay, vnc, wayland, wayland-egl, xcb");
    // The hint is expected after refusals that concern authorization, such as a wrong or absent
    // cookie, and not after others, such as too many clients, where advice about XAUTHORITY would
    // mislead.
    const QString cookie =
        QStringLiteral(": XAUTHORITY or the cookie in it does not match the server's");
    // The 50 copies make 200 characters and end in a separator, so the list holds fifty repeats
    // and an empty entry. Just one reason is expected from it.
    const QString xcb50 = QString("xcb;").repeated(50);
    // clang-format off
    //                                                       QT_QPA_PLATFORM, WAYLAND_DISPLAY, DISPLAY, found
    QTest::newRow("nothing set")                         << ""           << ""          << ""          << gaveUp()           << "no X11 or Wayland display (DISPLAY and WAYLAND_DISPLAY are not set)";
    QTest::newRow("an X server not there")               << ""           << ""          << ":99"       << gaveUp(X::Unreachable) << "the X server at :99 cannot be reached";
    QTest::newRow("a wrong cookie")                      << ""           << ""          << ":325"      << gaveUp(X::Refused, "Invalid MIT-MAGIC-COOKIE-1 key")
                                                                                                       << "the X server at :325 refused the connection (Invalid MIT-MAGIC-COOKIE-1 key)" + cookie;
    QTest::newRow("no cookie")                           << ""           << ""          << ":325"      << gaveUp(X::Refused, "Authorization required, but no authorization protocol specified")
                                                                                                       << "the X server at :325 refused the connection (Authorization required, but no authorization protocol specified)" + cookie;
    QTest::newRow("a refusal that is not the cookie's")  << ""           << ""          << ":325"      << gaveUp(X::Refused, "Maximum number of clients reached")
                                                                                                       << "the X server at :325 refused the connection (Maximum number of clients reached)";
    // DISPLAY is taken apart: in ":325.9" the server is ":325" and the screen 9. The server was
    // reached, so the message names the two separately and then quotes the whole value.
    QTest::newRow("a screen the server does not have")   << ""           << ""          << ":325.9"    << gaveUp(X::NoSuchScreen) << "the X server at :325 has no screen 9 (DISPLAY is :325.9)";
    QTest::newRow("a screen, over the network")          << ""           << ""          << "host:3.2"  << gaveUp(X::NoSuchScreen) << "the X server at host:3 has no screen 2 (DISPLAY is host:3.2)";
    QTest::newRow("not an X display name")               << ""           << ""          << "nonsense"  << gaveUp(X::BadName) << "DISPLAY \"nonsense\" does not name an X server";
    QTest::newRow("a compositor not there")              << ""           << "wayland-9" << ""          << gaveUp()           << "the Wayland compositor at wayland-9 cannot be reached";
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) // through the X server first, as the program asks
    // Reasons come in the order in which the platforms are tried, joined by "; ".
    QTest::newRow("neither there")                       << ""           << "wayland-9" << ":99"       << gaveUp(X::Unreachable) << "the X server at :99 cannot be reached; the Wayland compositor at wayland-9 cannot be reached";
    // Wayland is next in line here but is not mentioned: a silent server would hold the toolkit up
    // at xcb, so it does not get as far as the compositor.
    QTest::newRow("a silent X server, Wayland after it") << ""           << "wayland-0" << ":77"       << waited(X::Silent)  << "the X server at :77 took the connection but did not answer in 5 s";
#endif
    QTest::newRow("xcb named, X server not there")       << "xcb"        << "wayland-9" << ":99"       << gaveUp(X::Unreachable) << "the X server at :99 cannot be reached";
    // Where the user named a platform, the missing variable of that platform is the one to report.
    // WAYLAND_DISPLAY is set here but has no bearing on xcb. The same holds the other way round
    // two rows below.
    QTest::newRow("XCB named, no DISPLAY")               << "XCB"        << "wayland-9" << ""          << gaveUp()           << "no X11 display (DISPLAY is not set)";
    QTest::newRow("Wayland named, not there")            << "wayland"    << "wayland-9" << ":99"       << gaveUp()           << "the Wayland compositor at wayland-9 cannot be reached";
    QTest::newRow("Wayland named, none set")             << "wayland"    << ""          << ":99"       << gaveUp()           << "no Wayland display (WAYLAND_DISPLAY is not set)";
    // The name is unknown because it is not in the list the toolkit gave. Without such a list this
    // cannot be told, and the row "the toolkit listed none" expects the more general "could not be
    // started" for the same name.
    QTest::newRow("an unknown platform")                 << "nonesuch"   << "wayland-0" << ":0"        << gaveUp()           << "the toolkit has no platform \"nonesuch\" (named in QT_QPA_PLATFORM)" + has;
    QTest::newRow("misspelt, X server there")            << "xcbx"       << ""          << ":0"        << gaveUp()           << "the toolkit has no platform \"xcbx\" (named in QT_QPA_PLATFORM)" + has;
    QTest::newRow("a space before the name")             << " xcb"       << ""          << ":0"        << gaveUp()           << "the toolkit has no platform \" xcb\" (named in QT_QPA_PLATFORM)" + has;
    // Unknown names are gathered into one reason, so the long list of platforms is said once and
    // not after each name.
    QTest::newRow("two unknown")                         << "a;notwayland" << ""        << ":0"        << gaveUp()           << "the toolkit has no platform \"a\" or \"notwayland\" (named in QT_QPA_PLATFORM)" + has;
    QTest::newRow("one unknown, then one refused")       << "nonesuch;xcb" << ""        << ":325"      << gaveUp(X::Refused, "Invalid MIT-MAGIC-COOKIE-1 key")
                                                                                                       << "the toolkit has no platform \"nonesuch\" (named in QT_QPA_PLATFORM)" + has +
                                                                                                          "; the X server at :325 refused the connection (Invalid MIT-MAGIC-COOKIE-1 key)" + cookie;
    // eglfs is in the toolkit's list, so the name is right and the fault lies in starting it;
    // listing the platforms would not help.
    QTest::newRow("a known platform that fails")         << "eglfs"      << ""          << ""          << gaveUp()           << "the platform \"eglfs\" named in QT_QPA_PLATFORM could not be started";
    QTest::newRow("the toolkit listed none")             << "nonesuch"   << ""          << ""          << Found()            << "the platform \"nonesuch\" named in QT_QPA_PLATFORM could not be started";
    QTest::newRow("X accepted, the toolkit did not")     << ""           << ""          << ":0"        << gaveUp(X::Accepted) << "the toolkit could not use the X server at :0";
    // A depth of 0 stands for no screen and must be told apart from too few colours, or the
    // message would speak of 0-bit colour.
    QTest::newRow("started, no screen")                  << "linuxfb"    << ""          << ""          << started("linuxfb", 0) << "the platform \"linuxfb\" started but offers no screen";
    QTest::newRow("started, shows no widgets")           << "vkkhrdisplay" << ""        << ""          << started("vkkhrdisplay", 24, false) << "the platform \"vkkhrdisplay\" cannot show a window of widgets";
    QTest::newRow("too few colours")                     << ""           << ""          << ":0"        << started("xcb", 8)  << "the screen has 8-bit colour; 15-bit or more is needed";
    // Depth and widgets are in order here, so what remains to report is the toolkit's own words,
    // passed on as they are.
    QTest::newRow("gave up once started")                << ""           << ""          << ":0"        << started("xcb", 24, true, "Cannot create window: no screens available")
                                                                                                       << "the toolkit gave up: Cannot create window: no screens available";
    // Where a window opens there is nothing to say.
    QTest::newRow("started, 16-bit colour")              << ""           << ""          << ":0"        << started("xcb", 16) << "";
    // An empty line means that a window can open. The depths in the table lie on both sides of the
    // limit of 15: 8 is refused, 16 and 24 pass.
    QTest::newRow("started, 24-bit colour")              << "offscreen"  << ""          << ""          << started("offscreen", 24) << "";
    // What would keep the toolkit waiting, platforms named many times or none, and control
    // characters: each reason said once, in one line.
    QTest::newRow("a silent X server")                   << ""           << ""          << ":77"       << waited(X::Silent)  << "the X server at :77 took the connection but did not answer in 5 s";
    // The compositor was tried and failed before the X server was reached, so both are reported.
    // With the order reversed, the silent server alone is named.
    QTest::newRow("a compositor, then a silent X server") << "wayland;xcb" << "wayland-9" << ":77"     << waited(X::Silent)  << "the Wayland compositor at wayland-9 cannot be reached; the X server at :77 took the connection but did not answer in 5 s";
    // For this answer the words carry the path of the cookie file, not a message from the server.
    QTest::newRow("a cookie file that does not end")     << ""           << ""          << ":0"        << waited(X::EndlessCookieFile, "/dev/zero") << "reading the X server's cookie from /dev/zero does not end: it is not a regular file";
    QTest::newRow("xcb named fifty times")               << xcb50        << ""          << ":99"       << gaveUp(X::Unreachable) << "the X server at :99 cannot be reached";
    // Separators without a name get a message of their own, quoting the value. The reachable
    // server at :0 makes no difference, since no platform would be tried.
    QTest::newRow("separators alone, an X server there") << ";;;"        << ""          << ":0"        << gaveUp()           << "QT_QPA_PLATFORM \";;;\" names no platform";
    QTest::newRow("a colon alone")                       << ":"          << ""          << ""          << gaveUp()           << "QT_QPA_PLATFORM \":\" names no platform";
    // A control character becomes a backslash, an x and two hexadecimal digits. The line break
    // gives \x0a, and the b after it is the next letter of the name, not a third digit.
    QTest::newRow("a line break in the platform")        << "xc\nb"      << ""          << ""          << gaveUp()           << "the toolkit has no platform \"xc\\x0ab\" (named in QT_QPA_PLATFORM)" + has;
    QTest::newRow("a line break in DISPLAY")             << ""           << ""          << ":9\n9"     << gaveUp(X::BadName) << "DISPLAY \":9\\x0a9\" does not name an X server";
    QTest::newRow("an escape in DISPLAY")                << ""           << ""          << ":9\x1b[2J" << gaveUp(X::BadName) << "DISPLAY \":9\\x1b[2J\" does not name an X server";
    QTest::newRow("a line break in WAYLAND_DISPLAY")     << ""           << "w\n9"      << ""          << gaveUp()           << "the Wayland compositor at w\\x0a9 cannot be reached";
    QTest::newRow("a refusal of two lines")              << ""           << ""          << ":325"      << gaveUp(X::Refused, "Maximum number\nof clients")
                                                                                                       << "the X server at :325 refused the connection (Maximum number\\x0aof clients)";
    // The length of 12 is needed: "No", the NUL, a space and "protocol" are 2 + 1 + 1 + 8 bytes,
    // and without the count the conversion would stop at the NUL after "No".
    QTest::newRow("a NUL in the refusal")                << ""           << ""          << ":325"      << gaveUp(X::Refused, QString::fromUtf8("No\0 protocol", 12))
                                                                                                       << "the X server at :325 refused the connection (No\\x00 protocol)" + cookie;
    // clang-format on
}

void WindowSystemTest::saysWhyNoWindowOpened()
{
    QFETCH(QString, qtPlatform);
    QFETCH(QString, waylandDisplay);
    QFETCH(QString, x11Display);
    QFETCH(Found, found);
    QFETCH(QString, why);

    QCOMPARE(whyNoWindow({qtPlatform, "", waylandDisplay, x11Display}, found), why);
}

// The platforms the program says the toolkit has are those the toolkit itself lists as it gives up,
// also where plugins lie in QT_PLUGIN_PATH and QT_QPA_PLATFORM_PLUGIN_PATH under other names, or
// a file there is no plugin: a plugin's key is its own (libqwayland-generic.so is "wayland").
void WindowSystemTest::listsPlatformsAsToolkitDoes()
{
#ifndef Q_OS_LINUX
    // Leaves the test here and marks it as skipped, not passed.
    QSKIP("the plugins' file names are Linux's");
#endif
    QTemporaryDir folder;
    const QString platforms = QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms/";
    // The two variables are read differently: the toolkit looks in a "platforms" folder below an
    // entry of QT_PLUGIN_PATH, but directly in the folder given by QT_QPA_PLATFORM_PLUGIN_PATH.
    QVERIFY(QDir(folder.path()).mkpath("path/platforms") && QDir(folder.path()).mkpath("direct"));
    QVERIFY(
        QFile::copy(platforms + "libqoffscreen.so", folder.filePath("path/platforms/libqa.so")));
    QVERIFY(QFile::copy(platforms + "libqminimal.so", folder.filePath("direct/libqb.so")));
    // Its name looks like a plugin's but it has no plugin data, so listing by file name would add
    // an entry the toolkit does not have. It is closed before the listing so that its text is on
    // disk.
    QFile notPlugin(folder.filePath("path/platforms/libqc.so"));
    QVERIFY(notPlugin.open(QIODevice::WriteOnly) && notPlugin.write("no plugin") > 0);
    notPlugin.close();
    // Set in this process, because installedPlatforms reads them here, and set before
    // systemEnvironment is called below, so that the child inherits the same two paths.
    qputenv("QT_PLUGIN_PATH", QFile::encodeName(folder.filePath("path")));
    qputenv("QT_QPA_PLATFORM_PLUGIN_PATH", QFile::encodeName(folder.filePath("direct")));

    QProcess toolkit; // this program, starting the toolkit on a platform it does not have
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The unknown name makes the toolkit give up and print its list. The second variable sends the
    // child into main's first branch; without it the child would run the tests again.
    environment.insert("QT_QPA_PLATFORM", "nonesuch");
    environment.insert("KOBRINDALE_TOOLKIT_ALONE", "1");
    toolkit.setProcessEnvironment(environment);
    toolkit.start(QCoreApplication::applicationFilePath(), QStringList());
    // A child that aborts has finished too, so giving up does not fail this step. Its exit code is
    // not looked at; what counts is the list in its error output.
    QVERIFY2(toolkit.waitForFinished(30000), "the toolkit did not give up within 30 s");
    const QString said = QString::fromLocal8Bit(toolkit.readAllStandardError());
    // The match runs to the last full stop on the line, which is left out: from "are: minimal,
    // offscreen." it captures "minimal, offscreen", which splits at ", " into two keys.
    const QRegularExpression listed("Available platform plugins are: ([^\n]*)\\.");
    QVERIFY2(listed.match(said).hasMatch(), qPrintable("the toolkit said: " + said));
    QStringList keys = listed.match(said).captured(1).split(", ");
    // The toolkit's order is not part of the comparison, but that of installedPlatforms is: it has
    // to return its keys sorted.
    keys.sort();
    QCOMPARE(installedPlatforms(), keys);
}

int main(int argc, char* argv[])
{
    // Tested before an application object is made, as a process can have just one at a time.
    // QGuiApplication loads the platform in its constructor, so with an unknown platform the child
    // ends there and exec is not reached.
    if (qEnvironmentVariableIsSet("KOBRINDALE_TOOLKIT_ALONE"))
        return QGuiApplication(argc, argv).exec();
    // A QCoreApplication loads no platform, so the tests run on a machine without a display. It
    // must exist before the tests, as applicationFilePath depends on it.
    QCoreApplication app(argc, argv);
    WindowSystemTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "window_system_test.moc"
