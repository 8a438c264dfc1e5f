/*
 * Checks the side bar's rules, its restore from settings, its value log and its texts. The rule
 * tests mostly run tables of cases through the plain functions, and print the failing input with
 * the result. The restore tests feed settings text through a real wxFileConfig and the config
 * source, so key building, lookup and number parsing are covered together. The log tests read the
 * file back from a temporary folder while the log is still open, and the text test loads the
 * language tables from the source resources.
 */
#include "app/model/side_bar_rules.h"
#include "app/model/side_bar_settings.h"
#include "app/model/side_bar_texts.h"
#include "app/model/side_bar_value_log.h"
#include "drives/named_family_test_support.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "zk/language/language_tables.h"
#include "zk/text_encoding/utf16.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <span>

namespace {

using zktest::ReadBytes;
using app::SideBarMove;
using zkx::NativeID;

// Covers both directions of the exchange, ids that are already in the right group, and ids that
// must pass through unchanged.
TEST(SideBarRules, ExchangesTheRelocatedActualValuesByTheFeatureBit)
{
    struct Case {
        NativeID id;
        bool relocated;
        NativeID shown;
    };
    // 0x6006C has another index and 0x2006B another group, so neither changes even with the flag
    // set; an exchange that checked just one of the two would fail here.
    const Case cases[] = {
        {0x6006B, true, 0x24006B},  {0x600EA, true, 0x2400EA},  {0x24006B, true, 0x24006B},
        {0x24006B, false, 0x6006B}, {0x2400EA, false, 0x600EA}, {0x600EA, false, 0x600EA},
        {0x6006C, true, 0x6006C},   {0x2006B, true, 0x2006B},   {0x30005, false, 0x30005},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::ExchangeSideBarId(c.id, c.relocated), c.shown) << std::hex << c.id << " " << c.relocated;
    // Bit 0x04 is bit number 2, so in byte 7 the flag number is 7 * 8 + 2 = 58.
    EXPECT_EQ(app::kRelocatedActualValuesFeatureBit, 58);
}

TEST(SideBarRules, RefusesZeroAndIdsAlreadyShownAfterTheExchange)
{
    const std::vector<NativeID> shown{0x30005, 0x24006B};
    EXPECT_EQ(app::SideBarIdToAdd(0, false, shown), std::nullopt);
    EXPECT_EQ(app::SideBarIdToAdd(0x30005, false, shown), std::nullopt);
    // Not in the list as written, but the exchange turns it into 0x24006B, which is.
    EXPECT_EQ(app::SideBarIdToAdd(0x6006B, true, shown), std::nullopt);
    // Without relocation the id stays in group 6 and differs from the 0x24006B shown, so it is
    // accepted.
    EXPECT_EQ(app::SideBarIdToAdd(0x6006B, false, shown), NativeID{0x6006B});
    EXPECT_EQ(app::SideBarIdToAdd(0x2400EA, false, shown), NativeID{0x600EA});
    // The first id becomes 0x24006B, which makes the third a repeat. 0 and the second 0x30005 drop
    // out, and 0x600EA ends up as 0x2400EA.
    EXPECT_EQ(app::CollectSideBarIds({0x6006B, 0, 0x24006B, 0x30005, 0x30005, 0x600EA}, true),
              (std::vector<NativeID>{0x24006B, 0x30005, 0x2400EA}));
}

// Uses one list with placeholders in the middle and at the end, so that both skipping them and
// stopping at the list's edge are seen.
TEST(SideBarRules, SortTargetsPassOverPlaceholders)
{
    // R = real control, p = placeholder.
    const std::vector<bool> rpprp{true, false, false, true, false};
    struct Case {
        SideBarMove move;
        int from;
        int target;
    };
    // Down from 0 skips 1 and 2 and lands on 3, but Down from 3 gives 4, a placeholder, because
    // the search ends at the last index. Starting points 7 and -1 lie outside the list and give
    // -1.
    const Case cases[] = {
        {SideBarMove::kUp, 3, 0},      {SideBarMove::kUp, 1, 0},     {SideBarMove::kUp, 0, -1},
        {SideBarMove::kUp, 4, 3},      {SideBarMove::kDown, 0, 3},   {SideBarMove::kDown, 3, 4},
        {SideBarMove::kDown, 4, -1},   {SideBarMove::kDown, 1, 3},   {SideBarMove::kTop, 3, 0},
        {SideBarMove::kTop, 0, -1},    {SideBarMove::kBottom, 0, 4}, {SideBarMove::kBottom, 4, -1},
        {SideBarMove::kUp, 7, -1},     {SideBarMove::kDown, -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::SideBarMoveTarget(c.move, c.from, rpprp), c.target)
            << static_cast<int>(c.move) << " from " << c.from;
    // Up stops at index 0 even when a placeholder stands there.
    EXPECT_EQ(app::SideBarMoveTarget(SideBarMove::kUp, 2, {false, false, true}), 0);
    // The same at the other end: index 1 is passed over, and index 2 is taken although it is a
    // placeholder too.
    EXPECT_EQ(app::SideBarMoveTarget(SideBarMove::kDown, 0, {true, false, false}), 2);
    // A single control has nowhere to go, whatever the command.
    EXPECT_EQ(app::SideBarMoveTarget(SideBarMove::kTop, 0, {true}), -1);
}

// The menu is stricter than the move itself: a move can end on a placeholder at the edge, while
// the menu offers a direction only if a real control lies that way.
TEST(SideBarRules, MenuOffersMovesOnlyTowardsRealControls)
{
    const std::vector<bool> prpr{false, true, false, true};
    struct Case {
        int index;
        app::SideBarMenuEnabling enabling;
    };
    // Index 1 has just a placeholder above it, so Up and Top are off. Index 2 has real controls at
    // 1 and 3 and gets all four. Indexes 4 and -1 are outside the list and get none.
    const Case cases[] = {
        {0, {false, true, false, true}},
        {1, {false, true, false, true}},
        {2, {true, true, true, true}},
        {3, {true, false, true, false}},
        {4, {}},
        {-1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::GetSideBarMenuEnabling(c.index, prpr), c.enabling) << c.index;
    // The control's own position does not count, so a lone real control beside a placeholder is
    // offered nothing.
    EXPECT_EQ(app::GetSideBarMenuEnabling(0, {true, false}), app::SideBarMenuEnabling{});
}

// The span refers to the family's own list and copies nothing, so that list must outlive its use.
std::span<const NativeID> DefaultIdsOf(zktest::NamedDriveFamily family)
{
    return zktest::FamilyNamed(family).Capabilities().defaultSideBarIds;
}

// An empty result has two possible causes here: the family has no default list, or the window name
// is not exactly "SideBar", as with the lower-case spelling.
TEST(SideBarRules, DefaultListsByFamilyUnderTheDefaultNameOnly)
{
    using F = zktest::NamedDriveFamily;
    EXPECT_EQ(app::DefaultSideBarIds(DefaultIdsOf(F::kDravik), L"SideBar"),
              (std::vector<NativeID>{0x30005, 0x30001, 0x60049, 0x6004A, 0x6004B}));
    EXPECT_EQ(app::DefaultSideBarIds(DefaultIdsOf(F::kSolvaneStandard), L"SideBar"), std::vector<NativeID>{0x70101});
    EXPECT_TRUE(app::DefaultSideBarIds(DefaultIdsOf(F::kNone), L"SideBar").empty());
    EXPECT_TRUE(app::DefaultSideBarIds(DefaultIdsOf(F::kDravik), L"Cockpit").empty());
    EXPECT_TRUE(app::DefaultSideBarIds(DefaultIdsOf(F::kDravik), L"sidebar").empty());
}

// The `dravik` flag is passed as the shared-settings argument, which is why its device name leaves
// no trace in the prefix.
TEST(SideBarRules, SettingsKeysCarryTheSolvaneDeviceNameMadeSafe)
{
    struct Case {
        bool dravik;
        std::wstring deviceName;
        std::wstring prefix;
    };
    const Case cases[] = {
        {true, L"SV-400", L""},
        {false, L"", L""},
        {false, L"SV-400", L"SV-400"},
        {false, L"../up\\x", L"_._up_x"},
        {false, L"a/b.c", L"a_b.c"},
    };
    // Both keys are built from the computed prefix but compared with the expected one, so a wrong
    // prefix shows up in the keys as well.
    for (const Case& c : cases) {
        const std::wstring prefix = app::SideBarSettingsPrefix(c.dravik, c.deviceName);
        EXPECT_EQ(prefix, c.prefix) << c.deviceName;
        EXPECT_EQ(app::SideBarCountKey(prefix), c.prefix + L"NumberOfParameterControls");
        EXPECT_EQ(app::SideBarIdKey(prefix, 3), c.prefix + L"ParameterId 3");
    }
}

// The stored group of one side bar, as a settings file holds it.
class StoredSideBar {
public:
    explicit StoredSideBar(const std::string& lines)
    {
        // The group line is put in front here, so callers give bare key lines. It must name the
        // same group that Restore reads, or each lookup would miss and the default list would come
        // back.
        wxStringInputStream stream("[LastRun/Wnd/SideBar]\n" + wxString::FromUTF8(lines));
        config_ = std::make_unique<wxFileConfig>(stream);
    }
    std::vector<NativeID> Restore(const std::wstring& prefix = L"",
                                  zktest::NamedDriveFamily family = zktest::NamedDriveFamily::kDravik,
                                  const std::wstring& name = L"SideBar") const
    {
        return app::PlanSideBarRestore(app::ConfigSideBarSource(*config_, "/LastRun/Wnd/SideBar"), prefix,
                                       DefaultIdsOf(family), name);
    }

private:
    std::unique_ptr<wxFileConfig> config_;
};

// A missing count and a count of 0 are different things: the first brings the default list, the
// second an empty side bar that the user left so.
TEST(SideBarRestore, ReadsTheStoredListOrTheDefaultWhenThereIsNone)
{
    const std::vector<NativeID> dravikDefault{0x30005, 0x30001, 0x60049, 0x6004A, 0x6004B};
    EXPECT_EQ(StoredSideBar("").Restore(), dravikDefault);
    EXPECT_TRUE(StoredSideBar("").Restore(L"", zktest::NamedDriveFamily::kDravik, L"Other").empty());
    EXPECT_TRUE(StoredSideBar("NumberOfParameterControls=0\n").Restore().empty());
    // 196613 is 0x30005 and -2147483647 is 0x80000001. Key 1 is missing, yet key 2 is still read,
    // as the loop runs to the count.
    EXPECT_EQ(StoredSideBar("NumberOfParameterControls=3\nParameterId 0=196613\nParameterId 2=-2147483647\n")
                  .Restore(),
              (std::vector<NativeID>{0x30005, 0x80000001}));
    // Each Solvane device name has its own count; another name's list is not read.
    const StoredSideBar twoDevices("SV-ANumberOfParameterControls=1\nSV-AParameterId 0=458753\n");
    EXPECT_EQ(twoDevices.Restore(L"SV-A", zktest::NamedDriveFamily::kSolvaneStandard), std::vector<NativeID>{0x70001});
    // SV-B finds no count under its own prefix and so falls back to the family default, not to
    // SV-A's 0x70001.
    EXPECT_EQ(twoDevices.Restore(L"SV-B", zktest::NamedDriveFamily::kSolvaneStandard), std::vector<NativeID>{0x70101});
}

TEST(SideBarRestore, DamagedSettingsAreBounded)
{
    // An unreadable count is taken as 0, not as missing, so the default list must not appear.
    EXPECT_TRUE(StoredSideBar("NumberOfParameterControls=many\nParameterId 0=5\n").Restore().empty());
    EXPECT_TRUE(StoredSideBar("NumberOfParameterControls=-4\nParameterId 0=5\n").Restore().empty());
    // "x7" is no number and 99999999999 is above the 32-bit range; both are skipped and the 7
    // between them survives.
    EXPECT_EQ(StoredSideBar("NumberOfParameterControls=3\nParameterId 0=x7\nParameterId 1=7\nParameterId "
                            "2=99999999999\n")
                  .Restore(),
              std::vector<NativeID>{7});
    // The count fits 64 bits but is far above the limit. 1200 ids are stored, so a result of 1000
    // can come only from the clamp and not from keys running out.
    std::string many = "NumberOfParameterControls=2147483647000\n";
    for (int i = 0; i < 1200; ++i)
        many += "ParameterId " + std::to_string(i) + "=" + std::to_string(i + 1) + "\n";
    const std::vector<NativeID> ids = StoredSideBar(many).Restore();
    ASSERT_EQ(ids.size(), 1000u);
    // The last key read is index 999, which holds 1000.
    EXPECT_EQ(ids.back(), 1000u);
}

TEST(SideBarLog, ColumnsAndHeaderFields)
{
    struct Case {
        NativeID id;
        std::wstring unit;
        NativeID parameter;
        std::wstring key;
        std::wstring header;
    };
    // 0x100012 is in group 16 and maps to 0x20012 with the second value. 0x60049 is not in the
    // parameter group, so it gets no value label, and an empty unit leaves out the brackets.
    const Case cases[] = {
        {0x100012, L"Hz", 0x20012, L"value_2", L"Speed (Value 2) [Hz]"},
        {0x20012, L"Hz", 0x20012, L"value", L"Speed (Value 1) [Hz]"},
        {0x60049, L"", 0x60049, L"value", L"Speed"},
        {0x60049, L"A", 0x60049, L"value", L"Speed [A]"},
    };
    for (const Case& c : cases) {
        const app::SideBarLogColumn column = app::GetSideBarLogColumn(c.id);
        EXPECT_EQ(column.parameterId, c.parameter);
        EXPECT_EQ(column.valueKey, c.key);
        EXPECT_EQ(app::SideBarLogHeaderField(column, L"Speed", c.unit), c.header) << std::hex << c.id;
    }
}

TEST(SideBarLog, DoublesInTheirPrecisionOtherKindsAsText)
{
    struct Case {
        zk::VariantValue value;
        int32_t precision;
        std::wstring field;
    };
    // The precision acts on doubles alone: 12.7 with 0 gives "13", while the integer 42 with 2
    // stays "42". An empty value gives an empty field.
    const Case cases[] = {
        {zk::VariantValue(12.345), 2, L"12.35"},
        {zk::VariantValue(12.7), 0, L"13"},
        {zk::VariantValue(0.25), -1, L"0.25"},
        {zk::VariantValue(int32_t{42}), 2, L"42"},
        {zk::VariantValue(std::wstring(L"Run")), 2, L"Run"},
        {zk::VariantValue(), 2, L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::SideBarLogValueField(c.value, c.precision), c.field);
}

// The file is read while the log still holds it open, so the test fails if a line waits in the
// stream's buffer.
TEST(SideBarLog, EachLineReachesTheFileWhenWritten)
{
    zktest::TempFolder folder;
    const std::filesystem::path path = folder.Path() / "log.csv";
    app::SideBarValueLog log;
    ASSERT_TRUE(log.Create(path.wstring(), L"\t"));
    ASSERT_TRUE(log.WriteLine({L"Timestamp", L"Speed [Hz]", L"a\tb"}));
    // Read before the log closes: a crash now must not lose the line. A TAB
    // inside a field is escaped as the program's CSV files escape it.
    const std::string bytes = ReadBytes(path);
    // Must stop the test here, since substr(2) below throws on a shorter string.
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE", 2));
    EXPECT_EQ(zk::DecodeUtf16Le(bytes.substr(2)), L"Timestamp\tSpeed [Hz]\ta\\tb\r\n");
    ASSERT_TRUE(log.WriteLine({L"1,5", L"2"}));
    // The second line is appended without another byte-order mark. "1,5" stays unquoted because
    // the separator is a TAB.
    EXPECT_EQ(zk::DecodeUtf16Le(ReadBytes(path).substr(2)),
              L"Timestamp\tSpeed [Hz]\ta\\tb\r\n1,5\t2\r\n");
    log.Close();
    EXPECT_FALSE(log.WriteLine({L"x"}));

    app::SideBarValueLog comma;
    // Creating a log on the same path drops the old lines, and with a comma as separator "1,5" now
    // needs quotes.
    ASSERT_TRUE(comma.Create(path.wstring(), L","));
    ASSERT_TRUE(comma.WriteLine({L"1,5", L"2"}));
    EXPECT_EQ(zk::DecodeUtf16Le(ReadBytes(path).substr(2)), L"\"1,5\",2\r\n");
    // The log is still open from above. Create closes it before trying the new path, so after the
    // failure no file is open.
    EXPECT_FALSE(comma.Create((folder.Path() / "missing" / "log.csv").wstring(), L","));
    EXPECT_FALSE(comma.IsOpen());
}

} // namespace

namespace {

// Keeps each error text and its details in one flat list, so a test can search them all. The
// details pointer may be null.
class CollectedMessages : public zk::LanguageMessages {
public:
    void ShowError(const std::wstring& text, const std::vector<std::wstring>* details) override
    {
        shown.push_back(text);
        if (details != nullptr)
            shown.insert(shown.end(), details->begin(), details->end());
    }
    std::vector<std::wstring> shown;
};

TEST(SideBarTexts, ShippedTablesHoldThemInBothLanguages)
{
    namespace texts = zkx::texts::side_bar;
    zk::LanguageTables tables(std::filesystem::path(ZK_SOURCE_RESOURCES).wstring());
    CollectedMessages german;
    ASSERT_TRUE(tables.LoadLanguage(L"de_DE", german));
    // Messages about other sections are let through; only a line that mentions "SideBar" fails the
    // test.
    for (const std::wstring& line : german.shown)
        EXPECT_EQ(line.find(L"SideBar"), std::wstring::npos) << line;
    EXPECT_EQ(texts::LogLabelValue2.GetText(), L" (Wert 2)");
    EXPECT_EQ(texts::StopLog.GetText(), L"Aufzeichnung beenden");
    CollectedMessages english;
    // Loaded into the same tables after the German checks, so the texts below must have switched
    // language.
    ASSERT_TRUE(tables.LoadLanguage(L"en_US", english));
    for (const zkx::ResText* text :
         std::initializer_list<const zkx::ResText*>{&texts::Up, &texts::Top, &texts::RemoveHelp, &texts::LogLabelValue1,
                                                    &texts::Help, &texts::Timestamp, &texts::Title, &texts::StartLog}) {
        // Needed beside the comparison below: equal text alone could not tell a table entry from
        // the built-in default.
        EXPECT_TRUE(text->HasTranslation()) << text->GetKey();
        EXPECT_EQ(text->GetText(), text->GetDefaultText()) << text->GetKey();
    }
}

} // namespace
