// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The program's accessible interfaces: the main window as a window, the About window as a dialog
// with its groove heard once, its warning as a paragraph, and the text of the fields and the
// output box read whole.
#include "accessible_roles.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>
#include <QWidget>
#include <algorithm>
#include <utility>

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

// Text as a screen reader reads it over AT-SPI, where the toolkit's own interfaces tell it two
// things wrong. A line edit's attribute runs are empty (offset to offset), and a reader that joins
// the runs to find what to speak, as Orca does for the line it presents, stops one character
// short: "20" for 200. And every offset the toolkit gives counts UTF-16 units where AT-SPI counts
// characters, so that past an emoji each one is a character too far and a line is heard short.
// Here the text is one run, and every offset a reader gives or is given is in
// characters; a control's own units stay behind the few hooks each kind of control fills in.
class TextAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface
{
public:
    using QAccessibleWidget::QAccessibleWidget;
    using QAccessibleWidget::text;

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int characterCount() const override { return characters(wholeText().size()); }
    int cursorPosition() const override { return characters(cursorUnit()); }
    void setCursorPosition(int position) override { setCursorUnit(units(position)); }

    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset)
            return QString();
        const int start = units(startOffset);
        return wholeText().mid(start, units(endOffset) - start);
    }

    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return textFormat();
    }

    int selectionCount() const override
    {
        const auto [start, end] = selectedUnits();
        return start != end ? 1 : 0;
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const auto [start, end] = selectedUnits();
        if (selectionIndex != 0 || start == end)
            return;
        *startOffset = characters(start);
        *endOffset = characters(end);
    }

    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            selectUnits(units(startOffset), units(endOffset));
    }

    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }

    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            selectUnits(cursorUnit(), cursorUnit());
    }

    // The toolkit's own character, word, sentence and line boundaries, found in UTF-16 units and
    // told in characters. They are found in the whole text, the same in either count.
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
        const int start = units(offset);
        const QString character = wholeText().mid(start, units(offset + 1) - start);
        return character.isEmpty() ? QRect() : characterRectAt(start, character);
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        const int unit = unitAt(point);
        return unit < 0 ? unit : characters(unit);
    }

    void scrollToSubstring(int startIndex, int endIndex) override
    {
        setCursorUnit(units(endIndex));
        setCursorUnit(units(startIndex));
    }

    void deleteText(int startOffset, int endOffset) override
    {
        replaceText(startOffset, endOffset, QString());
    }

    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }

    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        replaceUnits(units(startOffset), units(endOffset), text);
    }

protected:
    // What a kind of control fills in, in its own UTF-16 units.
    virtual QString wholeText() const = 0;
    virtual int cursorUnit() const = 0;
    virtual void setCursorUnit(int unit) = 0;
    virtual std::pair<int, int> selectedUnits() const = 0; // start and end; equal for none
    virtual void selectUnits(int start, int end) = 0;
    virtual QRect characterRectAt(int unit, const QString& character) const = 0; // on the screen
    virtual int unitAt(const QPoint& point) const = 0;                           // on the screen
    virtual void replaceUnits(int start, int end, const QString& text) = 0;
    // The attributes of all its text, in the toolkit's "name:value;" form: none unless given.
    virtual QString textFormat() const { return QString(); }

