// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The main window: fourteen fields and a check box in, the listing entry out.
#include "main_window.h"

#include "about_window.h"
#include "accessible_roles.h"
#include "app_icon.h"
#include "build_config.h"
#include "composer.h"
#include "dialog_font.h"
#include "form.h"
#include "output_box.h"
#include "placement.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>

namespace kobrindale {

namespace {

constexpr TwipsRect clientArea{4770, 2085, 5295, 8130};

std::string utf8(const QLineEdit* field)
{
    return field->text().toStdString();
}

} // namespace

Form1::Form1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    installAccessibleRoles();
    // The toolkit hears a plain widget standing alone as a client area (AT-SPI's filler), whose
    // title goes unspoken.
    hearAs(this, QAccessible::Window);
    setObjectName(QStringLiteral("Form1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kobrindale HTML Code Generator ") +
                   QString::fromUtf8(build::VersionText));
    setWindowIcon(appIcon());
    setFont(dialogFont());

    // One row per control, top to bottom and left to right. Tab runs down the left column, down
    // the right one, then to the check box, Generate Code, the output box and About. A screen
    // reader names each field by the label in front of it; the two screenshot numbers share one
    // label, so each has a name of its own.
    Form form(this);
    // clang-format off
    //                              name        text                    left   top  width height tab spoken as, description
                     form.label   ("Label1",   "Prefab Info",          {1920,    0, 1455,  375}, dialogFont(13.5));
    auto* Command2 = form.button  ("Command2", "About",                {4320,  120,  735,  255}, 18, "Show what this tool is for");
    auto* Label2   = form.label   ("Label2",   "Name:",                { 120,  480,  495,  255});
    Text1          = form.field   ("Text1",    "",                     { 720,  480, 1575,  285},  1, Label2);
    auto* Label16  = form.label   ("Label16",  "Solids:",              {3480,  480,  495,  255});
    Text10         = form.field   ("Text10",   "",                     {4080,  480,  735,  285}, 10, Label16);
    auto* Label3   = form.label   ("Label3",   "E-Mail:",              { 120,  840,  495,  255});
    Text2          = form.field   ("Text2",    "",                     { 720,  840, 2055,  285},  2, Label3);
    auto* Label14  = form.label   ("Label14",  "Faces:",               {3480,  840,  615,  255});
    Text11         = form.field   ("Text11",   "",                     {4080,  840,  735,  285}, 11, Label14);
    auto* Label13  = form.label   ("Label13",  "Date:",                { 120, 1200,  495,  255});
    Text9          = form.field   ("Text9",    "",                     { 720, 1200, 1215,  285},  3, Label13);
    auto* Label17  = form.label   ("Label17",  "Entities:",            {3600, 1200,  615,  255});
    Text12         = form.field   ("Text12",   "",                     {4200, 1320,  615,  285}, 12, Label17);
    auto* Label4   = form.label   ("Label4",   "screenshot filename:", { 120, 1560, 1455,  255});
    Text3          = form.field   ("Text3",    "",                     {1680, 1560, 1455,  285},  4, Label4, "Without the .GIF extension");
                     form.label   ("Label10",  ".GIF",                 {3240, 1680,  375,  255});
                     form.label   ("Label7",   "screenshot size:",     { 120, 1920, 1215,  255});
    Text5          = form.field   ("Text5",    "200",                  {1440, 1920,  615,  285},  5, "screenshot width");
                     form.label   ("Label8",   "X",                    {2160, 2040,  135,  255});
    Text6          = form.field   ("Text6",    "150",                  {2400, 1920,  615,  285},  6, "screenshot height");
    auto* Label18  = form.label   ("Label18",  "Formats:",             {3480, 2040,  615,  255});
    Text13         = form.field   ("Text13",   ".map",                 {4200, 2040,  855,  285}, 13, Label18);
    auto* Label9   = form.label   ("Label9",   "prefab filename:",     { 120, 2280, 1215,  255});
    Text7          = form.field   ("Text7",    "",                     {1440, 2280, 1335,  285},  7, Label9, "Without the .ZIP extension");
                     form.label   ("Label11",  ".ZIP",                 {2880, 2400,  375,  255});
    auto* Label19  = form.label   ("Label19",  "Cust. Text:",          {3360, 2520,  855,  255});
    Text14         = form.field   ("Text14",   "None",                 {4200, 2520,  975,  285}, 14, Label19);
    auto* Label5   = form.label   ("Label5",   "prefab filesize:",     { 120, 2640, 1455,  255});
    Text4          = form.field   ("Text4",    "",                     {1200, 2640, 1455,  285},  8, Label5, "In kilobytes", Qt::AlignRight);
                     form.label   ("Label6",   "KB",                   {2760, 2760,  255,  255});
    auto* Label12  = form.label   ("Label12",  "Description:",         { 120, 3000,  855,  255});
    Text8          = form.field   ("Text8",    "",                     {1080, 3000, 4095,  285},  9, Label12);
    Check1         = form.checkBox("Check1",   "HR Break", Qt::Checked,{ 720, 3480, 1095,  255}, 15, "Close the entry with a horizontal rule");
    auto* Command1 = form.button  ("Command1", "Generate Code",        {2040, 3480, 1575,  375}, 16, "Write the listing entry for these details into the output box");
    RichTextBox1   = form.place<OutputBox>("RichTextBox1",             { 120, 3960, 5055, 3975}, 17, "Generated HTML code",
                                                                       "The listing entry, to be selected and copied into the page");
                     form.label   ("Label20",  "Fields are messy because i don't care! This isn't a big deal app!",
                                                                       { 240, 7920, 4935,  255});
    // clang-format on
    form.setTabOrder();

    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);

    keepOnScreen(this, clientArea.toPixels());
    Text1->setFocus();
}

