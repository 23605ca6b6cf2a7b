// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The About window: name, version, purpose, thanks, and the one site the entries are for.
#include "about_window.h"

#include "build_config.h"
#include "form_layout.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QShowEvent>

#ifdef KOBRINDALE_X11
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#endif

namespace kobrindale {

namespace {

constexpr TwipsRect clientArea{2340, 1935, 5730, 3555};

// One line of the separator groove, from x1 to x2 at y, `thickness` down from there (twips).
struct GrooveTwips
{
    int x1;
    int x2;
    int y;
    int thickness;
};

// One line of the separator groove: a strip in one colour. Its designed colours, grey 128 for the
// shadow and white for the light, suit a light window, the toolkit's own palette among them; on a
// dark one, a dark or high-contrast scheme, the white would glare, and the line takes the
// palette's own shadow or light instead. A screen reader hears it as a separator.
class GrooveLine : public QWidget
{
    Q_OBJECT

public:
    GrooveLine(QWidget* parent, int index, QPalette::ColorRole role, QColor designed,
               GrooveTwips twips)
        : QWidget(parent), m_role(role), m_designed(designed)
    {
        setObjectName(QStringLiteral("Line1(%1)").arg(index));
        const int x1 = twipsToPixels(twips.x1);
        setGeometry(x1, twipsToPixels(twips.y), twipsToPixels(twips.x2) - x1 + 1,
                    twipsToPixels(twips.thickness));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const bool lightWindow = palette().color(QPalette::Window).lightness() >= 128;
        QPainter(this).fillRect(rect(), lightWindow ? m_designed : palette().color(m_role));
    }

private:
    QPalette::ColorRole m_role;
    QColor m_designed;
};

QAccessibleInterface* separatorForGroove(const QString& className, QObject* object)
{
    if (className == QLatin1String("kobrindale::GrooveLine"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Separator);
    return nullptr;
}

// On X11 the window manager is asked directly to keep the window off the task bar, on the window
// before it is mapped: Qt keeps the states it finds there when it maps the window.
void keepOffTaskBar([[maybe_unused]] QWidget* window)
{
#ifdef KOBRINDALE_X11
    // Only the xcb platform talks to the window manager; Qt's offscreen platform offers an X11
    // interface too, without a window manager behind it.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    const auto atom = [connection](const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    };
    const xcb_atom_t skipTaskBar = atom("_NET_WM_STATE_SKIP_TASKBAR");
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, xcb_window_t(window->winId()),
                        atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 1, &skipTaskBar);
#endif
}

// The About window is a top-level window of its own, which either window may stand in front of.
// On X11 Qt makes dialogs and tool windows transient for the program, and window managers such as
// xfwm4 and metacity then keep them above the main window; a plain window stays independent, and
// keepOffTaskBar keeps it off the task bar. On Windows a tool window without an owner is what has
// no task-bar button. On macOS a tool window would hide whenever the program is not active.
#ifdef Q_OS_WIN
constexpr Qt::WindowType aboutWindowType = Qt::Tool;
#else
constexpr Qt::WindowType aboutWindowType = Qt::Window;
#endif

} // namespace

frmAbout::frmAbout(QWidget* parent)
    // Without a minimize or maximize button: a title, the system menu and the close box.
    : QDialog(parent, aboutWindowType | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    // A shown About window keeps the program running after the main window has gone. Qt leaves
    // tool windows (the About window on Windows) out of that unless they ask.
    setAttribute(Qt::WA_QuitOnClose);
    setWindowTitle(QStringLiteral("About Kobrindale HTML Code Generator  ") +
                   QString::fromUtf8(build::VersionText));
    setWindowIcon(appIcon());
    setFont(dialogFont());

    const QString version = QString::fromUtf8(build::VersionText);
    const QString disclaimer =
        QStringLiteral("Warning: The code generated by this application is "
                       "meant for the Kobrindale site and that site only! (") +
        QString::fromUtf8(build::SiteAddress) + QLatin1Char(')');
    const QFont heading = dialogFont(9.75, QFont::Bold);

    // One row per control. Only OK takes the focus.
    Form form(this);
    // clang-format off
    //                            name              text               left   top  width height tab  description
    Label1[0]      = form.label ("Label1(0)",      "Name:",           { 240,  240,  735,  255}, heading);
    lblTitle       = form.label ("lblTitle",       "Kobrindale HTML Code Generator",
                                                                      {1050,  240, 3885,  480});
    Label1[2]      = form.label ("Label1(2)",      "Version:",        { 120,  720,  855,  255}, heading);
    lblVersion     = form.label ("lblVersion",     version,           {1050,  780, 3885,  225});
    Label1[1]      = form.label ("Label1(1)",      "About:",          { 240, 1080,  735,  255}, heading);
    lblDescription = form.label ("lblDescription", "Inspired by Glimmerfall Community from being sent "
                                                   "mass-amounts of prefabs and not enough time to "
                                                   "manually add line by line the HTML code fast enough.",
                                                                      {1050, 1125, 3885,  690});
    Label1[3]      = form.label ("Label1(3)",      "Thanks:",         { 120, 1920,  855,  255}, heading);
    Label2         = form.label ("Label2",         "Thanks goes out to the Glimmerfall Community and "
                                                   "Vestrigal for their support of my site.",
                                                                      {1080, 1920, 3975,  495});
    lblDisclaimer  = form.label ("lblDisclaimer",  disclaimer,        { 240, 2625, 3870,  825});
    cmdOK          = form.button("cmdOK",          "OK",              {4245, 3000, 1260,  345},   1, "Close the About window");

    // The separator groove, in twips: a shadow line one pixel (15 twips) thick over a light one
    // of two pixels, as designed grey 128 over white.
    //                                    #  palette role     designed colour          x1    x2     y  thickness
    Line1[1]       = new GrooveLine(this, 1, QPalette::Dark,  QColor(128, 128, 128), { 90, 5654, 2445, 15});
    Line1[0]       = new GrooveLine(this, 0, QPalette::Light, Qt::white,             {105, 5654, 2460, 30});
    // clang-format on
    QAccessible::installFactory(separatorForGroove);

    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

    // setGeometry, unlike move(), places the client area rather than the frame.
    setGeometry(clientArea.toPixels());
    setFixedSize(size());
}

void frmAbout::showEvent(QShowEvent* event)
{
    // Qt sends the show event before it maps the window.
    if (!event->spontaneous())
        keepOffTaskBar(this);
    QDialog::showEvent(event);
    cmdOK->setFocus();
}

void frmAbout::keyPressEvent(QKeyEvent* event)
{
    // OK is the cancel button too: Esc presses it, as Enter does, rather than QDialog's reject().
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdOK->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmAbout::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    // The close box destroys the window; OK only hides it (accept() sends no close event).
    if (event->isAccepted())
        deleteLater();
}

void frmAbout::cmdOK_Click()
{
    accept();
}

} // namespace kobrindale

#include "about_window.moc"
