// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The toolkit's platforms, and the one line when no window can open, made from what was found.
#include "window_system.h"

#include <QtCore>

namespace kobrindale {

QString platformsChosen([[maybe_unused]] const DesktopSession& session)
{
#ifdef __unix__ // X11 and Wayland: Linux and the BSDs, not macOS
    if (session.qtPlatform.isEmpty() && session.wayland() && !session.x11Display.isEmpty())
        return "xcb;wayland"; // Wayland should the X server refuse
#endif
    return {};
}

std::vector<PlatformTried> platformsTried(const DesktopSession& session)
{
    const bool named = !session.qtPlatform.isEmpty();
    QString list = named ? session.qtPlatform : platformsChosen(session);
    if (list.isEmpty()) // the toolkit's own order, X11 alone off Wayland
        list = session.wayland() ? "wayland;xcb" : "xcb";
    std::vector<PlatformTried> tried;
    QStringList keys;
    for (const QString& entry : list.split(u';', Qt::SkipEmptyParts)) {
        const QString name = entry.split(u':', Qt::SkipEmptyParts).value(0);
        if (!name.isEmpty() && !keys.contains(name.toLower()))
            tried.push_back({name, keys.emplace_back(name.toLower()), entry, named});
    }
    return tried;
}

namespace {

// Why the X server at `display` opens no window, from its answer.
QString whyX11(const QString& display, const X11Answer& answer)
{
    const qsizetype colon = display.lastIndexOf(u':'), dot = display.indexOf(u'.', colon);
    const bool screen = colon >= 0 && dot >= 0; // ":325.9" is the server ":325" and its screen 9
    const QString at = "the X server at " + (screen ? display.left(dot) : display);
    static const QRegularExpression cookie("(?i)author|key|protocol"); // a cookie's refusal
    switch (answer.kind) {
    case X11Answer::Accepted:
        return "the toolkit could not use " + at;
    case X11Answer::Refused:
        return at + " refused the connection (" + answer.words + ")" +
               (answer.words.contains(cookie)
                    ? ": XAUTHORITY or the cookie in it does not match the server's"
                    : "");
    case X11Answer::NoSuchScreen:
        return at + " has no screen " + (screen ? display.mid(dot + 1) : "0") + " (DISPLAY is " +
               display + ")";
    case X11Answer::BadName:
        return "DISPLAY \"" + display + "\" does not name an X server";
    case X11Answer::Silent:
        return at + " took the connection but did not answer in " +
               QString::number(X11Answer::within) + " s";
    case X11Answer::EndlessCookieFile:
        return "reading the X server's cookie from " + answer.words +
               " does not end: it is not a regular file";
    default:
        return at + " cannot be reached";
    }
}

} // namespace

QString whyNoWindow(const DesktopSession& session, const Found& found)
{
    const bool started = !found.platform.isEmpty() || !found.gaveUp.isEmpty();
    const QString platform = "the platform \"" + found.platform + "\" ";
    QStringList reasons, unknown;
    if (!found.gaveUp.isEmpty())
        reasons << "the toolkit gave up: " + found.gaveUp;
    else if (started && found.depth == 0)
        reasons << platform + "started but offers no screen";
    else if (started && !found.showsWidgets)
        reasons << platform + "cannot show a window of widgets";
    else if (started && found.depth < 15)
        reasons
            << QString("the screen has %1-bit colour; 15-bit or more is needed").arg(found.depth);
    // Where none started, each platform tried, in order; one the user did not name only where its
    // display is set. None is tried after an X server that would keep the toolkit waiting.
    for (const PlatformTried& tried :
         started ? std::vector<PlatformTried>() : platformsTried(session)) {
        const bool x11 = tried.key == u"xcb", wayland = tried.key.startsWith(u"wayland");
        const QString display = x11 ? session.x11Display : session.waylandDisplay;
        if (tried.named && !found.toolkitPlatforms.isEmpty() &&
            !found.toolkitPlatforms.contains(tried.key))
            unknown << '"' + tried.name + '"';
        else if (!x11 && !wayland)
            reasons << "the platform \"" + tried.name +
                           "\" named in QT_QPA_PLATFORM could not be started";
        else if (!display.isEmpty())
            reasons << (x11 ? whyX11(display, found.x11)
                            : "the Wayland compositor at " + display + " cannot be reached");
        else if (tried.named)
            reasons << (x11 ? "no X11 display (DISPLAY is not set)"
                            : "no Wayland display (WAYLAND_DISPLAY is not set)");
        if (x11 && found.x11.keepsToolkitWaiting())
            break;
    }
    if (!unknown.isEmpty())
        reasons.prepend("the toolkit has no platform " + unknown.join(" or ") +
                        " (named in QT_QPA_PLATFORM); it has " + found.toolkitPlatforms.join(", "));
    if (reasons.isEmpty() && !started)
        reasons << (session.qtPlatform.isEmpty()
                        ? "no X11 or Wayland display (DISPLAY and WAYLAND_DISPLAY are not set)"
                        : "QT_QPA_PLATFORM \"" + session.qtPlatform + "\" names no platform");
    QString why; // control characters, as \xNN
    for (const QChar c : reasons.join("; "))
        why += c.category() == QChar::Other_Control
                   ? QString("\\x%1").arg(int(c.unicode()), 2, 16, QChar(u'0'))
                   : QString(c);
    return why;
}

QStringList installedPlatforms()
{
    QStringList folders{qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH")}, keys;
    for (const QString& path : QCoreApplication::libraryPaths())
        folders << path + "/platforms";
    folders.removeAll({}); // no folder, not the current one
    for (const QString& folder : folders) {
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
            const QJsonObject plugin = QPluginLoader(file.filePath()).metaData();
            for (const QJsonValue key : plugin["MetaData"].toObject()["Keys"].toArray())
                keys << key.toString().toLower();
        }
    }
    keys.sort();
    keys.removeDuplicates();
    return keys;
}

} // namespace kobrindale
