// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// Composes the HTML entry for one prefab on the Kobrindale section's listing page.
#pragma once

#include "listing_settings.h"
#include "prefab_info.h"

#include <string>

namespace kobrindale {

// The entry is a two-cell table (screenshot, details) followed by the description, its lines
// joined by CR LF on every platform with no break after the last one. Field texts go in
// byte for byte; a quote typed into a name ends its attribute early, as the site has always
// accepted. Pure: no state, no failure.
std::string ComposeListing(const PrefabInfo& prefab, const ListingSettings& settings);

} // namespace kobrindale
