#pragma once

#include "HResult.h"
#include "TypeLibrary.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

// Late-bound calls on a control, as a host makes them through the control's
// dispatch interface: by member id, resolved through that control's own table,
// onto its Qt properties, invokable methods and signals. A non-indexed property
// is a Qt property under its type-library name; an indexed Get is the method
// Name(Index), its Let or Set setName(Index, Value).
namespace platform {

QMetaType MetaTypeOf(VarType type);

// The Qt member that serves one accessor of a type-library member.
struct ResolvedMember {
    std::optional<QMetaProperty> property;
    std::optional<QMetaMethod> method;
    explicit operator bool() const { return property || method; }
};

// Matches name and types exactly: an entry that does not resolve is a fault of the control.
ResolvedMember ResolveMember(const QMetaObject& meta, const MemberInfo& member, Access access);
// The signal that stands for an event, found by name and parameter types.
std::optional<QMetaMethod> ResolveEvent(const QMetaObject& meta, const EventInfo& event);

// A connected sink receives every event with its member id, its position and its
// arguments; what it writes into an argument that the event passes by
// reference goes back to the control.
using EventSink = std::function<void(int32_t memberId, int position, QVariantList& args)>;

class Dispatch {
public:
    Dispatch(QObject& control, const ControlTypeInfo& type);
    ~Dispatch();
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;

    const ControlTypeInfo& Type() const { return type_; }

    // The current dispatch interface answers for every identifier it ever had.
    Dispatch* QueryInterface(QStringView interfaceId);

    // Arguments in interface order; the value of a Let or Set stands last.
    // An omitted optional argument takes the method's own default.
    HResult Invoke(int32_t memberId, Access access, const QVariantList& args, QVariant* result = nullptr);
    // The same; what the member writes into a by-reference argument comes back in args.
    HResult Invoke(int32_t memberId, Access access, QVariantList& args, QVariant* result = nullptr);

    // Connects a sink by any identifier of the event interface; the cookie is 0
    // (and nothing is connected) for an identifier the control does not source.
    uint32_t Advise(QStringView eventInterfaceId, EventSink sink);
    void Unadvise(uint32_t cookie);

private:
    class Relay;
    friend class Relay;
    void Deliver(int signalIndex, void** arguments);

    QObject& control_;
    const ControlTypeInfo& type_;
    std::map<int, const EventInfo*> eventsBySignal_;
    std::map<uint32_t, EventSink> sinks_;
    uint32_t nextCookie_ = 1;
    std::unique_ptr<Relay> relay_;
};

// The verb a host's "Properties" command sends to a control.
constexpr int32_t OleIVerb_Properties = -7;

// Mixed into every control class, so a host finds the dispatch of a created widget.
class AutomationControl {
public:
    virtual ~AutomationControl() = default;
    virtual Dispatch& Automation() = 0;
    // A control that knows no verbs refuses every one.
    virtual HResult DoVerb(int32_t verb) {
        Q_UNUSED(verb);
        return OleObj_E_InvalidVerb;
    }
};

Dispatch* DispatchOf(QObject* control);
// The verb on the control, OleObj_E_InvalidVerb for a widget that is no control.
HResult DoVerb(QObject* control, int32_t verb);

} // namespace platform
