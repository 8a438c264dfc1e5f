/*
 * Answers the self-commissioning wizard's questions about the drive from the values in its
 * document, and converts wizard pages to and from their names. The state tests share one helper
 * that first finds the drive's family and then compares the state with that family's number. A
 * drive of neither family fails every test.
 */
#include "commissioning/model/selfcom_model.h"

#include "model/inverter_document_core.h"
#include "model/parameter_object.h"

#include <string_view>

namespace commissioning {

namespace {

// The pages' names as the probe prints and reads them.
constexpr std::array<const wchar_t*, kSelfComPageCount> kSelfComPageNames = {
    L"Intro",           L"Config", L"Release",      L"Standstill", L"Start", L"ProcessActivate",
    L"ProcessActive", L"Paused", L"ProcessReset", L"Done",       L"Error"};

uint32_t DriveStateOf(const zkx::InverterDocumentCore& document)
{
    return document.Values().GetULong(selfcom_ids::kDriveStateId, zkx::kValueKey, 0);
}

// The state each test looks for: Dravik, then Solvane.
bool IsDriveStateOf(const zkx::InverterDocumentCore& document, uint32_t dravikState, uint32_t solvaneState)
{
    // The family has to be settled first because the numbers overlap: state 3 is ready on Dravik
    // but a missing release on Solvane, and state 2 is a missing release on Dravik but a fault on
    // Solvane.
    switch (SelfComFamilyOf(document)) {
    case SelfComFamily::kDravik:
        return DriveStateOf(document) == dravikState;
    case SelfComFamily::kSolvane:
        return DriveStateOf(document) == solvaneState;
    case SelfComFamily::kOther:
        break;
    }
    return false;
}

// No state of the family's counts.
constexpr uint32_t kNoDriveState = 0xFFFFFFFF; // number-check: no drive number

} // namespace

// The page's value is the index into the name table, so the names must keep the enum's order.
// There is no range check.
const wchar_t* SelfComPageName(SelfComPage page)
{
    return kSelfComPageNames[static_cast<size_t>(page)];
}

// The match is exact, case included: "Done" gives the page with value 9, "done" gives nullopt.
std::optional<SelfComPage> SelfComPageNamed(std::wstring_view name)
{
    for (size_t i = 0; i < kSelfComPageCount; ++i) {
        if (name == kSelfComPageNames[i])
            return static_cast<SelfComPage>(i);
    }
    return std::nullopt;
}

SelfComFamily SelfComFamilyOf(const zkx::InverterDocumentCore& document)
{
    if (document.Family().IsDravikFamily())
        return SelfComFamily::kDravik;
    if (document.Family().IsSolvane())
        return SelfComFamily::kSolvane;
    return SelfComFamily::kOther;
}

bool IsSelfComReadyState(const zkx::InverterDocumentCore& document)
{
    return IsDriveStateOf(document, 3, 0);
}

bool IsSelfComReleaseMissing(const zkx::InverterDocumentCore& document)
{
    return IsDriveStateOf(document, 2, 3);
}

bool IsSelfComFaultState(const zkx::InverterDocumentCore& document)
{
    return IsDriveStateOf(document, 5, 2);
}

bool IsSolvaneState7(const zkx::InverterDocumentCore& document)
{
    // The Dravik side gets a number outside its states, so the test is meant to hold for Solvane
    // alone.
    return IsDriveStateOf(document, kNoDriveState, 7);
}

bool IsSelfComStandstill(const zkx::InverterDocumentCore& document)
{
    switch (SelfComFamilyOf(document)) {
    case SelfComFamily::kDravik:
        // Exactly zero: the drive reports a stopped motor so.
        return document.Values().GetDouble(selfcom_ids::kMotorVoltageId, zkx::kValueKey, 0.0) == 0.0;
    case SelfComFamily::kSolvane:
        // The same condition as the ready test for this family; Dravik is judged by motor voltage
        // instead, whatever its state.
        return DriveStateOf(document) == 0;
    case SelfComFamily::kOther:
        break;
    }
    return false;
}

} // namespace commissioning
