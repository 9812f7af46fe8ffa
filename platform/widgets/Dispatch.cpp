/*
 * Gives access to a QObject's properties, methods and signals through numeric member identifiers,
 * guided by a type description and Qt's meta-object data. A call goes from Invoke through member
 * lookup and ResolveMember to a property access or CallMethod. Events go the other way: the
 * constructor connects matching signals to the relay, which hands each emission to Deliver, and
 * that calls the advised sinks. Both directions match Qt signatures by name and exact metatype,
 * turn booleans into -1 or 0 on the way out and carry by-reference results back.
 */
#include "Dispatch.h"

#include <QFont>
#include <QPixmap>
#include <QStringList>

#include <exception>
#include <vector>

namespace platform {
namespace {

bool SameId(std::string_view id, QStringView other) {
    return QString::fromLatin1(id.data(), static_cast<qsizetype>(id.size()))
               .compare(other, Qt::CaseInsensitive) == 0;
}

QByteArray NameOf(std::string_view name) {
    return QByteArray(name.data(), static_cast<qsizetype>(name.size()));
}

// The member's name is kept as it is: "Value" gives "setValue".
QByteArray SetterName(std::string_view name) {
    return "set" + NameOf(name);
}

// Qt keeps no metatype for a parameter passed by non-const reference; its
// name, without the reference, finds the type (fixed-width names included).
QMetaType ParameterType(const QMetaMethod& method, int index) {
    const QMetaType type = method.parameterMetaType(index);
    if (type.isValid())
        return type;
    // Qt knows these types by their built-in names, so the fixed-width spellings must be
    // registered before fromName can find them. The static initialiser does this once.
    static const bool aliases = [] {
        QMetaType::registerNormalizedTypedef("int16_t", QMetaType::fromType<int16_t>());
        QMetaType::registerNormalizedTypedef("int32_t", QMetaType::fromType<int32_t>());
        QMetaType::registerNormalizedTypedef("uint32_t", QMetaType::fromType<uint32_t>());
        return true;
    }();
    Q_UNUSED(aliases);
    // A parameter declared as "int16_t&" is looked up as "int16_t".
    QByteArray name = method.parameterTypeName(index);
    if (name.endsWith('&'))
        name.chop(1);
    return QMetaType::fromName(name);
}

// A parameter may declare a separate type for what the Qt method receives; matching uses that one
// when it is set.
VarType ReceivedType(const ParamInfo& param) {
    return param.receives.value_or(param.type);
}

// A value, when given, stands for one more parameter at the end, as in the setter of an indexed
// property: two indexes and a value need a method with three parameters. The count is compared
// first, which keeps the indexes below in range. Types must be equal; convertible ones do not
// match.
bool ParametersMatch(const QMetaMethod& method, std::span<const ParamInfo> params,
                     std::optional<VarType> value) {
    const qsizetype count = static_cast<qsizetype>(params.size()) + (value ? 1 : 0);
    if (method.parameterCount() != count)
        return false;
    for (qsizetype i = 0; i < static_cast<qsizetype>(params.size()); ++i)
        if (ParameterType(method, static_cast<int>(i)) !=
            MetaTypeOf(ReceivedType(params[static_cast<size_t>(i)])))
            return false;
    return !value || ParameterType(method, static_cast<int>(count - 1)) == MetaTypeOf(*value);
}

// The method of that name whose parameters are the first count of the member's.
std::optional<QMetaMethod> FindMethod(const QMetaObject& meta, const QByteArray& name,
                                      std::span<const ParamInfo> params, std::optional<VarType> value,
                                      VarType returns) {
    for (int i = 0; i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        // Signals, slots and constructors have other method types and are passed over, so a
        // member's method must be declared invokable.
        if (method.methodType() != QMetaMethod::Method || method.name() != name)
            continue;
        if (ParametersMatch(method, params, value) && method.returnMetaType() == MetaTypeOf(returns))
            return method;
    }
    return std::nullopt;
}

// A property of the right name but another type is treated as absent.
std::optional<QMetaProperty> FindProperty(const QMetaObject& meta, std::string_view name, VarType type) {
    const int index = meta.indexOfProperty(NameOf(name).constData());
    if (index < 0 || meta.property(index).metaType() != MetaTypeOf(type))
        return std::nullopt;
    return meta.property(index);
}

// One entry can serve two kinds of access, such as reading and writing, under one identifier. The
// result points into the type description and is null when the identifier exists but not for this
// access.
const MemberInfo* FindMember(const ControlTypeInfo& type, int32_t id, Access access) {
    for (const MemberInfo& member : type.members)
        if (member.id == id && (member.first == access || member.second == access))
            return &member;
    return nullptr;
}

// BOOL crosses the boundary as -1 or 0.
QVariant ToBoundary(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<bool>())
        return QVariant::fromValue(static_cast<int16_t>(value.toBool() ? -1 : 0));
    return value;
}

bool ConvertArgument(QVariant& argument, QMetaType type) {
    if (argument.metaType() == type)
        return true;
    // A plain conversion would turn true into 1. Going through ToBoundary first makes it -1 for
    // both integer widths.
    if (argument.metaType() == QMetaType::fromType<bool>() &&
        (type == QMetaType::fromType<int16_t>() || type == QMetaType::fromType<int32_t>()))
        argument = ToBoundary(argument);
    // After a failed conversion the argument no longer holds its old value, so the callers pass a
    // copy.
    return argument.convert(type);
}

// Tells a parameter the method may write to, "T&", from one passed by value or const reference.
bool IsByReference(const QMetaMethod& method, int index) {
    const QByteArray typeName = method.parameterTypeName(index);
    return typeName.endsWith('&') && !typeName.startsWith("const ");
}

// What the method wrote into an argument it takes by reference goes back to the caller.
HResult CallMethod(QObject& control, const QMetaMethod& method, QVariantList& callerArguments,
                   QVariant* result) {
    // Conversion works on a copy, so a mismatch in a later argument leaves the caller's list
    // untouched.
    QVariantList arguments = callerArguments;
    // Qt's metacall expects the return value's address in slot 0 and argument i in slot i + 1.
    // Slot 0 stays null for a void method.
    std::vector<void*> argv(static_cast<size_t>(arguments.size()) + 1, nullptr);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (!ConvertArgument(arguments[i], ParameterType(method, static_cast<int>(i))))
            return Disp_E_TypeMismatch;
        // The address points into the copied list, which must not be resized before the call is
        // over.
        argv[static_cast<size_t>(i) + 1] = arguments[i].data();
    }
    QVariant returned;
    if (method.returnMetaType() != QMetaType::fromType<void>()) {
        // The variant has to hold a constructed value of the return type before the call, because
        // the method's result is assigned into that storage.
        returned = QVariant(method.returnMetaType());
        argv[0] = returned.data();
    }
    QMetaObject::metacall(&control, QMetaObject::InvokeMetaMethod, method.methodIndex(), argv.data());
    // Other arguments keep the caller's original value and type, even where a conversion was
    // needed for the call.
    for (qsizetype i = 0; i < arguments.size(); ++i)
        if (IsByReference(method, static_cast<int>(i)))
            callerArguments[i] = ToBoundary(arguments[i]);
    // A void method leaves an invalid variant in the result.
    if (result)
        *result = ToBoundary(returned);
    return S_Ok;
}

} // namespace

