// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The program's accessible interfaces: widgets heard in the roles their windows give them, and
// the text of the fields and the output box, read whole and guarded against any offset a screen
// reader may send.
#include "accessible_roles.h"

#include "output_box.h"

#include <QAccessibleWidget>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

namespace kobrindale {

namespace {

// What hearAs() says of a widget, kept on it.
constexpr char heardAsProperty[] = "kobrindale_heardAs";
constexpr char unlistedProperty[] = "kobrindale_unlisted";

// A widget heard in the role its window gave it, listing its children but those not listed.
class HeardWidget : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return int(heardChildren().size()); }

    QAccessibleInterface* child(int index) const override
    {
        return QAccessible::queryAccessibleInterface(heardChildren().value(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(heardChildren().indexOf(child->object())) : -1;
    }

private:
    QObjectList heardChildren() const
    {
        QObjectList heard = widget()->children();
        heard.removeIf([](QObject* child) {
            const auto* control = qobject_cast<QWidget*>(child);
            return !control || control->isWindow() || control->property(unlistedProperty).toBool();
        });
        return heard;
    }
};

using Boundary = QAccessible::TextBoundaryType;

// A text counted both ways: in characters (code points), as AT-SPI counts, and in the toolkit's
// UTF-16 units, two for a character beyond the Basic Multilingual Plane, such as an emoji.
class Counted
{
public:
    explicit Counted(QString text)
        : m_text(std::move(text)), m_pairs(pairsIn(0, int(m_text.size())))
    {
    }

    const QString& text() const { return m_text; }
    int characters() const { return int(m_text.size() - m_pairs.size()); }

    // Where a character starts, for 0 to characters().
    int unit(int character) const
    {
        // Before the pair at index k come k other pairs, and so m_pairs[k] - k characters.
        const auto pairsBefore =
            std::partition_point(m_pairs.begin(), m_pairs.end(), [&](const int& start) {
                return start - (&start - m_pairs.data()) < character;
            });
        return character + int(pairsBefore - m_pairs.begin());
    }

    // The character a unit starts or falls within, for 0 to the text's size.
    int character(int unit) const
    {
        return unit - int(std::lower_bound(m_pairs.begin(), m_pairs.end(), unit) - m_pairs.begin());
    }

    // Where a reader's offset stands. Every offset a reader gives goes through here: -1 is the
    // end, as AT-SPI writes it; any other offset outside the text stands for the nearer end.
    int unitAt(int offset) const
    {
        return unit(offset == -1 ? characters() : std::clamp(offset, 0, characters()));
    }
    // A reader's range; a reversed one is empty, at its start.
    std::pair<int, int> units(int startOffset, int endOffset) const
    {
        const int start = unitAt(startOffset);
        return {start, std::max(start, unitAt(endOffset))};
    }

    // The edges of the items of a kind, in units, over the line around a unit and the lines
    // either side: the lines' ends and, within them, the toolkit's grapheme, word or sentence
    // boundaries that begin or end an item (a word, not the gap between two blanks). No item runs
    // past a line's end, so that a step to the next costs what a line costs, however long the text.
    const QList<int>& edges(Boundary type, int unit) const
    {
        const auto [start, end] = lineAround(unit);
        const int first = start == 0 ? 0 : lineAround(start - 1).first;
        const int last = end == m_text.size() ? end : lineAround(end).second;
        Lines& lines = m_edges[type];
        if (lines.first == first && lines.last == last)
            return lines.edges;
        lines = {first, last, {first}};
        for (int line = first, lineEnd; line < last; line = lineEnd) {
            lineEnd = lineAround(line).second;
            if (type != QAccessible::LineBoundary && type != QAccessible::ParagraphBoundary) {
                QTextBoundaryFinder finder(
                    type == QAccessible::CharBoundary   ? QTextBoundaryFinder::Grapheme
                    : type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                        : QTextBoundaryFinder::Sentence,
                    m_text.constData() + line, lineEnd - line);
                // The finder answers -1 past the last boundary.
                for (qsizetype at = finder.toNextBoundary(); at > 0 && at < lineEnd - line;
                     at = finder.toNextBoundary()) {
                    if (finder.boundaryReasons() &
                        (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem))
                        lines.edges.append(line + int(at));
                }
            }
            lines.edges.append(lineEnd);
        }
        return lines.edges;
    }

    // Puts `added` in the place of `removed` units from `from`; false unless the text is then
    // `length` units long, as the control's.
    bool replace(int from, int removed, const QString& added, int length)
    {
        if (from < 0 || removed < 0 || from > m_text.size())
            return false;
        // The document may tell of its end, which is not in the text, as changed with the rest.
        removed = std::min(removed, int(m_text.size()) - from);
        m_text.replace(from, removed, added);
        if (m_text.size() != length)
            return false;
        // The pairs from the one that may end where the change starts are found again.
        const auto first = std::lower_bound(m_pairs.begin(), m_pairs.end(), from - 1);
        const auto last = std::lower_bound(first, m_pairs.end(), from + removed);
        QList<int> pairs =
            m_pairs.first(first - m_pairs.begin()) + pairsIn(from - 1, from + int(added.size()));
        for (auto pair = last; pair != m_pairs.end(); ++pair)
            pairs.append(*pair + int(added.size()) - removed);
        m_pairs = std::move(pairs);
        m_edges.clear();
        return true;
    }

private:
    // The units surrogate pairs start at, from `from` to before `to`.
    QList<int> pairsIn(int from, int to) const
    {
        QList<int> pairs;
        for (int unit = std::max(0, from); unit < to && unit + 1 < m_text.size(); ++unit) {
            if (m_text.at(unit).isHighSurrogate() && m_text.at(unit + 1).isLowSurrogate())
                pairs.append(unit++);
        }
        return pairs;
    }

    // The line a unit is in: from its start to after its line feed, or to the end of the text.
    std::pair<int, int> lineAround(int unit) const
    {
        const qsizetype feed = m_text.indexOf(u'\n', unit);
        return {unit == 0 ? 0 : int(m_text.lastIndexOf(u'\n', unit - 1) + 1),
                feed < 0 ? int(m_text.size()) : int(feed + 1)};
    }

    struct Lines
    {
        int first = -1;
        int last = -1;
        QList<int> edges;
    };

    QString m_text;
    QList<int> m_pairs; // the unit each surrogate pair starts at
    mutable std::map<Boundary, Lines> m_edges;
};

// A text to insert, less any half of a surrogate pair standing alone: what is left of a
// character a reader's length cut in two (the toolkit cuts an inserted text at a count of UTF-16
// units). Read from the end, a half removed leaves in place what is still to be read.
QString wholeCharacters(QString text)
{
    for (qsizetype unit = text.size() - 1; unit >= 0; --unit) {
        if (text.at(unit).isLowSurrogate() && unit > 0 && text.at(unit - 1).isHighSurrogate())
            --unit;
        else if (text.at(unit).isSurrogate())
            text.remove(unit, 1);
    }
    return text;
}

// Text as a screen reader reads and edits it over AT-SPI, by the toolkit's contract for a text
// interface, which its own interfaces break: they loop for ever on the word at an offset where
// none starts (".map" at 0), pass an offset out of range on to the control, give a line edit
// empty attribute runs (Orca, joining them, hears one character short), and count UTF-16 units.
// Here an offset is clamped as it comes in and counted in characters, in a text counted once
// while it stays the same (a reader asks for a range's place a character at a time); the text is
// one run; each kind of control fills in a few hooks, in its own units.
class TextAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface
{
public:
    explicit TextAccessible(QWidget* control)
        : QAccessibleWidget(control, QAccessible::EditableText)
    {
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
        return type == QAccessible::Value ? counted().text() : QAccessibleWidget::text(type);
    }

    void setText(QAccessible::Text type, const QString& text) override
    {
        if (type == QAccessible::Value)
            replaceText(0, -1, text);
        else
            QAccessibleWidget::setText(type, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = widget()->property("readOnly").toBool();
        state.editable = !state.readOnly;
        state.selectableText = true;
        state.multiLine = !qobject_cast<QLineEdit*>(widget());
        return state;
    }

    int characterCount() const override { return counted().characters(); }
    int cursorPosition() const override { return counted().character(cursorUnit()); }

    void setCursorPosition(int position) override
    {
        const int unit = unitOf(position);
        selectUnits(unit, unit);
    }

    QString text(int startOffset, int endOffset) const override
    {
        const auto [start, end] = counted().units(startOffset, endOffset);
        return counted().text().mid(start, end - start); // all of it shared, as readers often ask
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
        const auto [start, end] = selectionIndex == 0 ? selectedUnits() : std::pair(0, 0);
        *startOffset = start == end ? 0 : counted().character(start);
        *endOffset = start == end ? 0 : counted().character(end);
    }

    // The one selection a control has, from its start offset (the anchor) to its end.
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            selectUnits(unitOf(startOffset), unitOf(endOffset));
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

    QString textBeforeOffset(int offset, Boundary type, int* start, int* end) const override
    {
        return item(offset, type, -1, start, end);
    }

    QString textAtOffset(int offset, Boundary type, int* start, int* end) const override
    {
        return item(offset, type, 0, start, end);
    }

    QString textAfterOffset(int offset, Boundary type, int* start, int* end) const override
    {
        return item(offset, type, 1, start, end);
    }

    QRect characterRect(int offset) const override
    {
        const Counted& text = counted();
        if (offset < 0 || offset >= text.characters())
            return {};
        const int start = text.unit(offset);
        return characterRectAt(start, text.text().sliced(start, text.unit(offset + 1) - start));
    }

    // The character under the point: one of the two either side of the gap nearest to it, or
    // none where the point is beside or past the text.
    int offsetAtPoint(const QPoint& point) const override
    {
        const int gap = counted().character(std::max(0, gapAt(point)));
        for (const int character : {gap - 1, gap}) {
            if (characterRect(character).contains(point))
                return character;
        }
        return -1;
    }

    void scrollToSubstring(int startIndex, int endIndex) override
    {
        const auto [start, end] = counted().units(startIndex, endIndex);
        scrollToUnits(start, end);
    }

    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }

    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        const auto [start, end] = counted().units(startOffset, endOffset);
        replaceUnits(start, end, wholeCharacters(text));
    }

    // Where a change the toolkit tells of at a unit stands in characters. The text before it is
    // the same before and after the change; not counted yet, only that is counted, as the
    // toolkit may tell of a change before the control does.
    int characterAt(int unit) const
    {
        return m_counted ? m_counted->character(unit)
                         : Counted(wholeText().left(unit)).characters();
    }

    // A text the control tells of as changed, as the interface reads it.
    virtual QString asRead(QString changed) const { return changed; }

protected:
    // What a kind of control fills in, in its own UTF-16 units, each given within the text.
    virtual QString wholeText() const = 0;
    virtual int cursorUnit() const = 0;
    virtual std::pair<int, int> selectedUnits() const = 0;  // start and end; equal for none
    virtual void selectUnits(int anchor, int position) = 0; // equal: the cursor, moved there
    virtual QRect characterRectAt(int unit, const QString& character) const = 0; // on the screen
    virtual int gapAt(const QPoint& point) const = 0; // the nearest gap to a point on the screen
    virtual void replaceUnits(int start, int end, const QString& text) = 0;
    // Shows a range, leaving the cursor and the selection. A line edit always shows its cursor,
    // and so shows the range only where it stands there already.
    virtual void scrollToUnits(int, int) {}
    // The attributes of all its text, in the toolkit's "name:value;" form: none unless given.
    virtual QString textFormat() const { return QString(); }

    // Forgets the text, on the control's own signal that it changed.
    void changed() { m_counted.reset(); }
    // Or mends it where it is counted: `added` takes the place of `removed` units from `from`,
    // and the control's text is then `length` units long.
    void changed(int from, int removed, const QString& added, int length)
    {
        if (m_counted && !m_counted->replace(from, removed, added, length))
            m_counted.reset();
    }
    int unitOf(int offset) const { return counted().unitAt(offset); }
    // Lives as long as the interface: what its connections to the control hang on.
    QObject m_watch;

private:
    const Counted& counted() const
    {
        if (!m_counted)
            m_counted.emplace(wholeText());
        return *m_counted;
    }

    // The item of a kind at an offset (`step` 0), or the one before (-1) or after it (1): the one
    // the offset starts or falls within; at the end, an empty one for characters, and for lines
    // where the text ends with a line feed, else the last. No boundary makes the text one item.
    // -1 is the end and -2 the cursor, as AT-SPI has them. Where there is no such item, nothing,
    // and -1 for both ends, by the toolkit's contract.
    QString item(int offset, Boundary type, int step, int* startOffset, int* endOffset) const
    {
        *startOffset = *endOffset = -1;
        const Counted& text = counted();
        const int count = text.characters();
        if (offset == -2)
            offset = text.character(cursorUnit());
        else if (offset == -1)
            offset = count;
        if (count == 0 || offset < 0 || offset > count)
            return {};
        const int unit = text.unit(offset);
        const QList<int> edges = type == QAccessible::NoBoundary
                                     ? QList<int>{0, int(text.text().size())}
                                     : text.edges(type, unit);
        const qsizetype lastItem = edges.size() - 2;
        const bool lines =
            type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary;
        const bool emptyAtEnd =
            type == QAccessible::CharBoundary || (lines && text.text().endsWith(u'\n'));
        qsizetype at = std::upper_bound(edges.begin(), edges.end(), unit) - edges.begin() - 1;
        if (unit == edges.back() && !emptyAtEnd)
            at = lastItem;
        const qsizetype wanted = at + step;
        if (wanted == lastItem + 1 && step == 0) {
            *startOffset = *endOffset = count;
            return {};
        }
        if (wanted < 0 || wanted > lastItem)
            return {};
        *startOffset = text.character(edges[wanted]);
        *endOffset = text.character(edges[wanted + 1]);
        return text.text().mid(edges[wanted], edges[wanted + 1] - edges[wanted]);
    }

    mutable std::optional<Counted> m_counted;
};

// A field: its text, cursor and selection are the line edit's own.
class FieldAccessible : public TextAccessible
{
public:
    explicit FieldAccessible(QLineEdit* field) : TextAccessible(field)
    {
        QObject::connect(field, &QLineEdit::textChanged, &m_watch, [this] {
            changed();
            m_layout.reset();
        });
    }

protected:
    QString wholeText() const override { return field()->text(); }
    int cursorUnit() const override { return field()->cursorPosition(); }

