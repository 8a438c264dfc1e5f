#include "drives/dravik/document/dravik_parameter_templates.h"
#include "model/description_tables_test_support.h"
#include "model/inverter_parameter_templates.h"
#include "model/parameter_object_vector.h"

#include <gtest/gtest.h>

namespace {

using zkx::InverterParameterTemplates;
using zkx::NativeID;
using zkx::ParameterObjectVector;

// The third field is the value and the languages follow from column 3 on, counted from 0.
constexpr char kHeader[] = "Key;Index;Value;English (United States)|en_US;Deutsch (Deutschland)|de_DE\n";

// Holds the vector and text arrays that one read fills. A second read in the same test adds to
// them.
class TextFileTest : public ::testing::Test {
protected:
    // Reads the English column of a text table with this body.
    bool Read(const std::string& body, bool labelsOnly = false,
              const zkx::DescriptionTableScheme& scheme = dravik::kDravikTableScheme)
    {
        // The file name is the same for every call, so a second read works on the new body and not
        // on both.
        path = folders.WriteResource("t.devicetexts.csv", kHeader + body);
        // Column 3 is the English one. The result reports whether the file could be read, not
        // whether its lines were valid, so tests with bad lines still expect true.
        return InverterParameterTemplates::ReadTextFile(nullptr, path, 3, vector, labelsOnly, scheme, texts);
    }
    std::vector<std::wstring> Errors() const
    {
        // The complaints of the latest box, or an empty list when no box was shown, so a clean
        // read can be checked with empty().
        return folders.services.messageBoxes.empty() ? std::vector<std::wstring>()
                                                     : folders.services.messageBoxes.back().details;
    }

