// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// libFuzzer on the composer: random records, and on every run the entry checked against the
// template piece by piece, its length, and its ending.
#include "composer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <string_view>

using namespace kobrindale;

namespace {

// The table drives both the filling of the record and the sum of lengths, so a new text field has
// to be added here to be varied and counted. Its order decides which input bytes go to which
// field, so reordering it changes what a saved corpus input means.
constexpr std::string PrefabInfo::*textFields[] = {
    &PrefabInfo::SubmitterName,  &PrefabInfo::SubmitterEmail,  &PrefabInfo::SubmitDate,
    &PrefabInfo::ScreenshotFile, &PrefabInfo::ScreenshotWidth, &PrefabInfo::ScreenshotHeight,
    &PrefabInfo::PrefabFile,     &PrefabInfo::PrefabSizeKb,    &PrefabInfo::Solids,
    &PrefabInfo::Faces,          &PrefabInfo::Entities,        &PrefabInfo::Formats,
    &PrefabInfo::CustomTextures, &PrefabInfo::Description,
};

// The abort is what libFuzzer takes for a crash, upon which it keeps the input that caused it.
[[noreturn]] void fail(const char* what, std::size_t at)
{
    std::fprintf(stderr, "entry broken: %s at byte %zu\n", what, at);
    std::abort();
}

// Reads the entry from the front, piece by piece, as the listing page's template has it.
class Reader
{
public:
    // Holds a view, not a copy: the entry's string must outlive the reader.
    explicit Reader(std::string_view entry) : m_entry(entry) {}

    Reader& operator<<(std::string_view piece)
    {
        // Near the end substr gives a shorter piece, which then differs. The offset moves on a
        // match alone, so it stays within the entry and substr cannot throw. An empty field
        // matches anywhere.
        if (m_entry.substr(m_at, piece.size()) != piece)
            fail("a piece is not where the template puts it", m_at);
        m_at += piece.size();
        return *this;
    }
    bool atEnd() const { return m_at == m_entry.size(); }

private:
    std::string_view m_entry;
    std::size_t m_at = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    PrefabInfo p;
    p.HrBreak = input.ConsumeBool();
    // Once the input runs out, the remaining fields come out empty.
    for (auto field : textFields)
        p.*field = input.ConsumeRandomLengthString(size);

    const ListingSettings& s = KobrindaleSiteSettings;
    const std::string entry = ComposeListing(p, s);

    constexpr std::string_view teal = "<FONT COLOR=\"Teal\"><U>";
    Reader read(entry);
    read << "<TABLE BORDER=0><TR>\r\n"
         << "<TD><IMG SRC=\"" << s.ScreenshotFolder << p.ScreenshotFile
         << ".gif\" WIDTH=" << p.ScreenshotWidth << " HEIGHT=" << p.ScreenshotHeight
         << " ALIGN=Left></TD>\r\n"
         << "<TD>\r\n"
         << "<FONT FACE=\"Verdana, Arial, Helvetica\" SIZE=\"2\">\r\n"
         << teal << "File:</U></FONT> <A TARGET=\"" << s.DownloadTarget << "\" HREF=\"http://"
         << s.DownloadHost << "/dl/dl.asp?" << s.DownloadQueryPrefix << p.PrefabFile << ".zip\">"
         << p.PrefabFile << ".zip (" << p.PrefabSizeKb << "K)</A><BR>\r\n"
         << teal << "Submitted By:</U></FONT> <A HREF=\"" << p.SubmitterEmail << "\">"
         << p.SubmitterName << "</A><BR>\r\n"
         << p.SubmitDate << "<BR>\r\n"
         << "<BR>\r\n"
         << teal << "Solids:</U></FONT> " << p.Solids << "<BR>\r\n"
         << teal << "Faces:</U></FONT> " << p.Faces << "<BR>\r\n"
         << teal << "Entities:</U></FONT> " << p.Entities << "<BR>\r\n"
         << teal << "Formats:</U></FONT> " << p.Formats << "<BR>\r\n"
         << teal << "Custom Textures:</U></FONT> " << p.CustomTextures << "<BR>\r\n"
         << "<BR></TD>\r\n"
         << "</TR></TABLE>\r\n"
         << p.Description << "\r\n"
         << "</FONT>";
    if (p.HrBreak)
        read << "\r\n<HR WIDTH=100%>";
    // Matching pieces prove no more than how the entry begins; this catches anything behind them.
    if (!read.atEnd())
        fail("text after the end", entry.size());

    // The length is the fixed text plus every field, the archive name twice.
    PrefabInfo empty;
    // The rule adds 17 bytes, so both records must agree on it.
    empty.HrBreak = p.HrBreak;
    // The archive name is added here and again in the loop: a name of 3 bytes adds 6. The sum
    // relies on a default record having empty text fields.
    std::size_t length = ComposeListing(empty, s).size() + p.PrefabFile.size();
    for (auto field : textFields)
        length += (p.*field).size();
    if (entry.size() != length)
        fail("length differs from fixed text plus fields", entry.size());
    return 0;
}