    std::pair<int, int> selectedUnits() const override
    {
        return {field()->selectionStart(), field()->selectionEnd()}; // both -1 for none
    }

    void selectUnits(int anchor, int position) override
    {
        if (anchor == position)
            field()->setCursorPosition(position);
        else
            field()->setSelection(anchor, position - anchor);
    }

    QRect characterRectAt(int unit, const QString& character) const override
    {
        // Measured along the text laid out as the field lays it out, from the cursor, which the
        // field places itself, in the middle of the rectangle it gives. A reader asks for a
        // range's places one by one: the text is laid out once while it stays the same, the
        // cursor asked once a turn of the event loop, as that costs what the text before it does.
        if (!m_layout || m_layout->font() != field()->font()) {
            m_layout.emplace(field()->text(), field()->font());
            m_layout->setCacheEnabled(true); // as the field keeps its own
            m_layout->beginLayout();
            m_layout->createLine();
            m_layout->endLayout();
            m_cursor.reset();
        }
        const QTextLine line = m_layout->lineAt(0);
        if (!m_cursor) {
            const QRectF cursor = field()->inputMethodQuery(Qt::ImCursorRectangle).toRectF();
            m_cursor.emplace(cursor.translated(-line.cursorToX(field()->cursorPosition()), 0));
            QTimer::singleShot(0, &m_watch, [this] { m_cursor.reset(); });
        }
        const qreal shift = m_cursor->center().x();
        const qreal start = line.cursorToX(unit) + shift;
        const qreal end = line.cursorToX(unit + int(character.size())) + shift;
        const QRect box(QPoint(qRound(std::min(start, end)), qRound(m_cursor->top())),
                        QSize(qRound(std::abs(end - start)), qRound(m_cursor->height())));
        return box.translated(field()->mapToGlobal(QPoint(0, 0)));
    }

