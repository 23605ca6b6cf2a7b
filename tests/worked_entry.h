// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The worked prefab, its golden entry and a line-by-line comparison, shared by the tests.
#pragma once

#include "prefab_info.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QtTest>
#include <string_view>
#include <utility>

namespace kobrindale::test {

// The host written into the golden entries; tests that compose with another host swap it in.
inline constexpr std::string_view goldenDownloadHost = KOBRINDALE_GOLDEN_HOST;

// The main window's text fields, in the order Tab visits them, and the record field each feeds.
inline constexpr std::pair<const char*, std::string PrefabInfo::*> fieldControls[] = {
    {"Text1", &PrefabInfo::SubmitterName},   {"Text2", &PrefabInfo::SubmitterEmail},
    {"Text9", &PrefabInfo::SubmitDate},      {"Text3", &PrefabInfo::ScreenshotFile},
    {"Text5", &PrefabInfo::ScreenshotWidth}, {"Text6", &PrefabInfo::ScreenshotHeight},
    {"Text7", &PrefabInfo::PrefabFile},      {"Text4", &PrefabInfo::PrefabSizeKb},
    {"Text8", &PrefabInfo::Description},     {"Text10", &PrefabInfo::Solids},
    {"Text11", &PrefabInfo::Faces},          {"Text12", &PrefabInfo::Entities},
    {"Text13", &PrefabInfo::Formats},        {"Text14", &PrefabInfo::CustomTextures},
};

// The worked prefab, field by field as worked_prefab.tsv gives it, with HR Break checked; its
// entry is worked_entry.html.
inline PrefabInfo workedPrefab()
{
    QFile file(QStringLiteral(KOBRINDALE_WORKED_PREFAB));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read the worked prefab %s", qPrintable(file.fileName()));
    PrefabInfo prefab;
    prefab.HrBreak = true;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().chopped(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype tab = line.indexOf('\t');
        const QByteArray control = line.left(tab);
        for (const auto& [name, member] : fieldControls) {
            if (control == name)
                prefab.*member = line.mid(tab + 1).toStdString();
        }
    }
    return prefab;
}

// A golden entry's bytes, CR LF included, with the download host replaced by `host`: the worked
// prefab's (worked_entry.html), or the empty record's without and with the rule
// (empty_entry.html, empty_entry_with_rule.html).
inline QByteArray goldenEntry(std::string_view host = goldenDownloadHost,
                              const char* name = "worked_entry.html")
{
    QFile file(QStringLiteral(KOBRINDALE_TEST_DATA "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    QByteArray entry = file.readAll();
    entry.replace(QByteArray(goldenDownloadHost.data(), qsizetype(goldenDownloadHost.size())),
                  QByteArray(host.data(), qsizetype(host.size())));
    return entry;
}

// Characters shown as they are in a failure message; control bytes appear as %0D and the like.
inline const QByteArray entryLineExcludes = " <>=\"/:()!&;,?'#*+[]@$";

// Compares two entries so that a failure names the first line that differs, then the bytes.
inline void compareEntries(const QByteArray& actual, const QByteArray& expected)
{
    const QList<QByteArray> actualLines = actual.split('\n');
    const QList<QByteArray> expectedLines = expected.split('\n');
    for (qsizetype i = 0; i < qMin(actualLines.size(), expectedLines.size()); ++i) {
        if (actualLines[i] != expectedLines[i]) {
            QFAIL(qPrintable(
                QStringLiteral("line %1 differs\n   actual: %2\n expected: %3")
                    .arg(i + 1)
                    .arg(
                        QString::fromUtf8(actualLines[i].toPercentEncoding(entryLineExcludes)),
                        QString::fromUtf8(expectedLines[i].toPercentEncoding(entryLineExcludes)))));
        }
    }
    QCOMPARE(actualLines.size(), expectedLines.size());
    QCOMPARE(actual, expected);
}

} // namespace kobrindale::test
