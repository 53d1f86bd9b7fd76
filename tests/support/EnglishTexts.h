// The program's texts in English, as the tests compare labels and messages.
#pragma once

#include "base/PreferenceManager.h"
#include "localisation/TextTables.h"

namespace qvtest {

// Lays the English table over the text store.
inline void useEnglishTexts()
{
    PreferenceManager::texts().overlayValues(initEnglishTexts());
}

} // namespace qvtest
