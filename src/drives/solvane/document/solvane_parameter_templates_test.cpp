/*
 * Builds the standard and the E parameter templates from small semicolon tables and checks the
 * numbering, access levels, control values, texts and reports that come out. The built catalogues
 * are shared by the template objects of a variant and outlive them, so the fixture invalidates
 * both before and after each test. A test puts its tables and language in place first, then
 * constructs a templates object, which builds the catalogue if none stands. The last test runs the
 * same path over the shipped tables in both languages.
 */
#include "drives/solvane/document/solvane_parameter_templates.h"
#include "model/description_sources.h"
#include "model/description_tables_test_support.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace {

using Solvane::SolvaneEParameterTemplates;
using Solvane::SolvaneParameterTemplates;
using zkx::NativeID;
namespace names = zkx::ParameterAttributeNames;

const std::filesystem::path kShippedResources = ZK_SOURCE_RESOURCES;

// Rows have five fields, so a row without a unit still needs its empty third field; otherwise the
// English text would slide into the value column.
constexpr const char* kTableHeader = "Key;Index;Value;English (United States)|en_US;Deutsch (Deutschland)|de_DE\n";

// A standard table with a parameter of each display group, a packed word,
// the drive state and the texts.
constexpr const char* kStandardTable =
    "group;0;;Basic;Grundlagen\n"
    "group;1;;Extended;Erweitert\n"
    "parameter;5;;Stop ramp;Stopprampe\n"
    "parameter;10;Hz;Maximum frequency;Maximalfrequenz\n"
    "parameter;14;;Start mode;Startart\n"
    "parameter;15;;Relay mode;Relaismodus\n"
    "parameter;30;;Relays;Relais\n"
    "parameter;1030;;Relay 1;Relais 1\n"
    "parameter;50;;Limit;Grenze\n"
    "parameter;51;;Address;Adresse\n"
    "parameter;60;;Service code;Servicecode\n"
    "actvalue;21;;Drive word;Antriebswort\n"
    "actvalue;2021;;Drive word 2;Antriebswort 2\n"
    "actvalue;3;A;Motor current;Motorstrom\n"
    "actvalint;88;;Drive state;Antriebszustand\n"
    "actvalint;258;h;Run time;Laufzeit\n"
    "eoldata;50;;Serial;Seriennummer\n"
    "eoldata;32;;Factory;Werk\n"
    "control;93;;PC setpoint;PC-Sollwert\n"
    "actstate;0;;Stopped;Gestoppt\n"
    "actstate;8;;Auto tune;Selbstabgleich\n"
    "apperror;1;;Overcurrent;Ueberstrom\n"
    "apperror;80;;Last fault;Letzter Fehler\n";

// An E table with parameters of the factory and the user menus and actual
// values either side of the level border.
constexpr const char* kETable =
    "group;6;;Factory;Werk\n"
    "parameter;110;;Tolerance;Toleranz\n"
    "parameter;314;;Menu 3 item;Menue 3 Eintrag\n"
    "parameter;508;;User item;Benutzereintrag\n"
    "parameter;608;;Factory item;Werkseintrag\n"
    "parameter;1608;;Factory field;Werksfeld\n"
    "parameter;907;;Service item;Serviceeintrag\n"
    "actvalue;49;;Low value;Tiefer Wert\n"
    "actvalue;50;;High value;Hoher Wert\n"
    "actvalue;1051;;Word 1;Wort 1\n"
    "actvalint;88;;Drive state;Antriebszustand\n"
    "actstate;0;;Stopped;Gestoppt\n";

class SolvaneTemplatesTest : public ::testing::Test {
protected:
    SolvaneTemplatesTest()
    {
        // A catalogue built by an earlier test in the same process would otherwise be reused, and
        // this test's tables would not be read.
        Solvane::InvalidateSolvaneTemplates();
        Solvane::InvalidateSolvaneETemplates();
    }
    ~SolvaneTemplatesTest() override
    {
        // Drops what was built from this test's folders, so that nothing of it is left for code
        // that runs later in the process.
        Solvane::InvalidateSolvaneTemplates();
        Solvane::InvalidateSolvaneETemplates();
    }

