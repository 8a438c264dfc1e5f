#pragma once

// The main window's commands as one table: a row per command with the id
// its menu item and tool share, the rule that enables it (where the window
// decides it itself rather than the menu model) and what it does. Each
// subject adds its rows in one Add…Commands function, as the window makers
// are added, and the frame binds every row: it names no command itself.

#include <functional>
#include <vector>

class MainFrame;
class wxCommandEvent;

struct FrameCommand {
    using Handler = std::function<void(MainFrame&, wxCommandEvent&)>;
    using EnableRule = bool (*)(const MainFrame&);

    int firstId = 0;
    // The last id of a range of commands with one handler; else firstId.
    int lastId = 0;
    Handler run;
    // None: the menu model's rules enable the command.
    EnableRule enabled = nullptr;
};

class FrameCommands {
public:
    void Add(int id, FrameCommand::Handler run, FrameCommand::EnableRule enabled = nullptr);
    // A command that does not look at its event.
    void Add(int id, void (*run)(MainFrame&), FrameCommand::EnableRule enabled = nullptr);
    void AddRange(int firstId, int lastId, FrameCommand::Handler run);

    const std::vector<FrameCommand>& Rows() const { return rows_; }

private:
    std::vector<FrameCommand> rows_;
};

// Enabled while the window shows a document.
bool HasInverterDocument(const MainFrame& frame);

// Connecting the drive and taking it offline (main_frame_connect.cpp).
void AddConnectCommands(FrameCommands& commands);
// The task windows, firmware, texts, reset, access level, the drive's network
// dialogs and factory settings (main_frame_device_commands.cpp).
void AddDeviceCommands(FrameCommands& commands);
// Writing and downloading values, and the file dialogs (main_frame_file_commands.cpp).
void AddFileCommands(FrameCommands& commands);
// Language, windows, payback, the wizard, closing, reading and About
// (main_frame_window_commands.cpp).
void AddWindowCommands(FrameCommands& commands);

// Every command of the main window.
FrameCommands MakeMainFrameCommands();
// Each row's handler and enabling rule on the frame, for as long as it lives.
void BindFrameCommands(MainFrame& frame, const FrameCommands& commands);
