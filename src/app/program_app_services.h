#pragma once

#include "zkx/message/message_box.h"

class DRAVIKpc;

// The application services of the running program: the toolkit's, with the
// command-line switches and the access level of the application object, so
// the lower layers and wxGetApp() answer alike. Nobody answers a box in a
// batch run: -b counts as quiet, every box is logged instead.
class ProgramAppServices : public zkx::ToolkitAppServices {
public:
    explicit ProgramAppServices(DRAVIKpc& app);

    bool IsWarningsOnly() const override;
    bool IsQuiet() const override;
    bool IsBatchMode() const override;
    std::wstring GetBatchInterface() const override;

    int GetAccessLevel() const override;
    int GetMaxAccessLevel() const override;
    // GUI thread only: the templates change with the level.
    bool SetAccessLevel(int level) override;

private:
    DRAVIKpc& app_;
};