    // Writes files only. A catalogue that is already built stays as it is until it is invalidated
    // or rebuilt, so call this before the first templates object of a test.
    void WriteTables()
    {
        folders.WriteResource("test.devicetexts2.csv", std::string(kTableHeader) + kStandardTable);
        folders.WriteResource("test.devicetexts3.csv", std::string(kTableHeader) + kETable);
    }
    std::vector<std::wstring> Messages() const { return folders.MessageLines(); }

    // Besides the folders, this holds the services that record message boxes and logged errors,
    // which the tests read and clear directly.
    zktest::DescriptionTableFolders folders;
};

// What the numbering pass gives one object: nullopt where it sets nothing.
struct Numbering {
    // The group sits above the low 16 bits and the table index within them: 0x2000E is group 2,
    // index 14, and 0x20406 is group 2, index 1030.
    NativeID id;
    // An empty string means that no number is expected: ExpectNumbering then requires the property
    // to be missing, not just empty.
    const wchar_t* number;
    std::optional<int32_t> group;
    int32_t sortKey;
    std::optional<int32_t> readLevel;
    std::optional<int32_t> writeLevel;
};

// Compares one object with its row. The ASSERT leaves only this helper, so the caller's loop still
// goes on to the next row; the trace names the id, as all rows fail at the same source lines.
void ExpectNumbering(const zkx::ParameterObjectVector& vector, const Numbering& n)
{
    SCOPED_TRACE(testing::Message() << std::hex << n.id);
    ASSERT_TRUE(vector.Contains(n.id));
    if (*n.number != 0)
        EXPECT_EQ(vector.GetString(n.id, names::kDravikId, L""), n.number);
    else
        EXPECT_FALSE(vector.HasProperty(n.id, names::kDravikId));
    EXPECT_TRUE(vector.HasKind(n.id, names::kGroupIndex, zk::VariantKind::Long));
    // The fallback of -1 equals none of the expected sort keys, so a missing property cannot pass
    // as a match.
    EXPECT_EQ(vector.GetLong(n.id, names::kGroupIndex, -1), n.sortKey);
    const std::pair<std::wstring_view, std::optional<int32_t>> optional[] = {
        {names::kGroup, n.group}, {names::kPwlRd, n.readLevel}, {names::kPwlWr, n.writeLevel}};
    // Presence is checked in both directions: a level that should be absent fails when it is set,
    // even if its value looks harmless.
    for (const auto& [key, expected] : optional) {
        EXPECT_EQ(vector.HasProperty(n.id, key), expected.has_value()) << std::wstring(key);
        if (expected) {
            EXPECT_EQ(vector.GetLong(n.id, key, -1), *expected) << std::wstring(key);
        }
    }
}

