// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The listing entry, byte for byte: the worked prefab, the empty skeleton, and field texts that
// must arrive untouched.
#include "listing/composer.h"
#include "worked_entry.h"

#include <QtTest>
#include <string>

using namespace kobrindale;

namespace {

ListingSettings testSettings()
{
    ListingSettings settings = KobrindaleSiteSettings;
    settings.DownloadHost = test::goldenDownloadHost;
    return settings;
}

QByteArray compose(const PrefabInfo& prefab)
{
    const std::string entry = ComposeListing(prefab, testSettings());
    return QByteArray(entry.data(), qsizetype(entry.size()));
}

// Which field of the record a table row fills.
struct Field
{
    std::string PrefabInfo::*member;
};

} // namespace

Q_DECLARE_METATYPE(Field)

class ComposerTest : public QObject
{
    Q_OBJECT

private slots:
    void workedPrefabMatchesGolden();
    void emptyRecordGivesSkeleton_data();
    void emptyRecordGivesSkeleton();
    void fieldTextPassesThroughUnchanged_data();
    void fieldTextPassesThroughUnchanged();
    void sameRecordGivesSameText();
};

void ComposerTest::workedPrefabMatchesGolden()
{
    test::compareEntries(compose(test::workedPrefab()), test::goldenEntry());
}

void ComposerTest::emptyRecordGivesSkeleton_data()
{
    QTest::addColumn<bool>("hrBreak");
    QTest::addColumn<QByteArray>("ending");

    QTest::newRow("without rule") << false << QByteArray("\r\n\r\n</FONT>");
    QTest::newRow("with rule") << true << QByteArray("\r\n\r\n</FONT>\r\n<HR WIDTH=100%>");
}

void ComposerTest::emptyRecordGivesSkeleton()
{
    QFETCH(bool, hrBreak);
    QFETCH(QByteArray, ending);

    PrefabInfo empty;
    empty.HrBreak = hrBreak;
    const QByteArray entry = compose(empty);

    const QByteArray skeleton =
        "<TABLE BORDER=0><TR>\r\n"
        "<TD><IMG SRC=\"/kobrindale/screenshots/.gif\" WIDTH= HEIGHT= ALIGN=Left></TD>\r\n"
        "<TD>\r\n"
        "<FONT FACE=\"Verdana, Arial, Helvetica\" SIZE=\"2\">\r\n"
        "<FONT COLOR=\"Teal\"><U>File:</U></FONT> <A TARGET=\"kobrindaledl\" "
        "HREF=\"http://dl.example.test/dl/dl.asp?vestrigal/kobrindale/.zip\">.zip (K)</A><BR>\r\n"
        "<FONT COLOR=\"Teal\"><U>Submitted By:</U></FONT> <A HREF=\"\"></A><BR>\r\n"
        "<BR>\r\n"
        "<BR>\r\n"
        "<FONT COLOR=\"Teal\"><U>Solids:</U></FONT> <BR>\r\n"
        "<FONT COLOR=\"Teal\"><U>Faces:</U></FONT> <BR>\r\n"
        "<FONT COLOR=\"Teal\"><U>Entities:</U></FONT> <BR>\r\n"
        "<FONT COLOR=\"Teal\"><U>Formats:</U></FONT> <BR>\r\n"
        "<FONT COLOR=\"Teal\"><U>Custom Textures:</U></FONT> <BR>\r\n"
        "<BR></TD>\r\n"
        "</TR></TABLE>" +
        ending;
    test::compareEntries(entry, skeleton);
    QCOMPARE(entry.count("\r\n"), hrBreak ? 17 : 16);
    QCOMPARE(entry.count('\n'), entry.count("\r\n"));
}

