/*
 * Registers three texts of different types for the link-order test.
 */
#include "zk/restext/res_text.h"

namespace {

zkx::ResText first(L"LinkOrderA", L"first", L"A1");
zkx::ResTextMenu second(L"LinkOrderA", L"second", L"A2");
zkx::ResTextError third(L"LinkOrderA", L"third", L"A3");

} // namespace