    zktest::DescriptionTableFolders folders;
    ParameterObjectVector vector;
    // Slots are filled with a question mark so that one the reader skipped can be told from one it
    // wrote. The sizes are those the Dravik scheme uses: 64 error texts and 12 state texts.
    zkx::DescriptionTexts texts{std::vector<std::wstring>(64, L"?"), std::vector<std::wstring>(12, L"?"), {}};
    std::wstring path;
};

TEST(GroupNames, TableAndIdTexts)
{
    // Names match without regard to case, and an unknown one gives 0.
    EXPECT_EQ(InverterParameterTemplates::GroupFromName(L"PARAMETER"), 2);
    EXPECT_EQ(InverterParameterTemplates::GroupFromName(L"simvalue"), 34);
    EXPECT_EQ(InverterParameterTemplates::GroupFromName(L"nothing"), 0);
    // Several names can share a number: parameter leads to 2, but 2 leads back to nodatasets. A
    // number without a name is printed with a hash sign.
    EXPECT_EQ(InverterParameterTemplates::GroupName(2), L"nodatasets");
    EXPECT_EQ(InverterParameterTemplates::GroupName(11), L"#11");
    // The group sits in the upper 16 bits of an id, here 0x15, and the index in the lower 16.
    EXPECT_EQ(InverterParameterTemplates::GroupNameOfId(0x150011), L"sto");
    // 0 means refused. Index 1024 is too high for Dravik, while Solvane makes it 2 << 16 | 1024 =
    // 0x20400 and stops before 4000.
    EXPECT_EQ(InverterParameterTemplates::MakeIdFromGroupName(L"parameter", 1024, dravik::kDravikTableScheme), 0u);
    EXPECT_EQ(InverterParameterTemplates::MakeIdFromGroupName(L"parameter", 1024, zkx::kSolvaneTableScheme), 0x20400u);
    EXPECT_EQ(InverterParameterTemplates::MakeIdFromGroupName(L"parameter", 4000, zkx::kSolvaneTableScheme), 0u);
    EXPECT_EQ(InverterParameterTemplates::MakeIdFromGroupName(L"mmi", 31, dravik::kDravikTableScheme), 0xE001Fu);
    EXPECT_EQ(InverterParameterTemplates::MakeIdFromGroupName(L"input", 300, dravik::kDravikTableScheme), 0x3012Cu);
    EXPECT_EQ(InverterParameterTemplates::FormatIdText(0x3012C), L"E8005 Key ='input' ID = 300 (012CH)");
    // The hexadecimal form is added from 10 upward, where it starts to differ from the decimal
    // one.
    EXPECT_EQ(InverterParameterTemplates::FormatIdText(0x30009), L"E8005 Key ='input' ID = 9");
    EXPECT_EQ(InverterParameterTemplates::FormatIdText(0x3000A), L"E8005 Key ='input' ID = 10 (000AH)");
}

TEST(GroupNames, SetGroupNameReplacesOrAppends)
{
    zkx::FilterGroupNames names;
    // Setting 5 again changes its text in place, so the list keeps the order of first insertion
    // and is not sorted by number.
    InverterParameterTemplates::SetGroupName(5, L"a", names);
    InverterParameterTemplates::SetGroupName(3, L"b", names);
    InverterParameterTemplates::SetGroupName(5, L"c", names);
    EXPECT_EQ(names, (zkx::FilterGroupNames{{5, L"c"}, {3, L"b"}}));
}

TEST_F(TextFileTest, LabelsAndTheirLimit)
{
    // Both long labels have 20 characters. The one for index 7 is stored whole, while the one for
    // index 8 is cut to 16 and reported, so an overlong label is shortened rather than lost.
    ASSERT_TRUE(Read("PARAMETER;7;;Twenty characters xx;Zwanzig\n"
                     "parameter;8;;Twenty characters yy;Zwanzig\n"
                     "mmi;31;;Short;Kurz\n"
                     "input;1;;Input one;Eingang eins\n"));
    EXPECT_EQ(vector.GetString(0x20007, L"label", L""), L"Twenty characters xx");
    EXPECT_EQ(vector.GetString(0x20008, L"label", L""), L"Twenty character");
    EXPECT_EQ(vector.GetString(0xE001F, L"label", L""), L"Short");
    EXPECT_EQ(vector.GetString(0x30001, L"label", L""), L"Input one");
    EXPECT_EQ(Errors(), std::vector<std::wstring>{L"E10113 Line 3: text too long: key='parameter', index '8'!"});
    ASSERT_EQ(folders.services.messageBoxes.size(), 1u);
    // The box names the file once and the bad lines are listed in its details.
    EXPECT_EQ(folders.services.messageBoxes[0].message, L"Errors in file '" + path + L"':\n");
}

TEST_F(TextFileTest, ValueTablesCollectConsecutiveLines)
{
    // Lines with the same key and index form one table while they follow each other. Index 5
    // returns at the end as a new run, and that run replaces the earlier three entries.
    ASSERT_TRUE(Read("pvalue;5;0;A;a\npvalue;5;1;B;b\npvalue;5;2;C;c\n"
                     "actvalint_tab;3;7;On;Ein\n"
                     "pvalue;6;0;X;x\n"
                     "copypvalues;9;6;;\n"
                     "copypvalues;10;11;;\n"
                     "pvalue;5;4;D;d\n"));
    EXPECT_EQ(vector.GetString(0x20005, L"value_table", L""), L"4:D");
    EXPECT_EQ(vector.GetString(0x70003, L"value_table", L""), L"7:On");
    // Index 9 copies the table of 6, which must already be stored when the copy line is reached.
    EXPECT_EQ(vector.GetString(0x20009, L"value_table", L""), L"0:X");
    // Copying from an index without a table still creates the target parameter but gives it no
    // table property.
    EXPECT_TRUE(vector.Contains(0x2000A));
    EXPECT_FALSE(vector.HasProperty(0x2000A, L"value_table"));
    EXPECT_TRUE(Errors().empty());

    // Cleared so that the table found below can come only from the second read.
    vector.Clear();
    ASSERT_TRUE(Read("pvalue;5;0;A;a\npvalue;5;1;B;b\npvalue;5;2;C;c\n"));
    // Entries are joined by the character 0x1F. The literal is split after it because a hex escape
    // takes in every hex digit that follows, so \x1F1 would be read as one character.
    EXPECT_EQ(vector.GetString(0x20005, L"value_table", L""), L"0:A\x1F" L"1:B\x1F" L"2:C");
}

TEST_F(TextFileTest, IndexedTextsAndTheirRanges)
{
    // Both error kinds share one array: apperror 1 to 31 uses its own index and pwrerror 1 to 31
    // is placed 31 higher, so power error 1 lands in slot 32 and 31 in slot 62.
    ASSERT_TRUE(Read("apperror;1;;First;Erster\napperror;31;;Last;Letzter\npwrerror;1;;Power;Leistung\n"
                     "pwrerror;31;;Power 31;Leistung 31\nactstate;11;;Ready;Bereit\ngroup;40;;Ramps;Rampen\n"
                     "apperror;0;;x;x\napperror;32;;x;x\npwrerror;32;;x;x\nactstate;12;;x;x\n"
                     "strange;1;;x;x\nparameter;1024;;x;x\n"));
    EXPECT_EQ(texts.errorTexts[1], L"First");
    EXPECT_EQ(texts.errorTexts[31], L"Last");
    EXPECT_EQ(texts.errorTexts[32], L"Power");
    EXPECT_EQ(texts.errorTexts[62], L"Power 31");
    // Slot 63 lies past the last power error and keeps its filler.
    EXPECT_EQ(texts.errorTexts[63], L"?");
    EXPECT_EQ(texts.stateTexts[11], L"Ready");
    EXPECT_EQ(texts.groupNames, (zkx::FilterGroupNames{{40, L"Ramps"}}));
    const std::vector<std::wstring> expected = {
        L"E10108 Format error in line 8: wrong index '0'!",  L"E10108 Format error in line 9: wrong index '32'!",
        L"E10108 Format error in line 10: wrong index '32'!", L"E10108 Format error in line 11: wrong index '12'!",
        L"E10109 Format error in line 12: unknown key 'strange'!",
        L"E10108 Format error in line 13: wrong index '1024'!",
    };
    EXPECT_EQ(Errors(), expected);
}

TEST_F(TextFileTest, SolvaneKeepsApplicationError80AndTakesUnits)
{
    // The fixture's 64 slots are too few for index 80, so the array is given the Solvane size
    // first.
    texts.errorTexts.assign(zkx::kSolvaneErrorTexts, L"?");
    // Under this scheme the value column of a parameter line carries its unit, which Dravik tables
    // leave empty here. 3999 is 0xF9F, the highest index accepted.
    ASSERT_TRUE(Read("apperror;80;;Eighty;Achtzig\napperror;81;;x;x\nparameter;3999;Hz;Speed;Drehzahl\n"
                     "parameter;30;;Long label of more than sixteen;x\n",
                     false, zkx::kSolvaneTableScheme));
    EXPECT_EQ(texts.errorTexts[80], L"Eighty");
    EXPECT_EQ(vector.GetString(0x20F9F, L"unit", L""), L"Hz");
    // The cut to 16 characters does not apply to this scheme.
    EXPECT_EQ(vector.GetString(0x2001E, L"label", L""), L"Long label of more than sixteen");
    EXPECT_EQ(Errors(), std::vector<std::wstring>{L"E10108 Format error in line 3: wrong index '81'!"});
}

TEST_F(TextFileTest, LabelsOnlyIgnoresEverythingElse)
{
    // With labels only, the other keys are passed over before they are checked, so even the
    // unknown one brings no message. A single parameter remains.
    ASSERT_TRUE(Read("group;1;;g;g\napperror;1;;e;e\npwrerror;1;;p;p\nactstate;1;;s;s\npvalue;5;0;A;a\n"
                     "actvalint_tab;3;0;B;b\ncopypvalues;9;5;;\nstrange;1;;x;x\nparameter;2;;Label;Etikett\n",
                     true));
    EXPECT_EQ(vector.GetCount(), 1);
    EXPECT_EQ(vector.GetString(0x20002, L"label", L""), L"Label");
    EXPECT_TRUE(texts.groupNames.empty());
    EXPECT_EQ(texts.errorTexts[1], L"?");
    EXPECT_EQ(texts.stateTexts[1], L"?");
    EXPECT_TRUE(folders.services.messageBoxes.empty());
}

TEST_F(TextFileTest, LineFormatErrors)
{
    // The blank line is skipped without a message but still counts, so the next line is number 4.
    // An index of 70000 does not fit 16 bits and is a format error, not a wrong index.
    ASSERT_TRUE(Read("parameter\n\nparameter;x;;a;a\nparameter;70000;;a;a\ncopypvalues;1\ncopypvalues;1;y\n"
                     "parameter;1;;only english\n\"parameter;2;;open quote\n"));
    // The opening quote in the last line swallows the separators after it, leaving one field: too
    // few.
    const std::vector<std::wstring> expected = {
        L"E10103 Format error in line 2: too few fields!",  L"E10106 Format error in line 4: invalid format!",
        L"E10106 Format error in line 5: invalid format!",  L"E10103 Format error in line 6: too few fields!",
        L"E10106 Format error in line 7: invalid format!",  L"E10103 Format error in line 9: too few fields!",
    };
    EXPECT_EQ(Errors(), expected);
    // A line may end after the language column being read. The missing German text does not matter
    // here.
    EXPECT_EQ(vector.GetString(0x20001, L"label", L""), L"only english");
}

TEST_F(TextFileTest, MissingFile)
{
    // A missing file gives false and one box, unlike bad lines, which give true.
    EXPECT_FALSE(InverterParameterTemplates::ReadTextFile(nullptr, L"/nonexistent/x.csv", 3, vector, false,
                                                          dravik::kDravikTableScheme, texts));
    ASSERT_EQ(folders.services.messageBoxes.size(), 1u);
    EXPECT_EQ(folders.services.messageBoxes[0].message, L"E10102 File '/nonexistent/x.csv' not found!");
}

TEST(LoadTextTable, ChoosesTheLanguageAndReadsTheCustomTable)
{
    zktest::DescriptionTableFolders folders;
    folders.WriteResource("a.devicetexts.csv", std::string(kHeader) + "parameter;1;;One;Eins\napperror;2;;E2;F2\n");
    // German is column 4 in the main table but column 3 here, so the column has to be looked up in
    // the header of each file.
    folders.WriteResource("a.customdevicetexts.csv",
                          "Key;Index;Value;Deutsch (Deutschland)|de_DE\nparameter;2;;Zwei\napperror;3;;F3\n");
    zktest::TestTemplates templates;
    // Passed in empty: loading sizes the arrays to the scheme, 64 and 12 here, before lines are
    // stored by index.
    zkx::DescriptionTexts texts;
    ASSERT_TRUE(templates.LoadTextTable(nullptr, templates.vector, dravik::kDravikTableScheme, texts,
                                        L"devicetexts.csv", L"customdevicetexts.csv", false, L"de_DE"));
    EXPECT_EQ(templates.vector.GetString(0x20001, L"label", L""), L"Eins");
    EXPECT_EQ(templates.vector.GetString(0x20002, L"label", L""), L"Zwei");
    EXPECT_EQ(texts.errorTexts.size(), 64u);
    EXPECT_EQ(texts.stateTexts.size(), 12u);
    EXPECT_EQ(texts.errorTexts[2], L"F2");
    EXPECT_EQ(texts.errorTexts[3], L"F3");
    // The check is made for the main table and not for the custom one.
    EXPECT_EQ(templates.checkedFiles, std::vector<std::wstring>{(folders.Resources() / "a.devicetexts.csv").wstring()});
    EXPECT_TRUE(folders.services.loggedErrors.empty());

    // English has no custom column: not reported.
    templates.vector.Clear();
    ASSERT_TRUE(templates.LoadTextTable(nullptr, templates.vector, zkx::kSolvaneTableScheme, texts, L"devicetexts.csv",
                                        L"customdevicetexts.csv", false, L"en_US"));
    EXPECT_EQ(templates.vector.GetString(0x20001, L"label", L""), L"One");
    EXPECT_FALSE(templates.vector.Contains(0x20002));
    // The same texts object is sized anew when the scheme changes, with 9 states instead of 12.
    EXPECT_EQ(texts.errorTexts.size(), zkx::kSolvaneErrorTexts);
    EXPECT_EQ(texts.stateTexts.size(), 9u);
    EXPECT_TRUE(folders.services.loggedErrors.empty());
}

TEST(LoadTextTable, NoLanguageFileIsReportedOnce)
{
    zktest::DescriptionTableFolders folders;
    folders.WriteResource("a.devicetexts.csv", "Key;Index;Value;Deutsch (Deutschland)|de_DE\n");
    zktest::TestTemplates templates;
    zkx::DescriptionTexts texts;
    // The folder has a matching file but no French column, so loading fails with one log entry,
    // and no file is passed on to be checked.
    EXPECT_FALSE(templates.LoadTextTable(nullptr, templates.vector, dravik::kDravikTableScheme, texts,
                                         L"devicetexts.csv", L"customdevicetexts.csv", false, L"fr_FR"));
    EXPECT_EQ(folders.services.loggedErrors,
              std::vector<std::wstring>{L"E10100 No language file '*.devicetexts.csv' for language 'fr_FR' found!"});
    EXPECT_TRUE(templates.checkedFiles.empty());
}

// Works like the text fixture, but on the table of labels, units, precision and version limits,
// which has one fixed set of columns and no languages.
class ValueInfoTest : public ::testing::Test {
protected:
    bool Read(const std::string& body)
    {
        // The header names ten columns. Test lines may stop after the label, and those columns are
        // then treated as absent.
        folders.WriteResource("valueinfo.csv", "Key;Index;Label;Unit;Prec;Order;MinMajor;MinMinor;MaxMajor;MaxMinor\n" +
                                                   body);
        return InverterParameterTemplates::ReadValueInfoFile(nullptr, dravik::kDravikTableScheme, vector,
                                                             L"valueinfo.csv");
    }
    std::vector<std::wstring> Errors() const
    {
        return folders.services.messageBoxes.empty() ? std::vector<std::wstring>()
                                                     : folders.services.messageBoxes.back().details;
    }

