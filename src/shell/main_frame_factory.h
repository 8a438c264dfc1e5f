#pragma once

#include "zkx/docview/doc_frame.h"

class wxDocManager;

// Makes and refreshes the main windows that documents attach to. The base
// makes plain DocFrames titled with the display name; the program installs
// its own main window's factory over it.
class MainFrameFactory {
public:
    virtual ~MainFrameFactory() = default;
    // The first main window without a document, else a new one, cascaded
    // from the others and shown. Never null.
    virtual zkx::DocFrame* CreateMainFrame(wxDocManager* manager);
    // Title (and later menus and bars) from the window's document, or for none.
    virtual void UpdateFromDocument(zkx::DocFrame& frame);
};

// The program's factory: the installed one, else the plain base.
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