    int gapAt(const QPoint& point) const override
    {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }

    void replaceUnits(int start, int end, const QString& text) override
    {
        // As the user's own edit of a selection, which the field tells as that edit.
        field()->setSelection(start, end - start);
        field()->insert(text);
    }

private:
    QLineEdit* field() const { return static_cast<QLineEdit*>(widget()); }

    mutable std::optional<QTextLayout> m_layout;
    // The cursor's rectangle, moved to where the layout's start stands in the field.
    mutable std::optional<QRectF> m_cursor;
};

// The output box: its lines are the document's blocks (it does not wrap), each ended by a line
// feed. A reader's copy of its text carries CR LF line ends, as the user's does.
class OutputBoxAccessible : public TextAccessible
{
public:
    explicit OutputBoxAccessible(OutputBox* box) : TextAccessible(box)
    {
        // A change of a long entry costs what the change costs, not what the entry costs.
        QObject::connect(box->document(), &QTextDocument::contentsChange, &m_watch,
                         [this](int from, int removed, int added) {
                             m_read = {};
                             // Less the document's end, which is not in its text.
                             const int length = this->box()->document()->characterCount() - 1;
                             if (from == 0 && added >= length)
                                 return changed(); // a new entry, counted afresh when asked
                             const QTextCursor range = this->range(std::min(from, length),
                                                                   std::min(from + added, length));
                             changed(from, removed, asRead(range.selectedText()), length);
                         });
#ifdef KOBRINDALE_ATSPI
        // The toolkit's copy for a reader (AT-SPI's CopyText) puts the text it read on the
        // clipboard as it is.
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &m_watch, [this] {
            QClipboard* clipboard = QGuiApplication::clipboard();
            if (m_read.text.isEmpty() || clipboard->text().constData() != m_read.text.constData())
                return;
            const QTextCursor read = range(m_read.start, m_read.start + int(m_read.text.size()));
            m_read = {};
            clipboard->setText(OutputBox::withLineEnds(read.selectedText()));
        });
#endif
    }

