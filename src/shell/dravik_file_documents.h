#pragma once

#include "shell/dravik_document.h"

// The Dravik document files, each a document of its own class that the
// document templates create by name. They have no port and never connect;
// they differ in how they read and write their file and in the access level
// their saves require.
class DravikFileDocument : public DravikDocument {
public:
    bool OnOpenDocument(const wxString& path) override;

protected:
    // Reads the file into the core; false after the core showed why.
    virtual bool ReadKindFile(const wxString& path) = 0;
    // The parameter documents leave Save and Save As off below the level
    // their saves require; the oscilloscope document requires the current one.
    void EnableSavesByAccessLevel();
    // On success every property is clean and the document not modified; a
    // failure leaves it modified.
    bool FinishSave(bool written, bool markSaved);
};

// A parameter download file: saves require the level it was written at.
class dravikDownloadDocument : public DravikFileDocument {
public:
    dravikDownloadDocument();
    bool OnSaveDocument(const wxString& path) override;

protected:
    bool ReadKindFile(const wxString& path) override;

private:
    wxDECLARE_DYNAMIC_CLASS(dravikDownloadDocument);
};

// A motor parameter file: saves require level 3.
class DravikMotorDocument : public DravikFileDocument {
public:
    DravikMotorDocument();
    bool OnSaveDocument(const wxString& path) override;

protected:
    bool ReadKindFile(const wxString& path) override;

private:
    wxDECLARE_DYNAMIC_CLASS(DravikMotorDocument);
};

// An oscilloscope file: its recordings only, no parameters.
class DravikOscilloscopeDocument : public DravikFileDocument {
public:
    bool OnSaveDocument(const wxString& path) override;

protected:
    bool ReadKindFile(const wxString& path) override;

private:
    wxDECLARE_DYNAMIC_CLASS(DravikOscilloscopeDocument);
};
