/*
 * Passes each question about switches and access level on to the application object and keeps no
 * copy, so the answers follow its current state. The object is held by reference and must outlive
 * this one.
 */
#include "app/program_app_services.h"

#include "app/dravikpc_app.h"

ProgramAppServices::ProgramAppServices(DRAVIKpc& app) : app_(app) {}

bool ProgramAppServices::IsWarningsOnly() const
{
    return app_.IsWarningsOnly();
}

bool ProgramAppServices::IsQuiet() const
{
    return app_.IsQuiet();
}

bool ProgramAppServices::IsBatchMode() const
{
    return app_.IsBatchMode();
}

std::wstring ProgramAppServices::GetBatchInterface() const
{
    return app_.GetBatchInterface();
}

int ProgramAppServices::GetAccessLevel() const
{
    return app_.GetAccessLevel();
}

int ProgramAppServices::GetMaxAccessLevel() const
{
    return app_.GetMaxAccessLevel();
}

bool ProgramAppServices::SetAccessLevel(int level)
{
    return app_.SetAccessLevel(level);
}
