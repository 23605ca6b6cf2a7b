// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The form builder: controls made, placed and named from a window's table.
#include "form.h"

#include "accessible_roles.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <limits>

namespace kobrindale {

QLabel* Form::label(const char* name, const QString& text, TwipsRect twips, const QFont& font)
{
    auto* label = place<QLabel>(name, twips);
    label->setText(text);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setFont(font);
    return label;
}

QLineEdit* Form::field(const char* name, const QString& text, TwipsRect twips, int tab,
                       SpokenName spoken, const char* description, Qt::Alignment alignment)
{
    auto* field = place<QLineEdit>(name, twips, tab, spoken.name, description);
    hearAs(field, QAccessible::EditableText); // read as the program's own field
    // QLineEdit cuts typed and pasted text at 32767 characters by default; a description may be
    // longer and must arrive whole.
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setText(text);
    field->setAlignment(alignment);
    if (spoken.label)
        spoken.label->setBuddy(field);
    return field;
}

QCheckBox* Form::checkBox(const char* name, const QString& text, Qt::CheckState state,
                          TwipsRect twips, int tab, const char* description)
{
    auto* box = place<QCheckBox>(name, twips, tab, nullptr, description);
    box->setText(text);
    // A partially checked state also makes the box tristate for the user.
    box->setCheckState(state);
    return box;
}

QPushButton* Form::button(const char* name, const QString& text, TwipsRect twips, int tab,
                          const char* description)
{
    auto* button = place<QPushButton>(name, twips, tab, nullptr, description);
    button->setText(text);
    button->setAutoDefault(true);
    return button;
}

void Form::setTabOrder()
{
    std::ranges::sort(m_tabOrder, {}, &std::pair<int, QWidget*>::first);
    for (std::size_t i = 1; i < m_tabOrder.size(); ++i)
        QWidget::setTabOrder(m_tabOrder[i - 1].second, m_tabOrder[i].second);
}

} // namespace kobrindale
