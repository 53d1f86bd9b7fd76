// Precompiled header of every library: the heavy, stable headers only.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <wx/wxprec.h>
#include <wx/string.h>

#include <boost/signals2.hpp>