TEST_F(SolvaneTemplatesTest, StandardNumbering)
{
    WriteTables();
    folders.SetLanguage(L"en_US");
    SolvaneParameterTemplates templates;
    const zkx::ParameterObjectVector& vector = templates.GetTemplateVector();
    EXPECT_EQ(Messages(), std::vector<std::wstring>());
    // Thousands in an index are the field number. Index 1030 is field 1 of parameter 30, hence
    // P-30[1] and sort key 30 * 10 + 1 = 301. Actual values sort from 500 on: index 2021 is field
    // 2 of 21, giving 500 + 210 + 2 = 712. Group 7 values keep their bare index. Indexes 14 and
    // 15, and 50 and 51, lie either side of a change of display group.
    const Numbering cases[] = {
        {0x20005, L"P-05", 0, 50, {}, {}},     {0x2000E, L"P-14", 0, 140, {}, {}},
        {0x2000F, L"P-15", 1, 150, 3, 3},      {0x2001E, L"P-30", 1, 300, 3, 3},
        {0x20406, L"P-30[1]", 1, 301, 3, 3},   {0x20032, L"P-50", 1, 500, 3, 3},
        {0x20033, L"P-51", 2, 510, 3, 3},      {0x2003C, L"P-60", 2, 600, 3, 3},
        {0x60003, L"P00-03", {}, 530, {}, {}}, {0x607E5, L"P00-21[2]", {}, 712, {}, {}},
        {0x70058, L"", {}, 88, 2, {}},         {0x70102, L"", {}, 258, 2, {}},
    };
    for (const Numbering& n : cases)
        ExpectNumbering(vector, n);

    // Hex display with precision 4 is expected on field 2 of actual value 21, while the plain
    // index 21 (0x60015) must not carry the flag.
    EXPECT_TRUE(vector.GetBool(0x607E5, L"display int as hex", false));
    EXPECT_EQ(vector.GetLong(0x607E5, zkx::kPrecKey, 0), 4);
    EXPECT_FALSE(vector.HasProperty(0x60015, L"display int as hex"));
    EXPECT_EQ(vector.GetLong(0x70102, zkx::kPrecKey, 0), 1);
    EXPECT_TRUE(vector.HasKind(0x2000A, L"value_tolerable", zk::VariantKind::Long));
    EXPECT_EQ(vector.GetLong(0x50032, names::kPwlRd, 0), 4);
    EXPECT_FALSE(vector.HasProperty(0x50050, names::kPwlRd));
    // Units come from the third column; properties aimed at ids without an
    // object create nothing.
    EXPECT_EQ(vector.GetString(0x2000A, zkx::kUnitKey, L""), L"Hz");
    EXPECT_FALSE(vector.HasProperty(0x20005, zkx::kUnitKey));
    // 0x603FD and 0x60BCD are indexes 1021 and 3021, fields 1 and 3 of actual value 21; the table
    // lists only field 2, so only that one may exist.
    for (NativeID absent : {0x603FDu, 0x60BCDu, 0x50006u, 0x170001u})
        EXPECT_FALSE(vector.Contains(absent)) << std::hex << absent;
    // Group 2 has parameters, such as P-51, but no group row in this table, so its name comes back
    // empty.
    EXPECT_EQ(templates.GetFilterGroupName(1), L"Extended");
    EXPECT_EQ(templates.GetFilterGroupName(2), L"");
}

TEST_F(SolvaneTemplatesTest, ENumbering)
{
    WriteTables();
    folders.SetLanguage(L"de_DE");
    SolvaneEParameterTemplates templates;
    const zkx::ParameterObjectVector& vector = templates.GetTemplateVector();
    EXPECT_EQ(Messages(), std::vector<std::wstring>());
    // The hundreds of an E index are the menu, which is also the display group: 314 becomes P3-14
    // in group 3 with sort key 3140, and 1608 is field 1 of 608, so P6-08[1] with 6081. Menus 1, 3
    // and 5 expect level 2, menus 6 and 9 level 4. Actual values change from read level 2 to 4
    // between indexes 49 and 50 and get no write level.
    const Numbering cases[] = {
        {0x2006E, L"P1-10", 1, 1100, 2, 2},    {0x2013A, L"P3-14", 3, 3140, 2, 2},
        {0x201FC, L"P5-08", 5, 5080, 2, 2},    {0x20260, L"P6-08", 6, 6080, 4, 4},
        {0x20648, L"P6-08[1]", 6, 6081, 4, 4}, {0x2038B, L"P9-07", 9, 9070, 4, 4},
        {0x60031, L"P0-49", {}, 990, 2, {}},   {0x60032, L"P0-50", {}, 1000, 4, {}},
        {0x6041B, L"P0-51[1]", {}, 1011, 4, {}}, {0x70058, L"", {}, 88, 2, {}},
    };
    for (const Numbering& n : cases)
        ExpectNumbering(vector, n);
    EXPECT_TRUE(vector.HasKind(0x2006E, L"value_tolerable", zk::VariantKind::Long));
    EXPECT_TRUE(vector.HasKind(0x20260, L"value_tolerable", zk::VariantKind::Long));
    EXPECT_FALSE(vector.HasProperty(0x2013A, L"value_tolerable"));
    EXPECT_TRUE(vector.GetBool(0x6041B, L"display int as hex", false));
    EXPECT_EQ(vector.GetLong(0x6041B, zkx::kPrecKey, 0), 4);
    EXPECT_EQ(vector.GetString(0x20260, zkx::kLabelKey, L""), L"Werkseintrag");
    EXPECT_EQ(templates.GetFilterGroupName(6), L"Werk");
    // A parameter's properties come in the order they were set.
    std::vector<std::wstring> keys;
    vector.GetPropertyMap(0x2013A).GetKeys(keys);
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"label", L"group", L"group_index", L"dravik_id", L"pwl_rd", L"pwl_wr"}));
}

