/*
 * Describes one kind of container file as a plain value that readers and writers take by
 * reference. The container tag and then the kind magic open the file, the key is XORed over the
 * archive behind them, and the root, attribute and kind names shape the XML root element.
 */
#pragma once

#include <wx/string.h>

#include <cstdint>

namespace zkx {

// The descriptor of one kind of document file. Every kind starts from these
// defaults and sets its kind magic, kind name and key.
class EncodedFileHeader {
public:
    EncodedFileHeader() = default;
    // The container tag, entry name and root name keep their defaults here and change only through
    // their setters.
    EncodedFileHeader(const wxString& kindMagic, const wxString& kindName, uint8_t key)
        : kindMagic_(kindMagic), kindName_(kindName), key_(key)
    {
    }

    const wxString& GetKindMagic() const { return kindMagic_; }
    const wxString& GetContainerTag() const { return containerTag_; }
    // Returns by value because the fallback is a temporary. An empty name can be set but reads
    // back as "file.xml"; the root and kind names work alike.
    wxString GetEntryName() const { return entryName_.empty() ? wxString("file.xml") : entryName_; }
    const wxString& GetFurtherText() const { return furtherText_; }
    wxString GetRootName() const { return rootName_.empty() ? wxString("Device") : rootName_; }
    wxString GetKindName() const { return kindName_.empty() ? wxString("Unknown") : kindName_; }
    const wxString& GetAttributeName() const { return attributeName_; }
    uint8_t GetKey() const { return key_; }

    void SetKindMagic(const wxString& magic) { kindMagic_ = magic; }
    void SetContainerTag(const wxString& tag) { containerTag_ = tag; }
    void SetEntryName(const wxString& name) { entryName_ = name; }
    void SetRootName(const wxString& name) { rootName_ = name; }
    void SetKindName(const wxString& name) { kindName_ = name; }
    void SetKey(uint8_t key) { key_ = key; }

private:
    wxString kindMagic_;
    wxString containerTag_ = "zkXDPV1";
    wxString entryName_ = "file.xml";
    wxString furtherText_;
    wxString rootName_ = "Device";
    wxString kindName_ = "Unknown";
    wxString attributeName_ = "type";
    uint8_t key_ = 0x5C;
};

} // namespace zkx
