/*
 * Checks, mostly from tables, which commands a parameter frame offers and which typed numbers it
 * takes for a new entry. A command row is copied into a FrameContext, passed to CommandSetOf and
 * compared member by member; an entry row goes through ReadNewEntryNumber, and both the check and
 * the index are compared. Tool names and window names are tested with a few literals instead. Both
 * tables share the short entry-kind constants, and both tests get the family's capabilities from
 * FamilyNamed.
 */
#include "parameters/model/parameter_frame_rules.h"

#include "drives/named_family_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using parameter_frame::CommandSetOf;
using parameter_frame::EntryKind;
using parameter_frame::FrameCommandSet;
using parameter_frame::FrameContext;
using parameter_frame::FrameType;
using parameter_frame::NewEntryCheck;
using parameter_frame::ReadNewEntryNumber;
using parameter_frame::TransferKind;

// Exists for the command table alone; the test turns it into the two flags FamilyNamed takes, of
// which one is true and the other false.
enum class Family { kDravik, kSolvane };

// One row of inputs with the complete set expected from them. The port flag becomes hasDevicePort,
// and the name serves to label a failure.
struct CommandCase {
    const char* name;
    FrameType type;
    int32_t writeLevel;
    bool port;
    Family family;
    FrameCommandSet expected;
};

// Fills the aggregate by position, so the arguments have to follow the member order of
// FrameCommandSet. Several neighbours are bools, so a swapped pair would still compile.
FrameCommandSet Commands(bool fileMenu, EntryKind entries, bool parameterMenu, bool compare, bool dataSets,
                         TransferKind transfer, bool autoWrite, bool toolBar)
{
    return {fileMenu, entries, parameterMenu, compare, dataSets, transfer, autoWrite, toolBar};
}

constexpr auto kNo = EntryKind::kNone;
constexpr auto kPar = EntryKind::kParameter;
constexpr auto kMmi = EntryKind::kMmiEntry;

// Rows of the same frame type differ in level, port or family, so an input's effect shows by
// comparing them. The two selection rows differ in the port alone: without it the transfer drops
// from kValues to kNone and autoWrite turns false. At level 5 with a port, changing the
// administration frame from Dravik to Solvane removes new entries, data sets and the transfer.
const CommandCase kCommandCases[] = {
    // Write level 4: no frame creates or imports definitions.
    {"values level 4 file", FrameType::kValues, 4, false, Family::kDravik,
     Commands(true, kNo, true, true, true, TransferKind::kNone, false, true)},
    {"admin level 4 port", FrameType::kAdministration, 4, true, Family::kDravik,
     Commands(true, kNo, true, false, true, TransferKind::kDefinitions, false, true)},
    {"mmi level 4 port", FrameType::kMmiAdministration, 4, true, Family::kDravik,
     Commands(true, kNo, false, false, false, TransferKind::kMmiData, false, true)},
    // Write level 5.
    {"values level 5 port", FrameType::kValues, 5, true, Family::kDravik,
     Commands(true, kNo, true, true, true, TransferKind::kValues, true, true)},
    {"admin level 5 dravik", FrameType::kAdministration, 5, true, Family::kDravik,
     Commands(true, kPar, true, false, true, TransferKind::kDefinitions, false, true)},
    {"admin level 5 solvane", FrameType::kAdministration, 5, true, Family::kSolvane,
     Commands(true, kNo, true, false, false, TransferKind::kNone, false, true)},
    {"mmi level 5 solvane", FrameType::kMmiAdministration, 5, true, Family::kSolvane,
     Commands(true, kMmi, false, false, false, TransferKind::kMmiData, false, true)},
    {"mmi level 5 file", FrameType::kMmiAdministration, 5, false, Family::kDravik,
     Commands(true, kMmi, false, false, false, TransferKind::kNone, false, true)},
    // Solvane values: compare without data sets.
    {"values solvane port", FrameType::kValues, 5, true, Family::kSolvane,
     Commands(true, kNo, true, true, false, TransferKind::kValues, true, true)},
    // The selection list: no File menu, no tool bar, but Device and AutoWrite with a port.
    {"selection port", FrameType::kSelection, 5, true, Family::kDravik,
     Commands(false, kNo, false, false, false, TransferKind::kValues, true, false)},
    {"selection file", FrameType::kSelection, 5, false, Family::kDravik,
     Commands(false, kNo, false, false, false, TransferKind::kNone, false, false)},
};

TEST(ParameterFrameRules, CommandsByTypeWriteLevelPortAndFamily)
{
    for (const CommandCase& c : kCommandCases) {
        FrameContext context;
        context.type = c.type;
        context.writeLevel = c.writeLevel;
        context.hasDevicePort = c.port;
        context.family = zktest::FamilyNamed(c.family == Family::kDravik, c.family == Family::kSolvane).Capabilities();
        const FrameCommandSet got = CommandSetOf(context);
        // Adds the row's name to failures reported until the iteration ends; without it they would
        // not tell which row they came from.
        SCOPED_TRACE(c.name);
        // Comparing member by member reports each wrong one by itself. A member added to
        // FrameCommandSet stays untested until it gets its own line here.
        EXPECT_EQ(got.fileMenu, c.expected.fileMenu);
        EXPECT_EQ(got.newAndImport, c.expected.newAndImport);
        EXPECT_EQ(got.parameterMenuItems, c.expected.parameterMenuItems);
        EXPECT_EQ(got.compare, c.expected.compare);
        EXPECT_EQ(got.dataSets, c.expected.dataSets);
        EXPECT_EQ(got.transfer, c.expected.transfer);
        EXPECT_EQ(got.autoWrite, c.expected.autoWrite);
        EXPECT_EQ(got.toolBar, c.expected.toolBar);
    }
}

