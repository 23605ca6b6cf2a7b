// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The site values that every listing entry carries.
#pragma once

#include "build_config.h"

#include <string_view>

namespace kobrindale {

struct ListingSettings
{
    std::string_view ScreenshotFolder;    // site path in front of every screenshot name
    std::string_view DownloadTarget;      // browser window in which download links open
    std::string_view DownloadHost;        // host part of every download link
    std::string_view DownloadQueryPrefix; // start of the download script's query
};

// The values of the Kobrindale section, which the program always uses.
inline constexpr ListingSettings KobrindaleSiteSettings{
    .ScreenshotFolder = "/kobrindale/screenshots/",
    .DownloadTarget = "kobrindaledl",
    .DownloadHost = build::DownloadHost,
    .DownloadQueryPrefix = "vestrigal/kobrindale/",
};

} // namespace kobrindale
