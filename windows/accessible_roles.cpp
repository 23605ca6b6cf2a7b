// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The program's accessible interfaces: the main window as a window, the About window as a dialog
// with its groove heard once, its warning as a paragraph, and the fields' text read whole.
#include "accessible_roles.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QValidator>
#include <QWidget>
#include <algorithm>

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

// A field's text as a screen reader reads it over AT-SPI, where the toolkit's own line edit
// tells it two things wrong. Its attribute runs are empty (offset to offset), and a reader that
// joins the runs to find what to speak, as Orca does for the line it presents on focus, stops
// one character short: "20" for 200. And its offsets count UTF-16 units where AT-SPI counts
// characters, so that past an emoji every offset is one too far. Here the text is one run, and
// every offset a reader gives or is given is in characters; the field itself is the toolkit's.
class FieldAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface
{
public:
    explicit FieldAccessible(QLineEdit* field) : QAccessibleWidget(field, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value && !field()->text().isEmpty())
            return field()->text();
        const QString text = QAccessibleWidget::text(type);
        if (text.isEmpty() && type == QAccessible::Description)
            return field()->placeholderText();
        return text;
    }

    void setText(QAccessible::Text type, const QString& text) override
    {
        if (type != QAccessible::Value)
            return QAccessibleWidget::setText(type, text);
        QString accepted = text;
        int position = 0;
        if (!field()->validator() ||
            field()->validator()->validate(accepted, position) == QValidator::Acceptable)
            field()->setText(accepted);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.readOnly = field()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // The text interface, in characters.
    int characterCount() const override { return characters(field()->text().size()); }
    int cursorPosition() const override { return characters(field()->cursorPosition()); }
    void setCursorPosition(int position) override { field()->setCursorPosition(units(position)); }

    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset)
            return QString();
        const int start = units(startOffset);
        return field()->text().mid(start, units(endOffset) - start);
    }

    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        // No attributes, over the whole text: the run a reader asks for at any offset.
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !field()->hasSelectedText())
            return;
        const int start = field()->selectionStart();
        *startOffset = characters(start);
        *endOffset = characters(start + field()->selectedText().size());
    }

    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        const int start = units(startOffset);
        field()->setSelection(start, units(endOffset) - start);
    }

    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }

    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            field()->deselect();
    }

    // The toolkit's own word, sentence and line boundaries, found in UTF-16 and told in
    // characters. Its search reads the whole text, which is the same in either count.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override
    {
        return inCharacters(QAccessibleTextInterface::textBeforeOffset(boundaryOffset(offset), type,
                                                                       startOffset, endOffset),
                            startOffset, endOffset);
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override
    {
        return inCharacters(QAccessibleTextInterface::textAtOffset(boundaryOffset(offset), type,
                                                                   startOffset, endOffset),
                            startOffset, endOffset);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override
    {
        return inCharacters(QAccessibleTextInterface::textAfterOffset(boundaryOffset(offset), type,
                                                                      startOffset, endOffset),
                            startOffset, endOffset);
    }

    QRect characterRect(int offset) const override
    {
        // Measured from the cursor, which the field places on the screen itself.
        const QString text = field()->text();
        const int position = units(offset);
        const QString character = text.mid(position, units(offset + 1) - position);
        if (character.isEmpty())
            return QRect();
        const QFontMetrics metrics(field()->font());
        const auto advance = [&](int length) {
            return metrics.horizontalAdvance(text.left(length));
        };
        QRect cursor = field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        cursor.translate(advance(position) - advance(field()->cursorPosition()), 0);
        const QRect box(cursor.topLeft(),
                        QSize(metrics.horizontalAdvance(character), cursor.height()));
        return box.translated(field()->mapToGlobal(QPoint(0, 0)));
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        return characters(field()->cursorPositionAt(field()->mapFromGlobal(point)));
    }

    void scrollToSubstring(int startIndex, int endIndex) override
    {
        field()->setCursorPosition(units(endIndex));
        field()->setCursorPosition(units(startIndex));
    }

    // The editable text interface, in characters.
    void deleteText(int startOffset, int endOffset) override
    {
        replaceText(startOffset, endOffset, QString());
    }

    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }

    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        const int start = units(startOffset);
        field()->setText(field()->text().replace(start, units(endOffset) - start, text));
    }

private:
    QLineEdit* field() const { return static_cast<QLineEdit*>(widget()); }

    // The UTF-16 units the first `count` characters of the text take; a count past the end
    // stays as far past it, so that a range outside the text is still outside.
    int units(int count) const
    {
        const QString text = field()->text();
        int unit = 0;
        for (; count > 0 && unit < text.size(); --count)
            unit += text.at(unit).isHighSurrogate() && unit + 1 < text.size() &&
                            text.at(unit + 1).isLowSurrogate()
                        ? 2
                        : 1;
        return unit + count;
    }

    // The characters in the text's first `count` UTF-16 units.
    int characters(int count) const
    {
        const QString text = field()->text();
        int pairs = 0;
        for (int unit = 1; unit < std::min<int>(count, text.size()); ++unit)
            pairs += text.at(unit).isLowSurrogate() && text.at(unit - 1).isHighSurrogate();
        return count - pairs;
    }

    // AT-SPI's -1 is the end of the text and -2 the cursor; both keep their meaning.
    int boundaryOffset(int offset) const
    {
        if (offset == -2)
            return field()->cursorPosition();
        return offset < 0 ? offset : units(offset);
    }

    QString inCharacters(const QString& found, int* startOffset, int* endOffset) const
    {
        if (*startOffset >= 0)
            *startOffset = characters(*startOffset);
        if (*endOffset >= 0)
            *endOffset = characters(*endOffset);
        return found;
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
    if (className == QLatin1String("QLineEdit")) {
        // The toolkit's own interface stays with what this one does not cover: a password's
        // stars, and the box inside a spin box, which the spin box speaks for.
        auto* field = static_cast<QLineEdit*>(widget);
        if (field->echoMode() != QLineEdit::Normal ||
            field->objectName() == QLatin1String("qt_spinbox_lineedit"))
            return nullptr;
        return new FieldAccessible(field);
    }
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