TEST(ParameterFrameRules, TransferToolsAndWindowNames)
{
    EXPECT_STREQ(parameter_frame::TransferToolNamesOf(TransferKind::kMmiData).write, "writeMMI");
    EXPECT_STREQ(parameter_frame::TransferToolNamesOf(TransferKind::kDefinitions).read, "readPAR");
    EXPECT_STREQ(parameter_frame::TransferToolNamesOf(TransferKind::kValues).write, "write");
    // A null pointer would fail here, because EXPECT_STREQ treats null as different from a string.
    EXPECT_STREQ(parameter_frame::TransferToolNamesOf(TransferKind::kNone).read, "");
    // The position is the frame type's number, so the order is part of what is tested: type 2 has
    // to give ParSelect.
    const std::wstring names[] = {L"ParValue", L"ParAdmin", L"ParSelect", L"MMIAdmin"};
    for (int32_t type = 0; type < 4; ++type) {
        EXPECT_TRUE(parameter_frame::IsKnownFrameType(type));
        EXPECT_EQ(parameter_frame::WindowNameOf(type), names[type]);
    }
    // -1 and 4 are the direct neighbours of the known range 0 to 3. The name lookup has to cope
    // with such numbers too, not just the check.
    for (int32_t type : {-1, 4, 99}) {
        EXPECT_FALSE(parameter_frame::IsKnownFrameType(type));
        EXPECT_EQ(parameter_frame::WindowNameOf(type), L"");
    }
}

// The index is compared for rejected rows as well, and the table expects 0 there.
struct NewEntryCase {
    const wchar_t* text;
    EntryKind kind;
    bool dravik;
    NewEntryCheck check;
    uint32_t index;
};

// Neighbouring numbers fix the limits: MMI entries end at 1023, Dravik parameters at 599, and the
// other family's parameters reach 65535. A number too long for the usual integer types still
// counts as outside the range, not as no number. A leading blank is accepted while a trailing one
// is not, and 0x10 is refused, so hexadecimal is not read.
const NewEntryCase kNewEntryCases[] = {
    {L"1023", kMmi, true, NewEntryCheck::kAccepted, 1023},
    {L"0", kMmi, false, NewEntryCheck::kAccepted, 0},
    {L"1024", kMmi, true, NewEntryCheck::kOutsideRange, 0},
    // Taken as typed: its low 16 bits (5) would be a valid index.
    {L"65541", kMmi, true, NewEntryCheck::kOutsideRange, 0},
    {L"65541", kPar, false, NewEntryCheck::kOutsideRange, 0},
    {L"65535", kPar, false, NewEntryCheck::kAccepted, 65535},
    {L"599", kPar, true, NewEntryCheck::kAccepted, 599},
    {L"600", kPar, true, NewEntryCheck::kOutsideRange, 0},
    {L"600", kPar, false, NewEntryCheck::kAccepted, 600},
    {L"-1", kPar, false, NewEntryCheck::kOutsideRange, 0},
    {L"99999999999999999999999", kPar, false, NewEntryCheck::kOutsideRange, 0},
    {L" 12", kMmi, true, NewEntryCheck::kAccepted, 12},
    {L"12x", kMmi, true, NewEntryCheck::kNotANumber, 0},
    {L"12 ", kMmi, true, NewEntryCheck::kNotANumber, 0},
    {L"x12", kPar, true, NewEntryCheck::kNotANumber, 0},
    {L"", kPar, true, NewEntryCheck::kNotANumber, 0},
    {L"-", kPar, true, NewEntryCheck::kNotANumber, 0},
    {L"0x10", kPar, false, NewEntryCheck::kNotANumber, 0},
};

TEST(ParameterFrameRules, NewEntryNumberTakenAsTypedWithinTheKindsRange)
{
    for (const NewEntryCase& c : kNewEntryCases) {
        // These rows have no name, so their inputs identify them. The kind is cast because a
        // scoped enum cannot be streamed as it is.
        SCOPED_TRACE(testing::Message() << "text '" << std::wstring(c.text) << "' kind "
                                        << static_cast<int>(c.kind) << " dravik " << c.dravik);
        // A single flag and its negation choose the family, so a row with dravik false runs as
        // Solvane.
        const parameter_frame::NewEntryNumber got = ReadNewEntryNumber(c.text, c.kind, zktest::FamilyNamed(c.dravik, !c.dravik).Capabilities());
        EXPECT_EQ(got.check, c.check);
        EXPECT_EQ(got.index, c.index);
    }
}

} // namespace