TEST_F(SolvaneTemplatesTest, ControlValues)
{
    WriteTables();
    folders.SetLanguage(L"en_US");
    // The templates objects are temporaries, but the references stay usable because the vector
    // belongs to the shared catalogue and not to the object that hands it out.
    const zkx::ParameterObjectVector& standard = SolvaneParameterTemplates().GetTemplateVector();
    const zkx::ParameterObjectVector& e = SolvaneEParameterTemplates().GetTemplateVector();
    // The table's label wins over the built-in German one.
    EXPECT_EQ(standard.GetString(0xD005D, zkx::kLabelKey, L""), L"PC setpoint");
    // The E table has no control row for index 93 (0x5D), so the built-in label remains.
    EXPECT_EQ(e.GetString(0xD005D, zkx::kLabelKey, L""), L"Sollwert");
    for (const zkx::ParameterObjectVector* vector : {&standard, &e}) {
        EXPECT_EQ(vector->GetString(0xD005E, zkx::kLabelKey, L""), L"Freigabe");
        EXPECT_EQ(vector->GetString(0xD005C, zkx::kLabelKey, L""), L"Manuelle Steuerung Aus");
        EXPECT_TRUE(vector->GetBool(0xD005D, names::kPermitZero, false));
        EXPECT_EQ(vector->GetLong(0xD005D, names::kPwlWr, 0), 2);
        EXPECT_EQ(vector->GetLong(0xD005E, names::kPwlRd, 0), 2);
        EXPECT_FALSE(vector->HasProperty(0xD005C, names::kPwlRd));
        EXPECT_EQ(vector->GetString(0xD005C, names::kBitmapFile, L""),
                  (folders.Resources() / "controlstop.png").wstring());
    }
}

TEST_F(SolvaneTemplatesTest, MissingTablesAreReportedOnceAndLeaveTheControlValues)
{
    folders.SetLanguage(L"en_US");
    SolvaneParameterTemplates templates;
    const zkx::ParameterObjectVector& vector = templates.GetTemplateVector();
    // ASSERT rather than EXPECT, because the next check reads element 0.
    ASSERT_EQ(folders.services.messageBoxes.size(), 1u) << testing::PrintToString(Messages());
    EXPECT_EQ(folders.services.messageBoxes[0].message,
              L"E10100 No language file '*.devicetexts2.csv' for language 'en_US' found!");
    EXPECT_EQ(vector.GetString(0xD005D, zkx::kLabelKey, L""), L"Sollwert");
    // The three objects are the control values 0xD005C, 0xD005D and 0xD005E, which do not depend
    // on a table.
    EXPECT_EQ(vector.GetCount(), 3);
    EXPECT_EQ(templates.GetStateText(0), L"?");
    // Still built: no second report.
    SolvaneParameterTemplates().GetTemplateVector();
    templates.GetErrorText(3);
    EXPECT_EQ(folders.services.messageBoxes.size(), 1u);

    // In a quiet run the report is logged only.
    folders.services.messageBoxes.clear();
    // Both records are emptied so that the counts below belong to the E build alone.
    folders.services.loggedErrors.clear();
    folders.services.quiet = true;
    // Construction is enough to build the catalogue: the log entry is checked before a getter is
    // called.
    SolvaneEParameterTemplates e;
    EXPECT_TRUE(folders.services.messageBoxes.empty());
    ASSERT_EQ(folders.services.loggedErrors.size(), 1u);
    EXPECT_TRUE(folders.services.loggedErrors[0].starts_with(L"E10100 ")) << folders.services.loggedErrors[0];
    EXPECT_TRUE(e.GetTemplateVector().Contains(0xD005C));
}

