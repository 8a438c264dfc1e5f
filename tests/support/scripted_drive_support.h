#pragma once

// A drive-support driver for tests: it answers every operation from a
// script instead of a library, records each call with its arguments, and
// can hold one call until the test lets it go.

#include "drives/solvane/link/drive_support_wrapper.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zktest {

// The calls of one or more scripted drivers, kept beyond their life so a
// test sees what a driver did as it went.
class DriveSupportCallJournal {
public:
    void Add(std::string call);
    std::vector<std::string> Calls() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};

class ScriptedDriveSupport : public Solvane::DriveSupportWrapper {
public:
    using Area = std::array<uint8_t, 44>;

    explicit ScriptedDriveSupport(
        std::shared_ptr<DriveSupportCallJournal> journal = std::make_shared<DriveSupportCallJournal>());
    // Disables communication when it was enabled, as the library's wrapper
    // does.
    ~ScriptedDriveSupport() override;

    // The next results of an operation, by its name ("RunDrive"); 0 once
    // they run out.
    void Answer(const std::string& operation, std::vector<int32_t> results);
    // The id ReadDriveID writes, whatever it answers.
    void SetDriveId(int32_t id) { driveId_ = id; }
    // The text ReadDriveSerialNumber delivers; none: it delivers nothing.
    void SetSerial(std::optional<std::wstring> serial) { serial_ = std::move(serial); }
    // The area an operation fills ("ReadDriveStatus"), on success only.
    void SetArea(const std::string& operation, const Area& area) { areas_[operation] = area; }
    void SetList(std::vector<std::pair<int32_t, int32_t>> pairs) { list_ = std::move(pairs); }
    void SetUsable(bool usable) { usable_ = usable; }

    // "RunDrive 1 2", "InitializeDriveSupport COM3 0", in call order. A
    // successful start or enable sets the wrapper's mark, as the library's
    // wrapper does.
    std::vector<std::string> Calls() const { return journal_->Calls(); }
    // The next call of the operation waits inside until Release;
    // WaitUntilHeld tells the test it got there.
    void HoldNext(const std::string& operation);
    bool WaitUntilHeld(std::uint32_t timeoutMs);
    void Release();

    bool IsUsable() const override { return usable_; }
    int32_t InitializeDriveSupport(const std::wstring& port, int32_t bluetooth) override;
    int32_t EnableCommunication() override;
    int32_t UpdateComms(const std::wstring& port, int32_t bluetooth) override;
    void DisableCommunication() override;
    uint16_t ReadDLLVersionNumber() override;
    int32_t ReadDriveID(int32_t address, int32_t* id) override;
    int32_t ReadDriveSerialNumber(int32_t address, int32_t type, std::wstring& serial) override;
    int32_t ReadDriveInfo(int32_t address, int32_t type, uint8_t* area) override;
    int32_t ReadDriveStatus(int32_t address, int32_t type, uint8_t* area) override;
    int32_t UpgradeDriveFirmware(int32_t first, int32_t second, const std::wstring& ioPath,
                                 const std::wstring& psPath, int32_t option) override;
    int32_t GetProgress() override;
    int32_t ReadParameterListFromDrive(int32_t address, int32_t type, std::vector<int32_t>& first,
                                       std::vector<int32_t>& second) override;
    int32_t WriteParameterListToDrive(int32_t address, const std::vector<int32_t>& ids,
                                      const std::vector<int32_t>& values, int32_t first, int32_t second,
                                      int32_t third) override;
    int32_t ReadUserParameterFromDrive(int32_t address, int32_t type, const std::vector<int32_t>& ids) override;
    int32_t ReadSingleParameterFromDrive(int32_t address, int32_t a, int32_t b, int32_t c, uint8_t* area) override;
    int32_t WriteSingleParameterToDrive(int32_t address, int32_t a, int32_t b, uint16_t raw) override;
    int32_t RestoreDefaultParamSet(int32_t address, int32_t set) override;
    int32_t RunDrive(int32_t address, int32_t type) override;
    int32_t StopDrive(int32_t address, int32_t type) override;
    int32_t ResetDrive(int32_t address, int32_t type) override;
    int32_t SetDriveSpeedRef(int32_t address, int32_t type, int32_t speed) override;
    int32_t ReadDriveVariables(int32_t address, int32_t type, uint8_t* area) override;
    int32_t SetDevicePath(const std::wstring& port, const std::wstring& path) override;

private:
    // Records the call, waits when it is held, answers the next result.
    int32_t Take(const std::string& operation, const std::vector<int64_t>& numbers, const std::string& text = {});
    int32_t Filled(const std::string& operation, const std::vector<int64_t>& numbers, uint8_t* area);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, std::deque<int32_t>> results_;
    const std::shared_ptr<DriveSupportCallJournal> journal_;
    std::map<std::string, Area> areas_;
    std::vector<std::pair<int32_t, int32_t>> list_;
    std::optional<std::wstring> serial_;
    int32_t driveId_ = 2;
    bool usable_ = true;
    std::optional<std::string> holdNext_;
    bool held_ = false;
    bool released_ = false;
};

} // namespace zktest
