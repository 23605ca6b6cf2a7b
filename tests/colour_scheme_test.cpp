// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// Both windows under the toolkit's light palette, a dark scheme and a white-on-black
// high-contrast scheme: every text stands out from what it is drawn on, measured in the pixels
// of the window, and the About window's groove reads as a groove.
#include "output_box.h"
#include "window_support.h"

#include <QAccessible>
#include <QHash>
#include <QLineEdit>
#include <QPalette>
#include <QtTest>
#include <cmath>

using namespace kobrindale;

Q_DECLARE_METATYPE(QPalette)

namespace {

// WCAG 2 relative luminance and contrast ratio.
double luminance(QColor colour)
{
    const auto channel = [](int value) {
        const double v = value / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
           0.0722 * channel(colour.blue());
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A dark scheme as desktops ship them: qt6ct's "darker", role by role.
QPalette darkPalette()
{
    QPalette palette;
    const std::pair<QPalette::ColorRole, const char*> roles[] = {
        {QPalette::WindowText, "#ffffff"},    {QPalette::Button, "#424245"},
        {QPalette::Light, "#979797"},         {QPalette::Midlight, "#5e5c5b"},
        {QPalette::Dark, "#302f2e"},          {QPalette::Mid, "#4a4947"},
        {QPalette::Text, "#ffffff"},          {QPalette::BrightText, "#ffffff"},
        {QPalette::ButtonText, "#ffffff"},    {QPalette::Base, "#3d3d3d"},
        {QPalette::Window, "#222020"},        {QPalette::Shadow, "#e7e4e0"},
        {QPalette::Highlight, "#12608a"},     {QPalette::HighlightedText, "#f9f9f9"},
        {QPalette::Link, "#0986d3"},          {QPalette::LinkVisited, "#a70b06"},
        {QPalette::AlternateBase, "#5c5b5a"}, {QPalette::ToolTipBase, "#3f3f36"},
        {QPalette::ToolTipText, "#ffffff"},   {QPalette::PlaceholderText, "#80ffffff"},
    };
    for (const auto& [role, colour] : roles)
        palette.setColor(role, QColor::fromString(QLatin1String(colour)));
    return palette;
}

// White on black, as high-contrast schemes draw: every text white, every surface black.
QPalette highContrastPalette()
{
    QPalette palette(Qt::white, Qt::black, Qt::white, QColor(128, 128, 128), QColor(128, 128, 128),
                     Qt::white, Qt::white, Qt::black, Qt::black);
    palette.setColor(QPalette::Highlight, Qt::white);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::white);
    return palette;
}

// The most common colour in `area` of `image`: what the text there is drawn on.
QColor background(const QImage& image, QRect area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb most = 0;
    int mostCount = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > mostCount) {
            most = it.key();
            mostCount = it.value();
        }
    }
    return QColor::fromRgb(most);
}

// The text's own colour in `area`: the pixel that stands out most from the background (glyph
// edges are blended with it).
QColor textColour(const QImage& image, QRect area, QColor behind)
{
    QColor best = behind;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (contrast(pixel, behind) > contrast(best, behind))
                best = pixel;
        }
    }
    return best;
}

// Where each text of `window` is drawn, in the window's own coordinates: every caption, every
// field that holds text, and the output box.
QList<std::pair<QString, QRect>> textAreas(QWidget* window)
{
    QList<std::pair<QString, QRect>> areas;
    for (QWidget* widget : test::captionedControls(window)) {
        const test::Caption caption = test::measureCaption(widget);
        const QRect drawn = (QRegion(caption.text) & caption.room).boundingRect();
        areas.append({widget->objectName(), drawn.translated(widget->mapTo(window, QPoint()))});
    }
    for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
        if (!field->text().isEmpty())
            areas.append(
                {field->objectName(),
                 QRect(field->mapTo(window, QPoint()), field->size()).adjusted(3, 3, -3, -3)});
    }
    if (auto* box = window->findChild<OutputBox*>()) {
        const QWidget* viewport = box->viewport();
        areas.append(
            {box->objectName(),
             QRect(viewport->mapTo(window, QPoint()), viewport->size()).adjusted(2, 2, -2, -2)});
    }
    return areas;
}

} // namespace