private:
    // The UTF-16 units the text's first `count` characters take; a count past the end stays as
    // far past it, so that a range outside the text is still outside.
    int units(int count) const
    {
        const QString text = wholeText();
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
        const QString text = wholeText();
        int pairs = 0;
        for (int unit = 1; unit < std::min<int>(count, text.size()); ++unit)
            pairs += text.at(unit).isLowSurrogate() && text.at(unit - 1).isHighSurrogate();
        return count - pairs;
    }

    // AT-SPI's -1 is the end of the text and -2 the cursor; both keep their meaning.
    int boundaryOffset(int offset) const
    {
        if (offset == -2)
            return cursorUnit();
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

// A field, as the toolkit's own line edit tells it but for the text above.
class FieldAccessible : public TextAccessible
{
public:
    explicit FieldAccessible(QLineEdit* field) : TextAccessible(field, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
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
    using TextAccessible::text;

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

protected:
    QString wholeText() const override { return field()->text(); }
    int cursorUnit() const override { return field()->cursorPosition(); }
    void setCursorUnit(int unit) override { field()->setCursorPosition(unit); }

    std::pair<int, int> selectedUnits() const override
    {
        const int start = field()->selectionStart();
        return start < 0 ? std::pair(0, 0)
                         : std::pair(start, start + int(field()->selectedText().size()));
    }

    void selectUnits(int start, int end) override
    {
        if (start == end)
            field()->deselect();
        else
            field()->setSelection(start, end - start);
    }

    QRect characterRectAt(int unit, const QString& character) const override
    {
        // Measured from the cursor, which the field places on the screen itself.
        const QString text = field()->text();
        const QFontMetrics metrics(field()->font());
        const auto advance = [&](int length) {
            return metrics.horizontalAdvance(text.left(length));
        };
        QRect cursor = field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        cursor.translate(advance(unit) - advance(field()->cursorPosition()), 0);
        const QRect box(cursor.topLeft(),
                        QSize(metrics.horizontalAdvance(character), cursor.height()));
        return box.translated(field()->mapToGlobal(QPoint(0, 0)));
    }

    int unitAt(const QPoint& point) const override
    {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }

    void replaceUnits(int start, int end, const QString& text) override
    {
        field()->setText(field()->text().replace(start, end - start, text));
    }

private:
    QLineEdit* field() const { return static_cast<QLineEdit*>(widget()); }
};

// The output box, as the toolkit's own plain text edit tells it but for the text above: its
// lines are the document's blocks (it does not wrap), each ended by a line feed.
class OutputBoxAccessible : public TextAccessible
{
public:
    explicit OutputBoxAccessible(QPlainTextEdit* box)
        : TextAccessible(box, QAccessible::EditableText)
    {
    }

    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Value ? box()->toPlainText() : QAccessibleWidget::text(type);
    }
    using TextAccessible::text;

    void setText(QAccessible::Text type, const QString& text) override
    {
        if (type != QAccessible::Value)
            return QAccessibleWidget::setText(type, text);
        if (!box()->isReadOnly())
            box()->setPlainText(text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectableText = true;
        state.multiLine = true;
        state.readOnly = box()->isReadOnly();
        state.editable = !box()->isReadOnly();
        return state;
    }

protected:
    QString wholeText() const override
    {
        return box()->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
    }
    int cursorUnit() const override { return box()->textCursor().position(); }

    void setCursorUnit(int unit) override
    {
        QTextCursor cursor = box()->textCursor();
        cursor.setPosition(unit);
        box()->setTextCursor(cursor);
    }

    std::pair<int, int> selectedUnits() const override
    {
        const QTextCursor cursor = box()->textCursor();
        return {cursor.selectionStart(), cursor.selectionEnd()};
    }

    void selectUnits(int start, int end) override
    {
        QTextCursor cursor = box()->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        box()->setTextCursor(cursor);
    }

    QRect characterRectAt(int unit, const QString& character) const override
    {
        QTextCursor at(box()->document());
        at.setPosition(unit);
        const QRect cursor = box()->cursorRect(at);
        const QRect place(
            cursor.topLeft(),
            QSize(QFontMetrics(box()->font()).horizontalAdvance(character), cursor.height()));
        return place.translated(box()->viewport()->mapToGlobal(QPoint(0, 0)));
    }

    int unitAt(const QPoint& point) const override
    {
        return box()->cursorForPosition(box()->viewport()->mapFromGlobal(point)).position();
    }

    void replaceUnits(int start, int end, const QString& text) override
    {
        QTextCursor cursor(box()->document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.insertText(text);
    }

    QString textFormat() const override
    {
        // What the toolkit tells of the box's one plain format, as it writes it.
        QString family = box()->font().families().value(0);
        for (const QChar special : QStringView(u"\\:,=;\""))
            family.replace(special, QString(u'\\') + special);
        return QStringLiteral("font-family:\"%1\";font-size:%2pt;font-weight:%3;font-style:%4;"
                              "text-position:baseline;text-align:left;")
            .arg(family)
            .arg(box()->font().pointSize())
            .arg(box()->font().weight() > QFont::Normal ? u"bold" : u"normal")
            .arg(box()->font().style() == QFont::StyleItalic    ? u"italic"
                 : box()->font().style() == QFont::StyleOblique ? u"oblique"
                                                                : u"normal");
    }

private:
    QPlainTextEdit* box() const { return static_cast<QPlainTextEdit*>(widget()); }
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
    if (className == QLatin1String("kobrindale::OutputBox"))
        return new OutputBoxAccessible(static_cast<QPlainTextEdit*>(widget));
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
