#include "zk/app/app_services.h"

#include "zk/text_encoding.h"

#include <cstdio>

namespace zk {
namespace {

class HeadlessAppServices : public AppServices {
public:
    bool IsWarningsOnly() const override { return false; }
    bool IsQuiet() const override { return true; }
    std::wstring GetBatchInterface() const override { return L"serial.ziv:"; }
    std::wstring GetDisplayName() const override { return L"Inverter"; }
    void LogError(std::wstring_view line) override
    {
        const std::string bytes = WideToUtf8(line) + "\n";
        std::fwrite(bytes.data(), 1, bytes.size(), stderr);
    }
    int ShowMessageBox(WindowHandle, std::wstring_view, uint32_t) override { return 0; }
};

AppServices*& Installed()
{
    static HeadlessAppServices headless;
    static AppServices* installed = &headless;
    return installed;
}

} // namespace

AppServices& CurrentAppServices()
{
    return *Installed();
}

AppServicesInstallation::AppServicesInstallation(AppServices& services) : previous_(Installed())
{
    Installed() = &services;
}

AppServicesInstallation::~AppServicesInstallation()
{
    Installed() = previous_;
}

void ReportError(WindowHandle parent, std::wstring_view message)
{
    AppServices& services = CurrentAppServices();
    services.LogError(message);
    if (!services.IsQuiet())
        services.ShowMessageBox(parent, message, message_style::kError);
}

} // namespace zk
