/*
 * Copies the EtherCAT template line by line into a text in memory, putting entries made from the
 * drive's selections in place of each placeholder line. EntryWriter gathers that text and, when a
 * selection has a name but no data type, also fills the caller's message. The target is touched
 * only after the last line has gone through, so the earlier returns cannot damage it.
 */
#include "drives/dravik/document/dravik_ethercat_export.h"

#include "drives/dravik/decoders/dravik_parameter_object_vector.h"
#include "drives/dravik/decoders/dravik_value_replies.h"
#include "drives/dravik/link/dravik_ids.h"
#include "zk/format/wide_printf.h"
#include "zk/platform/atomic_file.h"
#include "zk/platform/file_read.h"
#include "zk/restext/error_texts.h"
#include "zk/restext/library_texts.h"
#include "zk/text_encoding/utf8.h"
#include "zk/xml/xml_entities.h"

#include <cerrno>
#include <string_view>
#include <vector>

namespace dravik {
namespace {

struct EntryRange {
    std::wstring_view placeholder;
    NativeID first;
    NativeID last;
    std::wstring_view index;
};

// Placeholders take the master's view and id ranges the drive's, which is why "Input" is paired
// with the output selections. The strings stop before the end of the tag, so a placeholder is
// found whether "/>" or a space follows.
constexpr EntryRange kRanges[] = {
    {L"<ZkxInputEntry", kFirstOutputSelectionId, kLastOutputSelectionId, L"#x3000"},
    {L"<ZkxOutputEntry", kFirstInputSelectionId, kLastInputSelectionId, L"#x2000"},
};

// Each byte is its own code point in ISO 8859-1.
std::vector<std::wstring> SplitLatin1Lines(const std::string& bytes)
{
    std::vector<std::wstring> lines;
    std::wstring line;
    for (const char byte : bytes) {
        if (byte == '\n') {
            // CR LF and plain LF may be mixed in one file; the CR is dropped here so that AddLine
            // does not double it.
            if (!line.empty() && line.back() == L'\r')
                line.pop_back();
            lines.push_back(std::move(line));
            // A moved-from string has no specified content, so it is cleared before the next line
            // is gathered.
            line.clear();
        } else {
            // Without the step through unsigned char, a byte from 0x80 up would turn negative
            // where char is signed; 0xFC has to become U+00FC.
            line += static_cast<wchar_t>(static_cast<unsigned char>(byte));
        }
    }
    // Keeps a last line that has no line end, while a file ending in a line feed gives no extra
    // empty line.
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

// A name with "&" or "<" must not break the file.
std::wstring Escaped(std::wstring_view text)
{
    std::wstring out;
    zk::AppendXmlEscaped(out, text, zk::XmlEscape::kText);
    return out;
}

// Holds references to the values, the paths and the message, so all three must outlive it.
class EntryWriter {
public:
    EntryWriter(const DravikParameterObjectVector& vector, const EtherCatExportPaths& paths, std::wstring& message)
        : vector_(vector), paths_(paths), message_(message)
    {
    }

    void AddLine(std::wstring_view indent, std::wstring_view line)
    {
        text_ += indent;
        text_ += line;
        text_ += L"\r\n";
    }

    // On false the entries added so far remain in the text, so the caller must give up the whole
    // text.
    bool AddEntries(const EntryRange& range, std::wstring_view indent)
    {
        for (NativeID id = range.first; id <= range.last; ++id) {
            const std::wstring name = zkx::GetValueText(vector_, id, zkx::kValueKey, std::wstring());
            if (name.empty())
                continue;
            const std::wstring type = GetEtherCatDataTypeText(vector_, id, std::wstring());
            if (type.empty()) {
                // The message shows the low 16 bits of the id and the stored value: 0x20087 with
                // value 4 is reported as ID 135, value 4.
                message_ = zkx::texts::application::E1403.Format3(std::to_wstring(id & 0xFFFF),
                                                                  vector_.GetString(id, zkx::kValueKey, std::wstring()),
                                                                  paths_.dataTypesFile);
                return false;
            }
            AddLine(indent, L"<Entry>");
            AddLine(indent, L"\t<Index>" + std::wstring(range.index) + L"</Index>");
            // The sub-index follows the id's place in the range, starting at 3, and not the number
            // of entries written. With the second selection unnamed, the first and third get 3 and
            // 5, and 4 stays unused.
            AddLine(indent, zk::FormatWide(L"\t<SubIndex>%lu</SubIndex>",
                                           static_cast<unsigned long>(id - range.first + 3)));
            AddLine(indent, L"\t<BitLen>32</BitLen>");
            AddLine(indent, L"\t<Name>" + Escaped(name) + L"</Name>");
            AddLine(indent, L"\t<DataType>" + Escaped(type) + L"</DataType>");
            AddLine(indent, L"</Entry>");
        }
        return true;
    }

    const std::wstring& Text() const { return text_; }

private:
    const DravikParameterObjectVector& vector_;
    const EtherCatExportPaths& paths_;
    std::wstring& message_;
    std::wstring text_;
};

} // namespace

EtherCatExportResult ExportEtherCat(const DravikParameterObjectVector& vector, const EtherCatExportPaths& paths,
                                    std::wstring& message)
{
    // Cleared first, so a text left from an earlier call is not shown after a success or an
    // unreadable template.
    message.clear();
    std::string bytes;
    const zk::FileReadResult read = zk::ReadWholeFile(zk::WideToUtf8(paths.templateFile), bytes);
    if (read == zk::FileReadResult::kNotFound) {
        message = zkx::texts::application::E1402.Format1(paths.templateFile);
        return EtherCatExportResult::kTemplateMissing;
    }
    if (read != zk::FileReadResult::kRead)
        return EtherCatExportResult::kTemplateUnreadable;
    EntryWriter writer(vector, paths, message);
    for (const std::wstring& line : SplitLatin1Lines(bytes)) {
        const EntryRange* range = nullptr;
        size_t position = std::wstring::npos;
        for (const EntryRange& candidate : kRanges) {
            position = line.find(candidate.placeholder);
            if (position != std::wstring::npos) {
                range = &candidate;
                break;
            }
        }
        if (!range) {
            writer.AddLine({}, line);
            continue;
        }
        // What stands before the placeholder becomes the indent of each entry line; what follows
        // it on the line is dropped.
        if (!writer.AddEntries(*range, std::wstring_view(line).substr(0, position)))
            return EtherCatExportResult::kUnknownDataType;
    }
    if (zk::WriteFileAtomically(paths.target, zk::WideToUtf8(writer.Text())) != zk::AtomicWriteResult::kWritten) {
        message = zkx::texts::application::ErrorFileCreate.Format1(paths.target);
        return EtherCatExportResult::kCannotWrite;
    }
    return EtherCatExportResult::kWritten;
}

} // namespace dravik
