// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The toolkit's arguments and platforms; the one line when no window can open, made from what was
// found; the start, with standard error held and the X server asked first.
#include "window_system.h"

#include "standard_error.h"
#include "x11_server.h"

#include <QtWidgets>

namespace kobrindale {
namespace {

// What was found, and the toolkit's arguments, which it keeps for the whole run.
struct Starting
{
    DesktopSession session;
    Found found;              // its platform named once the toolkit has started
    QByteArrayList arguments; // owned here: the toolkit reorders the pointers it is given
    std::vector<char*> pointers;
    int count = 0;
    QtMessageHandler toolkitHandler = nullptr;
} starting;

[[noreturn]] void refuse(const Found& found)
{
    releaseStandardError(false);
    const QString why = whyNoWindow(starting.session, found);
    std::fputs(qPrintable("kobrindale: cannot open a window: " + why + '\n'), stderr);
    std::_Exit(1);
}

// The toolkit's fatal message, which ends in the advice to reinstall the program, read instead.
void readFatal(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg)
        return starting.toolkitHandler(type, context, text);
    static const QRegularExpression listed("Available platform plugins are: ([^\n]*)\\.");
    Found& found = starting.found;
    found.gaveUp = found.platform.isEmpty() ? QString() : text.section(u'\n', 0, 0);
    found.toolkitPlatforms = listed.match(text).captured(1).split(", ", Qt::SkipEmptyParts);
    found.toolkitPlatforms.sort();
    refuse(found);
}

} // namespace

QStringList toolkitArguments(const QString& programName,
                             [[maybe_unused]] const DesktopSession& session)
{
#ifdef __unix__ // X11 and Wayland: Linux and the BSDs, not macOS
    if (session.qtPlatform.isEmpty() && session.wayland() && !session.x11Display.isEmpty())
        return {programName, "-platform", "xcb;wayland"}; // Wayland should the X server refuse
#endif
    return {programName};
}

std::vector<PlatformTried> platformsTried(const DesktopSession& session)
{
    // None named: the program's choice, or the toolkit's own order, X11 alone off Wayland.
    const bool named = !session.qtPlatform.isEmpty();
    const QString list =
        named ? session.qtPlatform
              : toolkitArguments({}, session).value(2, session.wayland() ? "wayland;xcb" : "xcb");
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
            reasons << (x11 ? whyX11(display, found)
                            : "the Wayland compositor at " + display + " cannot be reached");
        else if (tried.named)
            reasons << (x11 ? "no X11 display (DISPLAY is not set)"
                            : "no Wayland display (WAYLAND_DISPLAY is not set)");
        if (x11 && found.x11 >= Found::Silent)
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

std::unique_ptr<QApplication> openWindowSystem(const char* programName)
{
    const DesktopSession& session = starting.session = {
        qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("XDG_SESSION_TYPE"),
        qEnvironmentVariable("WAYLAND_DISPLAY"), qEnvironmentVariable("DISPLAY")};
    QStringList arguments = toolkitArguments(programName, session);
    holdStandardError();
    starting.toolkitHandler = qInstallMessageHandler(readFatal);
    // The X server, asked first where the toolkit will try it; one that would keep the toolkit
    // waiting leaves it the platforms before X11, if any.
    QStringList before;
    std::shared_ptr<void> asked;
    for (const PlatformTried& tried : platformsTried(session)) {
        if (tried.key == u"xcb") {
            if (!session.x11Display.isEmpty())
                asked = askX11Server(session.x11Display, starting.found);
            break;
        }
        before << tried.entry;
    }
    if (starting.found.x11 >= Found::Silent && before.isEmpty())
        refuse(starting.found);
    if (starting.found.x11 >= Found::Silent)
        arguments = {programName, "-platform", before.join(u';')};
    for (const QString& argument : arguments)
        starting.pointers.push_back(starting.arguments.emplace_back(argument.toLocal8Bit()).data());
    starting.count = int(starting.pointers.size());
    auto app = std::make_unique<QApplication>(starting.count, starting.pointers.data());
    asked.reset();
    Found& found = starting.found;
    found.platform = QGuiApplication::platformName();
    found.depth = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->depth() : 0;
    // vkkhrdisplay makes a window of widgets, warns, and never shows it: it draws Vulkan alone.
    found.showsWidgets = found.platform != u"vkkhrdisplay";
    if (!whyNoWindow(session, found).isEmpty())
        refuse(found);
    return app;
}

void mainWindowShown(const QWidget& window)
{
    if (!window.windowHandle() || !window.windowHandle()->handle()) { // not made after all
        starting.found.showsWidgets = false;
        refuse(starting.found);
    }
    qInstallMessageHandler(starting.toolkitHandler);
    releaseStandardError(true);
}

} // namespace kobrindale
