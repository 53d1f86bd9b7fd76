// The user-visible texts of the code operator: the drop-down's choice and the
// word the exports print.
#pragma once

#include <wx/string.h>

#include "filters/data/FilterData.h"

// "Or ...", "And ...", "And not" in the chosen language.
wxString codeOperatorChoiceText(CodeFilterOperator op);
// "OR", "AND", "AND NOT": the export key is made of its prefix and the
// operator's name.
wxString codeOperatorExportText(CodeFilterOperator op);
