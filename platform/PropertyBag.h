#pragma once

#include "RegistryStore.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The property bag that a control's persisted properties travel in, and the
// exchange through which a control reads or writes them with their defaults.
// A host keeps a control's bag in the registry under its form's key.
namespace platform {

class PropertyBag {
public:
    // Replaces a value in place, or appends it: the bag keeps the order of writing.
    void Write(const QString& name, const QVariant& value);
    std::optional<QVariant> Read(const QString& name) const;
    QStringList Names() const;

    // Every entry becomes one value of the key: numbers and flags as DWORD, texts as strings.
    bool Save(RegistryRoot root, const QString& key) const;
    // The named values that the key holds, in the order of names; missing ones stay out.
    static PropertyBag Load(RegistryRoot root, const QString& key, const QStringList& names);

private:
    std::vector<std::pair<QString, QVariant>> entries_;
};

class PropertyExchange {
public:
    enum class Direction { Loading, Saving };

    PropertyExchange(PropertyBag& bag, Direction direction) : bag_(bag), direction_(direction) {}

    bool IsLoading() const { return direction_ == Direction::Loading; }

    // Loading takes the bag's value, or the default when the bag lacks the name;
    // saving writes the value.
    void Exchange(const QString& name, bool& value, bool defaultValue);
    void Exchange(const QString& name, int16_t& value, int16_t defaultValue);
    void Exchange(const QString& name, int32_t& value, int32_t defaultValue);
    void Exchange(const QString& name, QString& value, const QString& defaultValue);
    // An OLE colour (0x00BBGGRR, or 0x80000000 + a system colour) keeps its bit
    // pattern in the bag as a signed 32-bit number.
    void ExchangeOleColor(const QString& name, uint32_t& value, uint32_t defaultValue);

private:
    template <typename T, typename Convert>
    void ExchangeWith(const QString& name, T& value, const T& defaultValue, Convert convert);

    PropertyBag& bag_;
    Direction direction_;
};

using PropertyExchanger = std::function<void(PropertyExchange&)>;

// Saving and loading a control's properties under a registry key: the exchange
// itself names the values to read, so nothing else has to list them.
bool SaveControlProperties(const PropertyExchanger& exchange, RegistryRoot root, const QString& key);
void LoadControlProperties(const PropertyExchanger& exchange, RegistryRoot root, const QString& key);

} // namespace platform
