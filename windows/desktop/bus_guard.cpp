// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The guard at the accessibility bus: it takes the place of the toolkit's screen-reader adaptor
// on the bus and hands the adaptor only the calls it can answer.
//
// The toolkit's adaptor (AtSpiAdaptor, in Qt 6.4 and 6.8 alike) reads a call's arguments by
// position without counting them, and an insert's text to the length the call gives: a call short
// of an argument crashes the program, and an insert longer than its text pads the user's text with
// heap memory. Qt DBus has no public message filter, and a libdbus filter on the connection never
// sees a call: Qt's own filter, the first added, takes every one. What sees each call first is the
// object registered at the adaptor's path, so the guard is registered there in its place.
#include "bus_guard.h"

#ifdef KOBRINDALE_ATSPI
#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#endif

namespace kobrindale {

#ifdef KOBRINDALE_ATSPI
namespace {

// The toolkit's connection to the accessibility bus, and where its adaptor serves every object.
const QString connectionName = QStringLiteral("a11y");
const QString objects = QStringLiteral("/org/a11y/atspi/accessible");
const QString interfaces = QStringLiteral("org.a11y.atspi.");

// The calls the adaptor reads arguments for, with the arguments it reads. A property read or
// written through org.freedesktop.DBus.Properties reaches it as a call named Get or Set and the
// property, with the Properties call's own arguments, (ss) or (ssv). The program shows no table
// or list, and the adaptor answers Table, TableCell and Selection calls only for those.
struct Reads
{
    const char* interface;
    const char* call;
    const char* signature;
};
// clang-format off
constexpr Reads reads[] = {
    {"Accessible", "GetChildAtIndex", "i"},
    {"Action", "DoAction", "i"}, {"Action", "GetDescription", "i"}, {"Action", "GetKeyBinding", "i"},
    {"Action", "GetName", "i"},
    {"Application", "SetId", "ssv"},
    {"Component", "Contains", "iiu"}, {"Component", "GetAccessibleAtPoint", "iiu"},
    {"Component", "GetExtents", "u"}, {"Component", "GetPosition", "u"},
    {"Component", "SetExtents", "iiiiu"}, {"Component", "SetPosition", "iiu"}, {"Component", "SetSize", "ii"},
    {"EditableText", "CopyText", "ii"}, {"EditableText", "CutText", "ii"}, {"EditableText", "DeleteText", "ii"},
    {"EditableText", "InsertText", "isi"}, {"EditableText", "PasteText", "i"},
    {"EditableText", "SetTextContents", "s"},
    {"Text", "AddSelection", "ii"}, {"Text", "GetAttributeRun", "ib"}, {"Text", "GetAttributeValue", "is"},
    {"Text", "GetAttributes", "i"}, {"Text", "GetBoundedRanges", "iiiiuuu"},
    {"Text", "GetCharacterAtOffset", "i"}, {"Text", "GetCharacterExtents", "iu"},
    {"Text", "GetOffsetAtPoint", "iiu"}, {"Text", "GetRangeExtents", "iiu"}, {"Text", "GetSelection", "i"},
    {"Text", "GetText", "ii"}, {"Text", "GetTextAfterOffset", "iu"}, {"Text", "GetTextAtOffset", "iu"},
    {"Text", "GetTextBeforeOffset", "iu"}, {"Text", "RemoveSelection", "i"},
    {"Text", "SetCaretOffset", "i"}, {"Text", "SetSelection", "iii"},
    {"Value", "SetCurrentValue", "ssv"},
};
// clang-format on

// Why the adaptor must not have the call, or nothing where it may.
QString refusal(const QDBusMessage& message)
{
    QString interface = message.interface();
    QString call = message.member();
    const QString signature = message.signature();
    const QList<QVariant> arguments = message.arguments();
    if (interface == QLatin1String("org.freedesktop.DBus.Properties")) {
        // The adaptor has no GetAll: it takes one for a Get and reads a second argument.
        if (!(call == QLatin1String("Get") && signature == QLatin1String("ss")) &&
            !(call == QLatin1String("Set") && signature == QLatin1String("ssv")))
            return QStringLiteral("Properties takes Get(ss) and Set(ssv) here");
        interface = arguments.at(0).toString();
        call += arguments.at(1).toString();
    }
    if (!interface.startsWith(interfaces))
        return {};
    const QString name = interface.mid(interfaces.size());
    const auto read = std::find_if(std::begin(reads), std::end(reads), [&](const Reads& row) {
        return name == QLatin1String(row.interface) && call == QLatin1String(row.call);
    });
    if (read != std::end(reads) && signature != QLatin1String(read->signature))
        return QStringLiteral("%1 takes (%2)").arg(call, QLatin1String(read->signature));
    if (name == QLatin1String("EditableText") && call == QLatin1String("InsertText")) {
        // The adaptor cuts or pads the text to the length given: padded, it is heap memory, and
        // a cut may split a character in two.
        const QString text = arguments.at(1).toString();
        const int length = arguments.at(2).toInt();
        if (length > text.size() || (length > 0 && text.at(length - 1).isHighSurrogate()))
            return QStringLiteral("InsertText's length is not that of its text");
    }
    return {};
}

// GetRangeExtents with its range clamped to the text: the adaptor asks for the place of every
// offset from the start to the end in turn, and a range past the text's ends keeps it busy for
// as long as the range is long. A copy of a message shares the call it answers, so its reply
// still reaches the caller.
QDBusMessage withinText(const QDBusMessage& message)
{
    QAccessibleInterface* object =
        QAccessible::accessibleInterface(message.path().section(u'/', -1).toUInt());
    if (!object || !object->textInterface())
        return message;
    const int count = object->textInterface()->characterCount();
    const QList<QVariant> arguments = message.arguments();
    const int end = arguments.at(1).toInt(); // -1: to the text's end
    QDBusMessage clamped = message;
    clamped.setArguments({std::clamp(arguments.at(0).toInt(), 0, count),
                          end == -1 ? end : std::clamp(end, 0, count), arguments.at(2)});
    return clamped;
}

class BusGuard final : public QDBusVirtualObject, public QAccessible::ActivationObserver
{
public:
    explicit BusGuard(QObject* parent) : QDBusVirtualObject(parent)
    {
        QAccessible::installActivationObserver(this);
        QTimer::singleShot(0, this, &BusGuard::standInFront);
    }
    ~BusGuard() override { QAccessible::removeActivationObserver(this); }

