#include "zk/csv/csv_text_file.h"

#include "zk/text_encoding/utf8.h"

#include <algorithm>
#include <fstream>
#include <utility>

namespace zkx {
namespace {

// A record is decoded in pieces of this many characters, more for a field
// longer than that.
constexpr size_t kRecordPieceChars = size_t{1} << 16;
constexpr size_t kKeptWindowCapacity = size_t{1} << 18;
// More fields than this in a record's first piece are short ones.
constexpr size_t kFieldsInAPieceGrown = 1024;
// What a record taker answers to end the reading of a record.
constexpr size_t kStopReading = std::wstring_view::npos;

} // namespace

CsvTextFile::~CsvTextFile()
{
    DoClose();
}

bool CsvTextFile::DoOpen(TextConversion conversion)
{
    std::string bytes;
    readResult_ = zk::ReadWholeFile(zk::WideToUtf8(fileName_), bytes);
    if (readResult_ != zk::FileReadResult::kRead || !file_.Load(std::move(bytes), conversion))
        return false;
    written_.clear();
    writtenIndex_ = 0;
    pendingLine_.clear();
    if (separator_.empty() && !file_.AtEnd()) {
        const TextFileLines::Place start = file_.Tell();
        CsvSeparatorDetector detector(quote_);
        for (bool lineEnded = false; !lineEnded;) {
            window_.clear();
            lineEnded = file_.AppendLinePiece(window_, kRecordPieceChars);
            detector.Take(window_);
        }
        separator_ = detector.Separator();
        file_.Seek(start);
    }
    opened_ = true;
    return true;
}

// A line with an open quote goes on in the next, joined by an escaped line
// feed; the last line stays as it is. The file's bytes go with its last
// record, before the rest of that record is split.
bool CsvTextFile::ReadFileRecord(const RecordTaker& take, RecordPass pass)
{
    window_.clear();
    size_t position = 0;
    size_t pieceChars = kRecordPieceChars;
    bool open = false;
    bool read = true;
    for (;;) {
        const size_t before = window_.size();
        const bool lineEnded = file_.AppendLinePiece(window_, pieceChars);
        // An odd number of quotes in the piece turns the record's open quote.
        open ^= HasOpenCsvQuote(std::wstring_view(window_).substr(before), quote_);
        bool recordEnded = false;
        if (lineEnded && open && !file_.AtEnd())
            window_.append(L"\\n");
        else
            recordEnded = lineEnded;
        if (recordEnded && pass == RecordPass::kWhole && file_.AtEnd())
            file_.Clear();
        position = take(window_, position, recordEnded);
        if (recordEnded || position == kStopReading) {
            read = recordEnded;
            break;
        }
        // The text taken goes; the character before the rest stays, so the
        // rest is never taken for the record's start.
        if (position > 1) {
            window_.erase(0, position - 1);
            position = 1;
        }
        // A field longer than the window is looked at again from its start:
        // the window grows at least twofold, so that costs no more than
        // reading the field once.
        pieceChars = std::max(kRecordPieceChars, window_.size());
    }
    // A record of megabytes is not kept once its fields are out.
    if (window_.capacity() > kKeptWindowCapacity)
        std::wstring().swap(window_);
    return read;
}

bool CsvTextFile::SplitFileRecord(CsvFields& fields)
{
    const TextFileLines::Place start = file_.Tell();
    CsvRecordSplitter splitter(fields, separator_, quote_);
    const auto split = [&splitter](std::wstring_view text, size_t position, bool recordEnded) {
        return splitter.Take(text, position, recordEnded);
    };
    bool firstPiece = true;
    const bool read = ReadFileRecord(
        [&](std::wstring_view text, size_t position, bool recordEnded) {
            // A record that goes on after a first piece of many fields has
            // them counted first, so their list is made once at its size:
            // grown field by field, a list of millions is held twice over
            // while it moves.
            if (std::exchange(firstPiece, false) && !recordEnded) {
                CsvFieldCounter counter(separator_, quote_);
                counter.Take(text);
                if (counter.Count() > kFieldsInAPieceGrown)
                    return kStopReading;
            }
            return split(text, position, recordEnded);
        },
        RecordPass::kWhole);
    if (!read) {
        file_.Seek(start);
        CsvFieldCounter counter(separator_, quote_);
        ReadFileRecord(
            [&counter](std::wstring_view text, size_t position, bool) {
                counter.Take(text.substr(position));
                return text.size();
            },
            RecordPass::kAgain);
        file_.Seek(start);
        fields.reserve(counter.Count());
        ReadFileRecord(split, RecordPass::kWhole);
    }
    return splitter.Finish();
}

bool CsvTextFile::DoCreate()
{
    if (Exists())
        return false;
    std::ofstream file(zk::WideToUtf8(fileName_), std::ios::binary);
    if (!file)
        return false;
    Reset();
    opened_ = true;
    return true;
}

bool CsvTextFile::DoClose()
{
    if (!opened_)
        return false;
    if (!pendingLine_.empty())
        EndLine();
    Reset();
    opened_ = false;
    return true;
}

void CsvTextFile::Reset()
{
    file_.Clear();
    std::wstring().swap(window_);
    written_.clear();
    writtenIndex_ = 0;
    pendingLine_.clear();
}

bool CsvTextFile::WriteEncodedField(const std::wstring& encoded)
{
    if (!pendingLine_.empty())
        pendingLine_ += separator_;
    pendingLine_ += encoded;
    return true;
}

bool CsvTextFile::EndLine()
{
    written_.push_back(std::move(pendingLine_));
    pendingLine_.clear();
    fieldsInLine_ = 0;
    return true;
}

std::wstring CsvTextFile::ReadLine()
{
    if (FileRecordsLeft()) {
        std::wstring record;
        ReadFileRecord(
            [&record](std::wstring_view text, size_t, bool recordEnded) {
                if (!recordEnded)
                    return size_t{0};
                record.assign(text);
                return text.size();
            },
            RecordPass::kWhole);
        return record;
    }
    if (writtenIndex_ < written_.size())
        return written_[writtenIndex_++];
    return {};
}

bool CsvTextFile::ReadRecord(CsvFields& fields)
{
    if (!FileRecordsLeft())
        return SplitCsvLine(ReadLine(), fields, separator_, quote_);
    return SplitFileRecord(fields);
}

} // namespace zkx
