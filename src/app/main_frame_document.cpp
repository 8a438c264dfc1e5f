#include "app/main_frame.h"

void MainFrame::SetDocument(zkx::Document* document)
{
    DocFrame::SetDocument(document);
}