    // The toolkit registers its adaptor just after it says it serves screen readers.
    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            QTimer::singleShot(0, this, &BusGuard::standInFront);
    }

    QString introspect(const QString& path) const override
    {
        return adaptor ? adaptor->introspect(path) : QString();
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (const QString why = refusal(message); !why.isEmpty())
            return connection.send(message.createErrorReply(QDBusError::InvalidArgs, why));
        if (!adaptor)
            return false;
        const QString call = message.interface() + u'.' + message.member();
        // The adaptor answers with a type it never registered, which never reaches the caller.
        if (call == QLatin1String("org.a11y.atspi.Text.GetBoundedRanges"))
            return connection.send(message.createErrorReply(
                QDBusError::NotSupported, QStringLiteral("GetBoundedRanges is not served")));
        if (call == QLatin1String("org.a11y.atspi.Text.GetRangeExtents"))
            return adaptor->handleMessage(withinText(message), connection);
        const bool handled = adaptor->handleMessage(message, connection);
        // The adaptor takes the registry's Id without a word back.
        const QList<QVariant> arguments = message.arguments();
        if (handled && message.isReplyRequired() &&
            call == QLatin1String("org.freedesktop.DBus.Properties.Set") &&
            arguments.at(0).toString() == QLatin1String("org.a11y.atspi.Application") &&
            arguments.at(1).toString() == QLatin1String("Id"))
            connection.send(message.createReply());
        return handled;
    }

private:
    void standInFront()
    {
        QDBusConnection bus(connectionName);
        auto* served = qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(objects));
        if (!served || served == this)
            return;
        adaptor = served;
        bus.unregisterObject(objects);
        bus.registerVirtualObject(objects, this, QDBusConnection::SubPath);
    }

    QPointer<QDBusVirtualObject> adaptor;
};

} // namespace
#endif

void guardAccessibilityBus()
{
#ifdef KOBRINDALE_ATSPI
    [[maybe_unused]] static const auto* guard = new BusGuard(QCoreApplication::instance());
#endif
}

} // namespace kobrindale
