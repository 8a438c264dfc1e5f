/*
 * Turns fields into UTF-16LE bytes for an AtomicFile, which Commit puts in place. startOfLine_
 * decides whether a separator goes before the next field and whether closing must still end a
 * line.
 */
#include "zk/csv/csv_file_sequential.h"

#include "zk/text_encoding/utf8.h"
#include "zk/text_encoding/utf16.h"

namespace zkx {

CsvFileSequential::~CsvFileSequential()
{
    // The base destructor could not do this, as the overrides are gone by then.
    DoClose();
}

bool CsvFileSequential::DoCreate()
{
    startOfLine_ = true;
    fieldsInLine_ = 0;
    return file_.Create(zk::WideToUtf8(fileName_)) && file_.Write(kUtf16LeBom.data(), kUtf16LeBom.size());
}

void CsvFileSequential::Reset()
{
    if (IsOpened())
        DoCreate();
}

bool CsvFileSequential::DoClose()
{
    if (!IsOpened())
        return false;
    if (!startOfLine_)
        EndLine();
    return file_.Commit();
}

bool CsvFileSequential::WriteText(std::wstring_view text)
{
    // Nothing to write, so only the file's state is reported; an empty separator or field comes
    // through here.
    if (text.empty())
        return !file_.Failed() && IsOpened();
    scratch_.clear();
    zk::AppendUtf16Le(scratch_, text);
    return file_.Write(scratch_.data(), scratch_.size());
}

bool CsvFileSequential::WriteEncodedField(const std::wstring& encoded)
{
    if (!startOfLine_ && !WriteText(separator_))
        return false;
    startOfLine_ = false;
    return WriteText(encoded);
}

bool CsvFileSequential::EndLine()
{
    if (!WriteText(L"\r\n"))
        return false;
    startOfLine_ = true;
    fieldsInLine_ = 0;
    return true;
}

bool CsvFileSequential::WriteRawField(const std::wstring& text)
{
    // startOfLine_ is left alone: after ready-made lines, closing adds no further line end.
    if (!startOfLine_ && !WriteText(separator_))
        return false;
    return WriteText(text);
}

bool CsvFileSequential::WriteRecord(const CsvString& record)
{
    // An unfinished line is ended first, so a record starts on its own line.
    if (!startOfLine_ && !EndLine())
        return false;
    return WriteText(record.GetText()) && EndLine();
}

} // namespace zkx
