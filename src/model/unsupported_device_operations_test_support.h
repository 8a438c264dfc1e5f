/*
 * Runs a fixed table of drive calls against one document and compares each returned value with the
 * answer expected of a family without those operations. A row holds a name, a callable and the
 * expected answer; one loop goes through the rows in order and hands each callable the same
 * document. One further call follows whose outcome is not compared. The document must outlive the
 * function call, since it is only borrowed.
 */
#pragma once

// The answers of a document whose family does not have the drive's
// operations: each answers at once, a refusal, or true where the caller may
// go on as if it had been done. A test hands the document through its base.

#include "model/inverter_document_core.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace zktest {

// The comparisons do not stop at a mismatch, so one run reports every operation that answers
// differently. Being inline, the function can be included by the tests of several families in one
// program.
inline void ExpectUnsupportedDeviceOperations(zkx::InverterDocumentCore& document)
{
    // Both kinds of answer share one int: a bool result converts to 0 or 1, so a row that expects
    // true and a row that expects 1 are compared alike.
    struct Row {
        const char* hook;
        std::function<int(zkx::InverterDocumentCore&)> call;
        int answer;
    };
    // Blocks of the drive's sizes, so only the family can refuse them.
    const std::vector<uint8_t> table(zkx::DriveOperations::kLutTableBytes);
    // The callables below capture these blocks by reference. They must therefore stay alive until
    // the loop has run, which they do as locals of the same function.
    const std::vector<uint8_t> header(zkx::DriveOperations::kLutHeaderBytes);
    const std::vector<uint8_t> map(zkx::DriveOperations::kPulseMapBytes);
    const std::vector<uint8_t> digest(zkx::DriveOperations::kMd5DigestBytes);
    const zkx::ReplyToken none = zkx::kNoReplyTarget;
    const Row rows[] = {
        {"RequestUrgentValue", [](auto& d) { return d.Drive().RequestUrgentValue(0x70058); }, false},
        {"RequestAllParameters", [](auto& d) { return d.Drive().RequestAllParameters(); }, false},
        {"RequestZivType11Values", [](auto& d) { return d.Drive().RequestZivType11Values(); }, false},
        {"SendLut", [&](auto& d) { return d.Drive().SendLut(table, header, none); }, false},
        {"SendPulseMap", [&](auto& d) { return d.Drive().SendPulseMap(map, none); }, false},
        {"InitSimulation", [&](auto& d) { return d.Drive().InitSimulation(none); }, true},
        {"ResetSimulation", [&](auto& d) { return d.Drive().ResetSimulation(none); }, true},
        {"AcknowledgeError", [&](auto& d) { return d.Drive().AcknowledgeError(none); }, false},
        {"DeleteErrorHistory", [&](auto& d) { return d.Drive().DeleteErrorHistory(none, 1); }, false},
        {"ResetEthernetIp", [&](auto& d) { return d.Drive().ResetEthernetIp(none); }, false},
        {"Reboot", [&](auto& d) { return d.Drive().Reboot(0, none); }, false},
        {"SendTftpStatus", [&](auto& d) { return d.Drive().SendTftpStatus(none, 3); }, false},
        {"SendTftpMd5Checksum", [&](auto& d) { return d.Drive().SendTftpMd5Checksum(none, digest); }, false},
        {"StartSelfCommissioning", [&](auto& d) { return d.Drive().StartSelfCommissioning(none); }, false},
        {"StopSelfCommissioning", [&](auto& d) { return d.Drive().StopSelfCommissioning(none); }, true},
        {"ContinueSelfCommissioning", [&](auto& d) { return d.Drive().ContinueSelfCommissioning(none); }, true},
        {"AcknowledgeMultipumpErrors", [&](auto& d) { return d.Drive().AcknowledgeMultipumpErrors(none); }, false},
        {"RequestDriveTypeFlags", [&](auto& d) { return d.Drive().RequestDriveTypeFlags(none); }, true},
        {"WriteIoStimulation", [&](auto& d) { return d.Drive().WriteIoStimulation(none); }, 1},
        {"SendSetpoint", [&](auto& d) { return d.Drive().SendSetpoint(none); }, 1},
        {"SendRemoteSetpoint", [&](auto& d) { return d.Drive().SendRemoteSetpoint(none); }, 1},
        {"SendRemoteOnOff", [&](auto& d) { return d.Drive().SendRemoteOnOff(none); }, 1},
        {"InternalScopeCommand", [](auto& d) { return d.Drive().InternalScopeCommand(1, {}); }, 1},
        {"ReadInternalScopeData", [](auto& d) { return d.Drive().ReadInternalScopeData(0x1000, 1, 2); }, 1},
        {"ReadsInternalScopePageRuns", [](auto& d) { return d.Drive().ReadsInternalScopePageRuns(); }, false},
        {"ReadInternalScopePageRun", [](auto& d) { return d.Drive().ReadInternalScopePageRun(nullptr); }, 1},
        {"ExportEtherCatFile", [](auto& d) { return d.Drive().ExportEtherCatFile(L""); }, false},
    };
    // The hook name is streamed into the failure text; without it a mismatch would show only two
    // small numbers.
    for (const Row& row : rows)
        EXPECT_EQ(row.call(document), row.answer) << row.hook;
    // Nothing is compared here: the step only requires that the call returns on such a document.
    document.Drive().RequestExtraValues();
}

} // namespace zktest