class ColourSchemeTest : public test::MainWindowFixture
{
    Q_OBJECT

private slots:
    void everyTextStandsOut_data();
    void everyTextStandsOut();
    void lightPaletteLooksAsDesigned();

private:
    // Sets the scheme for this test function and puts the toolkit's own back afterwards.
    struct Scheme
    {
        explicit Scheme(const QPalette& palette) { QApplication::setPalette(palette); }
        ~Scheme() { QApplication::setPalette(QApplication::style()->standardPalette()); }
    };
};

void ColourSchemeTest::everyTextStandsOut_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QColor>("shadow"); // the groove's lines
    QTest::addColumn<QColor>("light");

    // On a light window the groove keeps its designed grey over white; on a dark one it takes
    // the palette's shadow (Dark) and light (Light).
    QTest::newRow("light, the toolkit's own")
        << QApplication::style()->standardPalette() << QColor(128, 128, 128) << QColor(Qt::white);
    QTest::newRow("dark") << darkPalette() << QColor(0x30, 0x2f, 0x2e) << QColor(0x97, 0x97, 0x97);
    QTest::newRow("high contrast, white on black")
        << highContrastPalette() << QColor(128, 128, 128) << QColor(Qt::white);
}

void ColourSchemeTest::everyTextStandsOut()
{
    QFETCH(QPalette, palette);
    QFETCH(QColor, shadow);
    QFETCH(QColor, light);
    const Scheme scheme(palette);

    QTest::mouseClick(control("Command1"), Qt::LeftButton); // an entry in the output box
    QWidget* about = showAbout();
    QVERIFY(about);
    for (QWidget* shown : {static_cast<QWidget*>(window.data()), about}) {
        const QImage image = shown->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        for (const auto& [name, area] : textAreas(shown)) {
            const QRect pixels(
                QPoint(int(area.left() * ratio), int(area.top() * ratio)),
                QPoint(int((area.right() + 1) * ratio) - 1, int((area.bottom() + 1) * ratio) - 1));
            const QColor behind = background(image, pixels);
            const QColor text = textColour(image, pixels, behind);
            QVERIFY2(contrast(text, behind) >= 4.5,
                     qPrintable(QStringLiteral("%1: text %2 on %3, contrast %4:1")
                                    .arg(name, text.name(), behind.name())
                                    .arg(contrast(text, behind), 0, 'f', 2)));
        }
    }

    // The groove: a shadow line over a light one.
    const QImage image = about->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const auto colourAt = [&](const char* line) {
        const QWidget* widget = test::control(about, QString::fromLatin1(line));
        const QPointF middle = QRectF(widget->geometry()).center();
        return image.pixelColor(int(middle.x() * ratio), int(middle.y() * ratio));
    };
    QCOMPARE(colourAt("Line1(1)"), shadow);
    QCOMPARE(colourAt("Line1(0)"), light);
    for (const char* line : {"Line1(0)", "Line1(1)"}) {
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(test::control(about, QString::fromLatin1(line)));
        QCOMPARE(accessible->role(), QAccessible::Separator); // heard as one, not as a frame
    }
}

void ColourSchemeTest::lightPaletteLooksAsDesigned()
{
    // On the toolkit's light palette the About window's texts are black, as they were designed:
    // the window drawn as it follows the palette is the window drawn with black set by hand.
    QWidget* about = showAbout();
    QVERIFY(about);
    const QImage followingPalette = about->grab().toImage();
    for (const char* name : {"lblTitle", "lblDescription", "lblDisclaimer"}) {
        auto* label = test::control<QLabel>(about, QString::fromLatin1(name));
        QPalette black = label->palette();
        black.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(black);
    }
    QCOMPARE(followingPalette, about->grab().toImage());
}

QTEST_MAIN(ColourSchemeTest)
#include "colour_scheme_test.moc"