    zktest::DescriptionTableFolders folders;
    ParameterObjectVector vector;
};

TEST_F(ValueInfoTest, Properties)
{
    ASSERT_TRUE(Read("actvalue;1;Speed;Hz;2;5\nnodatasets;7;Seven\ninfoanalog;2;Analog 2\n"));
    EXPECT_EQ(vector.GetString(0x60001, L"iptv default label", L""), L"Speed");
    EXPECT_EQ(vector.GetString(0x60001, L"unit", L""), L"Hz");
    EXPECT_EQ(vector.GetLong(0x60001, L"prec", -1), 2);
    EXPECT_EQ(vector.GetLong(0x60001, L"group_index", -1), 5);
    // This property is set for actual values but not for the parameter in the next line, where it
    // must be absent.
    EXPECT_EQ(vector.GetLong(0x60001, L"pwl_rd", -1), 2);
    // The key nodatasets forms the same ids as parameter and adds this flag.
    EXPECT_TRUE(vector.GetBool(0x20007, L"no_data_set", false));
    EXPECT_FALSE(vector.HasProperty(0x20007, L"pwl_rd"));
    EXPECT_EQ(vector.GetString(0x20007, L"iptv default label", L""), L"Seven");
    // Columns the line does not reach leave no property behind, not even an empty one.
    EXPECT_FALSE(vector.HasProperty(0x90002, L"unit"));
    EXPECT_FALSE(vector.HasProperty(0x90002, L"min_version_number"));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ValueInfoTest, VersionWindows)
{
    struct Case {
        const char* columns;  // major and minor of both versions
        int64_t min;          // -1: not set
        int64_t max;
    };
    // A version is major << 16 | minor. A missing minor widens the window: the lower bound takes 0
    // and the upper 0xFFFF, so 4 alone gives 0x4FFFF. Numbers may be hexadecimal in three
    // spellings, so #10 with 0x1F gives 0x10001F.
    const Case cases[] = {
        {"3;5;;", 0x30005, -1},
        {"3;;;", 0x30000, -1},
        {";;4;2", -1, 0x40002},
        {";;4;", -1, 0x4FFFF},
        {"#10;0x1F;1FH;", 0x10001F, 0x1FFFFF},
        {"1;2;3;4", 0x10002, 0x30004},
    };
    std::string body;
    // Each case gets its own index so that one file can hold them together. The semicolons after v
    // skip unit, precision and order to reach the version columns.
    for (size_t i = 0; i < std::size(cases); ++i)
        body += "actvalue;" + std::to_string(i + 1) + ";v;;;;" + cases[i].columns + "\n";
    ASSERT_TRUE(Read(body));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const NativeID id = 0x60001 + static_cast<NativeID>(i);
        SCOPED_TRACE(cases[i].columns);
        // Presence is checked apart from the value, because an open bound must have no property
        // rather than a number that looks like a limit.
        EXPECT_EQ(vector.HasProperty(id, L"min_version_number"), cases[i].min >= 0);
        EXPECT_EQ(vector.HasProperty(id, L"max_version_number"), cases[i].max >= 0);
        if (cases[i].min >= 0) {
            EXPECT_EQ(vector.GetULong(id, L"min_version_number", 0), cases[i].min);
        }
        if (cases[i].max >= 0) {
            EXPECT_EQ(vector.GetULong(id, L"max_version_number", 0), cases[i].max);
        }
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ValueInfoTest, LineErrors)
{
    // An empty label counts as a missing field. Further on, a precision of -1, a minor without its
    // major and a major beyond 16 bits are each rejected as bad format.
    ASSERT_TRUE(Read("actvalue\nactvalue;x;v\nactvalue;1\nactvalue;1;\nstrange;1;v\nparameter;1024;v\n"
                     "actvalue;2;v;;-1\nactvalue;3;v;;;x\nactvalue;4;v;;;;x;1\nactvalue;5;v;;;;;1\n"
                     "actvalue;6;v;;;;3;x\nactvalue;7;v;;;;;;4;x\nactvalue;8;v;;;;70000;0\n"));
    const std::vector<std::wstring> expected = {
        L"E10103 Format error in line 2: too few fields!",
        L"E10106 Format error in line 3: invalid format!",
        L"E10103 Format error in line 4: too few fields!",
        L"E10103 Format error in line 5: too few fields!",
        L"E10109 Format error in line 6: unknown key 'strange'!",
        L"E10108 Format error in line 7: wrong index '1024'!",
        L"E10106 Format error in line 8: invalid format!",
        L"E10106 Format error in line 9: invalid format!",
        L"E10106 Format error in line 10: invalid format!",
        L"E10106 Format error in line 11: invalid format!",
        L"E10106 Format error in line 12: invalid format!",
        L"E10106 Format error in line 13: invalid format!",
        L"E10106 Format error in line 14: invalid format!",
    };
    EXPECT_EQ(Errors(), expected);
    // A rejected column leaves what the line set before it.
    EXPECT_EQ(vector.GetString(0x60002, L"iptv default label", L""), L"v");
    // The major 3 was valid, but the bad minor voids the pair, so no half-built bound is stored.
    EXPECT_FALSE(vector.HasProperty(0x60006, L"min_version_number"));
}

TEST(ActualValuesFile, OnlyFromLevelFourAndBeforeAnyWindow)
{
    zktest::DescriptionTableFolders folders;
    // The precision is read loosely: 2x gives 2, and x gives -1 instead of an error. The last line
    // lacks columns and is the one reported.
    zktest::DescriptionTableFolders::Write(folders.Developer() / "actualvalues.csv",
                                           "Index;Label;Unit;Prec\n3;Torque;Nm;2x\n4;Flux;Wb;x\n5;y\n");
    ParameterObjectVector vector;
    vector.Create(0x60003, nullptr);
    // A version window from elsewhere is planted first, to show that this table overrides it.
    vector.SetProperty(0x60003, L"min_version_number", 0x30000u, zk::PropertySetMode::kCreateOrStore, nullptr);
    vector.SetProperty(0x60003, L"max_version_number", 0x30004u, zk::PropertySetMode::kCreateOrStore, nullptr);

    // At the access level the services start with, the file must be ignored. Once the level is 4,
    // the same call reads it.
    InverterParameterTemplates::ReadActualValuesFile(nullptr, vector);
    EXPECT_FALSE(vector.HasProperty(0x60003, L"label"));

    folders.services.SetAccessLevel(4);
    InverterParameterTemplates::ReadActualValuesFile(nullptr, vector);
    EXPECT_EQ(vector.GetString(0x60003, L"label", L""), L"Torque");
    EXPECT_EQ(vector.GetString(0x60003, L"unit", L""), L"Nm");
    EXPECT_EQ(vector.GetLong(0x60003, L"prec", 0), 2);
    EXPECT_EQ(vector.GetLong(0x60003, L"group_index", 0), 101);
    EXPECT_EQ(vector.GetLong(0x60003, L"pwl_rd", 0), 4);
    // Both bounds are removed, so the value is no longer tied to a version.
    EXPECT_FALSE(vector.HasProperty(0x60003, L"min_version_number"));
    EXPECT_FALSE(vector.HasProperty(0x60003, L"max_version_number"));
    EXPECT_EQ(vector.GetLong(0x60004, L"prec", 0), -1);
    ASSERT_EQ(folders.services.messageBoxes.size(), 1u);
    EXPECT_EQ(folders.services.messageBoxes[0].details,
              std::vector<std::wstring>{L"E10103 Format error in line 4: too few fields!"});
}

TEST(ActualValuesFile, MissingFileIsQuiet)
{
    zktest::DescriptionTableFolders folders;
    // The level has to be high enough to reach the file lookup, otherwise the test would pass
    // without touching it.
    folders.services.SetAccessLevel(5);
    ParameterObjectVector vector;
    InverterParameterTemplates::ReadActualValuesFile(nullptr, vector);
    EXPECT_EQ(vector.GetCount(), 0);
    EXPECT_TRUE(folders.services.messageBoxes.empty());
}

} // namespace
