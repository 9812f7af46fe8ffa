/*
 * Checks properties that travel between an object and the registry by way of a bag. The object
 * names its properties once, in an Exchange method, and the direction of the PropertyExchange
 * decides whether the values are stored or filled in. When loading, a name that the bag lacks
 * yields the default given in that call.
 */
#include "platform/PropertyBag.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

const QString kKey = QStringLiteral("SOFTWARE\\VELK GmbH\\Morvale\\frmMain\\vkgGrafik");

// The initial values differ from the defaults passed in Exchange(), so a load that leaves a field
// untouched shows up in the tests.
struct Sample {
    bool flag = false;
    int16_t shortValue = 0;
    int32_t longValue = 0;
    QString text;
    uint32_t color = 0;

    void Exchange(PropertyExchange& px) {
        px.Exchange(QStringLiteral("Flag"), flag, true);
        px.Exchange(QStringLiteral("Short"), shortValue, int16_t{100});
        px.Exchange(QStringLiteral("Long"), longValue, -5);
        px.Exchange(QStringLiteral("Text"), text, QStringLiteral("none"));
        px.ExchangeOleColor(QStringLiteral("Color"), color, 0x8000000F);
    }
};

TEST(PropertyBag, KeepsTheOrderOfWritingAndReplacesInPlace) {
    PropertyBag bag;
    bag.Write(QStringLiteral("B"), 1);
    bag.Write(QStringLiteral("A"), 2);
    bag.Write(QStringLiteral("B"), 3);
    // The second write of B changes its value from 1 to 3 but leaves it in first place.
    EXPECT_EQ(bag.Names(), (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
    EXPECT_EQ(bag.Read(QStringLiteral("B"))->toInt(), 3);
    EXPECT_FALSE(bag.Read(QStringLiteral("C")));
}

TEST(PropertyBag, LoadingAnEmptyBagGivesTheDefaults) {
    PropertyBag bag;
    PropertyExchange loading(bag, PropertyExchange::Direction::Loading);
    Sample s;
    s.Exchange(loading);
    EXPECT_TRUE(s.flag);
    EXPECT_EQ(s.shortValue, 100);
    EXPECT_EQ(s.longValue, -5);
    EXPECT_EQ(s.text, QStringLiteral("none"));
}

TEST(PropertyBag, RoundTripsThroughTheRegistryKey) {
    testing_support::TempConfigDir dir;
    // These values differ from the defaults too, so falling back to a default cannot pass for a
    // round trip.
    Sample saved{false, 10100, -123456, QStringLiteral("Grafik ü"), 0x80000012};
    ASSERT_TRUE(SaveControlProperties([&](PropertyExchange& px) { saved.Exchange(px); },
                                      RegistryRoot::CurrentUser, kKey));
    // Registry numbers are unsigned 32-bit, so -123456 is stored as 4294843840 and must turn
    // negative again on loading.
    EXPECT_EQ(RegReadValue(RegistryRoot::CurrentUser, kKey, QStringLiteral("Long")),
              RegValue::DWord(static_cast<uint32_t>(-123456)));

    Sample loaded;
    LoadControlProperties([&](PropertyExchange& px) { loaded.Exchange(px); }, RegistryRoot::CurrentUser,
                          kKey);
    EXPECT_EQ(loaded.flag, false);
    EXPECT_EQ(loaded.shortValue, 10100);
    EXPECT_EQ(loaded.longValue, -123456);
    EXPECT_EQ(loaded.text, saved.text);
    EXPECT_EQ(loaded.color, 0x80000012u);
}

TEST(PropertyBag, AKeyWithoutValuesLoadsTheDefaults) {
    testing_support::TempConfigDir dir;
    Sample loaded;
    LoadControlProperties([&](PropertyExchange& px) { loaded.Exchange(px); }, RegistryRoot::CurrentUser,
                          kKey);
    EXPECT_TRUE(loaded.flag);
    EXPECT_EQ(loaded.longValue, -5);
    EXPECT_EQ(loaded.color, 0x8000000Fu);
}

} // namespace
