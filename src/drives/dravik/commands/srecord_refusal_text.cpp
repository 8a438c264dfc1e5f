/*
 * Turns the result of a firmware file check into the sentence that describes it. The fault selects
 * one text, and the failing line's number is filled in where the text has $1. Two faults have a
 * second meaning when the line is 0, so fault and line must be read together. No fault gives an
 * empty string.
 */
#include "drives/dravik/commands/srecord_refusal_text.h"

#include "zk/restext/res_text.h"

namespace dravik {

namespace {

constexpr wchar_t kSection[] = L"SRecordFile";

// In each text $1 is the failing line.
zkx::ResText Unreadable(kSection, L"unreadable", L"The file cannot be read.");
// This text and Empty take no $1: they are chosen when failingLine_ is 0, so GetText returns them
// without a number.
zkx::ResText TooLarge(kSection, L"toolarge", L"The file is larger than 64 MiB.");
zkx::ResText Empty(kSection, L"empty", L"The file holds no records.");
zkx::ResText Checksum(kSection, L"checksum", L"Line $1: the checksum does not match the record's bytes.");
zkx::ResText Syntax(kSection, L"syntax", L"Line $1: a record is \"S\", a digit and at least 4 hexadecimal digits.");
zkx::ResText Count(kSection, L"count", L"Line $1: the byte count does not fit the record's length.");
zkx::ResText Length(kSection, L"length", L"Line $1: a line may hold at most 511 characters with its line end.");
zkx::ResText Terminator(kSection, L"terminator",
                        L"Line $1: the file ends without a terminating record (S7, S8 or S9).");
// $2 the device kind.
zkx::ResText Level(kSection, L"level", L"Line $1: device kind $2 needs access level Application or higher.");
zkx::ResText AfterEnd(kSection, L"afterend", L"Line $1: only blank lines may follow the terminating record.");
zkx::ResText Oversize(kSection, L"oversize",
                      L"Line $1: a record holds more than the 240 data bytes of a flash write.");

} // namespace

std::wstring DescribeSRecordRefusal(const SRecordFileCheck& check)
{
    const std::wstring line = std::to_wstring(check.failingLine_);
    switch (check.fault_) {
    case SRecordFault::kNone:
        return {};
    case SRecordFault::kUnreadable:
        return Unreadable.GetText();
    case SRecordFault::kChecksum:
        return Checksum.Format1(line);
    case SRecordFault::kSyntax:
        return Syntax.Format1(line);
    case SRecordFault::kCount:
        return Count.Format1(line);
    case SRecordFault::kLength:
        return Length.Format1(line);
    case SRecordFault::kTerminator:
        return check.failingLine_ == 0 ? Empty.GetText() : Terminator.Format1(line);
    case SRecordFault::kLevel:
        // A device kind that was not recorded is written as 0, so the empty optional is never
        // dereferenced.
        return Level.Format2(line, std::to_wstring(check.deviceKind_.value_or(0)));
    case SRecordFault::kAfterEnd:
        return AfterEnd.Format1(line);
    case SRecordFault::kOversize:
        // A file too large to read has no line.
        return check.failingLine_ == 0 ? TooLarge.GetText() : Oversize.Format1(line);
    }
    // Reached only by a fault_ value that no case above names; the caller then gets the same empty
    // string as for no fault.
    return {};
}

} // namespace dravik