    QString asRead(QString changed) const override
    {
        return OutputBox::withLineEnds(std::move(changed), u"\n");
    }

    using TextAccessible::text;
    QString text(int startOffset, int endOffset) const override
    {
        m_read = {TextAccessible::text(startOffset, endOffset), unitOf(startOffset)};
        return m_read.text;
    }

protected:
    QString wholeText() const override { return box()->text(u"\n"); }
    int cursorUnit() const override { return box()->textCursor().position(); }

    std::pair<int, int> selectedUnits() const override
    {
        const QTextCursor cursor = box()->textCursor();
        return {cursor.selectionStart(), cursor.selectionEnd()};
    }

    void selectUnits(int anchor, int position) override
    {
        box()->setTextCursor(range(anchor, position));
    }

    QRect characterRectAt(int unit, const QString& character) const override
    {
        QRect place = box()->cursorRect(range(unit, unit));
        place.setWidth(QFontMetrics(box()->font()).horizontalAdvance(character));
        return place.translated(box()->viewport()->mapToGlobal(QPoint(0, 0)));
    }

    int gapAt(const QPoint& point) const override
    {
        return box()->cursorForPosition(box()->viewport()->mapFromGlobal(point)).position();
    }

    void replaceUnits(int start, int end, const QString& text) override
    {
        range(start, end).insertText(text);
    }

