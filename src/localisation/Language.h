// Choosing the interface language at start-up.
#pragma once

// Fills the text store (PreferenceManager::texts()) from the LANGUAGE
// preference: the English table first, then the chosen language's table laid
// over it, so every key the translation lacks keeps its English text. An
// unknown value (also "en" and "NONE") leaves English alone.
//
// For a chosen language whose system locale exists, a toolkit locale is made
// current. Numbers keep the "C" format and case mapping stays
// language-neutral, so files and exports never get a decimal comma and keys
// and file extensions never meet the Turkish dotted/dotless i.
//
// Start-up calls it once, before any window exists. A further call drops the
// toolkit locale of the previous one; the store is only ever overlaid.
void setLanguage();
