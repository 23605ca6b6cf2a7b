// Many presses in one process: 10 000 of Generate Code, 1 000 rounds of the About window shown,
// hidden and closed. Memory stays flat and there is never more than one About window.
#include "window_support.h"
#include "windows/main_window.h"

#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace kobrindale;

namespace {

// Resident memory of this process in KiB (Linux).
qint64 ResidentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return pages.value(1).toLongLong() * (sysconf(_SC_PAGESIZE) / 1024);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true; // ASan holds freed memory back, so resident size says nothing
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif

// Growth that a leak of a few hundred bytes a round would pass, far above allocator noise.
constexpr qint64 AllowedGrowthKiB = 4 * 1024;

void ReportAndCheckGrowth(const char* what, qint64 before, qint64 after)
{
    qInfo("%s: resident %lld KiB before, %lld KiB after (%+lld KiB)", what, before, after,
          after - before);
    if (!Sanitized)
        QVERIFY2(after - before < AllowedGrowthKiB, what);
}

} // namespace

class SoakTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { test::SilenceOffscreenRaiseWarning(); }
    void init();
    void cleanup();
    void generateTenThousandTimes();
    void aboutThousandRounds();

private:
    QPushButton* button(const char* name) const
    {
        return window->findChild<QPushButton*>(QString::fromLatin1(name));
    }

    QPointer<Form1> window;
};

void SoakTest::init()
{
    window = new Form1;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void SoakTest::cleanup()
{
    delete window;
    delete test::TopLevel(QStringLiteral("frmAbout"));
}

void SoakTest::generateTenThousandTimes()
{
    window->findChild<QLineEdit*>(QStringLiteral("Text8"))
        ->setText(QStringLiteral("A wooden crate with a lid and six solids. ").repeated(20));
    auto* box = window->findChild<OutputBox*>(QStringLiteral("RichTextBox1"));

    // A keeper's press, and the event loop's turn that follows it in the running program.
    const auto press = [this] {
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        QCoreApplication::processEvents();
    };
    // Warm up caches, fonts and the allocator before the first reading.
    for (int i = 0; i < 200; ++i)
        press();
    const QString first = box->text();
    const qint64 before = ResidentKiB();
    for (int i = 0; i < 10'000; ++i)
        press();
    ReportAndCheckGrowth("10 000 x Generate Code", before, ResidentKiB());
    QCOMPARE(box->text(), first);
}

void SoakTest::aboutThousandRounds()
{
    const auto round = [this] {
        QTest::mouseClick(button("Command2"), Qt::LeftButton); // show
        QWidget* about = test::TopLevel(QStringLiteral("frmAbout"));
        QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("cmdOK")),
                          Qt::LeftButton);                     // hide
        QTest::mouseClick(button("Command2"), Qt::LeftButton); // the same one again
        QTest::mouseClick(button("Command2"), Qt::LeftButton); // still one
        const int shown = test::CountTopLevels(QStringLiteral("frmAbout"));
        about->close(); // the close box
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return shown;
    };

    for (int i = 0; i < 50; ++i)
        round();
    const qint64 before = ResidentKiB();
    int mostAtOnce = 0;
    for (int i = 0; i < 1'000; ++i)
        mostAtOnce = qMax(mostAtOnce, round());
    ReportAndCheckGrowth("1 000 x About shown, hidden, closed", before, ResidentKiB());
    QCOMPARE(mostAtOnce, 1);
    QCOMPARE(test::CountTopLevels(QStringLiteral("frmAbout")), 0);
}

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
