#pragma once

#include <filesystem>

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

private:
    // A window that still has the width the program gave it grows until its
    // whole tool bar shows, as far as its display allows; one the user has
    // sized keeps its width.
    void WidenToShowToolBar();

    MainFrame& frame_;
    wxCheckBox* autoWriteCheckBox_ = nullptr;
    std::filesystem::path toolImageProgramFile_;
    int programWidth_ = 0;

    // The tests reach the box the bar made.
    friend struct MainFrameTestAccess;
};
