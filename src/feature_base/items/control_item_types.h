#pragma once

// Adds a factory for every control item type to the registry, in the order
// of the type table; a second call adds nothing.
void RegisterControlItemTypes();
