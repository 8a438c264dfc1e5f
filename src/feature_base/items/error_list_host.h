#pragma once

// What the error list needs of the side bar that holds it: the side bar
// lives above the control items, so it implements this and the item finds
// it among its parents by class name.

class ErrorListHost {
public:
    static constexpr const wchar_t* kClassName = L"SideBarPanel";

    virtual void UpdateLayout() = 0;
    // Shows the end of the column, where a list that just grew sits.
    virtual void ScrollToEnd() = 0;

protected:
    ~ErrorListHost() = default;
};
