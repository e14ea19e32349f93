// SPDX-License-Identifier: MIT
#pragma once

// What can go wrong on the way from the command line to the output (messages/failure.h, whose
// words every host of the core shares), and the exit code of each.

#include "messages/failure.h"

namespace ombrix::cli {

using messages::Failure;
using messages::Problem;

/** 2 for everything a user typed or fed in, 1 when reading or writing failed or memory ran out. */
int exitCode(const Failure& failure);

} // namespace ombrix::cli
