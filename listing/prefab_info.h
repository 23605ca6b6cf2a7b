// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// One prefab's details, as the keeper typed them into the main window.
#pragma once

#include <string>

namespace kobrindale {

// Every text is taken exactly as typed: nothing is trimmed, parsed as a number or escaped.
struct PrefabInfo
{
    std::string SubmitterName;
    std::string SubmitterEmail; // becomes the submitter link's target as it stands
    std::string SubmitDate;
    std::string ScreenshotFile; // without ".gif"; the composer adds it
    std::string ScreenshotWidth;
    std::string ScreenshotHeight;
    std::string PrefabFile; // without ".zip"; the composer adds it
    std::string PrefabSizeKb;
    std::string Solids;
    std::string Faces;
    std::string Entities;
    std::string Formats;
    std::string CustomTextures;
    std::string Description; // may carry its own markup, which passes through
    bool HrBreak = false;    // a horizontal rule closes the entry
};

} // namespace kobrindale
