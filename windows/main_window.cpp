// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The main window: fourteen fields and a check box in, the listing entry out.
#include "windows/main_window.h"

#include "listing/composer.h"
#include "windows/about_window.h"
#include "windows/form_layout.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <limits>

namespace kobrindale {

namespace {

constexpr TwipsRect clientArea{4770, 2085, 5295, 8130};

QLineEdit* makeField(QWidget* parent, const char* name, const char* text, TwipsRect twips)
{
    auto* field = place<QLineEdit>(parent, name, twips);
    // QLineEdit cuts typed and pasted text at 32767 characters by default; a description
    // may be longer and must arrive whole.
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setText(text);
    return field;
}

QCheckBox* makeCheckBox(QWidget* parent, const char* name, const char* text, TwipsRect twips)
{
    auto* box = place<QCheckBox>(parent, name, twips);
    box->setText(text);
    return box;
}

std::string utf8(const QLineEdit* field)
{
    return field->text().toStdString();
}

// The output box's layout, which keeps each short line's shaped glyphs for painting. Qt's own
// throws them away once a line is laid out and shapes the text again to paint it, which doubles
// the cost of showing an entry. Long lines, a pasted mebibyte among them, are not kept: their
// glyphs would take many times the text's memory.
class EntryLayout : public QPlainTextDocumentLayout
{
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override
    {
        constexpr int longestKept = 4096;
        for (QTextBlock block = document()->findBlock(from);
             block.isValid() && block.position() <= from + charsAdded; block = block.next()) {
            block.layout()->setCacheEnabled(block.length() <= longestKept);
        }
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    }
};

} // namespace

OutputBox::OutputBox(QWidget* parent) : QPlainTextEdit(parent)
{
    document()->setDocumentLayout(new EntryLayout(document()));
    // Tab moves on to the next control, as in the rest of the window.
    setTabChangesFocus(true);
    // Entry lines stay whole, as in a code view. Wrapping would also make Qt's layout of a long
    // unbroken value quadratic: a 1 MiB one took a minute and a half to show.
    setLineWrapMode(NoWrap);
}

void OutputBox::setText(const QString& text)
{
    // What setPlainText does, less one step: it selects the whole document to give every
    // character the cursor's format, which the text already has, and so lays a long entry out a
    // second time. The document keeps lines as blocks: every line break, CR LF, CR or LF, starts
    // a new one. Setting its text clears the undo history, as setPlainText does.
    QTextDocument* entry = document();
    entry->setPlainText(text);
    entry->setModified(false);
    setTextCursor(QTextCursor(entry)); // at the start, scrolled to it
}

QString OutputBox::text() const
{
    // toRawText, unlike toPlainText, keeps non-breaking spaces as they were typed.
    return document()->toRawText().replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
}

QMimeData* OutputBox::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    data->setText(
        textCursor().selectedText().replace(QChar::ParagraphSeparator, QStringLiteral("\r\n")));
    return data;
}

