/*
 * Two probe commands turn JSON lines on standard input into a CSV file, and a CSV file back into
 * JSON lines on standard output. Both sides use one array of strings per record, so what the read
 * prints can be fed to the write. The separator found and any failures go through PrintError,
 * which keeps them out of the records.
 */
#include "probe.h"

#include "zk/csv/csv_file_sequential.h"
#include "zk/csv/csv_text_file.h"
#include "zk/text_encoding/utf8.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>
#include <vector>

namespace {

int RunCsvWrite(const zkprobe::Args& args);
int RunCsvRead(const zkprobe::Args& args);

// The commands stand before the handlers because the handlers name them in usage errors, and
// before the registrations because objects in one file are initialized in order.
const zkprobe::Command kCsvWrite{"csv-write", "FILE SEPARATOR(, ; tab) < one JSON array of strings per line",
                                 RunCsvWrite};
const zkprobe::Command kCsvRead{"csv-read", "FILE", RunCsvRead};
const zkprobe::Registration writeRegistration(kCsvWrite);
const zkprobe::Registration csvReadRegistration(kCsvRead);

std::wstring SeparatorName(const std::wstring& separator)
{
    if (separator == L"\t")
        return L"tab";
    return separator.empty() ? L"none" : separator;
}

int RunCsvWrite(const zkprobe::Args& args)
{
    if (args.size() != 2)
        return zkprobe::UsageError(kCsvWrite, L"expected a file and a separator");
    // A literal tab character is accepted as well as the word.
    const std::wstring separator = args[1] == L"tab" ? L"\t" : args[1];
    if (separator != L"," && separator != L";" && separator != L"\t")
        return zkprobe::UsageError(kCsvWrite, L"the separator is one of , ; tab");

    // All input is parsed before the file is created, so a bad line ends the command without
    // touching the target.
    std::vector<std::vector<std::wstring>> records;
    std::string line;
    while (std::getline(std::cin, line)) {
        const auto record = nlohmann::json::parse(line, nullptr, false);
        // Malformed JSON gives a discarded value, which is no array either, so this test covers
        // both. A blank line fails here, while [] is a valid record without fields.
        if (!record.is_array())
            return zkprobe::UsageError(kCsvWrite, L"each input line is a JSON array of strings");
        records.emplace_back();
        for (const auto& field : record) {
            if (!field.is_string())
                return zkprobe::UsageError(kCsvWrite, L"each input line is a JSON array of strings");
            records.back().push_back(zk::Utf8ToWide(field.get<std::string>()));
        }
    }

    zkx::CsvFileSequential writer;
    writer.SetSeparator(separator);
    if (!writer.Create(args[0])) {
        zkprobe::PrintError(L"zkprobe: cannot create '" + args[0] + L"'");
        return zkprobe::kFailure;
    }
    for (const auto& record : records) {
        for (const auto& field : record)
            writer.WriteTextField(field);
        writer.EndLine();
    }
    // A failed save shows up here, so success is returned only after Close has succeeded.
    if (!writer.Close()) {
        zkprobe::PrintError(L"zkprobe: saving '" + args[0] + L"' failed");
        return zkprobe::kFailure;
    }
    return zkprobe::kSuccess;
}

int RunCsvRead(const zkprobe::Args& args)
{
    if (args.size() != 1)
        return zkprobe::UsageError(kCsvRead, L"expected one file");
    zkx::CsvTextFile reader(args[0]);
    if (!reader.Open()) {
        const zk::FileReadResult read = reader.ReadResult();
        // A reason is added only when the read itself failed; with kRead the message ends after
        // the file name.
        zkprobe::PrintError(L"zkprobe: cannot read '" + args[0] + L"'" +
                            (read == zk::FileReadResult::kRead ? L"" : L": " + zk::FileReadResultText(read)));
        return zkprobe::kFailure;
    }
    zkprobe::PrintError(L"separator: " + SeparatorName(reader.GetSeparator()));
    while (!reader.Eof()) {
        zkx::CsvFields fields;
        // Records before the unclosed quote have already been printed by now, so output may
        // precede the failure code.
        if (!reader.ReadRecord(fields)) {
            zkprobe::PrintError(L"zkprobe: a quoted field is never closed");
            return zkprobe::kFailure;
        }
        nlohmann::json record = nlohmann::json::array();
        for (const auto& field : fields)
            record.push_back(zk::WideToUtf8(field));
        // Written as the UTF-8 it is: a record of megabytes is not widened
        // once more just to be printed.
        const std::string line = record.dump();
        // The dump escapes line breaks inside fields, so each record stays on one line.
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    }
    return zkprobe::kSuccess;
}

} // namespace
