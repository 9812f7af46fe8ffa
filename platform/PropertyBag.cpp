/*
 * Moves a control's properties between its variables and the registry by way of an ordered list of
 * names and values. The control supplies one exchange function, and the direction decides whether
 * each call in it fills the bag or reads from it. Saving runs the function once and stores the
 * bag; loading runs it twice, first to learn the names and then to hand out the values.
 */
#include "PropertyBag.h"

#include <algorithm>

namespace platform {

void PropertyBag::Write(const QString& name, const QVariant& value) {
    // Names compare exactly, including case.
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == name; });
    if (it != entries_.end())
        it->second = value;
    else
        entries_.emplace_back(name, value);
}

std::optional<QVariant> PropertyBag::Read(const QString& name) const {
    for (const auto& [entryName, value] : entries_)
        if (entryName == name)
            return value;
    return std::nullopt;
}

QStringList PropertyBag::Names() const {
    QStringList names;
    for (const auto& entry : entries_)
        names.append(entry.first);
    return names;
}

bool PropertyBag::Save(RegistryRoot root, const QString& key) const {
    for (const auto& [name, value] : entries_) {
        // Whatever is not a text goes through a 64-bit integer and keeps its low 32 bits: true
        // becomes 1 and -1 becomes 0xFFFFFFFF.
        const RegValue stored = value.typeId() == QMetaType::QString
                                    ? RegValue::String(value.toString())
                                    : RegValue::DWord(static_cast<uint32_t>(value.toLongLong()));
        // Stops at the first failed write; the values written before it stay in the registry.
        if (!RegWriteValue(root, key, name, stored))
            return false;
    }
    return true;
}

PropertyBag PropertyBag::Load(RegistryRoot root, const QString& key, const QStringList& names) {
    PropertyBag bag;
    for (const QString& name : names) {
        const std::optional<RegValue> stored = RegReadValue(root, key, name);
        if (!stored)
            continue;
        // The signed cast undoes the one in Save, so 0xFFFFFFFF returns as -1. Values of other
        // kinds are left out and later get their defaults.
        if (stored->kind == RegValueKind::DWord)
            bag.Write(name, QVariant::fromValue(static_cast<int32_t>(stored->number)));
        else if (stored->kind == RegValueKind::String)
            bag.Write(name, stored->text);
    }
    return bag;
}

template <typename T, typename Convert>
void PropertyExchange::ExchangeWith(const QString& name, T& value, const T& defaultValue, Convert convert) {
    if (!IsLoading()) {
        bag_.Write(name, QVariant::fromValue(value));
        return;
    }
    const std::optional<QVariant> stored = bag_.Read(name);
    // Only a missing name brings the default; a stored 0 or empty text is a value of its own. The
    // conversion restores the type that the registry lost, such as a bool from a number.
    value = stored ? convert(*stored) : defaultValue;
}

void PropertyExchange::Exchange(const QString& name, bool& value, bool defaultValue) {
    ExchangeWith(name, value, defaultValue, [](const QVariant& v) { return v.toLongLong() != 0; });
}

void PropertyExchange::Exchange(const QString& name, int16_t& value, int16_t defaultValue) {
    ExchangeWith(name, value, defaultValue,
                 [](const QVariant& v) { return static_cast<int16_t>(v.toLongLong()); });
}

void PropertyExchange::Exchange(const QString& name, int32_t& value, int32_t defaultValue) {
    ExchangeWith(name, value, defaultValue,
                 [](const QVariant& v) { return static_cast<int32_t>(v.toLongLong()); });
}

void PropertyExchange::Exchange(const QString& name, QString& value, const QString& defaultValue) {
    ExchangeWith(name, value, defaultValue, [](const QVariant& v) { return v.toString(); });
}

void PropertyExchange::ExchangeOleColor(const QString& name, uint32_t& value, uint32_t defaultValue) {
    // The casts keep all 32 bits: 0x80000005 travels as -2147483643, is stored as DWORD 0x80000005
    // and comes back unchanged.
    int32_t stored = static_cast<int32_t>(value);
    Exchange(name, stored, static_cast<int32_t>(defaultValue));
    value = static_cast<uint32_t>(stored);
}

bool SaveControlProperties(const PropertyExchanger& exchange, RegistryRoot root, const QString& key) {
    PropertyBag bag;
    PropertyExchange saving(bag, PropertyExchange::Direction::Saving);
    exchange(saving);
    return bag.Save(root, key);
}

void LoadControlProperties(const PropertyExchanger& exchange, RegistryRoot root, const QString& key) {
    // A saving pass into a scratch bag names the values the control exchanges.
    PropertyBag names;
    PropertyExchange naming(names, PropertyExchange::Direction::Saving);
    // Saving only reads the control's variables, so this pass leaves them as they were. The
    // function must exchange the same names in both directions, or a value would not be fetched.
    exchange(naming);
    PropertyBag bag = PropertyBag::Load(root, key, names.Names());
    PropertyExchange loading(bag, PropertyExchange::Direction::Loading);
    // Assigns every exchanged property, with the default for those the key lacked.
    exchange(loading);
}

} // namespace platform