Form1::Form1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kobrindale HTML Code Generator ") +
                   QString::fromUtf8(build::VersionText));
    setWindowIcon(appIcon());
    setFont(dialogFont());

    // clang-format off
    //                                name        text shown            left   top  width height
    Label1   = makeLabel (this,       "Label1",   "Prefab Info",        {1920,    0, 1455,  375});
    Command2 = makeButton(this,       "Command2", "About",              {4320,  120,  735,  255});
    Label2   = makeLabel (this,       "Label2",   "Name:",              { 120,  480,  495,  255});
    Text1    = makeField (this,       "Text1",    "",                   { 720,  480, 1575,  285});
    Label16  = makeLabel (this,       "Label16",  "Solids:",            {3480,  480,  495,  255});
    Text10   = makeField (this,       "Text10",   "",                   {4080,  480,  735,  285});
    Label3   = makeLabel (this,       "Label3",   "E-Mail:",            { 120,  840,  495,  255});
    Text2    = makeField (this,       "Text2",    "",                   { 720,  840, 2055,  285});
    Label14  = makeLabel (this,       "Label14",  "Faces:",             {3480,  840,  615,  255});
    Text11   = makeField (this,       "Text11",   "",                   {4080,  840,  735,  285});
    Label13  = makeLabel (this,       "Label13",  "Date:",              { 120, 1200,  495,  255});
    Text9    = makeField (this,       "Text9",    "",                   { 720, 1200, 1215,  285});
    Label17  = makeLabel (this,       "Label17",  "Entities:",          {3600, 1200,  615,  255});
    Text12   = makeField (this,       "Text12",   "",                   {4200, 1320,  615,  285});
    Label4   = makeLabel (this,       "Label4",   "screenshot filename:", {120, 1560, 1455,  255});
    Text3    = makeField (this,       "Text3",    "",                   {1680, 1560, 1455,  285});
    Label10  = makeLabel (this,       "Label10",  ".GIF",               {3240, 1680,  375,  255});
    Label7   = makeLabel (this,       "Label7",   "screenshot size:",   { 120, 1920, 1215,  255});
    Text5    = makeField (this,       "Text5",    "200",                {1440, 1920,  615,  285});
    Label8   = makeLabel (this,       "Label8",   "X",                  {2160, 2040,  135,  255});
    Text6    = makeField (this,       "Text6",    "150",                {2400, 1920,  615,  285});
    Label18  = makeLabel (this,       "Label18",  "Formats:",           {3480, 2040,  615,  255});
    Text13   = makeField (this,       "Text13",   ".map",               {4200, 2040,  855,  285});
    Label9   = makeLabel (this,       "Label9",   "prefab filename:",   { 120, 2280, 1215,  255});
    Text7    = makeField (this,       "Text7",    "",                   {1440, 2280, 1335,  285});
    Label11  = makeLabel (this,       "Label11",  ".ZIP",               {2880, 2400,  375,  255});
    Label19  = makeLabel (this,       "Label19",  "Cust. Text:",        {3360, 2520,  855,  255});
    Text14   = makeField (this,       "Text14",   "None",               {4200, 2520,  975,  285});
    Label5   = makeLabel (this,       "Label5",   "prefab filesize:",   { 120, 2640, 1455,  255});
    Text4    = makeField (this,       "Text4",    "",                   {1200, 2640, 1455,  285});
    Label6   = makeLabel (this,       "Label6",   "KB",                 {2760, 2760,  255,  255});
    Label12  = makeLabel (this,       "Label12",  "Description:",       { 120, 3000,  855,  255});
    Text8    = makeField (this,       "Text8",    "",                   {1080, 3000, 4095,  285});
    Check1   = makeCheckBox(this,     "Check1",   "HR Break",           { 720, 3480, 1095,  255});
    Command1 = makeButton(this,       "Command1", "Generate Code",      {2040, 3480, 1575,  375});
    RichTextBox1 = place<OutputBox>(this, "RichTextBox1",               { 120, 3960, 5055, 3975});
    Label20  = makeLabel (this,       "Label20",
                          "Fields are messy because i don't care! This isn't a big deal app!",
                                                                        { 240, 7920, 4935,  255});
    // clang-format on

    Label1->setFont(dialogFont(13.5));
    Text4->setAlignment(Qt::AlignRight);
    Check1->setChecked(true);
    RichTextBox1->setFont(dialogFont());

    // A screen reader names each field by the label in front of it. The two screenshot numbers
    // share one label, so they get names of their own.
    const std::pair<QLabel*, QLineEdit*> buddies[] = {
        {Label2, Text1},   {Label3, Text2},   {Label13, Text9},  {Label4, Text3},
        {Label7, Text5},   {Label9, Text7},   {Label5, Text4},   {Label12, Text8},
        {Label16, Text10}, {Label14, Text11}, {Label17, Text12}, {Label18, Text13},
        {Label19, Text14}};
    for (const auto& [label, field] : buddies)
        label->setBuddy(field);
    Text5->setAccessibleName(QStringLiteral("screenshot width"));
    Text6->setAccessibleName(QStringLiteral("screenshot height"));
    Text3->setAccessibleDescription(QStringLiteral("Without the .GIF extension"));
    Text7->setAccessibleDescription(QStringLiteral("Without the .ZIP extension"));
    Text4->setAccessibleDescription(QStringLiteral("In kilobytes"));
    Check1->setAccessibleDescription(QStringLiteral("Close the entry with a horizontal rule"));
    Command1->setAccessibleDescription(
        QStringLiteral("Write the listing entry for these details into the output box"));
    Command2->setAccessibleDescription(QStringLiteral("Show what this tool is for"));
    RichTextBox1->setAccessibleName(QStringLiteral("Generated HTML code"));
    RichTextBox1->setAccessibleDescription(
        QStringLiteral("The listing entry, to be selected and copied into the page"));

    // Down the left column, down the right one, then the check box, Generate Code, the output
    // box and About. Labels take no focus.
    QWidget* const tabOrder[] = {Text1,  Text2,  Text9,  Text3,    Text5,        Text6,
                                 Text7,  Text4,  Text8,  Text10,   Text11,       Text12,
                                 Text13, Text14, Check1, Command1, RichTextBox1, Command2};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);

    // setGeometry, unlike move(), places the client area rather than the frame.
    setGeometry(clientArea.toPixels());
    setFixedSize(size());
    Text1->setFocus();
}

Form1::~Form1()
{
    if (!m_about)
        return;
    if (m_about->isVisible()) {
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
}

void Form1::Command2_Click()
{
    if (!m_about)
        m_about = new frmAbout;
    // Hidden, standing behind the main window, or minimized: it comes to the front.
    m_about->setWindowState(m_about->windowState() & ~Qt::WindowMinimized);
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}

} // namespace kobrindale