// Several types share one C++ type: Date and R8 are both double, and the pixel positions and I4
// are all int32_t. Signatures that differ just in such types cannot be told apart. A value outside
// the enumeration gives an invalid metatype.
QMetaType MetaTypeOf(VarType type) {
    switch (type) {
    case VarType::Void:
        return QMetaType::fromType<void>();
    case VarType::I2:
        return QMetaType::fromType<int16_t>();
    case VarType::I4:
    case VarType::XPosPixels:
    case VarType::YPosPixels:
        return QMetaType::fromType<int32_t>();
    case VarType::R4:
        return QMetaType::fromType<float>();
    case VarType::R8:
    case VarType::Date:
        return QMetaType::fromType<double>();
    case VarType::Bool:
        return QMetaType::fromType<bool>();
    case VarType::BStr:
        return QMetaType::fromType<QString>();
    case VarType::OleColor:
        return QMetaType::fromType<uint32_t>();
    case VarType::Font:
        return QMetaType::fromType<QFont>();
    case VarType::Picture:
        return QMetaType::fromType<QPixmap>();
    case VarType::BStrArray:
        return QMetaType::fromType<QStringList>();
    case VarType::DateArray:
    case VarType::R8Array:
        return QMetaType::fromType<QList<double>>();
    }
    return {};
}

