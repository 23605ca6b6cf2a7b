// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The toolkit's platforms; the one line when no window can open, made from what was found; the
// start's steps, with the X server asked first.
#include "window_system.h"

#include "standard_error.h"
#include "x11_server.h"

#include <QtWidgets>

namespace kobrindale {
namespace {

// What was found, for the toolkit's fatal message and each step to refuse with.
struct
{
    DesktopSession session;
    Found found;
    std::shared_ptr<void> x11; // the X server's connection, held until the toolkit has its own
    QtMessageHandler toolkitHandler = nullptr;
} starting;

[[noreturn]] void refuse()
{
    releaseStandardError(false);
    starting.found.toolkitPlatforms = installedPlatforms();
    const QString why = whyNoWindow(starting.session, starting.found);
    std::fputs(qPrintable("kobrindale: cannot open a window: " + why + '\n'), stderr);
    std::_Exit(1);
}

// The toolkit's fatal message, which ends in the advice to reinstall the program, said otherwise.
void readFatal(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg)
        return starting.toolkitHandler(type, context, text);
    if (!starting.found.platform.isEmpty())
        starting.found.gaveUp = text.section(u'\n', 0, 0);
    refuse();
}

} // namespace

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

void choosePlatforms()
{
    const DesktopSession& session = starting.session = {
        qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("XDG_SESSION_TYPE"),
        qEnvironmentVariable("WAYLAND_DISPLAY"), qEnvironmentVariable("DISPLAY")};
    starting.toolkitHandler = qInstallMessageHandler(readFatal);
    // The X server, asked first where the toolkit will try it; one that would keep the toolkit
    // waiting leaves it the platforms before X11, if any.
    QStringList before;
    for (const PlatformTried& tried : platformsTried(session)) {
        if (tried.key == u"xcb") {
            if (!session.x11Display.isEmpty())
                starting.x11 = askX11Server(session.x11Display, starting.found.x11);
            break;
        }
        before << tried.entry;
    }
    const bool waits = starting.found.x11.keepsToolkitWaiting();
    if (waits && before.isEmpty())
        refuse();
    const QString platforms = waits ? before.join(u';') : platformsChosen(session);
    // The toolkit reads this as it reads -platform on its command line, and only as it starts: a
    // process that a library starts later (libdbus's dbus-launch) is not told.
    if (!platforms.isEmpty())
        qputenv("QT_QPA_PLATFORM", platforms.toLocal8Bit());
}

void platformStarted()
{
    starting.x11.reset();
    if (starting.session.qtPlatform.isEmpty())
        qunsetenv("QT_QPA_PLATFORM");
    Found& found = starting.found;
    found.platform = QGuiApplication::platformName();
    found.depth = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->depth() : 0;
    // vkkhrdisplay makes a window of widgets, warns, and never shows it: it draws Vulkan alone.
    found.showsWidgets = found.platform != u"vkkhrdisplay";
    if (!whyNoWindow(starting.session, found).isEmpty())
        refuse();
}

void windowShown(const QWidget& window)
{
    if (!window.windowHandle() || !window.windowHandle()->handle()) { // not made after all
        starting.found.showsWidgets = false;
        refuse();
    }
    qInstallMessageHandler(starting.toolkitHandler);
}

} // namespace kobrindale
