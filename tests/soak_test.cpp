// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// Many presses in one process: 10 000 of Generate Code, 1 000 rounds of the About window shown,
// hidden and closed. Memory stays flat and there is never more than one About window.
#include "main_window.h"
#include "output_box.h"
#include "window_support.h"

#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <unistd.h>

using namespace kobrindale;

namespace {

// Resident memory of this process in KiB (Linux).
qint64 residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return pages.value(1).toLongLong() * (sysconf(_SC_PAGESIZE) / 1024);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true; // ASan holds freed memory back, so resident size says nothing
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

// Growth that a leak of a few hundred bytes a round would pass, far above allocator noise.
constexpr qint64 allowedGrowthKiB = 4 * 1024;

void reportAndCheckGrowth(const char* what, qint64 before, qint64 after)
{
    qInfo("%s: resident %lld KiB before, %lld KiB after (%+lld KiB)", what, before, after,
          after - before);
    if (!sanitized)
        QVERIFY2(after - before < allowedGrowthKiB, what);
}

} // namespace

class SoakTest : public test::MainWindowFixture
{
    Q_OBJECT

private slots:
    void generateTenThousandTimes();
    void aboutThousandRounds();
};

void SoakTest::generateTenThousandTimes()
{
    control<QLineEdit>("Text8")->setText(
        QStringLiteral("A wooden crate with a lid and six solids. ").repeated(20));
    auto* box = control<OutputBox>("RichTextBox1");

    // A keeper's press, and the event loop's turn that follows it in the running program.
    const auto press = [this] {
        QTest::mouseClick(control("Command1"), Qt::LeftButton);
        QCoreApplication::processEvents();
    };
    // Warm up caches, fonts and the allocator before the first reading.
    for (int i = 0; i < 200; ++i)
        press();
    const QString first = box->text();
    const qint64 before = residentKiB();
    for (int i = 0; i < 10'000; ++i)
        press();
    reportAndCheckGrowth("10 000 x Generate Code", before, residentKiB());
    QCOMPARE(box->text(), first);
}

void SoakTest::aboutThousandRounds()
{
    const auto round = [this] {
        QTest::mouseClick(control("Command2"), Qt::LeftButton); // show
        QWidget* about = test::topLevel(QStringLiteral("frmAbout"));
        QTest::mouseClick(test::control(about, "cmdOK"), Qt::LeftButton); // hide
        QTest::mouseClick(control("Command2"), Qt::LeftButton);           // the same one again
        QTest::mouseClick(control("Command2"), Qt::LeftButton);           // still one
        const int shown = test::countTopLevels(QStringLiteral("frmAbout"));
        about->close(); // the close box
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return shown;
    };

    for (int i = 0; i < 50; ++i)
        round();
    const qint64 before = residentKiB();
    int mostAtOnce = 0;
    for (int i = 0; i < 1'000; ++i)
        mostAtOnce = qMax(mostAtOnce, round());
    reportAndCheckGrowth("1 000 x About shown, hidden, closed", before, residentKiB());
    QCOMPARE(mostAtOnce, 1);
    QCOMPARE(test::countTopLevels(QStringLiteral("frmAbout")), 0);
}

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