// At most one of method and property is set, and neither when the control has no counterpart. A Qt
// property takes no index, so a member with parameters is matched to methods instead. For a member
// Value with one I2 parameter, Get looks for Value(int16_t) returning the value type, and Let for
// setValue(int16_t, value) returning void.
ResolvedMember ResolveMember(const QMetaObject& meta, const MemberInfo& member, Access access) {
    ResolvedMember resolved;
    if (access == Access::None || (member.first != access && member.second != access))
        return resolved;
    const bool indexed = !member.params.empty();
    switch (access) {
    case Access::Get:
        if (indexed)
            resolved.method =
                FindMethod(meta, NameOf(member.name), member.params, std::nullopt, member.value);
        else if (auto property = FindProperty(meta, member.name, member.value);
                 property && property->isReadable())
            resolved.property = property;
        break;
    case Access::Let:
    case Access::Set:
        if (indexed)
            resolved.method =
                FindMethod(meta, SetterName(member.name), member.params, member.value, VarType::Void);
        else if (auto property = FindProperty(meta, member.name, member.value);
                 property && property->isWritable())
            resolved.property = property;
        break;
    case Access::Method:
        // For a method the member's value type is its return type.
        resolved.method = FindMethod(meta, NameOf(member.name), member.params, std::nullopt, member.value);
        break;
    case Access::None:
        break;
    }
    return resolved;
}

// The search includes inherited signals and stops at the first with the right name and parameters.
std::optional<QMetaMethod> ResolveEvent(const QMetaObject& meta, const EventInfo& event) {
    for (int i = 0; i < meta.methodCount(); ++i) {
        const QMetaMethod signal = meta.method(i);
        if (signal.methodType() != QMetaMethod::Signal || signal.name() != NameOf(event.name))
            continue;
        if (ParametersMatch(signal, event.params, std::nullopt))
            return signal;
    }
    return std::nullopt;
}

// Receives every event signal of the control, the way a signal spy does: one
// receiving slot index past QObject's own, told apart by the sending signal.
class Dispatch::Relay : public QObject {
public:
    explicit Relay(Dispatch& owner) : owner_(owner) {}

    // This index lies beyond the relay's meta-object, which is QObject's because the class
    // declares none of its own. Connecting by index makes that possible.
    static int SlotIndex() { return QObject::staticMetaObject.methodCount(); }

    int qt_metacall(QMetaObject::Call call, int id, void** arguments) override {
        // QObject handles its own methods and subtracts their number, so the relay's slot arrives
        // as 0.
        id = QObject::qt_metacall(call, id, arguments);
        if (id < 0 || call != QMetaObject::InvokeMetaMethod)
            return id;
        if (id == 0)
            owner_.Deliver(senderSignalIndex(), arguments);
        // An index past this slot is passed on reduced by one, as Qt's generated qt_metacall
        // functions do.
        return id - 1;
    }

private:
    Dispatch& owner_;
};

// An event without a matching signal is skipped and never reaches a sink. The map stores pointers
// to the event descriptions, so their storage must outlive this object.
Dispatch::Dispatch(QObject& control, const ControlTypeInfo& type)
    : control_(control), type_(type), relay_(std::make_unique<Relay>(*this)) {
    const QMetaObject& meta = *control.metaObject();
    for (const EventInfo& event : type.events) {
        const std::optional<QMetaMethod> signal = ResolveEvent(meta, event);
        if (!signal)
            continue;
        eventsBySignal_[signal->methodIndex()] = &event;
        // A direct connection makes the relay run inside the emission, while the argument pointers
        // still refer to the emitter's variables. Deliver depends on that to write by-reference
        // results back.
        QMetaObject::connect(&control, signal->methodIndex(), relay_.get(), Relay::SlotIndex(),
                             Qt::DirectConnection);
    }
}

// Defined here, where Relay is a complete type, because destroying the owned relay requires it.
Dispatch::~Dispatch() = default;

Dispatch* Dispatch::QueryInterface(QStringView interfaceId) {
    for (std::string_view id : type_.dispatchIds)
        if (SameId(id, interfaceId))
            return this;
    return nullptr;
}

// The arguments are lent as a copy, so whatever the method writes to by-reference parameters is
// dropped.
HResult Dispatch::Invoke(int32_t memberId, Access access, const QVariantList& args, QVariant* result) {
    QVariantList copy = args;
    return Invoke(memberId, access, copy, result);
}

