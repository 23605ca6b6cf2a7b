// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// What both windows build their controls with: twips, the dialog font, the icon, and the form
// that turns a window's table, one row per control, into its controls.
#pragma once

#include <QCheckBox>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QStringList>
#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace kobrindale {

// Window geometry is laid out in twips (1/1440 inch); Qt places widgets in device-independent
// pixels of 1/96 inch, so 15 twips make one pixel and Qt's own scaling serves other densities.
inline constexpr int twipsPerPixel = 15;

constexpr int twipsToPixels(int twips)
{
    return (twips + twipsPerPixel / 2) / twipsPerPixel;
}

// Left, top, width and height of a control in twips.
struct TwipsRect
{
    int left;
    int top;
    int width;
    int height;

    constexpr QRect toPixels() const
    {
        return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                twipsToPixels(height)};
    }
};

// The windows ask for MS Sans Serif, the face they were laid out with. Where it is missing, the
// first stand-in that is installed serves instead; they are chosen narrow enough that every
// caption fits its box, which the window tests measure. The face is looked up once, by name:
// asking for a family the system lacks would make fontconfig sort every installed font into a
// fallback list that is never used.
inline constexpr auto dialogFamily = "MS Sans Serif";
inline constexpr double dialogPointSize = 8.5;

inline QFont dialogFont(double pointSize = dialogPointSize, QFont::Weight weight = QFont::Normal)
{
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        const QStringList candidates = {
            QString::fromLatin1(dialogFamily), QStringLiteral("Liberation Sans Narrow"),
            QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
        for (const QString& candidate : candidates) {
            if (installed.contains(candidate, Qt::CaseInsensitive))
                return candidate;
        }
        return candidates.first();
    }();
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}

// The application icon: the 16-pixel size is drawn on its own grid, the others from one picture.
// Each size is decoded as the PNG it is: QIcon::addFile would first load every image plugin
// (GIF, ICO, JPEG and more) to ask whether it reads the file, the largest cost of start-up
// that the program adds to what any window pays.
inline QIcon appIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) {
        QImageReader reader(QStringLiteral(":/icons/kobrindale-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

// What a screen reader calls a control: the label that names it on the form, or, where no label
// names it alone, a name of its own.
struct SpokenName
{
    SpokenName(QLabel* label) : label(label) {}
    SpokenName(const char* name) : name(name) {}

    QLabel* label = nullptr;
    const char* name = nullptr;
};

// Builds a window's controls from its table, one call per row: each control at its place, named
// as the window names it, with its text, its place in the tab order (counted from 1; labels take
// no focus) and what a screen reader says of it. setTabOrder() then chains the rows that take
// the focus in the order their tab places give.
class Form
{
public:
    explicit Form(QWidget* window) : m_window(window) {}

    // Labels keep to the top left of their box and wrap within their own width.
    QLabel* label(const char* name, const QString& text, TwipsRect twips,
                  std::optional<QFont> font = std::nullopt)
    {
        auto* label = place<QLabel>(name, twips);
        label->setText(text);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        if (font)
            label->setFont(*font);
        return label;
    }

    QLineEdit* field(const char* name, const QString& text, TwipsRect twips, int tab,
                     SpokenName spoken, const char* description = nullptr,
                     Qt::Alignment alignment = {})
    {
        auto* field = place<QLineEdit>(name, twips, tab, spoken.name, description);
        // QLineEdit cuts typed and pasted text at 32767 characters by default; a description
        // may be longer and must arrive whole.
        field->setMaxLength(std::numeric_limits<int>::max());
        field->setText(text);
        if (alignment)
            field->setAlignment(alignment);
        if (spoken.label)
            spoken.label->setBuddy(field);
        return field;
    }

    QCheckBox* checkBox(const char* name, const QString& text, Qt::CheckState state,
                        TwipsRect twips, int tab, const char* description = nullptr)
    {
        auto* box = place<QCheckBox>(name, twips, tab, nullptr, description);
        box->setText(text);
        box->setCheckState(state);
        return box;
    }

    // Enter on a focused button presses it, as Space does. Outside a dialog no button is ever the
    // default one, so Enter in a text field still presses nothing.
    QPushButton* button(const char* name, const QString& text, TwipsRect twips, int tab,
                        const char* description = nullptr)
    {
        auto* button = place<QPushButton>(name, twips, tab, nullptr, description);
        button->setText(text);
        button->setAutoDefault(true);
        return button;
    }

    // Any other kind of control, created at its place and named, with a name of its own for a
    // screen reader where nothing on the form names it.
    template <typename Widget>
    Widget* place(const char* name, TwipsRect twips, int tab = 0, const char* spokenName = nullptr,
                  const char* description = nullptr)
    {
        auto* widget = new Widget(m_window);
        widget->setObjectName(QString::fromUtf8(name));
        widget->setGeometry(twips.toPixels());
        if (spokenName)
            widget->setAccessibleName(QString::fromUtf8(spokenName));
        if (description)
            widget->setAccessibleDescription(QString::fromUtf8(description));
        if (tab)
            m_tabOrder.emplace_back(tab, widget);
        return widget;
    }

    void setTabOrder()
    {
        std::sort(m_tabOrder.begin(), m_tabOrder.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 1; i < m_tabOrder.size(); ++i)
            QWidget::setTabOrder(m_tabOrder[i - 1].second, m_tabOrder[i].second);
    }

private:
    QWidget* m_window;
    std::vector<std::pair<int, QWidget*>> m_tabOrder;
};

} // namespace kobrindale
