// All that the agent's logic needs in order to read like Python.
#pragma once

#include "py/call.hpp"
#include "py/containers.hpp"
#include "py/errors.hpp"
#include "py/object.hpp"
#include "py/scope.hpp"
#include "py/text.hpp"
