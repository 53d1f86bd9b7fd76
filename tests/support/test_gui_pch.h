// Precompiled header of the GUI test executables: the tests' one and the GUI
// libraries' one.
#pragma once

#include "test_pch.h"

#include "../../src/pch_gui.h"
