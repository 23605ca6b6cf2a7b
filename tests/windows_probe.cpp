// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// What Windows itself says of the program, asked as another Windows program would: under Wine
// the X server sees only what Wine hands it.
//
//   windows_probe clipboard        the clipboard's text as it is pasted, in UTF-8, byte for byte
//                                  (X programs get it from Wine with CR LF turned into LF)
//   windows_probe client <title>   the client area of the window with that title, on the screen,
//                                  as "x,y widthxheight" (Wine draws some windows' frames itself,
//                                  inside what the X server sees as the window)
//   windows_probe shortcut <file>  the program a shortcut (.lnk) starts and the icon it shows, as
//                                  the shell reads them: "<target>\n<icon file>,<index>"
// Exits with 1 when there is no such text, window or shortcut.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>
#include <string>

namespace {

std::string utf8(const wchar_t* wide)
{
    std::string text;
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size > 0) {
        text.resize(std::size_t(size));
        WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
        text.pop_back(); // the terminating NUL
    }
    return text;
}

std::wstring wide(const char* text)
{
    std::wstring result(std::size_t(MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, result.data(), int(result.size()));
    result.pop_back();
    return result;
}

std::string clipboardText()
{
    std::string text;
    if (!OpenClipboard(nullptr))
        return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = utf8(static_cast<const wchar_t*>(GlobalLock(data)));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

std::string clientArea(const char* title)
{
    const HWND window = FindWindowW(nullptr, wide(title).c_str());
    RECT client;
    if (!window || !GetClientRect(window, &client))
        return {};
    POINT corner{client.left, client.top};
    ClientToScreen(window, &corner);
    char text[64];
    std::snprintf(text, sizeof text, "%ld,%ld %ldx%ld", corner.x, corner.y,
                  client.right - client.left, client.bottom - client.top);
    return text;
}

std::string shortcut(const char* file)
{
    std::string answer;
    IShellLinkW* link = nullptr;
    IPersistFile* persisted = nullptr;
    wchar_t target[MAX_PATH];
    wchar_t icon[MAX_PATH];
    int index = 0;
    if (SUCCEEDED(CoInitialize(nullptr)) &&
        SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link))) &&
        SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persisted))) &&
        SUCCEEDED(persisted->Load(wide(file).c_str(), STGM_READ)) &&
        link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH) == S_OK &&
        SUCCEEDED(link->GetIconLocation(icon, MAX_PATH, &index)))
        answer = utf8(target) + "\n" + utf8(icon) + "," + std::to_string(index);
    if (persisted)
        persisted->Release();
    if (link)
        link->Release();
    return answer;
}

} // namespace

int main(int argc, char* argv[])
{
    _setmode(_fileno(stdout), _O_BINARY); // the bytes as they are: no LF turned into CR LF
    std::string answer;
    if (argc == 2 && std::strcmp(argv[1], "clipboard") == 0)
        answer = clipboardText();
    else if (argc == 3 && std::strcmp(argv[1], "client") == 0)
        answer = clientArea(argv[2]);
    else if (argc == 3 && std::strcmp(argv[1], "shortcut") == 0)
        answer = shortcut(argv[2]);
    else
        return 2;
    std::fwrite(answer.data(), 1, answer.size(), stdout);
    return answer.empty() ? 1 : 0;
}