HResult Dispatch::Invoke(int32_t memberId, Access access, QVariantList& args, QVariant* result) {
    const MemberInfo* member = FindMember(type_, memberId, access);
    if (!member)
        return Disp_E_MemberNotFound;
    const ResolvedMember resolved = ResolveMember(*control_.metaObject(), *member, access);
    // Exceptions from the control's code stop here and become a result code, provided they derive
    // from std::exception.
    try {
        if (resolved.property) {
            if (access == Access::Get) {
                if (!args.isEmpty())
                    return Disp_E_BadParamCount;
                if (result)
                    *result = ToBoundary(resolved.property->read(&control_));
                return S_Ok;
            }
            if (args.size() != 1)
                return Disp_E_BadParamCount;
            // The copy keeps the caller's argument unchanged by the conversion.
            QVariant value = args.front();
            if (!ConvertArgument(value, resolved.property->metaType()))
                return Disp_E_TypeMismatch;
            return resolved.property->write(&control_, value) ? S_Ok : E_Fail;
        }
        if (!resolved.method)
            return Disp_E_MemberNotFound;
        // Omitted optional arguments: the clone of the method without them.
        QMetaMethod method = *resolved.method;
        if (args.size() != method.parameterCount()) {
            // Counts the member's own parameters; for a write the last argument is the value and
            // is left out. Omission is accepted for methods alone, and the first parameter left
            // out must be optional. With two parameters, the second optional, one argument gives 1
            // and passes. Three arguments fail, since none was omitted.
            const qsizetype given = args.size() - (access == Access::Method || access == Access::Get ? 0 : 1);
            const bool omitsOnlyOptional = access == Access::Method &&
                                           given < static_cast<qsizetype>(member->params.size()) &&
                                           given >= 0 && member->params[static_cast<size_t>(given)].optional;
            if (!omitsOnlyOptional)
                return Disp_E_BadParamCount;
            // Qt's meta-object compiler lists a method with default arguments once more for each
            // shorter form, so the shorter call has an entry of its own to find.
            const std::optional<QMetaMethod> shorter =
                FindMethod(*control_.metaObject(), method.name(),
                           member->params.first(static_cast<size_t>(given)), std::nullopt, member->value);
            if (!shorter)
                return Disp_E_BadParamCount;
            method = *shorter;
        }
        return CallMethod(control_, method, args, result);
    } catch (const std::exception&) {
        return Disp_E_Exception;
    }
}

// Sinks are stored by cookie and are called in ascending cookie order. An interface that is not
// among the event interfaces gives 0 and stores nothing.
uint32_t Dispatch::Advise(QStringView eventInterfaceId, EventSink sink) {
    for (std::string_view id : type_.eventIds) {
        if (!SameId(id, eventInterfaceId))
            continue;
        const uint32_t cookie = nextCookie_++;
        sinks_.emplace(cookie, std::move(sink));
        return cookie;
    }
    return 0;
}

// An unknown cookie changes nothing.
void Dispatch::Unadvise(uint32_t cookie) {
    sinks_.erase(cookie);
}

void Dispatch::Deliver(int signalIndex, void** arguments) {
    const auto found = eventsBySignal_.find(signalIndex);
    // Without sinks the arguments need not be built.
    if (found == eventsBySignal_.end() || sinks_.empty())
        return;
    const EventInfo& event = *found->second;
    const QMetaMethod signal = control_.metaObject()->method(signalIndex);
    // A sink may disconnect itself or others while it runs.
    const std::map<uint32_t, EventSink> sinks = sinks_;
    // Because the loop runs over a copy, a sink removed during delivery still receives this event,
    // and one added has to wait for the next.
    for (const auto& [cookie, sink] : sinks) {
        // The list is rebuilt for each sink from the emitter's variables, so a later sink sees
        // what an earlier one wrote.
        QVariantList args;
        for (int p = 0; p < signal.parameterCount(); ++p)
            args.append(ToBoundary(QVariant(ParameterType(signal, p), arguments[p + 1])));
        sink(event.id, event.position, args);
        for (int p = 0; p < signal.parameterCount(); ++p) {
            if (!IsByReference(signal, p))
                continue;
            QVariant written = args[p];
            const QMetaType type = ParameterType(signal, p);
            // A boolean that went out as -1 or 0 becomes a bool again here. If the sink left
            // something that cannot be converted, the emitter's value stays as it was.
            if (ConvertArgument(written, type)) {
                // The storage already holds a live object, which must be destroyed before a new
                // one is constructed in its place.
                type.destruct(arguments[p + 1]);
                type.construct(arguments[p + 1], written.constData());
            }
        }
    }
}

Dispatch* DispatchOf(QObject* control) {
    // The cast gives null both for a null pointer and for an object that is no AutomationControl,
    // so either yields no dispatcher.
    auto* automation = dynamic_cast<AutomationControl*>(control);
    return automation ? &automation->Automation() : nullptr;
}

HResult DoVerb(QObject* control, int32_t verb) {
    auto* automation = dynamic_cast<AutomationControl*>(control);
    return automation ? automation->DoVerb(verb) : OleObj_E_InvalidVerb;
}

} // namespace platform
