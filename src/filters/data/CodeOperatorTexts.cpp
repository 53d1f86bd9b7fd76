/*
 * Looks up the wording of a code operator, by a fixed key for the choice and by a composed key for
 * the export.
 */
#include "filters/data/CodeOperatorTexts.h"

#include "base/PreferenceManager.h"

wxString codeOperatorChoiceText(CodeFilterOperator op)
{
    switch (op) {
    case CodeFilterOperator::AND:
        return PreferenceManager::texts().getString("FILTER_OP_AND");
    case CodeFilterOperator::NAND:
        return PreferenceManager::texts().getString("FILTER_OP_NAND");
    case CodeFilterOperator::OR:
        break;
    }
    return PreferenceManager::texts().getString("FILTER_OP_OR");
}

wxString codeOperatorExportText(CodeFilterOperator op)
{
    // NAND, for example, reads EXPORT_FILTER_OP_NAND, so each operator needs a text under its own
    // name.
    return PreferenceManager::texts().getString("EXPORT_FILTER_OP_" + enumName(op));
}
