#pragma once

namespace zk {

// Whether a report comes every time its cause happens or only the first time;
// kLogEveryTimeBoxOnce logs every time and shows the box only the first time.
enum class ReportRepeat { kEveryTime, kOncePerCause, kLogEveryTimeBoxOnce };

// The software-error reports E99999 (an internal assumption failed) and
// E99998 (a value no case handles), naming the place in the source. Any
// thread may report: the box is shown on the GUI thread, the reporter goes
// on at once. With kOncePerCause a value seen again at the same place is not
// reported again in this run.
void ReportInternalError(const char* sourceFile, int line);
void ReportUnexpectedCase(long long value, const char* sourceFile, int line,
                          ReportRepeat repeat = ReportRepeat::kEveryTime);

} // namespace zk
