// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// Writes the Windows clipboard's text, as another Windows program would paste it, to standard
// output in UTF-8, byte for byte: under Wine the X clipboard only shows the text as Wine hands it
// to X programs, with CR LF turned into LF. Exits with 1 when the clipboard holds no text.
#include <windows.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>

int main()
{
    _setmode(_fileno(stdout), _O_BINARY); // the bytes as they are: no LF turned into CR LF
    if (!OpenClipboard(nullptr))
        return 1;
    std::string text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        const auto* wide = static_cast<const wchar_t*>(GlobalLock(data));
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
        if (size > 0) {
            text.resize(std::size_t(size));
            WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
            text.pop_back(); // the terminating NUL
        }
        GlobalUnlock(data);
    }
    CloseClipboard();
    std::fwrite(text.data(), 1, text.size(), stdout);
    return text.empty() ? 1 : 0;
}
