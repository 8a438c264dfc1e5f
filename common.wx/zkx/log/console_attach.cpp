#include "zkx/log/console_attach.h"

#include "zk/log/run_log.h"

#include <wx/msgout.h>
#include <wx/string.h>

namespace zkx {
namespace {

class wxMessageOutputConsole : public wxMessageOutput {
public:
    void Output(const wxString& text) override
    {
        // The toolkit ends its messages with a line feed; the log adds its own.
        wxString line = text;
        if (line.EndsWith("\n"))
            line.RemoveLast();
        zk::LogMessage(line.ToStdWstring());
    }
};

} // namespace

bool AttachParentConsole()
{
    if (!zk::TheRunLog().AttachConsole())
        return false;
    delete wxMessageOutput::Set(new wxMessageOutputConsole);
    return true;
}

} // namespace zkx
