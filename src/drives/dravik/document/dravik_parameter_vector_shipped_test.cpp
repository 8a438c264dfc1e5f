/*
 * Replays a full read of an authored drive into a parameter vector and checks that the resulting
 * objects carry labels in both languages. Rows from two .csv files are packed into drive records
 * and decoded first, then zero-filled value replies are applied for each board number. The
 * templates supply the labels, so they are rebuilt for each language before the vector is filled.
 * The description sources are process-wide and are put back at the end.
 */
#include "drives/dravik/decoders/dravik_parameter_records.h"
#include "drives/dravik/decoders/dravik_value_reply_dispatch.h"
#include "drives/dravik/decoders/dravik_parameter_object_vector.h"
#include "drives/dravik/document/dravik_parameter_templates.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "model/description_sources.h"
#include "support/recording_app_services.h"
#include "zk/text_encoding/utf8.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace {

using dravik::DravikParameterObjectVector;
using dravik::DravikRecordDecoder;
using ZIV::ZivParameterRecord;
using zkx::NativeID;

const std::filesystem::path kContent = ZK_SOURCE_CONTENT;

// The authored records, one map of column to text per line.
std::vector<std::map<std::string, std::string>> ReadRows(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> header;
    std::vector<std::map<std::string, std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream stream(line);
        std::string cell;
        // An empty cell after the last semicolon yields no entry, so a row can be shorter than the
        // header.
        while (std::getline(stream, cell, ';'))
            cells.push_back(cell);
        if (header.empty()) {
            header = cells;
            continue;
        }
        std::map<std::string, std::string> row;
        // Stops at the shorter of the two. A column left out this way is absent from the map, and
        // RecordOf's at() throws if it needs it.
        for (size_t i = 0; i < header.size() && i < cells.size(); ++i)
            row[header[i]] = cells[i];
        rows.push_back(std::move(row));
    }
    return rows;
}


ZivParameterRecord RecordOf(const std::map<std::string, std::string>& row, uint32_t group, uint32_t ucsel)
{
    ZivParameterRecord record;
    // The index takes the low 10 bits, the group the next 5 and ucsel the top bit. Index 7, group
    // 3 and ucsel 1 give 7 + 3072 + 32768 = 35847.
    record.SetWord0(static_cast<uint16_t>(std::stoul(row.at("index")) | group << 10 | ucsel << 15));
    // Read level in bits 0 to 2, write level in bits 3 to 5, status above. Levels 2 and 3 with
    // status 1 give 2 + 24 + 64 = 90. A level over 7 would spill into the neighbouring field.
    record.bytes[2] = static_cast<uint8_t>(std::stoul(row.at("pwl_rd")) | std::stoul(row.at("pwl_wr")) << 3 |
                                           std::stoul(row.at("status")) << 6);
    record.bytes[3] = static_cast<uint8_t>(std::stoul(row.at("group_index")));
    record.SetFirstText(zk::Utf8ToWide(row.at("def_name")));
    record.SetSecondText(zk::Utf8ToWide(row.at("usr_name")));
    record.SetUnitText(zk::Utf8ToWide(row.at("unit")));
    return record;
}

// A full read of the authored drive on every board: every object ends up
// with a label in both languages, and no checked object lacks one.
TEST(DravikVectorShipped, FullReadLeavesNoObjectWithoutLabel)
{
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation(services);
    const auto parameters = ReadRows(kContent / "parameters.csv");
    const auto panel = ReadRows(kContent / "panel.csv");
    // A file that cannot be opened yields no rows, and the label checks would then prove little.
    // Stopping here is harmless, as the sources have not been changed yet.
    ASSERT_EQ(parameters.size(), 600u);
    std::vector<NativeID> ids;
    ZIV::AddFullReadIds(ids);
    dravik::ValueReplyContext context;
    // Sets all feature bits, so that no reply is held back for a feature the drive lacks.
    std::fill(std::begin(context.features.bytes), std::end(context.features.bytes), uint8_t{0xFF});
    const std::vector<uint8_t> zeros(2344);
    const zkx::DescriptionSources previous = zkx::GetDescriptionSources();
    for (const wchar_t* language : {L"en_US", L"de_DE"}) {
        SCOPED_TRACE(language);
        dravik::InvalidateDravikTemplates();
        zkx::SetDescriptionSources({std::filesystem::path(ZK_SOURCE_RESOURCES).wstring(),
                                    std::filesystem::path(ZK_SOURCE_DEVELOPER).wstring(), language});
        // Declared before the vector, which is given a pointer to it, and therefore destroyed
        // after it.
        dravik::DravikParameterTemplates templates;
        DravikParameterObjectVector vector;
        vector.Texts().SetTemplates(&templates);
        for (const auto& row : parameters) {
            // The column joins both parts: 35 splits into group 35 % 32 = 3 and ucsel 35 / 32 = 1.
            const uint32_t filterGroup = std::stoul(row.at("filter_group"));
            DravikRecordDecoder(vector).ApplyParameterRecord(RecordOf(row, filterGroup % 32, filterGroup / 32),
                                                             nullptr);
        }
        for (const auto& row : panel)
            DravikRecordDecoder(vector).ApplyMmiRecord(RecordOf(row, std::stoul(row.at("group")), 0), nullptr);
        // The boards share one vector, so objects that only some boards produce add up before the
        // check.
        for (context.board = 0; context.board <= 13; ++context.board) {
            for (NativeID id : ids) {
                const uint16_t group = zkx::NativeIdGroup(id);
                if (group != 2 && group != 14)
                    dravik::ApplyValueReply(vector, id, zeros, context, nullptr);
            }
        }
        std::vector<std::wstring> lines;
        vector.Texts().CheckLabels(lines);
        EXPECT_EQ(lines, std::vector<std::wstring>());
        // Error chronology and counters are shown without labels of their own.
        for (int i = 0; i < vector.GetCount(); ++i) {
            const NativeID id = vector.GetIdAt(i);
            const uint16_t group = zkx::NativeIdGroup(id);
            if (group == 11 || group == 19)
                continue;
            EXPECT_FALSE(vector.GetString(id, L"label", L"").empty()) << std::hex << id;
        }
    }
    zkx::SetDescriptionSources(previous);
    dravik::InvalidateDravikTemplates();
    // Covers the builds of both languages, as the recorded boxes are not cleared between them.
    EXPECT_TRUE(services.messageBoxes.empty());
}

} // namespace