Form1::~Form1()
{
    if (m_about && m_about->isVisible()) {
        // A shown About window stays on screen; when it goes, the program goes with it. One that
        // a window manager minimized all the same (openbox offers it) comes back, for it has no
        // task-bar button to be found by.
        m_about->setAttribute(Qt::WA_DeleteOnClose);
        if (m_about->isMinimized())
            m_about->showNormal();
    } else {
        delete m_about;
    }
}

void Form1::Command1_Click()
{
    const PrefabInfo prefab{
        .SubmitterName = utf8(Text1),
        .SubmitterEmail = utf8(Text2),
        .SubmitDate = utf8(Text9),
        .ScreenshotFile = utf8(Text3),
        .ScreenshotWidth = utf8(Text5),
        .ScreenshotHeight = utf8(Text6),
        .PrefabFile = utf8(Text7),
        .PrefabSizeKb = utf8(Text4),
        .Solids = utf8(Text10),
        .Faces = utf8(Text11),
        .Entities = utf8(Text12),
        .Formats = utf8(Text13),
        .CustomTextures = utf8(Text14),
        .Description = utf8(Text8),
        .HrBreak = Check1->checkState() != Qt::Unchecked,
    };
    RichTextBox1->setText(QString::fromStdString(ComposeListing(prefab, KobrindaleSiteSettings)));
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // A screen reader says that it worked, without the keeper having to go and look. Older Qt has
    // no way to announce it; there the output box is one Tab away.
    QAccessibleAnnouncementEvent ready(
        RichTextBox1, QStringLiteral("The listing entry is ready in the output box: %1 lines")
                          .arg(RichTextBox1->document()->blockCount()));
    QAccessible::updateAccessibility(&ready);
#endif
}

void Form1::Command2_Click()
{
    if (!m_about)
        m_about = new frmAbout(this);
    // Hidden, standing behind the main window, or minimized: it comes to the front.
    m_about->setWindowState(m_about->windowState() & ~Qt::WindowMinimized);
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}

} // namespace kobrindale
