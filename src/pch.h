// Precompiled header of the headless libraries: the heavy, stable headers only.
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <wx/wxprec.h>
#include <wx/string.h>
