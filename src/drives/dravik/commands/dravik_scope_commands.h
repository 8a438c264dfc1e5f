#pragma once

// The commands that run both oscilloscopes on the drive's thread, and the
// helpers the oscilloscope windows queue them with (each answers false at
// once for no thread, else whether the thread took it within 50 ms).

#include "drives/dravik/commands/dravik_command_processor.h"
#include "drives/dravik/commands/dravik_scope_blocks.h"
#include "model/internal_scope_page_run.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace ZIV {

// Starts or stops the drive oscilloscope; replies DravikOscilloscopeWxEvent
// with the result and the operation (1 start, 2 stop, 0 neither).
class DravikOscilloscopeCommand : public DravikCommandProcessor {
public:
    enum Operation : uint32_t { kStart = 0, kStop = 1 };

    struct Start {
        uint32_t runTimeMs = 0;
        uint32_t periodMs = 0;
        bool endless = false;
        bool triggerOption1 = false;
        bool triggerOption2 = false;
    };

    DravikOscilloscopeCommand(uint32_t operation, const Start& start);
    void Cancel(const DravikComThread& thread, int32_t result) override;

protected:
    int32_t Execute(DravikComThread& thread) override;

private:
    int32_t ReplyOperation() const;

    const uint32_t operation_;
    const Start start_;
};

// One transfer of the internal recorder on bus index 1, by mode; it reports
// through the recorder's notifier, and a cancel reports its result there as
// an error.
class DravikInternalScopeCommand : public DravikCommandProcessor {
public:
    enum Mode : uint32_t {
        kStartRecording = 0,
        kStopRecording = 1,
        kWriteSettings = 2,
        kReadState = 3,
        kReadPage = 4,
    };

    struct Page {
        uint32_t recordingAddress = 0;
        uint8_t channel = 0;
        uint8_t block = 0;
    };

    // The command word of the settings comes from the mode.
    DravikInternalScopeCommand(uint32_t mode, const zkx::InternalScopeSettings& settings, const Page& page);
    void Cancel(const DravikComThread& thread, int32_t result) override;

protected:
    int32_t Execute(DravikComThread& thread) override;

private:
    const uint32_t mode_;
    const zkx::InternalScopeSettings settings_;
    const Page page_;
};

// One page of a run; a good page that is not the run's last queues the
// next, so the pages follow one another without waiting for the GUI
// thread. Between two pages the thread's idle work gets a turn (a due
// oscilloscope poll or one requested value), so it goes on during a long
// run. A failed page or a cancelled run
// ends it; a cancel reports its result as an error, as a single page's does.
class DravikInternalScopePageRunCommand : public DravikCommandProcessor {
public:
    DravikInternalScopePageRunCommand(std::shared_ptr<zkx::InternalScopePageRun> run, size_t next);
    void Cancel(const DravikComThread& thread, int32_t result) override;

protected:
    int32_t Execute(DravikComThread& thread) override;

private:
    const std::shared_ptr<zkx::InternalScopePageRun> run_;
    const size_t next_;
};

bool PostStartDeviceScope(DravikComThread* thread, uint32_t runTimeMs, uint32_t periodMs, bool endless,
                          bool triggerOption1, bool triggerOption2);
bool PostStopDeviceScope(DravikComThread* thread);
// Starts a recording when startFlag is 1, else stops it.
bool PostInternalScopeStart(DravikComThread* thread, uint8_t startFlag, uint32_t word1, uint32_t trigger,
                            double threshold, uint32_t prescaler);
bool PostInternalScopeSettings(DravikComThread* thread, uint32_t word1, uint32_t trigger, double threshold,
                               uint32_t prescaler);
// The settings travel along unused.
bool PostInternalScopeStateRead(DravikComThread* thread, uint32_t word1, uint32_t trigger, double threshold,
                                uint32_t prescaler);
bool PostInternalScopeDataRead(DravikComThread* thread, uint32_t recordingAddress, uint8_t channel, uint8_t block);
bool PostInternalScopePageRun(DravikComThread* thread, std::shared_ptr<zkx::InternalScopePageRun> run);

} // namespace ZIV