TEST_F(SolvaneTemplatesTest, BuiltOnceUntilInvalidatedThenInTheNewLanguage)
{
    WriteTables();
    folders.SetLanguage(L"en_US");
    SolvaneParameterTemplates first;
    zkx::ParameterObjectVector& vector = first.GetTemplateVector();
    const int count = vector.GetCount();
    // A second document reads nothing: the tables may be gone.
    std::filesystem::remove(folders.Resources() / "test.devicetexts2.csv");
    // Were the table read again here, its absence would raise a message box; the empty list below
    // shows that the first build is reused.
    SolvaneParameterTemplates second;
    EXPECT_EQ(&second.GetTemplateVector(), &vector);
    EXPECT_EQ(vector.GetCount(), count);
    EXPECT_EQ(second.GetStateText(8), L"Auto tune");
    EXPECT_TRUE(folders.services.messageBoxes.empty());
    // The E catalogue is built apart and untouched by the standard one.
    EXPECT_EQ(SolvaneEParameterTemplates().GetStateText(0), L"Stopped");
    // The standard table is still deleted at this point, so a standard rebuild set off by this
    // call would lose the text and report the missing file.
    Solvane::InvalidateSolvaneETemplates();
    EXPECT_EQ(second.GetStateText(8), L"Auto tune");
    EXPECT_TRUE(folders.services.messageBoxes.empty());

    // Puts the deleted table back, since the invalidation below makes the next access read it.
    WriteTables();
    folders.SetLanguage(L"de_DE");
    Solvane::InvalidateSolvaneTemplates();
    // The object from before the invalidation delivers the German texts, so instances must not
    // keep copies of their own.
    EXPECT_EQ(first.GetTemplateVector().GetString(0x20406, zkx::kLabelKey, L""), L"Relais 1");
    EXPECT_EQ(first.GetStateText(8), L"Selbstabgleich");
    folders.SetLanguage(L"en_US");
    // Rebuild takes up the new language without an invalidation beforehand, and the result reaches
    // the other instance as well.
    EXPECT_TRUE(second.Rebuild(nullptr));
    EXPECT_EQ(first.GetStateText(8), L"Auto tune");
}

TEST_F(SolvaneTemplatesTest, StateAndErrorTexts)
{
    WriteTables();
    folders.SetLanguage(L"en_US");
    SolvaneParameterTemplates templates;
    // State 1 has no row and gives a question mark, while 9, past the last row, gives the E8001
    // text. The largest 32-bit number must be printed unsigned, not as -1.
    const std::pair<uint32_t, const wchar_t*> states[] = {
        {0, L"Stopped"}, {8, L"Auto tune"}, {1, L"?"}, {9, L"E8001 Unknown error 9"},
        {4294967295u, L"E8001 Unknown error 4294967295"}};
    for (const auto& [number, text] : states)
        EXPECT_EQ(templates.GetStateText(number), text) << number;
    const std::pair<uint32_t, const wchar_t*> errors[] = {
        {1, L"Overcurrent"}, {80, L"Last fault"}, {0, L"?"}, {2, L"?"}, {81, L"E8001 Unknown error 81"}};
    for (const auto& [number, text] : errors)
        EXPECT_EQ(templates.GetErrorText(number), text) << number;
}

