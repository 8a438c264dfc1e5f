/*
 * Registers a button, status and setup text for the link-order test.
 */
#include "zk/restext/res_text.h"

namespace {

zkx::ResTextButton first(L"LinkOrderB", L"&first");
zkx::ResTextStatus second(L"LinkOrderB", L"second", L"B2");
ResTextSetup third(L"LinkOrderB", L"third", L"B3");

} // namespace
