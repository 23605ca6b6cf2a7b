// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The listing entry's template, piece by piece.
#include "composer.h"

#include <cstddef>
#include <cstring>
#include <string_view>

namespace kobrindale {

namespace {

// The pieces of an entry are literals, whose sizes the compiler knows, and field texts. Joining
// them in one expansion lets every literal's copy compile to a few moves; a loop over views
// would pay a call for each of the fifty-odd pieces and take many times as long.
template <std::size_t N>
constexpr std::size_t Size(const char (&)[N])
{
    return N - 1;
}
inline std::size_t Size(std::string_view text)
{
    return text.size();
}

template <std::size_t N>
char* Put(char* out, const char (&literal)[N])
{
    std::memcpy(out, literal, N - 1);
    return out + (N - 1);
}
inline char* Put(char* out, std::string_view text)
{
    if (!text.empty())
        std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

template <typename... Pieces>
std::string Join(const Pieces&... pieces)
{
    std::string joined((Size(pieces) + ...), '\0');
    char* out = joined.data();
    ((out = Put(out, pieces)), ...);
    return joined;
}

} // namespace

std::string ComposeListing(const PrefabInfo& prefab, const ListingSettings& settings)
{
    const PrefabInfo& p = prefab;
    const ListingSettings& s = settings;
    const std::string_view rule = p.HrBreak ? "\r\n<HR WIDTH=100%>" : "";

    // One source line for each line of the entry. The pages are served to old browsers and
    // edited on Windows: CR LF, whatever the platform.
    // clang-format off
    return Join(
        "<TABLE BORDER=0><TR>\r\n",
        "<TD><IMG SRC=\"", s.ScreenshotFolder, p.ScreenshotFile, ".gif\" WIDTH=", p.ScreenshotWidth, " HEIGHT=", p.ScreenshotHeight, " ALIGN=Left></TD>\r\n",
        "<TD>\r\n",
        "<FONT FACE=\"Verdana, Arial, Helvetica\" SIZE=\"2\">\r\n",
        "<FONT COLOR=\"Teal\"><U>File:</U></FONT> <A TARGET=\"", s.DownloadTarget, "\" HREF=\"http://", s.DownloadHost, "/dl/dl.asp?", s.DownloadQueryPrefix, p.PrefabFile, ".zip\">", p.PrefabFile, ".zip (", p.PrefabSizeKb, "K)</A><BR>\r\n",
        "<FONT COLOR=\"Teal\"><U>Submitted By:</U></FONT> <A HREF=\"", p.SubmitterEmail, "\">", p.SubmitterName, "</A><BR>\r\n",
        p.SubmitDate, "<BR>\r\n",
        "<BR>\r\n",
        "<FONT COLOR=\"Teal\"><U>Solids:</U></FONT> ", p.Solids, "<BR>\r\n",
        "<FONT COLOR=\"Teal\"><U>Faces:</U></FONT> ", p.Faces, "<BR>\r\n",
        "<FONT COLOR=\"Teal\"><U>Entities:</U></FONT> ", p.Entities, "<BR>\r\n",
        "<FONT COLOR=\"Teal\"><U>Formats:</U></FONT> ", p.Formats, "<BR>\r\n",
        "<FONT COLOR=\"Teal\"><U>Custom Textures:</U></FONT> ", p.CustomTextures, "<BR>\r\n",
        "<BR></TD>\r\n",
        "</TR></TABLE>\r\n",
        // The description stands outside the table but inside the FONT opened above.
        p.Description, "\r\n",
        "</FONT>",
        rule);
    // clang-format on
}

} // namespace kobrindale