TEST_F(SolvaneTemplatesTest, ActualValueIdsByVariant)
{
    WriteTables();
    folders.SetLanguage(L"en_US");
    // One id is already in the list; it must be there once afterwards, and not be added again.
    std::vector<NativeID> standard{0x60003};
    SolvaneParameterTemplates().AppendActualValueIds(standard, 0x10000);
    // Sorted because the order of appending is not part of what is checked.
    std::sort(standard.begin(), standard.end());
    // The drive state values count as actual values in the standard variant.
    EXPECT_EQ(standard, (std::vector<NativeID>{0x60003, 0x60015, 0x607E5, 0x70058, 0x70102}));
    std::vector<NativeID> e;
    SolvaneEParameterTemplates().AppendActualValueIds(e, 0);
    std::sort(e.begin(), e.end());
    // The E table has the drive state row too, yet 0x70058 must not appear here, unlike in the
    // standard list above.
    EXPECT_EQ(e, (std::vector<NativeID>{0x60031, 0x60032, 0x6041B}));
    std::vector<NativeID> simulation;
    SolvaneEParameterTemplates().AppendSimulationValueIds(simulation, 0);
    EXPECT_TRUE(simulation.empty());
}

TEST_F(SolvaneTemplatesTest, ShippedTablesBuildWithoutReports)
{
    for (const wchar_t* language : {L"en_US", L"de_DE"}) {
        SCOPED_TRACE(language);
        // Without this the second language would be tested against the catalogue built for the
        // first.
        Solvane::InvalidateSolvaneTemplates();
        Solvane::InvalidateSolvaneETemplates();
        zkx::SetDescriptionSources({kShippedResources.wstring(), folders.Developer().wstring(), language});
        folders.services.messageBoxes.clear();
        SolvaneParameterTemplates standard;
        SolvaneEParameterTemplates e;
        // A build without its tables still holds the three control values, so a check for a
        // non-empty vector would prove nothing.
        EXPECT_GT(standard.GetTemplateVector().GetCount(), 100);
        EXPECT_GT(e.GetTemplateVector().GetCount(), 100);
        EXPECT_EQ(Messages(), std::vector<std::wstring>());
        EXPECT_TRUE(folders.services.loggedErrors.empty());
        for (Solvane::SolvaneTemplatesBase* templates :
             std::initializer_list<Solvane::SolvaneTemplatesBase*>{&standard, &e}) {
            for (uint32_t state = 0; state < 9; ++state)
                EXPECT_NE(templates->GetStateText(state), L"?") << state;
            // Starts at 1, as error 0 is not required to have a text.
            for (uint32_t error = 1; error <= 80; ++error)
                EXPECT_NE(templates->GetErrorText(error), L"?") << error;
            const zkx::ParameterObjectVector& vector = templates->GetTemplateVector();
            for (int i = 0; i < vector.GetCount(); ++i) {
                const NativeID id = vector.GetIdAt(i);
                EXPECT_FALSE(vector.GetString(id, zkx::kLabelKey, L"").empty()) << std::hex << id;
                // Only parameters are sorted into display groups; for objects of other groups
                // there is no name to look up.
                if (zkx::NativeIdGroup(id) == 2) {
                    EXPECT_FALSE(templates->GetFilterGroupName(vector.GetLong(id, names::kGroup, -1)).empty())
                        << std::hex << id;
                }
            }
        }
        // The numbers come from the index and not from a text column, so they must be the same in
        // both languages.
        EXPECT_EQ(standard.GetTemplateVector().GetString(0x20406, names::kDravikId, L""), L"P-30[1]");
        EXPECT_EQ(e.GetTemplateVector().GetString(0x2013A, names::kDravikId, L""), L"P3-14");
    }
}

} // namespace
