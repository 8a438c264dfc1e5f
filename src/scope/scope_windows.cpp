#include "scope/scope_windows.h"

#include "documents/ui/window_makers.h"
#include "scope/oscilloscope_menus.h"

void AddScopeWindows(WindowMakers& makers)
{
    makers.Set(WindowKey::OscilloscopeMenu, [](const WindowRequest& request) -> std::unique_ptr<PaneMenuHandler> {
        return std::make_unique<OscilloscopeMenu>(request.parent, request.document);
    });
    makers.Set(WindowKey::InternalOscilloscopeMenu,
               [](const WindowRequest& request) -> std::unique_ptr<PaneMenuHandler> {
                   return std::make_unique<InternalOscilloscopeMenu>(request.parent, request.document);
               });
}
