// The listing entry's template, piece by piece.
#include "listing/composer.h"

#include <cstddef>
#include <string_view>

namespace kobrindale {

std::string ComposeListing(const PrefabInfo& prefab, const ListingSettings& settings)
{
    const PrefabInfo& p = prefab;
    const ListingSettings& s = settings;

    // One source line for each line of the entry. The pages are served to old browsers and
    // edited on Windows: CR LF, whatever the platform.
    // clang-format off
    const std::string_view pieces[] = {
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
        p.HrBreak ? "\r\n<HR WIDTH=100%>" : "",
    };
    // clang-format on

    std::size_t length = 0;
    for (std::string_view piece : pieces)
        length += piece.size();

    std::string entry;
    entry.reserve(length);
    for (std::string_view piece : pieces)
        entry.append(piece);
    return entry;
}

} // namespace kobrindale
