/*
 * Wraps the help text, as it reads now, under one key.
 */
#include "scope/scope_help_properties.h"

zk::PropertyMap ScopeHelpProperties(const zkx::ResText& help)
{
    zk::PropertyMap properties;
    properties.SetString(L"helptext", help.GetText());
    return properties;
}
