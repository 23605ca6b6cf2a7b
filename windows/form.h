// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The builder that turns a window's table, one row per control, into its controls.
#pragma once

#include "twips.h"

#include <QFont>
#include <QString>
#include <utility>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kobrindale {

// What a screen reader calls a control: the label that names it on the form, or, where no label
// names it alone, a name of its own.
struct SpokenName
{
    SpokenName(QLabel* label) : label(label) {}
    SpokenName(const char* name) : name(name) {}

    QLabel* label = nullptr;
    const char* name = nullptr;
};

// One call per row: each control at its place, named as the window names it, with its text, its
// place in the tab order (counted from 1; labels take no focus) and what a screen reader says of
// it. setTabOrder() then chains the rows that take the focus in the order their tab places give.
class Form
{
public:
    explicit Form(QWidget* window) : m_window(window) {}

    // Labels keep to the top left of their box and wrap within their own width. A font sets only
    // what it was given: a default one leaves the window's.
    QLabel* label(const char* name, const QString& text, TwipsRect twips, const QFont& font = {});

    QLineEdit* field(const char* name, const QString& text, TwipsRect twips, int tab,
                     SpokenName spoken, const char* description = nullptr,
                     Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

    QCheckBox* checkBox(const char* name, const QString& text, Qt::CheckState state,
                        TwipsRect twips, int tab, const char* description = nullptr);

    // Enter on a focused button presses it, as Space does. Outside a dialog no button is ever the
    // default one, so Enter in a text field still presses nothing.
    QPushButton* button(const char* name, const QString& text, TwipsRect twips, int tab,
                        const char* description = nullptr);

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

    void setTabOrder();

private:
    QWidget* m_window;
    std::vector<std::pair<int, QWidget*>> m_tabOrder;
};

} // namespace kobrindale