    void scrollToUnits(int start, int end) override
    {
        // The scroll bars in lines down and in pixels across, as the box scrolls itself.
        QScrollBar* down = box()->verticalScrollBar();
        const int first = box()->document()->findBlock(start).blockNumber();
        const int last = box()->document()->findBlock(end).blockNumber();
        if (last >= down->value() + down->pageStep())
            down->setValue(last - down->pageStep() + 1);
        if (first < down->value())
            down->setValue(first);
        QScrollBar* across = box()->horizontalScrollBar();
        const int left = box()->cursorRect(range(start, start)).left();
        const int right = box()->cursorRect(range(end, end)).right();
        const int width = box()->viewport()->width();
        if (right >= width)
            across->setValue(across->value() + std::min(right - width + 1, left));
        else if (left < 0)
            across->setValue(across->value() + left);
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
    OutputBox* box() const { return static_cast<OutputBox*>(widget()); }

    // The box's text from one unit, the anchor, to another, as a cursor of its own. Each move
    // measures the line it ends on, which costs what the line's text costs.
    QTextCursor range(int anchor, int position) const
    {
        QTextCursor cursor(box()->document());
        cursor.setPosition(anchor);
        if (position != anchor)
            cursor.setPosition(position, QTextCursor::KeepAnchor);
        return cursor;
    }

    // The last text a reader read, and the unit it starts at.
    mutable struct
    {
        QString text;
        int start = 0;
    } m_read;
};

// The toolkit's own change events, told again in characters where they come from the program's
// text controls; whatever handled the events before hears them.
QAccessible::UpdateHandler toolkitUpdates = nullptr;

void inCharacters(QAccessibleEvent* event)
{
    const auto forward = [](QAccessibleEvent* event) {
        if (toolkitUpdates)
            return toolkitUpdates(event);
        QAccessible::installUpdateHandler(nullptr);
        QAccessible::updateAccessibility(event);
        QAccessible::installUpdateHandler(inCharacters);
    };
    auto* text = dynamic_cast<TextAccessible*>(event->accessibleInterface());
    // An update tells what it removed and what it inserted, either of them none.
    const auto tell = [&](int position, const QString& removed, const QString& inserted) {
        QAccessibleTextUpdateEvent told(text, text->characterAt(position), text->asRead(removed),
                                        text->asRead(inserted));
        forward(&told);
    };
    if (!text)
        return forward(event);
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto* change = static_cast<QAccessibleTextInsertEvent*>(event);
        return tell(change->changePosition(), QString(), change->textInserted());
    }
    case QAccessible::TextRemoved: {
        const auto* change = static_cast<QAccessibleTextRemoveEvent*>(event);
        return tell(change->changePosition(), change->textRemoved(), QString());
    }
    case QAccessible::TextUpdated: {
        const auto* change = static_cast<QAccessibleTextUpdateEvent*>(event);
        return tell(change->changePosition(), change->textRemoved(), change->textInserted());
    }
    default:
        return forward(event);
    }
}

