// The compiled-in text tables, one per language. Each builder returns a new
// table (key to text) and touches no global state; the caller lays it into the
// text store with PreferenceManager::overlayValues and drops it.
#pragma once

#include <wx/hashmap.h>
#include <wx/string.h>

using TextTable = wxStringToStringHashMap;

TextTable initEnglishTexts();
TextTable initGermanTexts();
TextTable initTurkishTexts();
TextTable initFrenchTexts();
TextTable initPortugueseTexts();