void ComposerTest::fieldTextPassesThroughUnchanged_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expectedInEntry");

    QTest::newRow("trailing blank before extension")
        << Field{&PrefabInfo::ScreenshotFile} << QByteArray("crate ")
        << QByteArray("SRC=\"/kobrindale/screenshots/crate .gif\" WIDTH=");
    QTest::newRow("leading blanks kept") << Field{&PrefabInfo::SubmitterName} << QByteArray("  Jo")
                                         << QByteArray("<A HREF=\"\">  Jo</A><BR>\r\n");
    QTest::newRow("width in words")
        << Field{&PrefabInfo::ScreenshotWidth} << QByteArray("two hundred")
        << QByteArray(" WIDTH=two hundred HEIGHT= ALIGN=Left>");
    QTest::newRow("prefab name twice, identical")
        << Field{&PrefabInfo::PrefabFile} << QByteArray("Big Crate")
        << QByteArray("vestrigal/kobrindale/Big Crate.zip\">Big Crate.zip (K)</A>");
    QTest::newRow("upper-case name keeps lower-case extension")
        << Field{&PrefabInfo::PrefabFile} << QByteArray("CRATE")
        << QByteArray("/CRATE.zip\">CRATE.zip (");
    QTest::newRow("e-mail as link target, no scheme added")
        << Field{&PrefabInfo::SubmitterEmail} << QByteArray("jo@example.org")
        << QByteArray("<A HREF=\"jo@example.org\"></A>");
    QTest::newRow("quote in e-mail ends the attribute")
        << Field{&PrefabInfo::SubmitterEmail} << QByteArray("jo\"x")
        << QByteArray("<A HREF=\"jo\"x\"></A>");
    QTest::newRow("quote in screenshot name")
        << Field{&PrefabInfo::ScreenshotFile} << QByteArray("a\"b")
        << QByteArray("screenshots/a\"b.gif\"");
    QTest::newRow("quote in prefab name") << Field{&PrefabInfo::PrefabFile} << QByteArray("a\"b")
                                          << QByteArray("kobrindale/a\"b.zip\">a\"b.zip (");
    QTest::newRow("markup in description")
        << Field{&PrefabInfo::Description} << QByteArray("<B>Crate</B> &amp; <I>barrel")
        << QByteArray("</TR></TABLE>\r\n<B>Crate</B> &amp; <I>barrel\r\n</FONT>");
    QTest::newRow("accents") << Field{&PrefabInfo::SubmitterName} << QByteArray("Zoë Ångström")
                             << QByteArray("\">Zoë Ångström</A>");
    QTest::newRow("CJK") << Field{&PrefabInfo::Description} << QByteArray("木箱のプレハブ")
                         << QByteArray("\r\n木箱のプレハブ\r\n</FONT>");
    QTest::newRow("emoji outside the BMP")
        << Field{&PrefabInfo::CustomTextures} << QByteArray("🧱 bricks 📦")
        << QByteArray("</U></FONT> 🧱 bricks 📦<BR>\r\n");
    QTest::newRow("solids") << Field{&PrefabInfo::Solids} << QByteArray("6")
                            << QByteArray("<U>Solids:</U></FONT> 6<BR>\r\n<FONT");
    QTest::newRow("faces") << Field{&PrefabInfo::Faces} << QByteArray("36")
                           << QByteArray("<U>Faces:</U></FONT> 36<BR>\r\n<FONT");
    QTest::newRow("entities") << Field{&PrefabInfo::Entities} << QByteArray("0")
                              << QByteArray("<U>Entities:</U></FONT> 0<BR>\r\n<FONT");
    QTest::newRow("formats") << Field{&PrefabInfo::Formats} << QByteArray(".map, .rmf")
                             << QByteArray("<U>Formats:</U></FONT> .map, .rmf<BR>\r\n<FONT");
    QTest::newRow("date") << Field{&PrefabInfo::SubmitDate} << QByteArray("4/4/99")
                          << QByteArray("</A><BR>\r\n4/4/99<BR>\r\n<BR>\r\n<FONT");
    QTest::newRow("size") << Field{&PrefabInfo::PrefabSizeKb} << QByteArray(" 12")
                          << QByteArray(".zip ( 12K)</A><BR>");
    QTest::newRow("height") << Field{&PrefabInfo::ScreenshotHeight} << QByteArray("150")
                            << QByteArray(" HEIGHT=150 ALIGN=Left></TD>");
}

void ComposerTest::fieldTextPassesThroughUnchanged()
{
    QFETCH(Field, field);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expectedInEntry);

    PrefabInfo prefab;
    prefab.*field.member = text.toStdString();
    const QByteArray entry = compose(prefab);

    QVERIFY2(entry.contains(expectedInEntry), entry.constData());
    // Nothing else changes: the entry is the empty skeleton plus the text wherever it goes.
    const qsizetype places = field.member == &PrefabInfo::PrefabFile ? 2 : 1;
    QCOMPARE(entry.size(), compose(PrefabInfo{}).size() + places * text.size());
}

void ComposerTest::sameRecordGivesSameText()
{
    PrefabInfo prefab = test::workedPrefab();
    prefab.Description = std::string(100'000, 'x');
    QCOMPARE(compose(prefab), compose(prefab));
}

QTEST_APPLESS_MAIN(ComposerTest)
#include "composer_test.moc"
