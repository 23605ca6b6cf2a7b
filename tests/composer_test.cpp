// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The listing entry, byte for byte: the worked prefab, the empty skeleton, and field texts that
// must arrive untouched.
#include "composer.h"
#include "worked_entry.h"

#include <QtTest>
#include <string>

using namespace kobrindale;

namespace {

// Composes entries from prefab records and compares the bytes with golden files or with fragments
// of the template. The tests go through compose(), which applies the site's settings with the
// golden files' download host put in, so the result does not depend on the host set for the build.
// Whole entries are compared for the worked and the empty prefab; single fields are then filled
// one at a time and checked by their surroundings and by the entry's length. The last test repeats
// a composition to show that calls do not affect each other.
ListingSettings testSettings()
{
    ListingSettings settings = KobrindaleSiteSettings;
    // The settings hold views, not copies, so the host's text must outlive every use of the
    // returned value.
    settings.DownloadHost = test::goldenDownloadHost;
    return settings;
}

QByteArray compose(const PrefabInfo& prefab)
{
    const std::string entry = ComposeListing(prefab, testSettings());
    // The size is passed on, so a zero byte would not cut the entry short, and the bytes are
    // copied, so the result outlives the local string.
    return QByteArray(entry.data(), qsizetype(entry.size()));
}

// Which field of the record a table row fills.
struct Field
{
    // Points only to std::string members, so HrBreak, a bool, cannot be a row; the skeleton test
    // covers it.
    std::string PrefabInfo::*member;
};

} // namespace

// Lets a Field travel through a test data column. The macro specialises a Qt template and so has
// to stand outside the namespaces.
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
    void composingKeepsNothingBetweenCalls();
};

void ComposerTest::workedPrefabMatchesGolden()
{
    test::compareEntries(compose(test::workedPrefab()), test::goldenEntry());
}

void ComposerTest::emptyRecordGivesSkeleton_data()
{
    QTest::addColumn<bool>("hrBreak");
    QTest::addColumn<QString>("golden");

    // The two cases differ in the composer by the 17 bytes of CR LF and the HR tag after the
    // closing FONT tag.
    QTest::newRow("without rule") << false << "empty_entry.html";
    QTest::newRow("with rule") << true << "empty_entry_with_rule.html";
}

void ComposerTest::emptyRecordGivesSkeleton()
{
    QFETCH(bool, hrBreak);
    QFETCH(QString, golden);

    // A new record has empty texts, so what remains is the template and the site settings.
    PrefabInfo empty;
    empty.HrBreak = hrBreak;
    test::compareEntries(compose(empty),
                         test::goldenEntry(test::goldenDownloadHost, qPrintable(golden)));
}

void ComposerTest::fieldTextPassesThroughUnchanged_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expectedInEntry");

    // Each expected text includes the template around the field, so a match shows the place as
    // well as the bytes. Here the blank must survive between "crate" and ".gif".
    QTest::newRow("trailing blank before extension")
        << Field{&PrefabInfo::ScreenshotFile} << QByteArray("crate ")
        << QByteArray("SRC=\"/kobrindale/screenshots/crate .gif\" WIDTH=");
    QTest::newRow("leading blanks kept") << Field{&PrefabInfo::SubmitterName} << QByteArray("  Jo")
                                         << QByteArray("<A HREF=\"\">  Jo</A><BR>\r\n");
    // HEIGHT= has nothing after it because only one field is filled in each row.
    QTest::newRow("width in words")
        << Field{&PrefabInfo::ScreenshotWidth} << QByteArray("two hundred")
        << QByteArray(" WIDTH=two hundred HEIGHT= ALIGN=Left>");
    // The name goes into both the link and its caption, and "(K)" is what an empty size leaves.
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
    // Lengths are counted in bytes: these seven characters take 21 in UTF-8, and the entry must
    // grow by 21.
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
    // The blank typed before the number stays, giving "( 12K)".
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
    // The dot binds tighter than .*, so this reads field.member first and then assigns to that
    // member of prefab.
    prefab.*field.member = text.toStdString();
    const QByteArray entry = compose(prefab);

    QVERIFY2(entry.contains(expectedInEntry), entry.constData());
    // Nothing else changes: the entry is the empty skeleton plus the text wherever it goes.
    const qsizetype places = field.member == &PrefabInfo::PrefabFile ? 2 : 1;
    // Finding the fragment would not reveal stray text elsewhere, but the length does. "CRATE" as
    // the prefab name must add 2 * 5 = 10 bytes, while "36" for the faces adds 2.
    QCOMPARE(entry.size(), compose(PrefabInfo{}).size() + places * text.size());
}

void ComposerTest::composingKeepsNothingBetweenCalls()
{
    // An entry composed between two of the worked prefab's, as large and as different as can be,
    // leaves nothing behind in the second.
    PrefabInfo other;
    // Fills each listed field with 100,000 copies of the first character of its control's name.
    for (const auto& [name, member] : test::fieldControls)
        other.*member = std::string(100'000, *name);
    // With no rule the entry must end at the closing FONT tag, which the endsWith check below
    // relies on.
    other.HrBreak = false;

    test::compareEntries(compose(test::workedPrefab()), test::goldenEntry());
    QVERIFY(compose(other).endsWith("\r\n</FONT>"));
    // The same comparison as before the large entry; the order of the three calls is what makes
    // this a test of leftovers.
    test::compareEntries(compose(test::workedPrefab()), test::goldenEntry());
}

// Composing needs no application object or event loop, so this main() creates none.
QTEST_APPLESS_MAIN(ComposerTest)
#include "composer_test.moc"
