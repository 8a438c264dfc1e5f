#pragma once

#include "zkx/docview/doc_frame.h"

class wxDocManager;

// Makes and refreshes the main windows that documents attach to. Until the
// program's main window exists, plain DocFrames titled with the display name
// stand in for it.
class MainFrameFactory {
public:
    virtual ~MainFrameFactory() = default;
    // The first main window without a document, else a new one, cascaded
    // from the others and shown. Never null.
    virtual zkx::DocFrame* CreateMainFrame(wxDocManager* manager);
    // Title (and later menus and bars) from the window's document, or for none.
    virtual void UpdateFromDocument(zkx::DocFrame& frame);
};

// The program's factory: the installed one, else the stand-in.
MainFrameFactory& CurrentMainFrameFactory();

// Installs a factory for its lifetime; the previous one comes back after.
class MainFrameFactoryInstallation {
public:
    explicit MainFrameFactoryInstallation(MainFrameFactory& factory);
    MainFrameFactoryInstallation(const MainFrameFactoryInstallation&) = delete;
    MainFrameFactoryInstallation& operator=(const MainFrameFactoryInstallation&) = delete;
    ~MainFrameFactoryInstallation();

private:
    MainFrameFactory* previous_;
};
