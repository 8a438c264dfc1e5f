#pragma once

#include "zk/property/property_map.h"
#include "zk/restext/res_text.h"

// The properties that give a settings field its help text.
zk::PropertyMap ScopeHelpProperties(const zkx::ResText& help);
