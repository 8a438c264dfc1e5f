#pragma once

#include <array>
#include <filesystem>
#include <iterator>

class MainFrame;
class wxCheckBox;

// The main window's tool bar: built for a ready document from the tool-bar
// model, with the AutoWrite box 8181 whose state the window keeps.
class MainFrameToolBar {
public:
    explicit MainFrameToolBar(MainFrame& frame) : frame_(frame) {}
    MainFrameToolBar(const MainFrameToolBar&) = delete;
    MainFrameToolBar& operator=(const MainFrameToolBar&) = delete;

    void Create();
    void Destroy();
    // Tool images come from beside this program file instead of the running one.
    void SetToolImageProgramFile(const std::filesystem::path& programFile) { toolImageProgramFile_ = programFile; }
    // Null while no tool bar shows.
    wxCheckBox* GetAutoWriteCheckBox() const { return autoWriteCheckBox_; }
    // The window's width as the program last set it; a rebuilt window takes it over.
    int GetProgramWidth() const { return programWidth_; }
    void SetProgramWidth(int width) { programWidth_ = width; }
    // Takes the widest form of the bar that the frame's client area holds;
    // a call that finds the form unchanged changes nothing.
    void FitToFrameWidth();

private:
    // From the widest to the narrowest: labels with the theme's padding,
    // labels with narrow padding, pictures with their names as tool tips.
    enum class Form { kLabels, kNarrowLabels, kPictures };
    static constexpr Form kForms[] = {Form::kLabels, Form::kNarrowLabels, Form::kPictures};

    void Apply(Form form);
    // The overflow arrow offers the tools but not the Refresh and AutoWrite
    // controls: the frame narrows no further than the bar's pictures, as far
    // as its display allows.
    void HoldFrameForPictures();
    // The widest form no wider than room; the narrowest where none is.
    Form FormFitting(int room) const;
    // A window that still has the width the program gave it grows until its
    // whole tool bar shows, as far as its display allows; one the user has
    // sized keeps its width.
    void WidenToShowToolBar();

    MainFrame& frame_;
    wxCheckBox* autoWriteCheckBox_ = nullptr;
    std::filesystem::path toolImageProgramFile_;
    int programWidth_ = 0;
    int frameMinimumWidth_ = 0;  // the frame's own, given back with the bar
    Form form_ = Form::kLabels;
    std::array<int, std::size(kForms)> formWidths_{};

    // The tests reach the box the bar made.
    friend struct MainFrameTestAccess;
};
