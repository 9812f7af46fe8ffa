/*
 * Checks the default zoom table and its lookup by type code or label, the string table in both
 * languages, and the label numbers of the type codes. The zoom cases share modGlobal, which they
 * fill before they look anything up; the string and label cases set no state.
 */
#include "core/LoggerTypes.h"
#include "core/ZoomTable.h"
#include "resources/StringTable.h"

#include "CoreFixture.h"

namespace {

using ZoomTable = CoreTest;

TEST_F(ZoomTable, HasFourteenEntriesAtEightyPercent) {
    // Set before the table is built, because the entry names come out in this language: "TEMP 0.1"
    // here, "TEMP 0,1" in the other.
    modGlobal.LanguageBase = LanguageBases::English;
    const auto table = DefaultZoomTable();
    ASSERT_EQ(table.size(), 14u);
    EXPECT_EQ(table[2].Name, QStringLiteral("TEMP 0.1"));
    EXPECT_EQ(table[2].Codes, (std::vector<float>{4.0f, 4.1f, 4.2f}));
    for (const ZoomEntry& e : table)
        EXPECT_EQ(e.Zoom, 80);
}

TEST_F(ZoomTable, FindsEntriesByCodeOrByLabel) {
    modGlobal.ZoomTable = DefaultZoomTable();
    // A blank label leaves the choice to the type code.
    EXPECT_EQ(FindZoomIndex(QString(), LoggerType::V62), 8);
    EXPECT_EQ(FindZoomIndex(QStringLiteral("  "), LoggerType::V31), 13);
    EXPECT_EQ(FindZoomIndex(QString(), LoggerType::V91), -1);
    EXPECT_EQ(FindZoomIndex(QString(), LoggerType::V240), -1);
    EXPECT_EQ(FindZoomIndex(QStringLiteral("temp-tk"), 0), 10);
    EXPECT_EQ(FindZoomIndex(QStringLiteral("SOLKA"), 0), 1); // the first of two equal labels
    EXPECT_EQ(FindZoomIndex(QStringLiteral("none"), LoggerType::V15), -1);
}

TEST(StringTable, HoldsBothLanguagesAndTheFixedEntries) {
    using resources::StringTableEntry;
    EXPECT_EQ(StringTableEntry(1), QStringLiteral("1.11"));
    EXPECT_EQ(StringTableEntry(2), QStringLiteral("SOFTWARE\\VELK GmbH\\Morvale"));
    EXPECT_FALSE(StringTableEntry(3).isEmpty());
    EXPECT_EQ(StringTableEntry(10001), QString());
    // The English text stands 10000 above its counterpart: 146 pairs with 10146.
    EXPECT_EQ(StringTableEntry(146), QStringLiteral("TEMP 0,1"));
    EXPECT_EQ(StringTableEntry(10146), QStringLiteral("TEMP 0.1"));
    EXPECT_EQ(StringTableEntry(148), QStringLiteral("BRIND°"));
    EXPECT_EQ(StringTableEntry(10148), QStringLiteral("BRIND°"));
    EXPECT_EQ(StringTableEntry(99999), QString());
}

TEST(LoggerTypes, LabelsByTypeCode) {
    EXPECT_EQ(TypeLabelId(LoggerType::V41), 146);
    EXPECT_EQ(TypeLabelId(LoggerType::V62), 148);
    EXPECT_EQ(TypeLabelId(6.25f), 0);
    EXPECT_EQ(TypeLabelId(LoggerType::V240), 0);
}

} // namespace
