#include "probe.h"

#include "zk/format/number_parsing.h"
#include "zk/platform/resident_memory.h"
#include "zk/text_encoding/utf8.h"
#include "zkx/container/encoded_file.h"
#include "zkx/container/encoded_file_errors.h"
#include "zkx/container/encoded_xml_file.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <iterator>

namespace {

int RunContainerWrite(const zkprobe::Args& args);
int RunContainerRead(const zkprobe::Args& args);
int RunEncodedDocumentRead(const zkprobe::Args& args);
int RunDocumentText(const zkprobe::Args& args);

const zkprobe::Command kContainerWrite{"container-write", "FILE MAGIC KEY < XML text (UTF-8)", RunContainerWrite};
const zkprobe::Command kContainerRead{"container-read", "FILE MAGIC KEY", RunContainerRead};
const zkprobe::Registration containerWriteRegistration(kContainerWrite);
const zkprobe::Command kDocumentRead{"document-read", "FILE MAGIC KEY ROOT [--peak]", RunEncodedDocumentRead};
const zkprobe::Registration containerReadRegistration(kContainerRead);
const zkprobe::Command kDocumentText{"document-text", "FILE MAGIC KEY [--peak]", RunDocumentText};
const zkprobe::Registration encodedDocumentReadRegistration(kDocumentRead);
const zkprobe::Registration encodedDocumentTextRegistration(kDocumentText);

// The kind from MAGIC and KEY ("0xE7", "231"); false when the key is no byte.
bool HeaderOf(const zkprobe::Args& args, zkx::EncodedFileHeader& header)
{
    uint32_t value = 0;
    if (!zk::ParseWholeULong(args[2], 0, value) || value > 0xFF)
        return false;
    header.SetKindMagic(wxString(args[1]));
    header.SetKey(static_cast<uint8_t>(value));
    return true;
}

// "--peak" after a read's arguments prints, after its result, the resident
// memory the read took at its peak ("peak_bytes=N"): the read's own figure,
// apart from what the probe's start and end touch.
class ReadPeak {
public:
    ReadPeak(const zkprobe::Args& args, size_t arguments)
        : wanted_(args.size() == arguments + 1 && args[arguments] == L"--peak")
    {
        if (wanted_ && zk::ResetResidentPeak())
            before_ = zk::ResidentBytes();
    }
    // The arguments are those of the read, with or without the flag.
    static bool Fits(const zkprobe::Args& args, size_t arguments)
    {
        return args.size() == arguments || (args.size() == arguments + 1 && args[arguments] == L"--peak");
    }
    void Print() const
    {
        if (!wanted_)
            return;
        const size_t peak = zk::PeakResidentBytes();
        std::cout << "peak_bytes=" << (before_ > 0 && peak > before_ ? peak - before_ : 0) << '\n';
    }

private:
    bool wanted_;
    size_t before_ = 0;
};

int Report(const zkprobe::Args& args, const zkx::EncodedFileResult& result)
{
    zkprobe::PrintError(std::to_wstring(static_cast<uint32_t>(result.code)) + L" "
                        + zkx::FormatEncodedFileError(wxString(args[0]), result).ToStdWstring());
    return zkprobe::kFailure;
}

int RunContainerWrite(const zkprobe::Args& args)
{
    zkx::EncodedFileHeader header;
    if (args.size() != 3 || !HeaderOf(args, header))
        return zkprobe::UsageError(kContainerWrite, L"expected a file, a kind magic and a key byte");
    const std::string input{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    const auto result = zkx::WriteEncodedFile(wxString(args[0]), header, wxString(zk::Utf8ToWide(input)));
    return result.Ok() ? zkprobe::kSuccess : Report(args, result);
}

int RunContainerRead(const zkprobe::Args& args)
{
    zkx::EncodedFileHeader header;
    if (args.size() != 3 || !HeaderOf(args, header))
        return zkprobe::UsageError(kContainerRead, L"expected a file, a kind magic and a key byte");
    // Held as UTF-16 and converted piece by piece, so a large text costs
    // about its entry's size.
    std::u16string text;
    const auto result = zkx::ReadEncodedFileUtf16(wxString(args[0]), header, text);
    if (!result.Ok())
        return Report(args, result);
    constexpr size_t kPiece = 1 << 16;
    std::wstring wide;
    for (size_t at = 0; at < text.size();) {
        wide.clear();
        const size_t end = std::min(text.size(), at + kPiece);
        // The read pairs every high surrogate with its low one.
        for (; at < end; ++at) {
            const char32_t unit = text[at];
            if ((unit & 0xFC00) == 0xD800 && at + 1 < text.size())
                wide += static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (text[++at] - 0xDC00));
            else
                wide += static_cast<wchar_t>(unit);
        }
        const std::string bytes = zk::WideToUtf8(wide);
        std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    return zkprobe::kSuccess;
}

// Reads and parses the file as a document is opened, and prints how many
// elements its root holds.
int RunEncodedDocumentRead(const zkprobe::Args& args)
{
    zkx::EncodedFileHeader header;
    if (!ReadPeak::Fits(args, 4) || !HeaderOf(args, header))
        return zkprobe::UsageError(kDocumentRead, L"expected a file, a kind magic, a key byte and the root's name");
    header.SetRootName(wxString(args[3]));
    zkx::EncodedXMLFile file(header);
    const ReadPeak peak(args, 4);
    if (const auto result = file.Read(wxString(args[0])); !result.Ok())
        return Report(args, result);
    std::cout << file.GetRoot().GetChildCount() << '\n';
    peak.Print();
    return zkprobe::kSuccess;
}

// Reads the text alone as a document's open reads it, before the parse,
// and prints its size in bytes.
int RunDocumentText(const zkprobe::Args& args)
{
    zkx::EncodedFileHeader header;
    if (!ReadPeak::Fits(args, 3) || !HeaderOf(args, header))
        return zkprobe::UsageError(kDocumentText, L"expected a file, a kind magic and a key byte");
    std::string text;
    const ReadPeak peak(args, 3);
    if (const auto result = zkx::ReadEncodedFileUtf8(wxString(args[0]), header, text); !result.Ok())
        return Report(args, result);
    std::cout << text.size() << '\n';
    peak.Print();
    return zkprobe::kSuccess;
}

} // namespace