QAccessibleInterface* programRoles(const QString&, QObject* object)
{
    if (auto* box = qobject_cast<OutputBox*>(object))
        return new OutputBoxAccessible(box);
    auto* widget = qobject_cast<QWidget*>(object);
    const QVariant role = widget ? widget->property(heardAsProperty) : QVariant();
    if (!role.isValid())
        return nullptr;
    if (auto* field = qobject_cast<QLineEdit*>(object))
        return new FieldAccessible(field);
    return new HeardWidget(widget, QAccessible::Role(role.toInt()));
}

} // namespace

void installAccessibleRoles()
{
    // The toolkit installs a factory once however often it is asked.
    QAccessible::installFactory(programRoles);
    [[maybe_unused]] static const bool installed = [] {
        toolkitUpdates = QAccessible::installUpdateHandler(inCharacters);
        return true;
    }();
}

void hearAs(QWidget* widget, QAccessible::Role role, bool listed)
{
    widget->setProperty(heardAsProperty, int(role));
    widget->setProperty(unlistedProperty, !listed);
    // The toolkit may have made the widget's interface already (a label's, as its text was set,
    // when a reader listens); made again, it takes the role.
    QAccessible::deleteAccessibleInterface(
        QAccessible::uniqueId(QAccessible::queryAccessibleInterface(widget)));
}

} // namespace kobrindale
