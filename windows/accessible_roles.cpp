// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The program's accessible interfaces: the main window as a window, the About window as a dialog
// with its groove heard once, and its warning as a paragraph.
#include "accessible_roles.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace kobrindale {

namespace {

// The About window is heard as a dialog whose groove, drawn as a shadow line over a light one, is
// one separator: the light line only completes the picture, and is left out.
class AboutWindowAccessible : public QAccessibleWidget
{
public:
    explicit AboutWindowAccessible(QWidget* about) : QAccessibleWidget(about, QAccessible::Dialog)
    {
    }

    int childCount() const override { return int(heard().size()); }

    QAccessibleInterface* child(int index) const override
    {
        return QAccessible::queryAccessibleInterface(heard().value(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(heard().indexOf(child->object())) : -1;
    }

private:
    QObjectList heard() const
    {
        QObjectList controls;
        for (QObject* child : widget()->children()) {
            const auto* control = qobject_cast<QWidget*>(child);
            if (control && !control->isWindow() &&
                control->objectName() != QLatin1String("Line1(0)"))
                controls.append(child);
        }
        return controls;
    }
};

QAccessibleInterface* programRoles(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // The toolkit hears a plain widget standing alone as a client area (AT-SPI's filler), whose
    // title goes unspoken.
    if (className == QLatin1String("kobrindale::Form1"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("kobrindale::frmAbout"))
        return new AboutWindowAccessible(widget);
    if (className == QLatin1String("kobrindale::GrooveLine"))
        return new QAccessibleWidget(widget, QAccessible::Separator);
    // The warning has no heading of its own and stands apart from the labelled values: a
    // paragraph of its own.
    // Its name is its text (the About window sets it).
    if (className == QLatin1String("QLabel") &&
        widget->objectName() == QLatin1String("lblDisclaimer"))
        return new QAccessibleWidget(widget, QAccessible::Paragraph);
    return nullptr;
}

} // namespace

void installAccessibleRoles()
{
    // The toolkit installs a factory once however often it is asked.
    QAccessible::installFactory(programRoles);
}

} // namespace kobrindale
