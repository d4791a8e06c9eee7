// The module's functions, for module.cpp to define. They never call one another directly, only by
// name through the scope, so that replacing one in the module takes effect.
#pragma once

#include "agent.hpp"

namespace init {

// config_check.cpp
Object _validate_required(Scope scope, Config config);

// driver.cpp
Object run_init(Scope scope, Config config, Client client, Ref read_only,
                Ref wait_for_platform_scan);

}  // namespace init
