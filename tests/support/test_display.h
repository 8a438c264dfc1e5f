#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zktest {

// The X display a window test is to use, from what ctest hands it when the
// test command started several displays: the resource "displays" arrives as
// "id:<display number>,slots:1". The id "inherit", a missing or a malformed
// value give nothing: the test keeps the display it inherited.
std::optional<std::string> DisplayFromResourceGroup(std::string_view allocation);

// Points DISPLAY at the display ctest gave this test, if it gave one.
void UseDisplayGivenByCtest();

// A PNG of the whole display for a person to look at, written only when
// ZKTEST_SCREENSHOTS names a folder: name is the file's stem.
void SaveScreenshot(const std::string& name);

} // namespace zktest
