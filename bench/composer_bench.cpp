// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The composer per entry, against copying the same number of bytes into a new string.
#include "bench_timing.h"
#include "composer.h"

#include <string>

using namespace kobrindale;

namespace {

volatile std::size_t sink; // keeps the work from being optimised away

void measure(const char* what, const PrefabInfo& prefab, int calls)
{
    const std::string entry = ComposeListing(prefab, KobrindaleSiteSettings);
    const std::string source(entry.size(), 'x');

    const double compose = bench::bestNanosPerCall(
        [&] { sink = ComposeListing(prefab, KobrindaleSiteSettings).size(); }, calls);
    const double copy = bench::bestNanosPerCall(
        [&] {
            std::string copied(source);
            sink = copied.size();
        },
        calls);
    bench::printRatio(what, compose, copy, "ns");
}

} // namespace

int main()
{
    PrefabInfo typical{
        .SubmitterName = "Jo Miller",
        .SubmitterEmail = "mailto:jo@example.org",
        .SubmitDate = "4/4/99",
        .ScreenshotFile = "crate",
        .ScreenshotWidth = "200",
        .ScreenshotHeight = "150",
        .PrefabFile = "crate",
        .PrefabSizeKb = "12",
        .Solids = "6",
        .Faces = "36",
        .Entities = "0",
        .Formats = ".map",
        .CustomTextures = "None",
        .Description = "A wooden crate with a hinged lid, for warehouse and dock maps.",
        .HrBreak = true,
    };
    std::printf("composer, per entry, against copying as many bytes into a new string\n");
    measure("typical entry", typical, 200'000);
    PrefabInfo large = typical;
    large.Description.assign(1 << 20, 'd');
    measure("entry with a 1 MiB description", large, 200);
}
